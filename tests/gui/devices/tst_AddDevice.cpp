// The recorder dialog: the checks of OK, what is stored, unlisted intervals and the
// colour swatch.
#include "DevGuiTestUtil.h"
#include "devices/frmAddDevice.h"
#include "devices/uDevTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <memory>

// init builds a fresh environment and tree for every test, so message lists and settings start
// empty each time.
class TAddDeviceTest : public QObject {
    Q_OBJECT
private:
    // Built before the tree and destroyed after it in cleanup, so the hooks and app utilities
    // outlive every recorder.
    std::unique_ptr<TDevGuiEnv> FEnv;
    std::unique_ptr<TRecTree> FTree;
    TRecPort* FPort = nullptr;

    // A port P1 with D1 at address 1 and D2 at address 2.
    void MakeTree() {
        FTree = std::make_unique<TRecTree>();
        FPort = FTree->AddPort(FTree->NewPort());
        for (int addr : {1, 2})
            FTree->AddDevice(FPort, FTree->NewDevice(FPort))->SetAddr(addr);
    }

private slots:
    void init() {
        FEnv = std::make_unique<TDevGuiEnv>();
        MakeTree();
    }
    void cleanup() {
        // Destroys the tree before the environment, the reverse of the order in which init built
        // them.
        FTree.reset();
        FEnv.reset();
    }

    void newRecorderProposesTheNextName() {
        // The recorder is created but not added, so the tree holds only D1 and D2 and the proposed
        // name is D3.
        auto dev = FTree->NewDevice(FPort);
        TAddDevice dlg(dev.get());
        QCOMPARE(dlg.windowTitle(), QString("Add Device"));
        QCOMPARE(dlg.cPort->text(), QString("P1"));
        QVERIFY(dlg.cPort->isReadOnly());
        QCOMPARE(dlg.cName->text(), QString("D3"));
        // The proposed address 1 equals D1's. Conflicts are checked only on OK or when the name
        // field is left, as okChecks shows.
        QCOMPARE(dlg.cAddr->value(), 1);
        QCOMPARE(dlg.cAddr->minimum(), 0);
        QCOMPARE(dlg.cAddr->maximum(), 255);
        QCOMPARE(dlg.cInterval->currentText(), QString("1"));
        QCOMPARE(dlg.cInterval->count(), 12);
        QCOMPARE(dlg.cBreakAct->currentText(), QString("Shutdown Comm"));
        // storesEveryField stores list index 4 as BreakAct 4, so the list index is the stored
        // value.
        QCOMPARE(dlg.cBreakAct->itemText(4), QString("Fill in -.--"));
        QCOMPARE(dlg.SwatchColor(), clSilver);
        QVERIFY(!dlg.cDisabled->isChecked());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        GrabIfAsked(&dlg, "AddDevice");
    }

    void okChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("addr");
        QTest::addColumn<QString>("message");
        QTest::newRow("free") << "D3"
                              << "3"
                              << "";
        // " D1 " still collides with D1, so the name is trimmed before it is compared.
        QTest::newRow("name used") << " D1 "
                                   << "3"
                                   << "Name is used!";
        QTest::newRow("address used") << "D3"
                                      << "2"
                                      << "Device Address has been used!";
        QTest::newRow("address empty") << "D3"
                                       << ""
                                       << "Device Address error!";
        // 0 and 255 are the spin box bounds, and both are accepted.
        QTest::newRow("address 0") << "D3"
                                   << "0"
                                   << "";
        QTest::newRow("address 255") << "D3"
                                     << "255"
                                     << "";
    }
    void okChecks() {
        QFETCH(QString, name);
        QFETCH(QString, addr);
        QFETCH(QString, message);
        auto dev = FTree->NewDevice(FPort);
        TAddDevice dlg(dev.get());
        dlg.cName->setText(name);
        // Writing into the spin box's inner line edit lets raw text such as an empty string reach
        // the check; setValue could only give in-range numbers.
        dlg.cAddr->findChild<QLineEdit*>()->setText(addr);
        // The OK handler is called on a dialog that is never shown, so result() tells whether it
        // accepted.
        dlg.btnOKClick();
        if (message.isEmpty()) {
            QVERIFY2(FEnv->Messages.isEmpty(), qPrintable(FEnv->Messages.join("|")));
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(dev->Addr(), addr.toInt());
            return;
        }
        // A refused OK shows exactly one message, and its flags are mbOK alone.
        QCOMPARE(FEnv->Messages, QStringList{message});
        QCOMPARE(FEnv->Flags, QList<int>{mbOK});
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(dev->Name(), QString("D3"));
        // A refused OK leaves the recorder as it was: name D3, address 1.
        QCOMPARE(dev->Addr(), 1);
    }

    void editingKeepsItsOwnNameAndAddress() {
        // Device(1) is D2. Its own name and address must not count as used by another recorder.
        TAddDevice dlg(FPort->Device(1));
        // Runs the check made when the name field is left, directly.
        dlg.cNameExit();
        QVERIFY(dlg.SaveSettings(FPort->Device(1)));
        QVERIFY(FEnv->Messages.isEmpty());
    }

    void storesEveryField() {
        auto dev = FTree->NewDevice(FPort);
        TAddDevice dlg(dev.get());
        dlg.cName->setText("  Kiln ");
        dlg.cAddr->setValue(17);
        // The entry is chosen by its text, so the test does not depend on the list order.
        dlg.cInterval->setCurrentIndex(dlg.cInterval->findText("1800"));
        dlg.cBreakAct->setCurrentIndex(4);
        dlg.SetSwatchColor(0x00123456);
        dlg.cDisabled->setChecked(true);
        QVERIFY(dlg.SaveSettings(dev.get()));
        QCOMPARE(dev->Name(), QString("Kiln"));
        QCOMPARE(dev->Addr(), 17);
        QCOMPARE(dev->Interval(), 1800);
        QCOMPARE(dev->BreakAct(), 4);
        QCOMPARE(dev->BackColor(), TColor(0x00123456));
        // Checking Disabled sets the state dsDisabled with its notice. Clearing the box later sets
        // dsOffline with a different notice.
        QCOMPARE(dev->State(), dsDisabled);
        QCOMPARE(dev->Notice(), QString("Device Disabled."));

        // Clearing the check box brings it back to offline.
        TAddDevice again(dev.get());
        // The reopened dialog reads the disabled state back from the recorder.
        QVERIFY(again.cDisabled->isChecked());
        again.cDisabled->setChecked(false);
        QVERIFY(again.SaveSettings(dev.get()));
        QCOMPARE(dev->State(), dsOffline);
        QCOMPARE(dev->Notice(), QString("Deice is not sync."));
    }

    void unlistedIntervalShowsNothingAndIsKept() {
        TRecDevice* dev = FPort->Device(0);
        dev->SetInterval(7);
        TAddDevice dlg(dev);
        // 7 is not in the list, so nothing is selected; saving with no selection keeps 7 rather
        // than overwriting it.
        QCOMPARE(dlg.cInterval->currentIndex(), -1);
        QVERIFY(dlg.SaveSettings(dev));
        QCOMPARE(dev->Interval(), 7);
    }

    void swatchTakesTheChosenColour() {
        TRecDevice* dev = FPort->Device(0);
        TAddDevice dlg(dev);
        // With no PickedColor, the colour hook returns false just as a cancelled dialog would, and
        // the swatch keeps silver.
        FEnv->PickedColor.reset(); // the colour dialog is cancelled
        dlg.cBackColor->click();
        QCOMPARE(dlg.SwatchColor(), clSilver);
        FEnv->PickedColor = clRed;
        dlg.cBackColor->click();
        QCOMPARE(dlg.SwatchColor(), clRed);
        // Only the swatch changes; the recorder's colour is written when OK is pressed.
        QCOMPARE(dev->BackColor(), clSilver); // not before OK
        dlg.btnOKClick();
        QCOMPARE(dev->BackColor(), clRed);
    }

    void leavingTheNameFieldChecksIt() {
        auto dev = FTree->NewDevice(FPort);
        TAddDevice dlg(dev.get());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.cName->setFocus();
        dlg.cName->setText("D2 ");
        // Moving focus away runs the check. The name is trimmed to "D2" and focus goes back to the
        // name field.
        dlg.cAddr->setFocus();
        QCOMPARE(FEnv->Messages, QStringList{"Name is used!"});
        QCOMPARE(dlg.cName->text(), QString("D2"));
        QVERIFY(dlg.cName->hasFocus());
        FEnv->Messages.clear();
        dlg.cName->setText("D1");
        // Moving focus to Cancel runs no check, even with the used name D1, so the dialog can
        // always be cancelled.
        dlg.btnCancel->setFocus();
        QVERIFY(FEnv->Messages.isEmpty());
    }

    void cancelLeavesTheRecorderAlone() {
        TRecDevice* dev = FPort->Device(0);
        TAddDevice dlg(dev);
        dlg.cName->setText("Other");
        dlg.cAddr->setValue(99);
        dlg.btnCancel->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // Cancel after edits leaves D1 with its name and address 1.
        QCOMPARE(dev->Name(), QString("D1"));
        QCOMPARE(dev->Addr(), 1);
    }
};

QTEST_MAIN(TAddDeviceTest)
#include "tst_AddDevice.moc"
