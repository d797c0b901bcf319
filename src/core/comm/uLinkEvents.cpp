/*
 * Commands pass to the linker thread through a mutex-guarded deque, and a push can wake that
 * thread's wait through the queue's signal. Events go the other way: they are posted to the
 * receiver and handed to its handler in the receiver's own thread.
 */
#include "uLinkEvents.h"

#include <QCoreApplication>

void TLinkCmdQueue::Push(const TLinkCmd& aCmd, bool aWake) {
    {
        std::lock_guard guard(FLock);
        FItems.push_back(aCmd);
    }
    // The signal is raised only after the lock is released, so a woken thread does not find the
    // queue still locked.
    if (aWake)
        FSignal.Raise();
}

bool TLinkCmdQueue::Pop(TLinkCmd& aCmd, bool* aMore) {
    std::lock_guard guard(FLock);
    if (FItems.empty())
        return false;
    aCmd = FItems.front();
    FItems.pop_front();
    if (aMore)
        *aMore = !FItems.empty();
    return true;
}

void TLinkCmdQueue::Clear() {
    std::lock_guard guard(FLock);
    FItems.clear();
}

size_t TLinkCmdQueue::Size() const {
    std::lock_guard guard(FLock);
    return FItems.size();
}

QEvent::Type TLinkEvent::EventType() {
    // Registered once, on the first call, so every TLinkEvent carries the same type.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

TLinkEventReceiver::~TLinkEventReceiver() {
    DropPending();
}

void TLinkEventReceiver::Post(TModbusDevice* aDev, int aCode) {
    QCoreApplication::postEvent(this, new TLinkEvent(aDev, aCode));
}

void TLinkEventReceiver::DropPending() {
    QCoreApplication::removePostedEvents(this, TLinkEvent::EventType());
}

bool TLinkEventReceiver::event(QEvent* aEvent) {
    if (aEvent->type() != TLinkEvent::EventType())
        return QObject::event(aEvent);
    auto* e = static_cast<TLinkEvent*>(aEvent);
    // With no handler the event is still consumed.
    if (FHandler)
        FHandler(e->Dev, e->Code);
    return true;
}
