// The digital view and the bar view of multi-device acquisition against simulated
// recorders (zybsim on loopback and a pseudo-terminal): a tile for every channel of
// every sampling recorder in port and recorder order, live values, hiding and showing
// again, a bar view per recorder on demand, and nothing left behind when the run stops.
#include "comm/uZybDevice.h"
#include "shell/frmRecMgrMain.h"
#include "shell/uDemo.h"
#include "shell/uDocOpen.h"
#include "shell/uLanguage.h"
#include "uShellTestKit.h"
#include "views/frmBarView.h"
#include "views/frmDigitView.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace {

TZybDevice* Dev(const QString& aPort, const QString& aName) {
    auto* port = dynamic_cast<TRecPort*>(RecTree().FindByName(aPort));
    return port ? dynamic_cast<TZybDevice*>(port->FindByName(aName)) : nullptr;
}

int Rows(const TZybDevice* aDev) {
    return aDev && aDev->RealDoc() ? aDev->RealDoc()->Data()->RowCount() : 0;
}

bool AllValuesShown(const TDigitView* aView) {
    for (int i = 0; i < aView->Count(); ++i)
        if (aView->Box(i)->Texts(cbiValue).isEmpty())
            return false;
    return aView->Count() > 0;
}

// A picture of the window when ZYB_GRAB_DIR names a folder, in the language of
// ZYB_GRAB_LANG, for a look by eye.
void GrabIfAsked(QWidget* aWidget, const QString& aName) {
    const QString dir = qEnvironmentVariable("ZYB_GRAB_DIR");
    if (dir.isEmpty())
        return;
    QTest::qWait(300);
    aWidget->grab().save(dir + "/" + aName + "-" + CurrentLanguage() + ".png");
}

} // namespace

class TMultiDigitTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TShellFolder> FFolder;
    QString FSavedDir;
    TDemoSimulator FSimA;
    TDemoSimulator FSimB;

private slots:
    void initTestCase() {
        const QString sim = BinDir() + "/zybsim";
        FSimA.Start(sim, {"--addr", "1,2", "--pty"});
        FSimB.Start(sim, {"--addr", "1,2,3", "--channels", "4"});
    }
    void cleanupTestCase() {
        FSimA.Stop();
        FSimB.Stop();
    }
    void init() {
        FFolder = std::make_unique<TShellFolder>();
        FSavedDir = QDir::currentPath();
        QDir::setCurrent(FFolder->Path());
        AppIni().WriteBool("ExeSet", "Mode", true);
        WriteDemoTree("ZybTree.xml", {FSimA.Port(), FSimA.PtyPath(), FSimB.Port()});
        if (const QString lang = qEnvironmentVariable("ZYB_GRAB_LANG"); !lang.isEmpty())
            SelectLanguage(lang);
    }
    void cleanup() {
        QDir::setCurrent(FSavedDir);
        FFolder.reset();
    }

    void everySamplingRecorderHasItsTilesInTreeOrder() {
        TRecMgrMain w;
        InstallShellWork(w);
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!RecTree().ChList());
        QVERIFY(!w.Action(cmViewDigit)->isEnabled());
        QVERIFY(w.Action(cmViewDigit)->isVisible());

        w.Action(cmOnlineStart)->trigger();
        QPointer<TDigitView> view = qobject_cast<TDigitView*>(RecTree().ChList());
        QVERIFY(view);
        // Not shown until asked for.
        QVERIFY(!view->isVisible());
        // P1: D1, D2 with 8 channels; P2: D1, D2 with 4 (D3 disabled); P3: D1 with 8.
        QTRY_COMPARE_WITH_TIMEOUT(view->Count(), 8 + 8 + 4 + 4 + 8, 20000);
        QStringList owners;
        int64_t last = -1;
        for (int i = 0; i < view->Count(); ++i) {
            const TChanValBox* b = view->Box(i);
            QVERIFY(b->SortId() > last);
            last = b->SortId();
            const QString owner = b->Doc()->Device()->Parent()->Name() + "/" + b->Texts(cbiDevice);
            if (owners.isEmpty() || owners.last() != owner)
                owners << owner;
            QCOMPARE(b->BackColor(), ColorFromRef(b->Doc()->Device()->BackColor()));
        }
        QCOMPARE(owners, QStringList({"P1/D1", "P1/D2", "P2/D1", "P2/D2", "P3/D1"}));
        QTRY_VERIFY_WITH_TIMEOUT(AllValuesShown(view), 20000);
        // The tile shows what the live document holds.
        TZybDevice* d = Dev("P2", "D1");
        QTRY_VERIFY_WITH_TIMEOUT(Rows(d) >= 1, 20000);
        TRecChan* ch = d->RealDoc()->Data()->GetRecChan(0);
        QTRY_COMPARE(view->Box(16)->Texts(cbiValue), ch->PvToStr(ch->Value()));

        // Digit View shows it maximised in front; closing hides it; it comes back with
        // the same tiles.
        QVERIFY(w.Action(cmViewDigit)->isEnabled());
        w.Action(cmViewDigit)->trigger();
        QMdiSubWindow* sub = view->Frame();
        QVERIFY(sub);
        QVERIFY(sub->isVisible());
        QVERIFY(sub->isMaximized());
        QCOMPARE(w.MdiArea()->activeSubWindow(), sub);
        QCOMPARE(sub->windowTitle(), QCoreApplication::translate("TDigitView", "Digit View"));
        const TChanValBox* first = view->Box(0);
        sub->close();
        QVERIFY(view);
        QVERIFY(!sub->isVisible());
        QCOMPARE(RecTree().ChList(), static_cast<QObject*>(view.data()));
        w.Action(cmViewDigit)->trigger();
        QCOMPARE(view->Frame(), sub);
        QVERIFY(sub->isVisible());
        QVERIFY(sub->isMaximized());
        QCOMPARE(view->Count(), 32);
        QCOMPARE(view->Box(0), first);
        GrabIfAsked(&w, "digit-view");

        // A bar view of one recorder, titled with its port and name.
        TZybDevice* p1d2 = Dev("P1", "D2");
        auto* bars = dynamic_cast<TBarView*>(w.ShowView(p1d2->RealDoc(), cvkChBar));
        QVERIFY(bars);
        QCOMPARE(bars->windowTitle(),
                 QCoreApplication::translate("TChildView", "%1 %2 Bar View").arg("P1", "D2"));
        QCOMPARE(bars->ChanNum(), 8);
        const int rows = Rows(p1d2);
        QTRY_VERIFY_WITH_TIMEOUT(Rows(p1d2) > rows, 20000);
        QVERIFY(!bars->Bar(0)->Texts(cbiValue).isEmpty());
        GrabIfAsked(&w, "bar-view");

        // Stopping frees the digital view and the bars.
        w.Action(cmOnlineStop)->trigger();
        QVERIFY(!RecTree().ChList());
        QTRY_VERIFY(!view);
        QCOMPARE(bars->ChanNum(), 0);
        QVERIFY(!w.Action(cmViewDigit)->isEnabled());
        w.BeforeDestroy(0);
    }

    void aNewRunStartsAFreshDigitalView() {
        TRecMgrMain w;
        InstallShellWork(w);
        w.show();
        w.Action(cmOnlineStart)->trigger();
        QPointer<TDigitView> view = qobject_cast<TDigitView*>(RecTree().ChList());
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(view->Count() == 32, 20000);
        w.Action(cmViewDigit)->trigger();
        w.Action(cmOnlineStop)->trigger();
        QTRY_VERIFY(!view);
        // The frame that held it goes too.
        QTRY_COMPARE(w.MdiArea()->subWindowList().size(), 0);

        w.Action(cmOnlineStart)->trigger();
        QPointer<TDigitView> again = qobject_cast<TDigitView*>(RecTree().ChList());
        QVERIFY(again);
        QTRY_VERIFY_WITH_TIMEOUT(again->Count() == 32, 20000);
        // Closing the program while it records leaves nothing that recorders post to.
        w.QuitBySignal();
        w.BeforeDestroy(0);
        QVERIFY(!again);
    }
};

QTEST_MAIN(TMultiDigitTest)
#include "tst_MultiDigit.moc"
