// The two hand-overs between threads of a port: the command queue into the linker thread
// (a device and a command step) and the event posted to a receiver living in the main
// thread (a device and an event code).
#pragma once

#include "uLinkSignal.h"

#include <QEvent>
#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

class TModbusDevice;

struct TLinkCmd {
    TModbusDevice* Dev = nullptr;
    int Step = 0;
};

// A thread-safe queue that wakes the linker thread's wait when a command arrives.
class TLinkCmdQueue {
public:
    // Any thread. aWake false: the caller is the waiting thread itself and looks again
    // without being woken.
    void Push(const TLinkCmd& aCmd, bool aWake = true);
    // Takes the oldest command; aMore tells whether others wait behind it.
    bool Pop(TLinkCmd& aCmd, bool* aMore = nullptr);
    void Clear();
    size_t Size() const;
    TLinkSignal& Signal() { return FSignal; }

private:
    mutable std::mutex FLock;
    std::deque<TLinkCmd> FItems;
    TLinkSignal FSignal;
};

// The event message: ExecCmd(Code) of Dev, run in the receiver's thread.
class TLinkEvent : public QEvent {
public:
    TLinkEvent(TModbusDevice* aDev, int aCode) : QEvent(EventType()), Dev(aDev), Code(aCode) {}
    static QEvent::Type EventType();

    TModbusDevice* const Dev;
    const int Code;
};

// Stands where a hidden window would: it lives in the thread that created it (the main
// thread) and hands every link event to its handler there.
class TLinkEventReceiver : public QObject {
public:
    using THandler = std::function<void(TModbusDevice* aDev, int aCode)>;
    explicit TLinkEventReceiver(THandler aHandler) : FHandler(std::move(aHandler)) {}
    ~TLinkEventReceiver() override;

    // Any thread.
    void Post(TModbusDevice* aDev, int aCode);
    // Drops the events not yet handled.
    void DropPending();

protected:
    bool event(QEvent* aEvent) override;

private:
    THandler FHandler;
};
