// The window helpers: message box flags, the text prompt, the About box and the
// running instance answering a second start.
#include "docs/uAppHost.h"
#include "shell/frmAboutBox.h"
#include "shell/uGuiUtils.h"
#include "shell/uSingleInstance.h"
#include "shell/uStartArgs.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <thread>

namespace {

// Runs `act` on the next modal dialog once it is up.
void OnModal(std::function<void(QDialog*)> act) {
    // Polls every 10 ms because the modal dialog runs its own event loop inside the call that
    // follows, so the timer has to be armed before that call blocks. The timer has no parent and
    // frees itself with deleteLater once a dialog is found.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        // activeModalWidget may be null or a widget that is not a QDialog; qobject_cast then gives
        // null and the polling simply goes on.
        if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // Stopping before act runs keeps a later tick from running act a second time while the
            // dialog is still closing.
            timer->stop();
            timer->deleteLater();
            act(dlg);
        }
    });
    timer->start();
}

// Matches the whole button text, mnemonic ampersand included, so the OK button is found as "&OK".
// The first match in findChildren order wins, and nullptr comes back when no button matches.
QPushButton* ButtonWithText(QDialog* dlg, const QString& text) {
    for (QPushButton* b : dlg->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// A window class of its own, so the raise request has something to find.
class TRaiseTarget : public QMainWindow {
    Q_OBJECT
};

} // namespace

class TGuiUtilsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a flag combination with the standard buttons and icon it must map to; flags 0
    // gives a lone Ok button with no icon.
    void messageFlags_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::newRow("plain OK") << 0 << int(QMessageBox::Ok) << int(QMessageBox::NoIcon);
        QTest::newRow("yes no question")
            << (mbYesNo | mbIconQuestion) << int(QMessageBox::Yes | QMessageBox::No)
            << int(QMessageBox::Question);
        QTest::newRow("ok cancel warning")
            << (mbOKCancel | mbIconWarning) << int(QMessageBox::Ok | QMessageBox::Cancel)
            << int(QMessageBox::Warning);
        QTest::newRow("yes no cancel error")
            << (mbYesNoCancel | mbIconError)
            << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
            << int(QMessageBox::Critical);
        QTest::newRow("information")
            << (mbOK | mbIconInformation) << int(QMessageBox::Ok) << int(QMessageBox::Information);
    }
    void messageFlags() {
        QFETCH(int, flags);
        QFETCH(int, buttons);
        QFETCH(int, icon);
        // Both sides are cast to int so QCOMPARE compares plain numbers rather than differing flag
        // types.
        QCOMPARE(int(MsgButtons(flags)), buttons);
        QCOMPARE(int(MsgIcon(flags)), icon);
    }

    void messageResults() {
        QCOMPARE(MsgResult(QMessageBox::Yes), int(idYes));
        QCOMPARE(MsgResult(QMessageBox::No), int(idNo));
        QCOMPARE(MsgResult(QMessageBox::Ok), int(idOK));
        QCOMPARE(MsgResult(QMessageBox::Cancel), int(idCancel));
    }

    void closingAQuestionBoxAnswersNo() {
        // Rejecting stands for closing the box by Escape or the title bar; a Yes/No box closed
        // that way is expected to answer idNo.
        OnModal([](QDialog* dlg) { dlg->reject(); });
        QCOMPARE(ShowAppMessageBox(nullptr, "Stop?", mbYesNo), int(idNo));
    }

    void inputQueryReturnsTheEditedText() {
        QString value = "old";
        // The edit is found by its object name "Edit". The old value must start out selected, so
        // typing replaces it: "old" becomes "new name", not "oldnew name".
        OnModal([](QDialog* dlg) {
            auto* edit = dlg->findChild<QLineEdit*>("Edit");
            QVERIFY(edit);
            QCOMPARE(edit->selectedText(), QString("old"));
            QCOMPARE(edit->maxLength(), 255);
            QVERIFY(dlg->width() >= 300);
            QTest::keyClicks(edit, "new name");
            ButtonWithText(dlg, "&OK")->click();
        });
        QVERIFY(InputQueryBox("Rename", "Name of the port:", value));
        QCOMPARE(value, QString("new name"));
    }

    void inputQueryCancelKeepsTheValue() {
        QString value = "old";
        // The text is changed before Cancel is clicked, so the check below shows the edit's
        // contents are dropped, not copied back.
        OnModal([](QDialog* dlg) {
            QTest::keyClicks(dlg->findChild<QLineEdit*>("Edit"), "changed");
            ButtonWithText(dlg, "&Cancel")->click();
        });
        QVERIFY(!InputQueryBox("Rename", "Name:", value));
        QCOMPARE(value, QString("old"));
    }

    void inputQueryWidensForALongPrompt() {
        QString value;
        // 120 'W' characters make a prompt wider than the 300 px minimum the short-prompt test
        // expects.
        const QString prompt(120, QLatin1Char('W'));
        int width = 0;
        int promptWidth = 0;
        OnModal([&](QDialog* dlg) {
            width = dlg->width();
            // The width is measured with the label's own font, the font the dialog lays the prompt
            // out in.
            promptWidth = dlg->findChild<QLabel*>()->fontMetrics().horizontalAdvance(prompt);
            dlg->reject();
        });
        InputQueryBox("Long", prompt, value);
        // Without this guard a prompt that fit inside 300 px would let the width check pass
        // without proving any widening.
        QVERIFY(promptWidth > 300);
        QVERIFY(width >= promptWidth + 10);
    }

    void aboutBoxShowsTitleAndVersion() {
        TAboutBox box;
        QCOMPARE(box.windowTitle(), QString("About ZYB 2.0.2"));
        QCOMPARE(box.ProductName()->text(), QString("ZYB"));
        QCOMPARE(box.Version()->text(), QString("2.0.2"));
    }

    void runningInstanceRaisesItsWindow() {
        // The process id in the key keeps test runs started side by side from sharing one server
        // and lock file.
        const QString key = QStringLiteral("test-%1").arg(QCoreApplication::applicationPid());
        // False here means no other instance held the key, so this process becomes the running
        // instance the socket below talks to.
        QVERIFY(!CheckSingleInstance(key, "TRaiseTarget"));
        TRaiseTarget target;
        // Starting minimized makes the raise observable: the window must come back to normal.
        target.showMinimized();
        QLocalSocket socket;
        socket.connectToServer(InstanceServerName(key));
        QVERIFY(socket.waitForConnected(2000));
        // A request is one newline-ended line naming the command and the window class.
        socket.write("raise TRaiseTarget\n");
        QVERIFY(socket.waitForBytesWritten(2000));
        QTRY_VERIFY_WITH_TIMEOUT(!target.isMinimized(), 5000);
        // A request that never ends its line is cut off instead of piling up.
        QLocalSocket flood;
        flood.connectToServer(InstanceServerName(key));
        QVERIFY(flood.waitForConnected(2000));
        // 64 KiB with no newline; the server is expected to drop the connection rather than keep
        // buffering.
        flood.write(QByteArray(64 * 1024, 'x'));
        flood.waitForBytesWritten(2000);
        QTRY_VERIFY_WITH_TIMEOUT(flood.state() == QLocalSocket::UnconnectedState, 5000);
        ReleaseSingleInstance();
        // Releasing the instance must also remove its lock file.
        QVERIFY(!QFileInfo::exists(InstanceLockFile(key)));
    }

    // A later start hands its file to the running instance, which opens it (after the
    // request is over) and comes forward; names that are not absolute are not taken.
    void runningInstanceTakesTheFileOfALaterStart() {
        // A key of its own so this test does not meet the server of the test above.
        const QString key = QStringLiteral("file-%1").arg(QCoreApplication::applicationPid());
        QVERIFY(!CheckSingleInstance(key, "TRaiseTarget"));
        QStringList opened;
        SetInstanceFileHandler([&opened](const QString& f) { opened << f; });
        TRaiseTarget target;
        target.showMinimized();
        // The path holds spaces, so the handler must receive it whole, not split into words.
        const QString file = QStringLiteral("/data/rec dir/Tank 1.NHD");
        // The later start is a process of its own; here a thread of its own.
        auto send = [&key](const QString& f) {
            std::atomic<bool> done{false};
            bool taken = false;
            std::thread t([&] {
                taken = SendToInstance(key, "TRaiseTarget", f);
                done = true;
            });
            QElapsedTimer timer;
            timer.start();
            while (!done && timer.elapsed() < 10000)
                QTest::qWait(10);
            t.join();
            return taken;
        };
        QVERIFY(send(file));
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringList{file}, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!target.isMinimized(), 5000);
        // No file: the window comes forward and nothing is opened.
        QVERIFY(send(QString()));
        // The short wait gives any stray open request time to arrive before the count is checked.
        QTest::qWait(50);
        QCOMPARE(opened.size(), 1);
        // A relative name means nothing to another process's folder.
        QLocalSocket socket;
        socket.connectToServer(InstanceServerName(key));
        QVERIFY(socket.waitForConnected(2000));
        // Two commands on one connection: the relative name must not reach the handler, and the
        // server ends the connection afterwards.
        socket.write("open rel.NHD\nraise TRaiseTarget\n");
        QVERIFY(socket.waitForBytesWritten(2000));
        QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QLocalSocket::UnconnectedState, 5000);
        QTest::qWait(50);
        QCOMPARE(opened.size(), 1);
        ReleaseSingleInstance();
        // Without a running instance the request is not taken.
        QVERIFY(!SendToInstance(key, "TRaiseTarget", file));
    }

    // "-s" and the file in any order; a relative file is taken from the folder the user
    // started in, not from the program folder the start-up changes to.
    void startArgumentsInAnyOrder_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<QString>("file");
        // The folder the user started in; every relative file in the rows below is resolved
        // against it.
        const QString start = QStringLiteral("/home/u/work");
        QTest::newRow("nothing") << QStringList{} << false << QString();
        QTest::newRow("-s") << QStringList{"-s"} << true << QString();
        QTest::newRow("file") << QStringList{"a.NHD"} << false << start + "/a.NHD";
        QTest::newRow("-s file") << QStringList{"-s", "a.NHD"} << true << start + "/a.NHD";
        QTest::newRow("file -s") << QStringList{"a.NHD", "-s"} << true << start + "/a.NHD";
        QTest::newRow("absolute") << QStringList{"/data/b.NHD"} << false << "/data/b.NHD";
        // The name is normalised: "../x/c.NHD" from /home/u/work gives /home/u/x/c.NHD, with no
        // ".." left in it.
        QTest::newRow("parent") << QStringList{"../x/c.NHD"} << false << "/home/u/x/c.NHD";
        // The words after --screenshot and --delay are taken as those options' values, so d.NHD is
        // the first real file.
        QTest::newRow("screenshot value is no file")
            << QStringList{"--screenshot", "s.png", "--delay", "10", "-s", "d.NHD"} << true
            << start + "/d.NHD";
        QTest::newRow("demo") << QStringList{"--demo"} << false << QString();
        // With two files only the first is kept, as "e.NHD".
        QTest::newRow("first file wins")
            << QStringList{"e.NHD", "f.NHD"} << false << start + "/e.NHD";
    }
    void startArgumentsInAnyOrder() {
        QFETCH(QStringList, args);
        QFETCH(bool, skip);
        QFETCH(QString, file);
        // The program path goes first, as on a real command line; no row expects it back as the
        // file.
        args.prepend(QStringLiteral("/usr/bin/zyb"));
        const TStartArgs a = ParseStartArgs(args, QStringLiteral("/home/u/work"));
        QCOMPARE(a.SkipCheck, skip);
        QCOMPARE(a.File, file);
    }
};

QTEST_MAIN(TGuiUtilsTest)
#include "tst_GuiUtils.moc"
