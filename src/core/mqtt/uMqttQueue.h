// The messages waiting for the broker, oldest first. Rows are bounded per recorder and
// all messages together by their bytes: when a bound is reached the oldest row goes
// (and is counted), never a meta or status message. Any thread may push; one thread
// takes them out.
#pragma once

#include <QByteArray>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct TMqttMessage {
    std::string Topic;
    QByteArray Payload;
    bool Retain = false;
    // Rows: the recorder they belong to, the unit of the row bound. Empty: a message
    // that is never dropped (meta, status).
    std::string Key;
};

class TMqttQueue {
public:
    // A row of thousands of channels is tens of kilobytes; this keeps the queue of a
    // broker long away within memory whatever the channel count.
    static constexpr size_t kDefaultMaxBytes = size_t(512) << 20;

    explicit TMqttQueue(size_t aRowsPerKey, size_t aMaxBytes = kDefaultMaxBytes);

    // Appends aMsg; drops the oldest rows that the bounds no longer hold.
    void Push(TMqttMessage aMsg);
    // Takes the oldest message out; false when there is none.
    bool Pop(TMqttMessage& aMsg);
    // Puts back messages taken out but not delivered (oldest first), ahead of the rest.
    void PushFront(std::vector<TMqttMessage> aMsgs);
    // Waits until a message is there, Wake is called or aMs have passed; true when a
    // message is there.
    bool WaitFor(int aMs);
    void Wake();

    size_t Size() const;
    size_t Bytes() const;
    // Rows dropped since the queue was made.
    uint64_t Dropped() const;

private:
    using TList = std::list<TMqttMessage>;
    void DropOldestRowLocked(const std::string* aKey);
    static size_t SizeOf(const TMqttMessage& aMsg) {
        return aMsg.Topic.size() + size_t(aMsg.Payload.size()) + sizeof(TMqttMessage);
    }

    const size_t FRowsPerKey;
    const size_t FMaxBytes;
    mutable std::mutex FLock;
    std::condition_variable FCond;
    bool FWake = false;
    TList FList;
    // Each recorder's rows in the list, oldest first.
    std::unordered_map<std::string, std::deque<TList::iterator>> FRows;
    size_t FBytes = 0;
    uint64_t FDropped = 0;
};
