/*
 * Registers one event type on first use and posts document notices of that type.
 */
#include "uDocNotice.h"

#include <QCoreApplication>

QEvent::Type TDocNoticeEvent::EventType() {
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void PostDocNotice(QObject* aReceiver, int aCode, TRecDocMgr* aDoc) {
    // postEvent takes ownership of the event and delivers it on the receiver's thread.
    if (aReceiver)
        QCoreApplication::postEvent(aReceiver, new TDocNoticeEvent(aCode, aDoc));
}
