/*
 * Keeps the messages waiting for the broker in one list in the order they came, with a deque per
 * recorder key of iterators into that list, so a recorder's oldest row is found without scanning.
 * Push appends and applies the per-key row bound and then the byte bound. Pop takes from the front
 * and keeps the per-key index in step, and PushFront puts undelivered messages back ahead of the
 * rest. FLock guards all state, and FCond lets the taking thread sleep in WaitFor until a push or
 * a Wake.
 */
#include "uMqttQueue.h"

#include <algorithm>
#include <chrono>

// A row bound of zero is raised to one; otherwise Push would drop each row it had just added.
TMqttQueue::TMqttQueue(size_t aRowsPerKey, size_t aMaxBytes)
    : FRowsPerKey(std::max<size_t>(aRowsPerKey, 1)), FMaxBytes(aMaxBytes) {}

// The caller holds FLock. With a key, that key's deque must not be empty. Without one, the first
// keyed message from the front is the oldest row overall; when only unkeyed messages remain,
// nothing is dropped.
void TMqttQueue::DropOldestRowLocked(const std::string* aKey) {
    TList::iterator victim = FList.end();
    if (aKey) {
        auto& rows = FRows[*aKey];
        victim = rows.front();
        rows.pop_front();
    } else {
        // The oldest row of any recorder; meta and status messages stay.
        victim = std::find_if(FList.begin(), FList.end(),
                              [](const TMqttMessage& m) { return !m.Key.empty(); });
        if (victim == FList.end())
            return;
        // The oldest keyed message overall is also the front of its own key's deque.
        FRows[victim->Key].pop_front();
    }
    FBytes -= SizeOf(*victim);
    FList.erase(victim);
    ++FDropped;
}

void TMqttQueue::Push(TMqttMessage aMsg) {
    {
        std::lock_guard g(FLock);
        FBytes += SizeOf(aMsg);
        FList.push_back(std::move(aMsg));
        const TMqttMessage& m = FList.back();
        if (!m.Key.empty()) {
            auto& rows = FRows[m.Key];
            rows.push_back(std::prev(FList.end()));
            while (rows.size() > FRowsPerKey)
                DropOldestRowLocked(&m.Key);
        }
        // Stopping at one message keeps a single message larger than FMaxBytes. Stopping when the
        // size did not change ends the loop once no row is left, e.g. when only meta and status
        // remain.
        while (FBytes > FMaxBytes && FList.size() > 1) {
            const size_t before = FList.size();
            DropOldestRowLocked(nullptr);
            if (FList.size() == before)
                break;
        }
    }
    FCond.notify_one();
}

bool TMqttQueue::Pop(TMqttMessage& aMsg) {
    std::lock_guard g(FLock);
    if (FList.empty())
        return false;
    // A keyed front message is also the front of its key's deque. The deque is erased once it is
    // empty.
    if (!FList.front().Key.empty()) {
        auto it = FRows.find(FList.front().Key);
        it->second.pop_front();
        if (it->second.empty())
            FRows.erase(it);
    }
    FBytes -= SizeOf(FList.front());
    aMsg = std::move(FList.front());
    FList.pop_front();
    return true;
}

void TMqttQueue::PushFront(std::vector<TMqttMessage> aMsgs) {
    {
        std::lock_guard g(FLock);
        // Walking backwards while pushing to the front keeps the given order, e.g. {A,B} before
        // [C] gives [A,B,C]. Only the row bound is applied here, not the byte bound.
        for (auto it = aMsgs.rbegin(); it != aMsgs.rend(); ++it) {
            FBytes += SizeOf(*it);
            FList.push_front(std::move(*it));
            if (!FList.front().Key.empty())
                FRows[FList.front().Key].push_front(FList.begin());
        }
        // Messages given back are older than any queued: the bounds drop them first.
        for (auto& [key, rows] : FRows)
            while (rows.size() > FRowsPerKey)
                DropOldestRowLocked(&key);
    }
    FCond.notify_one();
}

bool TMqttQueue::WaitFor(int aMs) {
    std::unique_lock g(FLock);
    // The predicate guards against spurious wakeups. Resetting FWake makes one Wake end only one
    // wait.
    FCond.wait_for(g, std::chrono::milliseconds(aMs), [this] { return FWake || !FList.empty(); });
    FWake = false;
    return !FList.empty();
}

void TMqttQueue::Wake() {
    {
        std::lock_guard g(FLock);
        FWake = true;
    }
    FCond.notify_all();
}

size_t TMqttQueue::Size() const {
    std::lock_guard g(FLock);
    return FList.size();
}

size_t TMqttQueue::Bytes() const {
    std::lock_guard g(FLock);
    return FBytes;
}

uint64_t TMqttQueue::Dropped() const {
    std::lock_guard g(FLock);
    return FDropped;
}
