// The device tree window: lines for the tree, drawing, clicks and focus, the pop-up menu
// rules and its commands.
#include "DevGuiTestUtil.h"
#include "devices/frmAddDevice.h"
#include "devices/frmAddPort.h"
#include "devices/frmDevTree.h"
#include "devices/uDevTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

// Marks every text it translates, so a test can see which texts were retranslated.
class TMarkingTranslator : public QTranslator {
public:
    // Reporting itself as non-empty makes Qt treat the translator as carrying translations, so
    // installing it counts as a language change.
    bool isEmpty() const override { return false; }
    // Every source text comes back with a leading "~", whatever its context, so any retranslated
    // text is visible at once.
    QString translate(const char*, const char* sourceText, const char* = nullptr,
                      int = -1) const override {
        return QStringLiteral("~") + QString::fromUtf8(sourceText);
    }
};

class TDevTreeTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TDevGuiEnv> FEnv;
    // Created after FEnv in init and reset before it in cleanup.
    std::unique_ptr<TRecTree> FTree;

    // P1 (COM1) with D1, D2; P2 (TCP) with no recorders.
    void Fill() {
        TRecPort* p1 = FTree->AddPort(FTree->NewPort());
        p1->SetComName("COM1");
        FTree->AddDevice(p1, FTree->NewDevice(p1));
        FTree->AddDevice(p1, FTree->NewDevice(p1))->SetAddr(2);
        TRecPort* p2 = FTree->AddPort(FTree->NewPort());
        p2->SetUseTcp(true);
        p2->DevHost = "10.0.0.1";
        FTree->SetModified(false);
    }
    // The viewport point at the middle of the node's line, used as the target of mouse clicks.
    static QPoint LineCentre(TDevTreeForm& form, TRecNode* node) {
        return form.VDT1->visualItemRect(TDevTreeForm::LineOf(node)).center();
    }
    static void Focus(TDevTreeForm& form, TRecNode* node) {
        // The current item is what the form reports as FocusNode.
        form.VDT1->setCurrentItem(TDevTreeForm::LineOf(node));
    }

private slots:
    void init() {
        FEnv = std::make_unique<TDevGuiEnv>();
        FTree = std::make_unique<TRecTree>();
    }
    void cleanup() {
        FTree.reset();
        FEnv.reset();
    }

    // The form attaches itself as the tree's view when it is built, shows the ports already there,
    // and then follows later additions and deletions.
    void showsWhatTheTreeHeldAndWhatItGets() {
        Fill();
        TDevTreeForm form(FTree.get());
        QCOMPARE(FTree->ViewTree(), static_cast<TDevTreeView*>(&form));
        QCOMPARE(form.FocusNode(), nullptr);
        QCOMPARE(form.VDT1->topLevelItemCount(), 2);
        QTreeWidgetItem* p1 = form.VDT1->topLevelItem(0);
        QCOMPARE(TDevTreeForm::NodeOf(p1), FTree->Port(0));
        QCOMPARE(p1->childCount(), 2);
        QCOMPARE(TDevTreeForm::NodeOf(p1->child(1)), FTree->Port(0)->Device(1));
        // Every node keeps the handle of its own line.
        QCOMPARE(FTree->Port(0)->Device(1)->ViewNode(), static_cast<TViewHandle>(p1->child(1)));
        // A port line can be opened even without recorders.
        QCOMPARE(form.VDT1->topLevelItem(1)->childIndicatorPolicy(),
                 QTreeWidgetItem::ShowIndicator);

        // Adding a recorder to the empty P2 gives its line one child and opens the line.
        TRecPort* p2 = FTree->Port(1);
        FTree->AddDevice(p2, FTree->NewDevice(p2));
        QTreeWidgetItem* line2 = form.VDT1->topLevelItem(1);
        QCOMPARE(line2->childCount(), 1);
        QVERIFY(line2->isExpanded());
        // Deleting P1 removes its line, leaving P2 as the only top-level line.
        FTree->DelPort(0);
        QCOMPARE(form.VDT1->topLevelItemCount(), 1);
        QCOMPARE(TDevTreeForm::NodeOf(form.VDT1->topLevelItem(0)), p2);
    }

    // Recorder lines are made only when needed: opening the port line creates them in order and
    // stores each handle on its recorder.
    void recordersWithoutLinesGetThemWhenThePortOpens() {
        TDevTreeForm form(FTree.get());
        TRecPort* port = FTree->AddPort(FTree->NewPort());
        port->Add(FTree->NewDevice(port)); // no line: Add leaves the view alone
        port->Add(FTree->NewDevice(port));
        QTreeWidgetItem* line = TDevTreeForm::LineOf(port);
        QCOMPARE(line->childCount(), 0);
        line->setExpanded(true);
        QCOMPARE(line->childCount(), 2);
        QCOMPARE(TDevTreeForm::NodeOf(line->child(1)), port->Device(1));
        QCOMPARE(port->Device(1)->ViewNode(), static_cast<TViewHandle>(line->child(1)));
    }

    // Loading builds every line, opens ports that have recorders and clears Modified; the disabled
    // attribute reaches the recorder's notice text.
    void loadingTheFileFillsTheWindow() {
        TDevTreeForm form(FTree.get());
        FTree->LoadFromBytes(R"(<DevTree fileid="zyb.devtree"><port name="A"><dev name="X"/>)"
                             R"(<dev name="Y" disabled="1"/></port><port name="B"/></DevTree>)");
        QVERIFY(!FTree->Modified());
        QCOMPARE(form.VDT1->topLevelItemCount(), 2);
        QTreeWidgetItem* a = form.VDT1->topLevelItem(0);
        QCOMPARE(a->childCount(), 2);
        QVERIFY(a->isExpanded());
        QCOMPARE(TDevTreeForm::NodeOf(a->child(1))->Notice(), QString("Device Disabled."));
        QCOMPARE(form.VDT1->topLevelItem(1)->childCount(), 0);
    }

    void drawsFramedLinesOnTheStateColour() {
        Fill();
        TDevTreeForm form(FTree.get());
        form.resize(260, 400);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        FTree->ExpandTree(true);
        TRecDevice* d1 = FTree->Port(0)->Device(0);
        TRecDevice* d2 = FTree->Port(0)->Device(1);
        d1->SetState(dsSample);
        d2->SetState(dsDisabled);
        Focus(form, d1);
        QCoreApplication::processEvents();
        GrabIfAsked(&form, "DevTree");

        // The viewport is grabbed once; points are scaled by the device pixel ratio so that
        // logical coordinates hit the right pixels on high-DPI screens.
        const QImage img = form.VDT1->viewport()->grab().toImage();
        const QRect r1 = form.VDT1->visualItemRect(TDevTreeForm::LineOf(d1));
        // Every line has the fixed height kLineHeight.
        QCOMPARE(r1.height(), TDevTreeForm::kLineHeight);
        const qreal dpr = img.devicePixelRatio();
        auto at = [&](int x, int y) { return img.pixelColor(QPoint(x, y) * dpr); };
        // Inside the frames: green for a sampling recorder, grey for a disabled one.
        QCOMPARE(at(r1.left() + 10, r1.top() + 3), QColor(0, 0x80, 0));
        const QRect r2 = form.VDT1->visualItemRect(TDevTreeForm::LineOf(d2));
        QCOMPARE(at(r2.left() + 10, r2.top() + 3), QColor(0x80, 0x80, 0x80));
        // The focus square sits in the top right corner of the focused line only.
        const QRect fill = r1.adjusted(4, 3, -4, -3);
        QCOMPARE(at(fill.right() - 5, fill.top() + 5), QColor(Qt::blue));
        QCOMPARE(at(r2.adjusted(4, 3, -4, -3).right() - 5, r2.top() + 8), QColor(0x80, 0x80, 0x80));
        // The port line: silver until the port reports its state.
        const QRect rp = form.VDT1->visualItemRect(TDevTreeForm::LineOf(FTree->Port(1)));
        QCOMPARE(at(rp.left() + 10, rp.top() + 3), QColor(0xC0, 0xC0, 0xC0));
        // The port turns light blue once it is active and Update has run; a fresh grab is needed
        // because img is a snapshot taken before the change.
        FTree->Port(1)->SetActive(true);
        FTree->Port(1)->Update();
        QCoreApplication::processEvents();
        const QImage img2 = form.VDT1->viewport()->grab().toImage();
        QCOMPARE(img2.pixelColor(QPoint(rp.left() + 10, rp.top() + 3) * dpr),
                 QColor(0xA6, 0xCA, 0xF0));
    }

    // Counts OnFocusNodeChanged calls. A focus change fires once and a recorder click fires once
    // more, while a port click only toggles the fold.
    void clicksAndFocus() {
        Fill();
        TDevTreeForm form(FTree.get());
        form.resize(260, 400);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Showing may have focused the first line; start with none.
        form.VDT1->setCurrentItem(nullptr);
        QCOMPARE(form.FocusNode(), nullptr);
        int fired = 0;
        form.SetOnFocusNodeChanged([&] { ++fired; });
        TRecPort* p1 = FTree->Port(0);
        QTreeWidgetItem* line = TDevTreeForm::LineOf(p1);
        // The port starts folded so that the first click opens it.
        line->setExpanded(false);

        QTest::mouseClick(form.VDT1->viewport(), Qt::LeftButton, {}, LineCentre(form, p1));
        QVERIFY(line->isExpanded());
        QCOMPARE(form.FocusNode(), p1);
        QCOMPARE(fired, 1); // the focus moved; a port click itself fires nothing
        // A second click on the same port folds it again; the focus does not move, so the count
        // stays at 1.
        QTest::mouseClick(form.VDT1->viewport(), Qt::LeftButton, {}, LineCentre(form, p1));
        QVERIFY(!line->isExpanded());
        QCOMPARE(fired, 1);

        // The fold arrow toggles once, not twice.
        const QRect r = form.VDT1->visualItemRect(line);
        // Half an indentation left of the line is the fold arrow. The line must end up open, so
        // the arrow and the click handler do not both toggle it.
        QTest::mouseClick(form.VDT1->viewport(), Qt::LeftButton, {},
                          QPoint(r.left() - form.VDT1->indentation() / 2, r.center().y()));
        QVERIFY(line->isExpanded());
        TRecDevice* d2 = p1->Device(1);
        QTest::mouseClick(form.VDT1->viewport(), Qt::LeftButton, {}, LineCentre(form, d2));
        QCOMPARE(form.FocusNode(), d2);
        QCOMPARE(fired, 3); // focus change and recorder click
        // Clicking the recorder that already has focus fires only the click, taking the count from
        // 3 to 4.
        QTest::mouseClick(form.VDT1->viewport(), Qt::LeftButton, {}, LineCentre(form, d2));
        QCOMPARE(fired, 4);

        // Clearing the current item also clears FocusNode.
        form.VDT1->setCurrentItem(nullptr);
        QCOMPARE(form.FocusNode(), nullptr);
    }

    void theClickThatOpenedTheMenuIsIgnored() {
        Fill();
        TDevTreeForm form(FTree.get());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TRecPort* p1 = FTree->Port(0);
        QTreeWidgetItem* line = TDevTreeForm::LineOf(p1);
        const bool expanded = line->isExpanded();
        // Emitting the signal opens PopupMenu. A VDT1Click while the menu is visible leaves the
        // fold alone; once the menu is hidden, the same click toggles it.
        emit form.VDT1->customContextMenuRequested(LineCentre(form, p1));
        QVERIFY(form.PopupMenu->isVisible());
        form.VDT1Click(line);
        QCOMPARE(line->isExpanded(), expanded);
        form.PopupMenu->hide();
        QCoreApplication::processEvents();
        form.VDT1Click(line);
        QCOMPARE(line->isExpanded(), !expanded);
    }

    void menuRules_data() {
        QTest::addColumn<int>("focus"); // 0 none, 1 port, 2 recorder
        QTest::addColumn<bool>("active");
        // Six rows: no focus, a port or a recorder, each with the ports idle or active.
        for (int focus : {0, 1, 2})
            for (bool active : {false, true})
                QTest::addRow("focus %d active %d", focus, int(active)) << focus << active;
    }
    void menuRules() {
        QFETCH(int, focus);
        QFETCH(bool, active);
        Fill();
        TDevTreeForm form(FTree.get());
        // Focus 0 sets no current item.
        if (focus == 1)
            Focus(form, FTree->Port(0));
        if (focus == 2)
            Focus(form, FTree->Port(0)->Device(0));
        // While the ports are active, every visible edit command is disabled; the fold commands
        // stay enabled either way.
        FTree->SetPortsActive(active);
        form.UpdatePopupMenu();
        QVERIFY(form.miAddPort->isVisible());
        QCOMPARE(form.miEditPort->isVisible(), focus == 1);
        QCOMPARE(form.miDelPort->isVisible(), focus == 1);
        QCOMPARE(form.miAddDevice->isVisible(), focus == 1);
        QCOMPARE(form.miEditDevice->isVisible(), focus == 2);
        QCOMPARE(form.miDelDevice->isVisible(), focus == 2);
        for (QAction* a : {form.miAddPort, form.miEditPort, form.miDelPort, form.miAddDevice,
                           form.miEditDevice, form.miDelDevice}) {
            if (a->isVisible()) // a hidden action always reads as disabled
                QCOMPARE(a->isEnabled(), !active);
        }
        QVERIFY(form.miUnfoldAll->isEnabled());
        QVERIFY(form.miFoldAll->isEnabled());
        QVERIFY(form.miUnfoldAll->isVisible());
        // The full menu in order, with separators as empty texts; hidden actions are still listed
        // by actions().
        const QStringList texts = {"Add &Port",
                                   "Edit Port",
                                   "Delete Port",
                                   "",
                                   "Add &Device",
                                   "Edit Device",
                                   "Delete Device",
                                   "",
                                   "&Unfold All",
                                   "&Fold All",
                                   "",
                                   "&MQTT Setting..."};
        QStringList shown;
        for (QAction* a : form.PopupMenu->actions())
            shown << a->text();
        QCOMPARE(shown, texts);
        if (active) {
            // Commands reached another way change nothing while acquiring.
            form.miAddPortClick();
            form.miDelPortClick();
            form.miDelDeviceClick();
            QCOMPARE(FTree->Count(), 2);
            QCOMPARE(FTree->Port(0)->Count(), 2);
        }
        FTree->SetPortsActive(false);
    }

    // FEnv->DialogAction receives each dialog the form opens and returns the result the form acts
    // on.
    void addPortThroughTheDialog() {
        Fill();
        TDevTreeForm form(FTree.get());
        QString title;
        FEnv->DialogAction = [&](QDialog& dlg) {
            auto& port = dynamic_cast<TAddPort&>(dlg);
            title = dlg.windowTitle();
            port.cName->setText("Line 9");
            port.cComName->setEditText("COM4");
            // CheckAndSave fills the new port; on Accepted the form adds it as Port(2) with its
            // own line and sets Modified.
            return port.CheckAndSave() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        form.miAddPortClick();
        QCOMPARE(title, QString("Add Port"));
        QCOMPARE(FTree->Count(), 3);
        QCOMPARE(FTree->Port(2)->Name(), QString("Line 9"));
        QCOMPARE(FTree->Port(2)->ComName(), QString("COM4"));
        QVERIFY(FTree->Modified());
        QCOMPARE(form.VDT1->topLevelItemCount(), 3);

        FTree->SetModified(false);
        // A rejected dialog adds nothing and leaves Modified false.
        FEnv->DialogAction = [](QDialog&) { return int(QDialog::Rejected); };
        form.miAddPortClick();
        QCOMPARE(FTree->Count(), 3);
        QVERIFY(!FTree->Modified());
    }

    void addDeviceProposesTheNextNameAndCancelChangesNothing() {
        Fill();
        TDevTreeForm form(FTree.get());
        Focus(form, FTree->Port(0));
        QString proposed;
        FEnv->DialogAction = [&](QDialog& dlg) {
            // The proposed name continues D1 and D2 on the focused port.
            proposed = dynamic_cast<TAddDevice&>(dlg).cName->text();
            return int(QDialog::Rejected);
        };
        form.miAddDeviceClick();
        QCOMPARE(proposed, QString("D3"));
        QCOMPARE(FTree->Port(0)->Count(), 2);
        QVERIFY(!FTree->Modified());
        QCOMPARE(TDevTreeForm::LineOf(FTree->Port(0))->childCount(), 2);

        FEnv->DialogAction = [&](QDialog& dlg) {
            auto& d = dynamic_cast<TAddDevice&>(dlg);
            d.cAddr->setValue(9);
            // The dialog's own OK path decides the result; the new recorder's caption joins the
            // name and the address: "D3[9]".
            d.btnOKClick();
            return dlg.result();
        };
        form.miAddDeviceClick();
        QCOMPARE(FTree->Port(0)->Count(), 3);
        QCOMPARE(FTree->Port(0)->Device(2)->Caption(), QString("D3[9]"));
        QVERIFY(FTree->Modified());
        QCOMPARE(TDevTreeForm::LineOf(FTree->Port(0))->childCount(), 3);
    }

    // The edit commands reuse the add dialogs on the focused node: the port dialog is retitled
    // "Edit Port", while the recorder dialog keeps "Add Device".
    void editCommands() {
        Fill();
        TDevTreeForm form(FTree.get());
        Focus(form, FTree->Port(0));
        QString title;
        FEnv->DialogAction = [&](QDialog& dlg) {
            title = dlg.windowTitle();
            auto& port = dynamic_cast<TAddPort&>(dlg);
            port.cTimeout->setText("3000");
            return port.CheckAndSave() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        form.miEditPortClick();
        QCOMPARE(title, QString("Edit Port"));
        QCOMPARE(FTree->Port(0)->Timeout(), 3000);
        QVERIFY(FTree->Modified());

        FTree->SetModified(false);
        Focus(form, FTree->Port(0)->Device(1));
        FEnv->DialogAction = [&](QDialog& dlg) {
            title = dlg.windowTitle();
            auto& d = dynamic_cast<TAddDevice&>(dlg);
            d.cName->setText("Kiln");
            // SaveSettings writes the dialog fields into the given recorder.
            return d.SaveSettings(FTree->Port(0)->Device(1)) ? int(QDialog::Accepted)
                                                             : int(QDialog::Rejected);
        };
        form.miEditDeviceClick();
        QCOMPARE(title, QString("Add Device"));
        QCOMPARE(FTree->Port(0)->Device(1)->Name(), QString("Kiln"));
        QVERIFY(FTree->Modified());

        // A cancelled edit leaves Modified alone.
        FTree->SetModified(false);
        FEnv->DialogAction = [](QDialog&) { return int(QDialog::Rejected); };
        form.miEditDeviceClick();
        QVERIFY(!FTree->Modified());
    }

    void deleteCommands() {
        Fill();
        TDevTreeForm form(FTree.get());
        Focus(form, FTree->Port(0));
        // FEnv->Answer is what the question box returns and Flags records its style. Answering
        // idNo leaves both ports and Modified as they were.
        FEnv->Answer = idNo;
        form.miDelPortClick();
        QCOMPARE(FEnv->Messages,
                 QStringList{"Are you sure you want to delete port and all associated devices?"});
        QCOMPARE(FEnv->Flags, QList<int>{mbYesNo | mbIconQuestion});
        QCOMPARE(FTree->Count(), 2);
        QVERIFY(!FTree->Modified());

        Focus(form, FTree->Port(0)->Device(0));
        FEnv->Messages.clear();
        // Recorders are deleted without a question.
        form.miDelDeviceClick();
        QVERIFY(FEnv->Messages.isEmpty()); // no question for a recorder
        QCOMPARE(FTree->Port(0)->Count(), 1);
        QCOMPARE(FTree->Port(0)->Device(0)->Name(), QString("D2"));
        QVERIFY(FTree->Modified());
        // Focus moves to a remaining recorder whose line still exists.
        QVERIFY(form.FocusNode() != nullptr);
        QVERIFY(form.FocusNode()->ViewNode() != nullptr); // not the freed one

        Focus(form, FTree->Port(0));
        FEnv->Answer = idYes;
        // Answering idYes deletes P1 with its recorders, and the focus follows the new current
        // line.
        form.miDelPortClick();
        QCOMPARE(FTree->Count(), 1);
        QCOMPARE(FTree->Port(0)->Name(), QString("P2"));
        QCOMPARE(form.VDT1->topLevelItemCount(), 1);
        QCOMPARE(form.FocusNode(), TDevTreeForm::NodeOf(form.VDT1->currentItem()));
    }

    void foldAndUnfold() {
        Fill();
        TDevTreeForm form(FTree.get());
        // Fold All and Unfold All act on every port line, including P2, which has no recorders.
        form.miFoldAllClick();
        QVERIFY(!TDevTreeForm::LineOf(FTree->Port(0))->isExpanded());
        QVERIFY(!TDevTreeForm::LineOf(FTree->Port(1))->isExpanded());
        form.miUnfoldAllClick();
        QVERIFY(TDevTreeForm::LineOf(FTree->Port(0))->isExpanded());
        QVERIFY(TDevTreeForm::LineOf(FTree->Port(1))->isExpanded());
    }

    void textsFollowALanguageSwitch() {
        Fill();
        TDevTreeForm form(FTree.get());
        TAddPort edit(FTree->Port(0));
        edit.SetEditCaption();
        TAddDevice dev(FTree->Port(0)->Device(0));
        TMarkingTranslator marking;
        // Installing the translator queues a language change; processEvents delivers it, so the
        // form and both open dialogs retranslate. Combo boxes keep their current index.
        QCoreApplication::installTranslator(&marking);
        QCoreApplication::processEvents();
        QCOMPARE(form.miAddPort->text(), QString("~Add &Port"));
        QCOMPARE(form.miFoldAll->text(), QString("~&Fold All"));
        QCOMPARE(edit.windowTitle(), QString("~Edit Port"));
        QCOMPARE(edit.cUseTcp->text(), QString("~Use TCP/IP"));
        QCOMPARE(edit.cParity->itemText(2), QString("~Even"));
        QCOMPARE(dev.windowTitle(), QString("~Add Device"));
        QCOMPARE(dev.cBreakAct->itemText(1), QString("~Keep Current"));
        QCOMPARE(dev.cBreakAct->currentIndex(), 0); // the choice stays
        // State texts are translated when they are set.
        FTree->Port(0)->Device(1)->SetState(dsSample);
        QCOMPARE(FTree->Port(0)->Device(1)->Notice(), QString("~Deice is Sampling."));
        // Removing the translator and delivering the change brings the plain texts back.
        QCoreApplication::removeTranslator(&marking);
        QCoreApplication::processEvents();
        QCOMPARE(form.miAddPort->text(), QString("Add &Port"));
    }

    // Either object may be destroyed first. Dropping the form clears the tree's view and node
    // handles; dropping the tree empties the form, clears FocusNode and disables the menu.
    void treeAndWindowMayGoInEitherOrder() {
        Fill();
        {
            auto form = std::make_unique<TDevTreeForm>(FTree.get());
            form.reset();
            QCOMPARE(FTree->ViewTree(), nullptr);
            QCOMPARE(FTree->Port(0)->ViewNode(), nullptr);
            // The tree works on without a view.
            FTree->AddPort(FTree->NewPort());
            FTree->Port(0)->Device(0)->SetState(dsSample);
        }
        TDevTreeForm form(FTree.get());
        Focus(form, FTree->Port(0));
        FTree.reset();
        QCOMPARE(form.VDT1->topLevelItemCount(), 0);
        QCOMPARE(form.FocusNode(), nullptr);
        form.UpdatePopupMenu();
        QVERIFY(!form.miAddPort->isEnabled());
        // With no tree, the commands can still be called.
        form.miAddPortClick();
        form.miUnfoldAllClick();
    }
};

QTEST_MAIN(TDevTreeTest)
#include "tst_DevTree.moc"
