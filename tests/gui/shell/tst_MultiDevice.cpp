// Multi-device acquisition end to end: the main window in multi-device mode on a device
// tree of simulated recorders (zybsim processes on loopback and a pseudo-terminal),
// started and stopped by its commands, with the tree showing states and the clicked
// recorder's live document coming to the front.
#include "comm/uZybDevice.h"
#include "devices/frmDevTree.h"
#include "shell/frmRecMgrMain.h"
#include "shell/uDemo.h"
#include "shell/uDocOpen.h"
#include "shell/uMdiFrame.h"
#include "shell/uViewKinds.h"
#include "uShellTestKit.h"
#include "views/frmTrendView.h"

#include <QDir>
#include <QDirIterator>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Finds the port by name in the global tree, then the recorder by name under that port. It returns
// null if either name is missing or either node is not of the expected type, so callers QVERIFY
// the result before they use it.
TZybDevice* Dev(const QString& aPort, const QString& aName) {
    auto* port = dynamic_cast<TRecPort*>(RecTree().FindByName(aPort));
    return port ? dynamic_cast<TZybDevice*>(port->FindByName(aName)) : nullptr;
}

// Gives 0 for a null recorder or one with no live document yet. This lets the polling conditions
// below call it before acquisition has created any documents.
int Rows(const TZybDevice* aDev) {
    return aDev && aDev->RealDoc() ? aDev->RealDoc()->Data()->RowCount() : 0;
}

// Clicks a recorder's line in the tree window as the mouse would.
void ClickLine(TDevTreeForm* aForm, const TRecNode* aNode) {
    // The line must be on screen for visualItemRect to give a usable rectangle, so the click test
    // expands the tree first. A failed QVERIFY here returns from this helper only, not from the
    // calling test.
    QTreeWidgetItem* line = TDevTreeForm::LineOf(aNode);
    QVERIFY(line);
    const QRect r = aForm->VDT1->visualItemRect(line);
    QVERIFY(r.isValid());
    QTest::mouseClick(aForm->VDT1->viewport(), Qt::LeftButton, {}, r.center());
}

// The live record files under the data folder, relative to it.
QStringList LiveFiles() {
    QStringList files;
    const QString root = GetDataPath();
    // Each recorder's file lies under its own port and recorder folders, so the walk goes into
    // subfolders. Sorting makes the list comparable from run to run.
    QDirIterator it(root, {"*.nhd"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

// Each test gets a new scratch folder as the current directory, with multi-device mode set and a
// fresh tree file. The two simulators are started once and shared by all three tests.
class TMultiDeviceTest : public QObject {
    Q_OBJECT
private:
    // Holds the scratch folder for one test. It is reset only after the old current directory is
    // restored, so the folder is not removed while it is still current.
    std::unique_ptr<TShellFolder> FFolder;
    QString FSavedDir;
    // FSimA serves addresses 1 and 2 over loopback and, with --pty, over a pseudo-terminal. FSimB
    // serves addresses 1 to 3 with 4 channels.
    TDemoSimulator FSimA;
    TDemoSimulator FSimB;

private slots:
    void initTestCase() {
        // Lets a click on a recorder open a Trend View. The factory is unregistered in
        // cleanupTestCase.
        RegisterViewKind(cvkTrend, [](TRecDocMgr* d) -> TChildView* { return new TTrendView(d); });
        const QString sim = BinDir() + "/zybsim";
        FSimA.Start(sim, {"--addr", "1,2", "--pty"});
        FSimB.Start(sim, {"--addr", "1,2,3", "--channels", "4"});
    }
    void cleanupTestCase() {
        FSimA.Stop();
        FSimB.Stop();
        RegisterViewKind(cvkTrend, nullptr);
    }
    void init() {
        FFolder = std::make_unique<TShellFolder>();
        FSavedDir = QDir::currentPath();
        QDir::setCurrent(FFolder->Path());
        // The mode flag is written before any window is constructed because the window reads it
        // when it starts.
        AppIni().WriteBool("ExeSet", "Mode", true);
        // Gives the tree three ports: FSimA's TCP port, FSimA's pseudo-terminal and FSimB's TCP
        // port.
        WriteDemoTree("ZybTree.xml", {FSimA.Port(), FSimA.PtyPath(), FSimB.Port()});
    }
    void cleanup() {
        QDir::setCurrent(FSavedDir);
        FFolder.reset();
    }

    void everyEnabledRecorderRecordsIntoItsOwnFolder() {
        TRecMgrMain w;
        InstallShellWork(w);
        w.show();
        // Three ports come from the tree file written in init.
        QCOMPARE(RecTree().Count(), 3);
        const QList<TZybDevice*> enabled = {Dev("P1", "D1"), Dev("P1", "D2"), Dev("P2", "D1"),
                                            Dev("P2", "D2"), Dev("P3", "D1")};
        TZybDevice* off = Dev("P2", "D3");
        for (TZybDevice* d : enabled)
            QVERIFY(d);
        QVERIFY(off);
        // The demo tree marks P2's D3 as disabled, so it must stay out of acquisition.
        QCOMPARE(off->State(), dsDisabled);

        // A port added before the start is in the file once acquisition runs.
        TRecPort* added = RecTree().AddPort(RecTree().NewPort());
        added->SetUseTcp(true);
        added->DevHost = "127.0.0.1";
        added->DevPort = FSimB.Port();
        QVERIFY(RecTree().Modified());
        QVERIFY(w.Action(cmOnlineStart)->isEnabled());
        w.Action(cmOnlineStart)->trigger();
        {
            // A separate tree object reads the file on disk, independent of the global tree the
            // window uses.
            TRecTree saved;
            saved.LoadFromFile("ZybTree.xml");
            QCOMPARE(saved.Count(), 4);
        }
        QVERIFY(RecTree().Active());
        QVERIFY(!w.Action(cmOnlineStart)->isEnabled());
        QVERIFY(w.Action(cmOnlineStop)->isEnabled());

        // Waits up to 20 s until every enabled recorder has at least 3 rows in its live document.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(enabled.begin(), enabled.end(), [](TZybDevice* d) { return Rows(d) >= 3; }),
            20000);
        for (TZybDevice* d : enabled) {
            QCOMPARE(d->State(), dsSample);
            QCOMPARE(d->Notice(), QCoreApplication::translate("TRecNode", "Deice is Sampling."));
            QCOMPARE(d->GetColor(ncNodeBack), clGreen);
        }
        QCOMPARE(off->State(), dsDisabled);
        QCOMPARE(off->GetColor(ncNodeBack), clGray);
        // A disabled recorder may have no document at all, or one that stays empty.
        QVERIFY(!off->RealDoc() || Rows(off) == 0);

        w.Action(cmOnlineStop)->trigger();
        QVERIFY(!RecTree().Active());
        for (TZybDevice* d : enabled) {
            // After stopping, the recorders keep their documents, so the file names can still be
            // read below.
            QVERIFY(!d->Active());
            QCOMPARE(d->State(), dsOffline);
        }

        // One file per enabled recorder, named after the recorder and the run's start.
        const QStringList files = LiveFiles();
        // There is exactly one file for each of the five enabled recorders. The added port has no
        // recorders and D3 is disabled, so neither adds a file.
        QCOMPARE(files.size(), enabled.size());
        // The path is the port folder, then the recorder folder, then a file name that starts with
        // the same recorder name (back-reference \2). The name ends with eight digits, an
        // underscore and six digits.
        const QRegularExpression name(R"(^(P\d)/(D\d)/\2_\d{8}_\d{6}\.nhd$)");
        for (TZybDevice* d : enabled) {
            const QString file = d->RealDoc()->Data()->FileName();
            const QString rel = QDir(GetDataPath()).relativeFilePath(file);
            QVERIFY2(files.contains(rel), qPrintable(rel));
            QVERIFY2(name.match(rel).hasMatch(), qPrintable(rel));
            QVERIFY(rel.startsWith(d->Port()->Name() + "/" + d->Name() + "/"));
            // Reopens the file from disk to check that the rows were really written, not just held
            // in memory.
            TRecFile f(file);
            f.LoadFileInfo(true);
            QVERIFY(f.RowCount() >= 3);
            // P2's recorders have 4 channels; the others have 8.
            QCOMPARE(f.ColCount(), d->Port()->Name() == "P2" ? 4 : 8);
        }
        // No folder is created for the disabled recorder.
        QVERIFY(!QFileInfo::exists(GetDataPath() + "P2/D3"));
        w.BeforeDestroy(0);
    }

    void clickingASamplingRecorderShowsItsLiveDocument() {
        TRecMgrMain w;
        InstallShellWork(w);
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TDevTreeForm* form = w.DevTreeForm();
        QVERIFY(form);
        // Expanded so that every recorder line has a visible rectangle to click.
        RecTree().ExpandTree(true);
        TZybDevice* d = Dev("P2", "D2");
        TZybDevice* off = Dev("P2", "D3");

        // Nothing to show before acquisition runs.
        ClickLine(form, d);
        QCOMPARE(form->FocusNode(), static_cast<TRecNode*>(d));
        // Before the start a click only moves the focus; there is no live document to activate.
        QVERIFY(!w.ActiveDoc());

        w.Action(cmOnlineStart)->trigger();
        // Both recorders need data before their live documents are worth showing.
        QTRY_VERIFY_WITH_TIMEOUT(Rows(d) >= 1 && Rows(Dev("P1", "D1")) >= 1, 20000);
        ClickLine(form, d);
        QCOMPARE(w.ActiveDoc(), static_cast<TActiveDocIntf*>(d->RealDoc()));
        QMdiSubWindow* sub = w.MdiArea()->activeSubWindow();
        QVERIFY(sub);
        QCOMPARE(sub->windowTitle(),
                 QCoreApplication::translate("TChildView", "%1 %2 Trend View").arg("P2", "D2"));
        // The first click opens exactly one subwindow.
        QCOMPARE(w.MdiArea()->subWindowList().size(), 1);

        // Another recorder gets its own view; back to the first brings its view back
        // instead of opening a second one.
        TZybDevice* other = Dev("P1", "D1");
        ClickLine(form, other);
        QCOMPARE(w.ActiveDoc(), static_cast<TActiveDocIntf*>(other->RealDoc()));
        QCOMPARE(w.MdiArea()->subWindowList().size(), 2);
        ClickLine(form, d);
        QCOMPARE(w.ActiveDoc(), static_cast<TActiveDocIntf*>(d->RealDoc()));
        // Clicking d again brings back its existing subwindow rather than making a new one.
        QCOMPARE(w.MdiArea()->activeSubWindow(), sub);
        QCOMPARE(w.MdiArea()->subWindowList().size(), 2);

        // A disabled recorder has no live document: the active one stays.
        ClickLine(form, off);
        // The focus may move to the disabled line, but the active document does not change.
        QCOMPARE(w.ActiveDoc(), static_cast<TActiveDocIntf*>(d->RealDoc()));

        // A new run records into new documents: the old ones go with their views.
        w.Action(cmOnlineStop)->trigger();
        const QString firstRun = d->RealDoc()->Data()->FileName();
        // File names carry six digits of time to the second. Waiting more than a second keeps the
        // next run from getting the same name.
        QTest::qWait(1100); // the next run's file is named after its own second
        w.Action(cmOnlineStart)->trigger();
        QVERIFY(d->RealDoc()->Data()->FileName() != firstRun);
        // The new run has new document objects. Their old views close asynchronously, hence the
        // QTRY on the count.
        QVERIFY(w.ActiveDoc() != static_cast<TActiveDocIntf*>(d->RealDoc()));
        QTRY_COMPARE(w.MdiArea()->subWindowList().size(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Rows(d) >= 1, 20000);
        ClickLine(form, d);
        QCOMPARE(w.ActiveDoc(), static_cast<TActiveDocIntf*>(d->RealDoc()));
        QCOMPARE(w.MdiArea()->subWindowList().size(), 1);

        w.Action(cmOnlineStop)->trigger();
        w.BeforeDestroy(0);
    }

    void aPortThatCannotOpenIsReportedAndTheOthersRun() {
        {
            // Edits the tree file before any window exists. It adds a fourth port on a device path
            // that does not exist, with one recorder on it.
            TRecTree tree;
            tree.LoadFromFile("ZybTree.xml");
            TRecPort* gone = tree.AddPort(tree.NewPort());
            gone->SetComName(FFolder->Path() + "/no-such-tty");
            tree.AddDevice(gone, tree.NewDevice(gone));
            tree.SaveToFile("ZybTree.xml");
        }
        // Answers every message box with Ok and records each box's text.
        TBoxAnswerer ok(QMessageBox::Ok);
        TRecMgrMain w;
        InstallShellWork(w);
        w.show();
        QCOMPARE(RecTree().Count(), 4);
        w.Action(cmOnlineStart)->trigger();
        // Exactly one box, and it names the device that failed to open.
        QCOMPARE(ok.Texts.size(), 1);
        QVERIFY2(ok.Texts[0].contains("no-such-tty"), qPrintable(ok.Texts[0]));
        // Index 3 is the added port. It stays inactive while the other ports run.
        QVERIFY(!RecTree().Port(3)->Active());
        QVERIFY(RecTree().Active());
        QVERIFY(w.Action(cmOnlineStop)->isEnabled());
        // On timeout the failure message shows the row count and state of both recorders.
        QTRY_VERIFY2_WITH_TIMEOUT(Rows(Dev("P1", "D1")) >= 2 && Rows(Dev("P3", "D1")) >= 2,
                                  qPrintable(QString("P1 D1 %1/%2, P3 D1 %3/%4")
                                                 .arg(Rows(Dev("P1", "D1")))
                                                 .arg(Dev("P1", "D1")->State())
                                                 .arg(Rows(Dev("P3", "D1")))
                                                 .arg(Dev("P3", "D1")->State())),
                                  20000);
        w.Action(cmOnlineStop)->trigger();
        for (int p = 0; p < RecTree().Count(); ++p)
            QVERIFY(!RecTree().Port(p)->Active());
        // The added port and its recorder are looked up as P4 and D1.
        QVERIFY(!Dev("P4", "D1")->Active());
        w.BeforeDestroy(0);
    }
};

QTEST_MAIN(TMultiDeviceTest)
#include "tst_MultiDevice.moc"
