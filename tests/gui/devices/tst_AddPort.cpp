// The port dialog: every check of the OK button with its message, what is stored, the
// remembered settings and the field enabling.
#include "DevGuiTestUtil.h"
#include "devices/frmAddPort.h"
#include "devices/uDevTree.h"
#include "devices/uSerialPortList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <fcntl.h>
#include <memory>
#include <stdlib.h>
#include <unistd.h>

// Every test runs in the C locale set by init, so period text uses a decimal point; cleanup
// restores the system locale.
class TAddPortTest : public QObject {
    Q_OBJECT
private:
    // Created before the tree and destroyed after it, so the settings file and the hooks outlive
    // every port.
    std::unique_ptr<TDevGuiEnv> FEnv;
    std::unique_ptr<TRecTree> FTree;

    // P1 on COM1, P2 on TCP 10.0.0.1:502, and a new port P3 not yet in the tree.
    std::unique_ptr<TRecPort> MakeTree() {
        FTree = std::make_unique<TRecTree>();
        TRecPort* p1 = FTree->AddPort(FTree->NewPort());
        p1->SetComName("COM1");
        TRecPort* p2 = FTree->AddPort(FTree->NewPort());
        // P2 is a TCP port that still has COM7 set; the "COM7 of a TCP port" row shows that this
        // name still blocks reuse.
        p2->SetUseTcp(true);
        p2->DevHost = "10.0.0.1";
        p2->SetComName("COM7");
        // The new port is returned without being added, so the tree holds only P1 and P2, the
        // proposed name is P3 and the port is never compared with itself.
        return FTree->NewPort();
    }
    // A dialog on a new serial port on COM2 that passes every check.
    static void FillValid(TAddPort& dlg) {
        // Timeout 1000 lies within 100..25500, period 1.0 within 0.1..25.5 and delay 500 within
        // 0..65535. COM2 is free because only COM1 and COM7 are taken. An empty host is allowed
        // because TCP is off.
        dlg.cTimeout->setText("1000");
        dlg.cPeriod->setText("1.0");
        dlg.cDelay->setText("500");
        dlg.cUseTcp->setChecked(false);
        dlg.cComName->setEditText("COM2");
        dlg.cDevHost->setText("");
    }

private slots:
    // A standard UART the driver keeps without hardware (type 0) is no port to offer;
    // one with a known type, or a line without a type (USB, modem), is.
    void serialLinesWithoutHardwareAreLeftOut_data() {
        // The contents of the line's type file; an empty value means no type file is written at
        // all.
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("present");
        QTest::newRow("unknown uart") << QByteArray("0\n") << false;
        QTest::newRow("16550A") << QByteArray("4\n") << true;
        QTest::newRow("no type file") << QByteArray() << true;
    }
    void serialLinesWithoutHardwareAreLeftOut() {
        QFETCH(QByteArray, type);
        QFETCH(bool, present);
        TTempDir dir;
        if (!type.isEmpty())
            WriteWholeFile(dir.File("type"), type);
        // Reads the type file in the given folder. "0" counts as absent, while another number or a
        // missing file counts as present.
        QCOMPARE(SerialHardwarePresent(dir.Path()), present);
    }

    void init() {
        FEnv = std::make_unique<TDevGuiEnv>();
        // Fixes the decimal point so texts such as "1.0" and "0,5" are read the same on every
        // machine.
        QLocale::setDefault(QLocale::c());
    }
    void cleanup() {
        FTree.reset();
        FEnv.reset();
        // Restores the locale so a change made by one test cannot leak into the next.
        QLocale::setDefault(QLocale::system());
    }

    void fieldsShowTheNewPortsDefaults() {
        auto port = MakeTree();
        TAddPort dlg(port.get());
        QCOMPARE(dlg.windowTitle(), QString("Add Port"));
        QCOMPARE(dlg.cName->text(), QString("P3"));
        // These are the new port's own values, which differ from the LoadLast defaults in
        // rememberedSettings (timeout 500, COM1).
        QCOMPARE(dlg.cTimeout->text(), QString("1000"));
        QCOMPARE(dlg.cPeriod->text(), QString("1.0"));
        QCOMPARE(dlg.cDelay->text(), QString("500"));
        QVERIFY(!dlg.cUseTcp->isChecked());
        QCOMPARE(dlg.cComName->currentText(), QString(""));
        QCOMPARE(dlg.cBaudrate->currentText(), QString("9600"));
        QCOMPARE(dlg.cParity->currentIndex(), 0);
        QCOMPARE(dlg.cStopBit->currentIndex(), 0);
        QCOMPARE(dlg.cDevPort->value(), 502);
        // The machine's own serial lines first, then COM1..COM32.
        const QStringList real = SystemSerialPorts();
        for (int i = 0; i < real.size(); ++i)
            QCOMPARE(dlg.cComName->itemText(i), real[i]);
        QCOMPARE(dlg.cComName->itemText(int(real.size())), QString("COM1"));
        QCOMPARE(dlg.cComName->itemText(int(real.size()) + 31), QString("COM32"));
        QCOMPARE(dlg.cComName->count(), int(real.size()) + 32);
        // rememberedSettings shows index 3 as the LoadLast default and index 5 as 57600;
        // storesWhatWasTyped shows index 6 as 115200.
        QCOMPARE(dlg.cBaudrate->count(), 7);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        GrabIfAsked(&dlg, "AddPort");
    }

    void periodIsShownWithOneDecimalInTheLocale() {
        auto port = MakeTree();
        port->SetPeriod(25.54);
        {
            TAddPort dlg(port.get());
            // 25.54 is shown rounded to one decimal, while the stored value stays 25.54.
            QCOMPARE(dlg.cPeriod->text(), QString("25.5"));
        }
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TAddPort dlg(port.get());
        QCOMPARE(dlg.cPeriod->text(), QString("25,5"));
    }

    void unlistedValuesShowNothing() {
        auto port = MakeTree();
        port->Baudrate = 1200;
        port->Parity = 7;
        TAddPort dlg(port.get());
        QCOMPARE(dlg.cBaudrate->currentIndex(), -1);
        // 1200 and 7 are not in the lists, so neither combo box has a selection.
        QCOMPARE(dlg.cParity->currentIndex(), -1);
        // Saving without choosing keeps the old baud rate.
        FillValid(dlg);
        dlg.cParity->setCurrentIndex(1);
        QVERIFY(dlg.CheckAndSave());
        QCOMPARE(port->Baudrate, 1200);
        // Parity was chosen and is stored as 1. No baud rate was selected, so 1200 is kept.
        QCOMPARE(port->Parity, 1);
    }

    void okChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Each row gives the field's object name, the text typed, the expected message and the
        // widget expected to hold focus. An empty message with a focus name means a silent
        // refusal; an empty focus means OK must accept.
        QTest::addColumn<QString>("focus");
        const QString none;
        // The timeout bounds 100 and 25500 are inclusive: 99 and 25501 fail, while 100 and 25500
        // pass.
        QTest::newRow("timeout 99") << "cTimeout"
                                    << "99"
                                    << "Timeout out of range(100~25500)!"
                                    << "cTimeout";
        QTest::newRow("timeout 100") << "cTimeout"
                                     << "100" << none << none;
        QTest::newRow("timeout 25500") << "cTimeout"
                                       << "25500" << none << none;
        QTest::newRow("timeout 25501") << "cTimeout"
                                       << "25501"
                                       << "Timeout out of range(100~25500)!"
                                       << "cTimeout";
        // Text that is not a number gives an input error, distinct from the range error.
        QTest::newRow("timeout text") << "cTimeout"
                                      << "1s"
                                      << "Timeout input error!"
                                      << "cTimeout";
        // The range is checked on the value rounded to one decimal. 25.54 becomes 25.5 and passes;
        // 25.56 becomes 25.6 and fails; 0.04 becomes 0.0.
        QTest::newRow("period 0.04") << "cPeriod"
                                     << "0.04"
                                     << "Period out of range(0.1~25.5)!"
                                     << "cPeriod";
        // With ties to even, 0.05 rounds to 0.0 rather than 0.1, so it fails.
        QTest::newRow("period 0.05 ties to even") << "cPeriod"
                                                  << "0.05"
                                                  << "Period out of range(0.1~25.5)!"
                                                  << "cPeriod";
        QTest::newRow("period 0.1") << "cPeriod"
                                    << "0.1" << none << none;
        QTest::newRow("period 25.54") << "cPeriod"
                                      << "25.54" << none << none;
        QTest::newRow("period 25.56") << "cPeriod"
                                      << "25.56"
                                      << "Period out of range(0.1~25.5)!"
                                      << "cPeriod";
        QTest::newRow("period -1") << "cPeriod"
                                   << "-1"
                                   << "Period out of range(0.1~25.5)!"
                                   << "cPeriod";
        // In the C locale set by init a comma is not a decimal separator, so "0,5" is an input
        // error rather than a range error.
        QTest::newRow("period comma") << "cPeriod"
                                      << "0,5"
                                      << "Period input error!"
                                      << "cPeriod";
        // The delay bounds 0 and 65535 are inclusive; empty text is an input error.
        QTest::newRow("delay 0") << "cDelay"
                                 << "0" << none << none;
        QTest::newRow("delay 65535") << "cDelay"
                                     << "65535" << none << none;
        QTest::newRow("delay -1") << "cDelay"
                                  << "-1"
                                  << "Delay out of range(0~65535)!"
                                  << "cDelay";
        QTest::newRow("delay 65536") << "cDelay"
                                     << "65536"
                                     << "Delay out of range(0~65535)!"
                                     << "cDelay";
        QTest::newRow("delay empty") << "cDelay"
                                     << ""
                                     << "Delay input error!"
                                     << "cDelay";
        // Malformed COM names are refused with no message. Focus goes to the combo box and its
        // text is selected, as okChecks checks further down.
        QTest::newRow("COM0") << "cComName"
                              << "COM0" << none << "cComName";
        QTest::newRow("COMX") << "cComName"
                              << "COMX" << none << "cComName";
        QTest::newRow("PORT1") << "cComName"
                               << "PORT1" << none << "cComName";
        QTest::newRow("COM only") << "cComName"
                                  << "COM" << none << "cComName";
        QTest::newRow("COM1 used") << "cComName"
                                   << "COM1"
                                   << "COM name is Used!"
                                   << "cComName";
        // " com1 " is trimmed and uppercased before comparison, so it collides with P1's COM1.
        QTest::newRow("com1 used") << "cComName"
                                   << " com1 "
                                   << "COM name is Used!"
                                   << "cComName";
        QTest::newRow("COM7 of a TCP port") << "cComName"
                                            << "COM7"
                                            << "COM name is Used!"
                                            << "cComName";
        // COM32 is accepted; COM0 is refused silently.
        QTest::newRow("COM32") << "cComName"
                               << "COM32" << none << none;
        // A device path must name an existing serial device. /dev/null exists but is not one, so
        // it gets the same message.
        QTest::newRow("missing device") << "cComName"
                                        << "/dev/ttyNoSuchPort"
                                        << "Serial device /dev/ttyNoSuchPort does not exist!"
                                        << "cComName";
        QTest::newRow("no serial device") << "cComName"
                                          << "/dev/null"
                                          << "Serial device /dev/null does not exist!"
                                          << "cComName";
        QTest::newRow("name used") << "cName"
                                   << "P1"
                                   << "Name is Used!"
                                   << "cName";
    }
    void okChecks() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto port = MakeTree();
        TAddPort dlg(port.get());
        // Shown and exposed so that QApplication::focusWidget reflects where the dialog put focus.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        FillValid(dlg);
        // Fields are found by object name: a line edit gets setText, otherwise the combo box gets
        // setEditText.
        if (auto* edit = dlg.findChild<QLineEdit*>(field))
            edit->setText(text);
        else
            dlg.findChild<QComboBox*>(field)->setEditText(text);
        // Saved before OK to show that a failed check writes nothing to the port.
        const int oldTimeout = port->Timeout();
        dlg.btnOKClick();
        if (focus.isEmpty()) {
            QVERIFY2(FEnv->Messages.isEmpty(), qPrintable(FEnv->Messages.join("|")));
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            return;
        }
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(dlg.isVisible());
        // A refusal shows either no message or exactly the one expected.
        QCOMPARE(FEnv->Messages, message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // The selected text is the normalised entry, trimmed and uppercased, so " com1 " would be
        // shown as "COM1".
        if (focus == "cComName" && message.isEmpty()) // refused silently, text selected
            QCOMPARE(dlg.cComName->lineEdit()->selectedText(), text.trimmed().toUpper());
        // Nothing reaches the port before every check has passed.
        QCOMPARE(port->Name(), QString("P3"));
        QCOMPARE(port->Timeout(), oldTimeout);
        QCOMPARE(port->ComName(), QString());
    }

    void warningsCarryTheWarningIcon() {
        // Records the flags of both refusals in order: a used COM name carries mbIconWarning,
        // while a timeout out of range carries only mbOK.
        auto port = MakeTree();
        TAddPort dlg(port.get());
        FillValid(dlg);
        dlg.cComName->setEditText("COM1");
        QVERIFY(!dlg.CheckAndSave());
        // FillValid restores COM2, so on the second call only the timeout fails.
        FillValid(dlg);
        dlg.cTimeout->setText("5");
        QVERIFY(!dlg.CheckAndSave());
        QCOMPARE(FEnv->Flags, QList<int>({mbIconWarning, mbOK}));
    }

    void storesWhatWasTyped() {
        auto port = MakeTree();
        TAddPort dlg(port.get());
        FillValid(dlg);
        dlg.cName->setText("  Kiln line ");
        dlg.cTimeout->setText("2500");
        dlg.cPeriod->setText("25.54");
        dlg.cDelay->setText("70");
        // The COM name is trimmed and uppercased both in the combo box and on the port.
        dlg.cComName->setEditText(" com3 ");
        dlg.cBaudrate->setCurrentIndex(6);
        // Parity index 2 appears as E and stop bit index 1 as 1.5 in the caption checked at the
        // end.
        dlg.cParity->setCurrentIndex(2);
        dlg.cStopBit->setCurrentIndex(1);
        // The host and IP port are stored for a serial port as well.
        dlg.cDevHost->setText("somewhere");
        dlg.cDevPort->setValue(4001);
        QVERIFY(dlg.CheckAndSave());
        QCOMPARE(dlg.cComName->currentText(), QString("COM3"));
        QCOMPARE(port->Name(), QString("Kiln line"));
        QCOMPARE(port->Timeout(), 2500);
        // The exact typed value is stored; rounding applies only to the range check.
        QCOMPARE(port->Period(), 25.54); // the number typed, not the rounded one
        QCOMPARE(port->Delay(), 70);
        QCOMPARE(port->ComName(), QString("COM3"));
        QCOMPARE(port->Baudrate, 115200);
        QCOMPARE(port->Parity, 2);
        QCOMPARE(port->StopBit, 1);
        QCOMPARE(port->DevHost, QString("somewhere"));
        QCOMPARE(port->DevPort, 4001);
        QVERIFY(!port->UseTcp());
        QCOMPARE(port->Caption(), QString("Kiln line[COM3, 115200, E, 8, 1.5]"));
    }

    void devicePathOfARealTerminalIsAccepted() {
        // The pseudo-terminal's slave is a real terminal device under /dev, so it must pass the
        // device check. grantpt and unlockpt make the slave usable, and ptsname gives its path.
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        const QString slave = QString::fromLocal8Bit(ptsname(master));
        auto port = MakeTree();
        TAddPort dlg(port.get());
        FillValid(dlg);
        dlg.cComName->setEditText(slave);
        const bool ok = dlg.CheckAndSave();
        ::close(master);
        QVERIFY2(ok, qPrintable(FEnv->Messages.join("|")));
        // A device path keeps its letter case, unlike COMn names, which are uppercased.
        QCOMPARE(port->ComName(), slave); // letter case kept
    }

    void tcpChecks() {
        auto port = MakeTree();
        TAddPort dlg(port.get());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        FillValid(dlg);
        dlg.cUseTcp->setChecked(true);
        dlg.cComName->setEditText("COM1"); // not looked at for a TCP port
        dlg.cDevHost->setText("   ");
        // A blank host is refused without a message, and focus goes to the host field.
        QVERIFY(!dlg.CheckAndSave());
        QVERIFY(FEnv->Messages.isEmpty());
        QVERIFY(dlg.cDevHost->hasFocus());

        dlg.cDevHost->setText(" 10.0.0.1 ");
        dlg.cDevPort->setValue(502);
        QVERIFY(!dlg.CheckAndSave());
        QCOMPARE(FEnv->Messages, QStringList{"IP Port is Used!"});
        QCOMPARE(dlg.cDevHost->text(), QString("10.0.0.1"));

        // The same host on another port is fine.
        dlg.cDevPort->setValue(503);
        QVERIFY(dlg.CheckAndSave());
        QVERIFY(port->UseTcp());
        // A TCP port's caption shows name[host:port].
        QCOMPARE(port->Caption(), QString("P3[10.0.0.1:503]"));
    }

    void editingKeepsItsOwnNameAndAddress() {
        MakeTree();
        // Port(0) is P1 on COM1 and Port(1) is P2 on TCP. When a port is edited, its own name, COM
        // name and host:port are not conflicts.
        TRecPort* p1 = FTree->Port(0);
        TAddPort dlg(p1);
        dlg.cNameExit();
        QVERIFY(FEnv->Messages.isEmpty());
        QVERIFY(dlg.CheckAndSave()); // its own COM1 is no conflict
        QVERIFY(FEnv->Messages.isEmpty());
        TRecPort* p2 = FTree->Port(1);
        TAddPort tcp(p2);
        QVERIFY(tcp.CheckAndSave());
        QVERIFY(FEnv->Messages.isEmpty());
    }

    void leavingTheNameFieldChecksIt() {
        auto port = MakeTree();
        TAddPort dlg(port.get());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.cName->setFocus();
        dlg.cName->setText(" P2 ");
        // Leaving the field runs the name check, which warns with mbIconWarning, trims the text
        // and puts focus back on the name.
        dlg.cTimeout->setFocus(); // leaving the field
        QCOMPARE(FEnv->Messages, QStringList{"Name is Used!"});
        QCOMPARE(FEnv->Flags, QList<int>{mbIconWarning});
        QCOMPARE(dlg.cName->text(), QString("P2"));
        QVERIFY(dlg.cName->hasFocus());
        FEnv->Messages.clear();
        // Going to Cancel is not checked, so the dialog can be left at once.
        dlg.cName->setText("P1");
        dlg.btnCancel->setFocus();
        QVERIFY(FEnv->Messages.isEmpty());
        dlg.cName->setFocus();
        // A free name passes the check without a message.
        dlg.cName->setText("P9");
        dlg.cTimeout->setFocus();
        QVERIFY(FEnv->Messages.isEmpty());
    }

    void useTcpSwitchesTheGroups() {
        auto port = MakeTree();
        TAddPort dlg(port.get());
        QVERIFY(dlg.gSerial->isEnabled());
        QVERIFY(!dlg.gTcp->isEnabled());
        QVERIFY(!dlg.cDevHost->isEnabled());
        QVERIFY(dlg.cComName->isEnabled());
        dlg.show();
        // The click lands 4 pixels from the left at mid-height, on the check indicator. The
        // children of the groups are enabled and disabled with them, as cBaudrate and cDevPort
        // show.
        QTest::mouseClick(dlg.cUseTcp, Qt::LeftButton, {}, QPoint(4, dlg.cUseTcp->height() / 2));
        QVERIFY(dlg.cUseTcp->isChecked());
        QVERIFY(!dlg.gSerial->isEnabled());
        QVERIFY(!dlg.cBaudrate->isEnabled());
        QVERIFY(dlg.gTcp->isEnabled());
        QVERIFY(dlg.cDevPort->isEnabled());
    }

    void rememberedSettings() {
        auto port = MakeTree();
        {
            TAddPort dlg(port.get());
            // The settings file in the environment's temporary folder starts empty, so LoadLast
            // falls back to timeout 500, COM1, baud index 3 and IP port 502.
            dlg.LoadLast("PortLast"); // nothing stored yet: the defaults
            QCOMPARE(dlg.cTimeout->text(), QString("500"));
            QCOMPARE(dlg.cPeriod->text(), QString("1.0"));
            QCOMPARE(dlg.cDelay->text(), QString("500"));
            QCOMPARE(dlg.cComName->currentText(), QString("COM1"));
            QCOMPARE(dlg.cBaudrate->currentIndex(), 3);
            QCOMPARE(dlg.cDevPort->value(), 502);
            FillValid(dlg);
            dlg.cTimeout->setText("1200");
            dlg.cBaudrate->setCurrentIndex(5);
            dlg.cDevHost->setText("h1");
            // The save also writes the dialog's values under the section passed to LoadLast;
            // FillValid had set COM2, which is what is stored.
            QVERIFY(dlg.CheckAndSave());
        }
        TIniFile& ini = AppIni();
        QCOMPARE(ini.ReadString("PortLast", "Timout", ""), QString("1200"));
        QCOMPARE(ini.ReadString("PortLast", "Period", ""), QString("1.0"));
        QCOMPARE(ini.ReadString("PortLast", "Port", ""), QString("COM2"));
        // The baud rate is stored as its list index 5, and reloading shows 57600.
        QCOMPARE(ini.ReadInteger("PortLast", "Baudrate", -1), 5);
        QCOMPARE(ini.ReadString("PortLast", "DevHost", ""), QString("h1"));
        QCOMPARE(ini.ReadInteger("PortLast", "DevPort", -1), 502);
        // The default passed is true, so reading false proves the key was written.
        QCOMPARE(ini.ReadBool("PortLast", "UseTcp", true), false);
        // A dialog for another new port takes its starting values from the stored section.
        TAddPort again(FTree->NewPort().get());
        again.LoadLast("PortLast");
        QCOMPARE(again.cTimeout->text(), QString("1200"));
        QCOMPARE(again.cBaudrate->currentText(), QString("57600"));
        QCOMPARE(again.cComName->currentText(), QString("COM2"));
        QCOMPARE(again.cDevHost->text(), QString("h1"));
    }

    void cancelChangesNothing() {
        auto port = MakeTree();
        TAddPort dlg(port.get());
        dlg.cTimeout->setText("2000");
        dlg.btnCancel->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(port->Timeout(), 1000);
        // Cancel writes neither the port nor the settings file.
        QVERIFY(!AppIni().ValueExists("PortLast", "Timout"));
    }
};

QTEST_MAIN(TAddPortTest)
#include "tst_AddPort.moc"
