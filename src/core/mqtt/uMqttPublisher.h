// Sends messages to an MQTT broker from a thread of its own. Whoever publishes only
// queues: acquisition and the record files never wait for the broker. Messages go out
// with QoS 1 in the order they were queued; a message leaves the queue for good only
// when the broker has acknowledged it, so those of a lost connection are sent again
// after reconnecting. The thread keeps reconnecting while the broker is away.
#pragma once

#include "uMqttQueue.h"
#include "uMqttSettings.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

struct mosquitto;

class TMqttPublisher {
public:
    // aPassword: the password to send with the user name (read from the settings'
    // password file by the caller); empty: none.
    TMqttPublisher(const TMqttSettings& aSettings, const QString& aPassword);
    ~TMqttPublisher();
    TMqttPublisher(const TMqttPublisher&) = delete;
    TMqttPublisher& operator=(const TMqttPublisher&) = delete;

    void Start();
    // Sends what is queued for at most aFlushMs, says "offline" and disconnects; what is
    // still queued then is lost. Joins the thread.
    void Stop(int aFlushMs);

    // Queues a message; aRowKey names the recorder a row belongs to (the row bound),
    // empty for a message that is never dropped. Any thread.
    void Publish(const QString& aTopic, const QByteArray& aPayload, bool aRetain,
                 const QString& aRowKey = QString());
    // Waits until everything queued so far has been acknowledged; false when aTimeoutMs
    // passed first.
    bool Flush(int aTimeoutMs) const;

    const TMqttSettings& Settings() const { return FSettings; }
    // <prefix>/status/<client id>: "online" while connected; "offline" after Stop and as
    // last will (only when the settings announce).
    QString StatusTopic() const;
    bool Connected() const { return FConnected; }
    uint64_t Acked() const { return FAcked; }
    uint64_t Dropped() const { return FQueue.Dropped(); }
    size_t Queued() const { return FQueue.Size() + size_t(FInflightCount.load()); }
    // The last problem met (a translated sentence), empty while none.
    QString LastError() const;
    // Connections made since Start.
    int Connects() const { return FConnects; }

private:
    struct TInflight {
        uint64_t Seq;
        TMqttMessage Msg;
    };
    void Run();
    bool Connect();
    void Lost(const QString& aWhy);
    void SendSome();
    void PublishDirect(const std::string& aTopic, const QByteArray& aPayload, bool aRetain);
    void CheckDropped();
    void Report(int aId, int aKind, const QString& aText);
    void SleepMs(int aMs);

    static void OnConnect(mosquitto* aMosq, void* aObj, int aRc);
    static void OnDisconnect(mosquitto* aMosq, void* aObj, int aRc);
    static void OnPublish(mosquitto* aMosq, void* aObj, int aMid);

    const TMqttSettings FSettings;
    const QString FPassword;
    const std::string FClientId;
    const std::string FStatusTopic;
    TMqttQueue FQueue;
    std::thread FThread;
    std::atomic<bool> FStop{false};
    std::atomic<int> FFlushMs{0};
    std::mutex FSleepLock;
    std::condition_variable FSleepCond;

    // Owned by the thread.
    mosquitto* FMosq = nullptr;
    bool FConnecting = false;
    bool FLostFlag = false;
    QString FLostWhy;
    uint32_t FConnectTick = 0;
    uint64_t FSeq = 0;
    std::map<uint64_t, TInflight> FInflight;
    std::unordered_map<int, uint64_t> FMidSeq;
    // The retained messages the broker has acknowledged, by topic: sent again on every
    // connection, since a broker restarted without persistence has lost them.
    std::map<std::string, QByteArray> FRetainedAcked;
    uint64_t FDropLogged = 0;
    uint32_t FDropLogTick = 0;

    std::atomic<bool> FConnected{false};
    std::atomic<int> FInflightCount{0};
    std::atomic<uint64_t> FAcked{0};
    std::atomic<int> FConnects{0};
    mutable std::mutex FErrorLock;
    QString FLastError;
};
