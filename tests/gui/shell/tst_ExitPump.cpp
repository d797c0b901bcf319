// The pump at shut-down: every message a stopped thread posted, and every message those
// post in turn, is delivered; a source that never stops posting does not hold the exit.
#include "shell/frmRecMgrMain.h"

#include <QCoreApplication>
#include <QtTest>
#include <thread>

namespace {

const QEvent::Type evChain = QEvent::Type(QEvent::User + 901);

// Each delivered event posts the next until Left runs out (or for ever when Endless).
class TChain : public QObject {
public:
    int Left = 0;
    int Got = 0;
    bool Endless = false;
    bool event(QEvent* e) override {
        if (e->type() != evChain)
            return QObject::event(e);
        ++Got;
        if (Endless || --Left > 0)
            QCoreApplication::postEvent(this, new QEvent(evChain));
        return true;
    }
};

} // namespace

class TestExitPump : public QObject {
    Q_OBJECT
private slots:
    void deliversWhatStoppedThreadsPostedAndWhatThatPosts() {
        TChain chain;
        chain.Left = 50;
        int queued = 0;
        // A worker posts its last messages and ends before the pump starts.
        std::thread worker([&] {
            QCoreApplication::postEvent(&chain, new QEvent(evChain));
            for (int i = 0; i < 20; ++i)
                QMetaObject::invokeMethod(
                    &chain, [&] { ++queued; }, Qt::QueuedConnection);
        });
        worker.join();
        PumpPostedEvents(60000);
        QCOMPARE(chain.Got, 50);
        QCOMPARE(queued, 20);
    }

    void anEndlessPosterDoesNotHoldTheExit() {
        TChain chain;
        chain.Endless = true;
        QCoreApplication::postEvent(&chain, new QEvent(evChain));
        PumpPostedEvents(100);
        QVERIFY(chain.Got > 1);
        chain.Endless = false;
        chain.Left = 1;
        QCoreApplication::sendPostedEvents(&chain);
    }
};

QTEST_MAIN(TestExitPump)
#include "tst_ExitPump.moc"
