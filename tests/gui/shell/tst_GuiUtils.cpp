// The window helpers: message box flags, the text prompt, the About box and the
// running instance answering a second start.
#include "docs/uAppHost.h"
#include "shell/frmAboutBox.h"
#include "shell/uGuiUtils.h"
#include "shell/uSingleInstance.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

namespace {

// Runs `act` on the next modal dialog once it is up.
void OnModal(std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dlg);
        }
    });
    timer->start();
}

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
        OnModal([](QDialog* dlg) { dlg->reject(); });
        QCOMPARE(ShowAppMessageBox(nullptr, "Stop?", mbYesNo), int(idNo));
    }

    void inputQueryReturnsTheEditedText() {
        QString value = "old";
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
        OnModal([](QDialog* dlg) {
            QTest::keyClicks(dlg->findChild<QLineEdit*>("Edit"), "changed");
            ButtonWithText(dlg, "&Cancel")->click();
        });
        QVERIFY(!InputQueryBox("Rename", "Name:", value));
        QCOMPARE(value, QString("old"));
    }

    void inputQueryWidensForALongPrompt() {
        QString value;
        const QString prompt(120, QLatin1Char('W'));
        int width = 0;
        int promptWidth = 0;
        OnModal([&](QDialog* dlg) {
            width = dlg->width();
            promptWidth = dlg->findChild<QLabel*>()->fontMetrics().horizontalAdvance(prompt);
            dlg->reject();
        });
        InputQueryBox("Long", prompt, value);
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
        const QString key = QStringLiteral("test-%1").arg(QCoreApplication::applicationPid());
        QVERIFY(!CheckSingleInstance(key, "TRaiseTarget"));
        TRaiseTarget target;
        target.showMinimized();
        QLocalSocket socket;
        socket.connectToServer(InstanceServerName(key));
        QVERIFY(socket.waitForConnected(2000));
        socket.write("raise TRaiseTarget\n");
        QVERIFY(socket.waitForBytesWritten(2000));
        QTRY_VERIFY_WITH_TIMEOUT(!target.isMinimized(), 5000);
        // A request that never ends its line is cut off instead of piling up.
        QLocalSocket flood;
        flood.connectToServer(InstanceServerName(key));
        QVERIFY(flood.waitForConnected(2000));
        flood.write(QByteArray(64 * 1024, 'x'));
        flood.waitForBytesWritten(2000);
        QTRY_VERIFY_WITH_TIMEOUT(flood.state() == QLocalSocket::UnconnectedState, 5000);
        ReleaseSingleInstance();
        QVERIFY(!QFileInfo::exists(InstanceLockFile(key)));
    }
};

QTEST_MAIN(TGuiUtilsTest)
#include "tst_GuiUtils.moc"
