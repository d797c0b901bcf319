// The single-device communication settings: what a fresh settings file shows, what OK
// stores and how the port reads it back, the checks of OK, values the lists do not
// offer, and the field enabling.
#include "DevGuiTestUtil.h"
#include "comm/uMbLinker.h"
#include "devices/frmComSet.h"
#include "devices/uDevTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <memory>

namespace {

const QString kSect = QStringLiteral("ComSet");

// The single-device port as the program makes it, reading the section.
struct TLinkReading {
    // Built only after a dialog has saved, so that LoadFromSect reads whatever OK wrote into the
    // section; the linker gets no parent.
    TLinkReading() {
        port = std::make_unique<TSimpleLinker>(nullptr);
        port->LoadFromSect(kSect);
    }
    // The port's single device, where the tests read address, interval and break action.
    TModbusDevice* Dev() const { return port->Dev(); }
    std::unique_ptr<TSimpleLinker> port;
};

} // namespace

class TComSetTest : public QObject {
    Q_OBJECT
private:
    // Created anew in init and dropped in cleanup; its Messages list collects the texts the dialog
    // shows, and a passing OK leaves it empty.
    std::unique_ptr<TDevGuiEnv> FEnv;

    // Every key of the section with a value none of the defaults has.
    static void WriteAll() {
        // Each value differs from the dialog defaults (COM1, 9600, address 1, interval 6, period
        // 1.0, TCP port 502) and from the link's own defaults, so a field that ignored the file
        // would show up as a mismatch.
        TIniFile& ini = AppIni();
        ini.WriteString(kSect, "Port", "COM7");
        ini.WriteInteger(kSect, "Baudrate", 38400);
        ini.WriteInteger(kSect, "Parity", 2);
        ini.WriteInteger(kSect, "StopBit", 2);
        ini.WriteInteger(kSect, "Address", 17);
        ini.WriteInteger(kSect, "BreakAct", 3);
        ini.WriteFloat(kSect, "Period", 2.5);
        ini.WriteInteger(kSect, "Interval", 60);
        ini.WriteString(kSect, "DevHost", "10.1.2.3");
        ini.WriteInteger(kSect, "DevPort", 5020);
        ini.WriteBool(kSect, "UseTcp", true);
    }

private slots:
    void init() {
        FEnv = std::make_unique<TDevGuiEnv>();
        // With the C locale the period text uses a dot, so it shows as "1.0" and "2.5".
        QLocale::setDefault(QLocale::c());
    }
    void cleanup() { FEnv.reset(); }

    // There are two sets of defaults. The dialog shows interval 6 and period 1.0. The link,
    // finding no keys, falls back to interval 1, period 3.0 and timeout 3000.
    void freshFileShowsTheDialogDefaultsAndTheLinkItsOwn() {
        {
            TComSet dlg;
            QCOMPARE(dlg.cPort->currentText(), QStringLiteral("COM1"));
            QCOMPARE(dlg.cBaudrate->currentText(), QStringLiteral("9600"));
            QCOMPARE(dlg.cParity->currentIndex(), 0);
            QCOMPARE(dlg.cStopBit->currentText(), QStringLiteral("1"));
            QCOMPARE(dlg.cAddress->value(), 1);
            QCOMPARE(dlg.cInterval->currentText(), QStringLiteral("6"));
            QCOMPARE(dlg.cBreakAct->currentIndex(), 0);
            QCOMPARE(dlg.cPeriod->text(), QStringLiteral("1.0"));
            QCOMPARE(dlg.cDevPort->value(), 502);
            QVERIFY(!dlg.cUseTcp->isChecked());
            // Closing without OK writes nothing.
            dlg.reject();
        }
        // No Port key means reject wrote nothing into the section.
        QVERIFY(!AppIni().ValueExists(kSect, "Port"));
        // The link, never confirmed, keeps its own defaults.
        TLinkReading link;
        QCOMPARE(link.port->ComName(), QStringLiteral("COM1"));
        QCOMPARE(link.port->Baudrate, 9600);
        QCOMPARE(link.Dev()->Addr(), 1);
        QCOMPARE(link.Dev()->Interval(), 1);
        QCOMPARE(link.port->Period(), 3.0);
        QCOMPARE(link.port->Timeout(), 3000);
    }

    // Saving the untouched dialog writes the dialog's defaults, so the link now reads interval 6
    // and period 1.0 instead of its own 1 and 3.0.
    void confirmingTheFreshDialogGivesTheLinkTheDialogDefaults() {
        TComSet dlg;
        GrabIfAsked(&dlg, "ComSet");
        // CheckAndSave runs the OK checks and writes the keys without closing the dialog; it
        // returns true when every check passes.
        QVERIFY(dlg.CheckAndSave());
        TLinkReading link;
        QCOMPARE(link.Dev()->Interval(), 6);
        QCOMPARE(link.port->Period(), 1.0);
        QCOMPARE(link.port->ComName(), QStringLiteral("COM1"));
        // Not a key of the dialog.
        QVERIFY(!AppIni().ValueExists(kSect, "Timeout"));
    }

    // Round trip: load every key, change every field, click OK, then read the values back through
    // a fresh link.
    void loadShowsAndSaveKeepsEveryKey() {
        WriteAll();
        TComSet dlg;
        QCOMPARE(dlg.cPort->currentText(), QStringLiteral("COM7"));
        QCOMPARE(dlg.cBaudrate->currentText(), QStringLiteral("38400"));
        QCOMPARE(dlg.cParity->currentIndex(), 2);
        QCOMPARE(dlg.cStopBit->currentText(), QStringLiteral("2"));
        QCOMPARE(dlg.cAddress->value(), 17);
        QCOMPARE(dlg.cBreakAct->currentIndex(), 3);
        QCOMPARE(dlg.cPeriod->text(), QStringLiteral("2.5"));
        QCOMPARE(dlg.cInterval->currentText(), QStringLiteral("60"));
        QCOMPARE(dlg.cDevHost->text(), QStringLiteral("10.1.2.3"));
        QCOMPARE(dlg.cDevPort->value(), 5020);
        QVERIFY(dlg.cUseTcp->isChecked());

        // Unchecking TCP brings the serial fields back. DevHost is not touched, so the value
        // loaded from the file must survive the save.
        dlg.cUseTcp->setChecked(false);
        // The link reads "COM12", so OK trims the spaces and upper-cases the name.
        dlg.cPort->setEditText(" com12 ");
        // Items are chosen by their shown text, so the test does not depend on where a rate sits
        // in the list.
        dlg.cBaudrate->setCurrentIndex(dlg.cBaudrate->findText("1200"));
        dlg.cParity->setCurrentIndex(1);
        dlg.cStopBit->setCurrentIndex(1);
        dlg.cAddress->setValue(255);
        dlg.cBreakAct->setCurrentIndex(4);
        dlg.cPeriod->setText("0.5");
        dlg.cInterval->setCurrentIndex(dlg.cInterval->findText("240"));
        dlg.cDevPort->setValue(1);
        // A real mouse click, so the button's link to the OK handler is covered as well.
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(FEnv->Messages.isEmpty());

        TLinkReading link;
        QCOMPARE(link.port->ComName(), QStringLiteral("COM12"));
        QCOMPARE(link.port->Baudrate, 1200);
        QCOMPARE(link.port->Parity, 1);
        QCOMPARE(link.port->StopBit, 1);
        QCOMPARE(link.Dev()->Addr(), 255);
        QCOMPARE(link.Dev()->BreakAct(), 4);
        QCOMPARE(link.port->Period(), 0.5);
        QCOMPARE(link.Dev()->Interval(), 240);
        // DevHost and DevPort are stored even while TCP is off.
        QCOMPARE(link.port->DevHost, QStringLiteral("10.1.2.3"));
        QCOMPARE(link.port->DevPort, 1);
        QVERIFY(!link.port->UseTcp());
    }

    // Each row gives the port text, the TCP box, the period text, whether OK accepts, the shown
    // messages joined with '|', and the Port value stored on success.
    void okChecks_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // A trailing space and lower case are accepted and stored as "COM3"; a device path is
        // stored unchanged.
        QTest::newRow("lower case name") << "com3 " << false << "1.0" << true << ""
                                         << "COM3";
        QTest::newRow("device path") << "/dev/ttyUSB0" << false << "1.0" << true << ""
                                     << "/dev/ttyUSB0";
        // COM0, COMX and an empty name are refused without a message.
        QTest::newRow("COM0") << "COM0" << false << "1.0" << false << ""
                              << "";
        QTest::newRow("no number") << "COMX" << false << "1.0" << false << ""
                                   << "";
        QTest::newRow("empty name") << "" << false << "1.0" << false << ""
                                    << "";
        // The port name is checked even with TCP on: "LAN" fails and "COM2" passes.
        QTest::newRow("tcp still needs a name") << "LAN" << true << "1.0" << false << ""
                                                << "";
        QTest::newRow("tcp with a name") << "COM2" << true << "1.0" << true << ""
                                         << "COM2";
        // The period must first parse and then lie within 0.1 to 25.5. "0.04" gets the range
        // message, as a value that rounds to zero.
        QTest::newRow("period text") << "COM1" << false << "abc" << false << "Period input error!"
                                     << "";
        QTest::newRow("period zero")
            << "COM1" << false << "0" << false << "Period out of range(0.1~25.5)!"
            << "";
        QTest::newRow("period rounds to zero")
            << "COM1" << false << "0.04" << false << "Period out of range(0.1~25.5)!"
            << "";
        QTest::newRow("period too long")
            << "COM1" << false << "25.6" << false << "Period out of range(0.1~25.5)!"
            << "";
        // Both ends of the range, 25.5 and 0.1, are accepted.
        QTest::newRow("period longest") << "COM1" << false << "25.5" << true << ""
                                        << "COM1";
        QTest::newRow("period shortest") << "COM1" << false << "0.1" << true << ""
                                         << "COM1";
    }
    void okChecks() {
        QFETCH(QString, port);
        QFETCH(bool, tcp);
        QFETCH(QString, period);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        TComSet dlg;
        dlg.cUseTcp->setChecked(tcp);
        dlg.cPort->setEditText(port);
        dlg.cPeriod->setText(period);
        // btnOKClick runs the checks and accepts only when all of them pass; otherwise result()
        // stays something other than Accepted.
        dlg.btnOKClick();
        QCOMPARE(dlg.result() == QDialog::Accepted, accepted);
        QCOMPARE(FEnv->Messages.join('|'), message);
        if (accepted) {
            // The fallback "?" would show up if OK had accepted without writing Port.
            QCOMPARE(AppIni().ReadString(kSect, "Port", "?"), stored);
        } else {
            // Nothing is written until every check passes.
            QVERIFY(!AppIni().ValueExists(kSect, "Port"));
            QVERIFY(!AppIni().ValueExists(kSect, "Period"));
        }
    }

    void valuesTheListsDoNotOfferAreKept() {
        // Neither 5 nor 115200 is offered by its list, so both combo boxes load with no current
        // item (index -1).
        AppIni().WriteInteger(kSect, "Interval", 5);
        AppIni().WriteInteger(kSect, "Baudrate", 115200);
        TComSet dlg;
        QCOMPARE(dlg.cInterval->currentIndex(), -1);
        QCOMPARE(dlg.cBaudrate->currentIndex(), -1);
        // Saving with nothing selected keeps the loaded values; it does not write an empty text or
        // the first item.
        QVERIFY(dlg.CheckAndSave());
        QCOMPARE(AppIni().ReadInteger(kSect, "Interval", 0), 5);
        QCOMPARE(AppIni().ReadInteger(kSect, "Baudrate", 0), 115200);
        TLinkReading link;
        QCOMPARE(link.Dev()->Interval(), 5);
        QCOMPARE(link.port->Baudrate, 115200);
    }

    // A fresh dialog starts in serial mode: the port is enabled while the host and TCP port are
    // disabled. Checking TCP swaps the two groups.
    void tcpSwitchesTheFields() {
        TComSet dlg;
        QVERIFY(dlg.cPort->isEnabled());
        QVERIFY(!dlg.cDevHost->isEnabled());
        QVERIFY(!dlg.cDevPort->isEnabled());
        dlg.cUseTcp->setChecked(true);
        for (QWidget* w :
             std::initializer_list<QWidget*>{dlg.cPort, dlg.cBaudrate, dlg.cParity, dlg.cStopBit})
            QVERIFY(!w->isEnabled());
        QVERIFY(dlg.cDevHost->isEnabled());
        QVERIFY(dlg.cDevPort->isEnabled());
        // Address, interval, break action and cycle belong to both transports.
        for (QWidget* w : std::initializer_list<QWidget*>{dlg.cAddress, dlg.cInterval,
                                                          dlg.cBreakAct, dlg.cPeriod})
            QVERIFY(w->isEnabled());
    }
};

QTEST_MAIN(TComSetTest)
#include "tst_ComSet.moc"
