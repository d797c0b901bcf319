// The notice a window that shows many documents (the digital view of multi-device
// acquisition) is posted: a code and the document it concerns. Code 68: the document's
// recorder has started sampling.
#pragma once

#include <QEvent>

class TRecDocMgr;
class QObject;

class TDocNoticeEvent : public QEvent {
public:
    TDocNoticeEvent(int aCode, TRecDocMgr* aDoc) : QEvent(EventType()), Code(aCode), Doc(aDoc) {}
    static QEvent::Type EventType();

    const int Code;
    TRecDocMgr* const Doc;
};

// Posts the notice to aReceiver (nothing when it is null). Any thread.
void PostDocNotice(QObject* aReceiver, int aCode, TRecDocMgr* aDoc);
