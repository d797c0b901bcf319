// The communication window of single-device mode: its reaction to every progress notice,
// notices from another thread, and the cancel button and key.
#include "comm/frmRecComm.h"
#include "comm/uZybDevice.h"
#include "devices/uDevTree.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <thread>

namespace {

// A recorder that remembers being switched off.
class TSwitchDevice : public TRecDevice {
public:
    // Records each SetActive call before passing it on, so a test can check that the window
    // switched the recorder off once with false, or never touched it.
    void SetActive(bool Value) override {
        Switches << Value;
        TRecDevice::SetActive(Value);
    }
    // Kept in call order; an empty list means the window never changed the recorder's active
    // state.
    QList<bool> Switches;
};

// Installs itself as the application host while it lives and uninstalls itself on destruction.
// Tests declare it before the window so it outlives the window.
class TStopHost : public TAppHost {
public:
    TStopHost() { SetAppHost(this); }
    ~TStopHost() override { SetAppHost(nullptr); }
    // Answers any message box with idOK so that no prompt can block a test.
    int MessageBox(const QString&, int) override { return idOK; }
    // Counts stop requests; the cancel tests expect exactly one.
    void OnlineStop() override { ++Stops; }
    int Stops = 0;
};

} // namespace

class TRecCommTest : public QObject {
    Q_OBJECT
private slots:
    // Traces the codes the window acts on. Code 2 sets the hint even while hidden. Code 3 with 1
    // shows the window, and with 0 hides and accepts it. Code 0 sets the bar maximum, here 12.
    // Code 1 sets the bar value, here 5.
    void noticesSetTheBarTheHintAndTheWindow() {
        TSwitchDevice dev;
        TRecComm w(&dev);
        QVERIFY(!w.isVisible());
        // The bar keeps a maximum of 100 until a code 0 notice arrives.
        QCOMPARE(w.ProgressBar()->maximum(), 100);
        w.HandleProgress(2, 0, QStringLiteral("Reading unit infomation"));
        QCOMPARE(w.HintLabel()->text(), QStringLiteral("Reading unit infomation"));
        w.HandleProgress(3, 1, QString());
        QVERIFY(w.isVisible());
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.windowModality(), Qt::ApplicationModal);
        w.HandleProgress(0, 12, QString());
        QCOMPARE(w.ProgressBar()->maximum(), 12);
        w.HandleProgress(1, 5, QString());
        QCOMPARE(w.ProgressBar()->value(), 5);
        // Codes of the history window and unknown ones change nothing.
        for (int code : {4, 72, 73, 51, -1})
            w.HandleProgress(code, 99, QStringLiteral("x"));
        // After the ignored codes with value 99 and text "x", the value 5, the maximum 12 and the
        // hint are unchanged, so none of those codes reached the bar or the label.
        QCOMPARE(w.ProgressBar()->value(), 5);
        QCOMPARE(w.ProgressBar()->maximum(), 12);
        QCOMPARE(w.HintLabel()->text(), QStringLiteral("Reading unit infomation"));
        QVERIFY(w.isVisible());
        w.HandleProgress(3, 0, QString());
        QVERIFY(!w.isVisible());
        // A close by code 3 accepts, while cancelling rejects, as
        // cancelStopsTheRecorderAndAcquisition checks.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Closing a hidden window again is nothing.
        w.HandleProgress(3, 0, QString());
        // Neither the normal close nor the repeated one switches the recorder off; only cancelling
        // does.
        QVERIFY(dev.Switches.isEmpty());
    }

    void aRecorderWithoutChannelsLeavesTheWindowOpen() {
        TSwitchDevice dev;
        TRecComm w(&dev);
        w.HandleProgress(3, 1, QString());
        w.HandleProgress(0, 0, QString());
        w.HandleProgress(1, 0, QString());
        QVERIFY(w.isVisible());
        // A count of 0 from code 0 must still leave a maximum of at least 1. A QProgressBar with a
        // 0..0 range shows a busy indicator instead of progress.
        QVERIFY(w.ProgressBar()->maximum() >= 1);
    }

    // The sender posts 2 + 40 × 2 = 82 notices before joining. None may touch the widgets on its
    // own thread; they take effect only when the GUI thread runs its events.
    void noticesFromAnotherThreadArriveInOrder() {
        TSwitchDevice dev;
        TRecComm w(&dev);
        std::thread sender([&w] {
            w.PostProgress(3, 1, QString());
            w.PostProgress(0, 40, QString());
            for (int i = 1; i <= 40; ++i) {
                w.PostProgress(2, 0, QStringLiteral("Reading channel[%1] infomation").arg(i));
                w.PostProgress(1, i, QString());
            }
        });
        sender.join();
        // The window is still hidden after the join, which shows the show notice was queued and
        // not applied on the sender thread.
        QVERIFY(!w.isVisible());
        QCoreApplication::processEvents();
        QVERIFY(w.isVisible());
        QCOMPARE(w.ProgressBar()->maximum(), 40);
        QCOMPARE(w.ProgressBar()->value(), 40);
        // Only the last of the 40 hints and values survives, which holds only if the notices are
        // applied in posting order.
        QCOMPARE(w.HintLabel()->text(), QStringLiteral("Reading channel[40] infomation"));
        std::thread closer([&w] { w.PostProgress(3, 0, QString()); });
        closer.join();
        // No processEvents follows the close notice, so QTRY_VERIFY spins the event loop until the
        // queued notice is delivered.
        QTRY_VERIFY(!w.isVisible());
    }

    // A recorder that cannot be reached: the window says why below the request it keeps
    // making, and that Cancel ends the wait; the line goes once the link is back.
    void aLinkThatCannotBeMadeIsShownUnderTheRequest() {
        // Created before the window so the stop request from Cancel lands in a live host.
        TStopHost host;
        TSwitchDevice dev;
        TRecComm w(&dev);
        w.HandleProgress(3, 1, QString());
        w.HandleProgress(2, 0, QStringLiteral("Reading unit infomation"));
        // The height is compared later, so it is read only after the window has been exposed and
        // laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int plain = w.height();
        QVERIFY(w.ProblemLabel()->isHidden());
        std::thread([&w] {
            // Code kPgbLink with 1 carries a link problem; its text goes to the problem label
            // while the hint keeps the current request.
            w.PostProgress(TZybDevice::kPgbLink, 1,
                           QStringLiteral("Connection to 127.0.0.1:5020 refused."));
        }).join();
        QTRY_VERIFY(!w.ProblemLabel()->isHidden());
        QVERIFY(w.ProblemLabel()->text().startsWith(
            QStringLiteral("Connection to 127.0.0.1:5020 refused.")));
        // The label adds a note that names Cancel after the reason, so its text starts with the
        // reason and also contains "Cancel".
        QVERIFY(w.ProblemLabel()->text().contains(QStringLiteral("Cancel")));
        QCOMPARE(w.HintLabel()->text(), QStringLiteral("Reading unit infomation"));
        // The line fits: the window grew to hold it and the button stays inside.
        QVERIFY(w.height() > plain);
        // The button's geometry is relative to its parent, so it is moved into window coordinates
        // before the containment check.
        QVERIFY(w.rect().contains(w.CancelButton()->geometry().translated(
            w.CancelButton()->parentWidget()->mapTo(&w, QPoint(0, 0)))));
        // Later requests keep the reason in sight.
        w.HandleProgress(2, 0, QStringLiteral("Reading unit infomation"));
        // A new request notice replaces only the hint; the problem line stays visible.
        QVERIFY(!w.ProblemLabel()->isHidden());
        if (const QString dir = qEnvironmentVariable("ZYB_GRAB_DIR"); !dir.isEmpty())
            w.grab().save(dir + QStringLiteral("/recomm-refused.png"));
        // Code kPgbLink with 0 clears the problem: the label is hidden and the window returns
        // exactly to its plain height.
        w.HandleProgress(TZybDevice::kPgbLink, 0, QString());
        QVERIFY(w.ProblemLabel()->isHidden());
        QCOMPARE(w.height(), plain);
        // And Cancel ends a start that waits on a refused link like any other.
        w.HandleProgress(TZybDevice::kPgbLink, 1, QStringLiteral("Connection refused."));
        QTest::mouseClick(w.CancelButton(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        // Cancel during a link problem behaves like a plain cancel: one SetActive(false) and one
        // OnlineStop.
        QCOMPARE(dev.Switches, QList<bool>{false});
        QCOMPARE(host.Stops, 1);
    }

    // Runs the cancel test twice, once clicking the button and once pressing Escape.
    void cancelStopsTheRecorderAndAcquisition_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("escape") << true;
    }
    void cancelStopsTheRecorderAndAcquisition() {
        QFETCH(bool, byKey);
        TStopHost host;
        TSwitchDevice dev;
        TRecComm w(&dev);
        w.HandleProgress(3, 1, QString());
        // Key and mouse events reach the window only once it is shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (byKey)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            QTest::mouseClick(w.CancelButton(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        // Both ways of cancelling reject the dialog, switch the recorder off once and ask the host
        // to stop once.
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(dev.Switches, QList<bool>{false});
        QCOMPARE(host.Stops, 1);
    }
};

QTEST_MAIN(TRecCommTest)
#include "tst_RecComm.moc"
