// The workspace kept at the end of a run and opened again in a new main window: the
// files, their views and windows, the trend's time window, cursors and curves shown; a
// file that is gone is skipped with an entry in the log; the question can be declined.
#include "docs/uRecDocMgr.h"
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"
#include "shell/frmRecMgrMain.h"
#include "shell/uDocOpen.h"
#include "shell/uRecView.h"
#include "shell/uWorkspace.h"
#include "uShellTestKit.h"
#include "units/uAppUtils.h"
#include "units/uIniFile.h"
#include "views/frmTrendView.h"
#include "views/uMeasureCursors.h"
#include "views/uRangeBar.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
#include <memory>
#include <mutex>
#include <qcustomplot.h>

namespace {

// Returns the trend view of the open document for aFile. The result is null when the file is not
// open or its trend view is not a TTrendView.
TTrendView* TrendOf(const QString& aFile) {
    TRecDocMgr* doc = FindDocument(aFile);
    return doc ? qobject_cast<TTrendView*>(dynamic_cast<TChildView*>(doc->View(cvkTrend)))
               : nullptr;
}

} // namespace

class TWorkspaceTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TShellFolder> FFolder;

    // Record files here start on 2024-03-01 at 06:00 UTC.
    QString Generated(const QString& aName, int aChans, int aRows) {
        const QString file = FFolder->Path() + QLatin1Char('/') + aName;
        TRecGenOptions o;
        o.Chans = aChans;
        o.Rows = aRows;
        o.Start = QDateTime(QDate(2024, 3, 1), QTime(6, 0, 0), Qt::UTC);
        GenerateRecFile(file, o);
        return file;
    }

private slots:
    void init() { FFolder = std::make_unique<TShellFolder>(); }
    void cleanup() { FFolder.reset(); }

    void savedWorkspaceComesBackInANewMainWindow() {
        const QString a = Generated(QStringLiteral("a.NHD"), 4, 3000);
        const QString b = Generated(QStringLiteral("b.NHD"), 2, 500);
        double lo = 0, hi = 0;
        {
            TRecMgrMain w;
            InstallShellWork(w);
            w.resize(1100, 800);
            w.show();
            w.OpenRecordFile(a);
            w.OpenRecordFile(b);
            TTrendView* ta = TrendOf(a);
            QVERIFY(ta);
            ta->SetAllCurveVisible(true);
            // Unchecking list item 1 hides series 1; after the restore it must be the only one
            // hidden.
            ta->SeriesList()->item(1)->setCheckState(Qt::Unchecked);
            const TRecFile* fa = FindDocument(a)->Data();
            // The time window covers rows 1000 to 1600 of file a; the cursor row and both
            // measuring cursors are placed inside it.
            ta->SetTimeRange(fa->RowToTime(1000), fa->RowToTime(1600));
            ta->SetRow(1200);
            ta->Measure()->PlaceRow(mcA, 1100);
            ta->Measure()->PlaceRow(mcB, 1500);
            // Pending requests are applied before the bar's ends are read, so lo and hi are the
            // values that get saved.
            ta->FlushRequests();
            lo = ta->BarX()->PosLo();
            hi = ta->BarX()->PosHi();
            // File b: its data list beside the trend, in a window of its own size.
            w.ShowView(FindDocument(b), cvkGrid);
            auto* grid = dynamic_cast<TChildView*>(FindDocument(b)->View(cvkGrid));
            QVERIFY(grid && grid->Frame());
            grid->Frame()->showNormal();
            // The window is restored to normal first, so the geometry set here is its normal
            // geometry, and that is what gets kept.
            grid->Frame()->setGeometry(20, 30, 500, 300);
            SaveWorkspace(w);
        }
        // Closed windows go at the next turn of the event loop, and their documents with them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // (The single-device mode's live document comes with every shown main window.)
        QVERIFY(!FindDocument(a) && !FindDocument(b));
        const TWorkspace kept = ReadWorkspace(AppIni());
        QCOMPARE(int(kept.size()), 2);

        TRecMgrMain w2;
        InstallShellWork(w2);
        w2.resize(1100, 800);
        w2.show();
        // RestoreWorkspace returns the number of files it opened again, here both of them.
        QCOMPARE(RestoreWorkspace(w2, kept), 2);
        QVERIFY(FindDocument(a) && FindDocument(b));
        TTrendView* ta = TrendOf(a);
        QVERIFY(ta);
        // The exact ends of the time bar must come back, not just the same range of rows.
        QCOMPARE(ta->BarX()->PosLo(), lo);
        QCOMPARE(ta->BarX()->PosHi(), hi);
        QCOMPARE(ta->Row(), 1200);
        QCOMPARE(ta->Measure()->Row(mcA), 1100);
        QCOMPARE(ta->Measure()->Row(mcB), 1500);
        QVERIFY(ta->Series(0)->visible());
        QVERIFY(!ta->Series(1)->visible());
        QVERIFY(ta->Series(2)->visible());
        auto* grid = dynamic_cast<TChildView*>(FindDocument(b)->View(cvkGrid));
        QVERIFY(grid && grid->Frame());
        QVERIFY(!grid->Frame()->isMaximized());
        QCOMPARE(grid->Frame()->geometry(), QRect(20, 30, 500, 300));
        // File b's trend view comes back too, next to its data list.
        QVERIFY(FindDocument(b)->View(cvkTrend) != nullptr);
    }

    void aFileThatIsGoneIsSkippedAndLogged() {
        const QString a = Generated(QStringLiteral("a.NHD"), 2, 100);
        const QString gone = Generated(QStringLiteral("gone.NHD"), 2, 100);
        {
            TRecMgrMain w;
            InstallShellWork(w);
            w.OpenRecordFile(gone);
            w.OpenRecordFile(a);
            SaveWorkspace(w);
        }
        // The file is removed between saving and restoring.
        QVERIFY(QFile::remove(gone));
        std::mutex lock;
        QStringList logged;
        // Only warnings are collected. The lock guards the list in case the hook is called on
        // another thread.
        SetOnAppLog([&](int, const QString&, TLogKind aKind, const QString& aMsg) {
            const std::lock_guard<std::mutex> g(lock);
            if (aKind == lkWarn)
                logged << aMsg;
        });
        TRecMgrMain w2;
        InstallShellWork(w2);
        // The answerer says Yes to the question that OfferWorkspace asks.
        const TBoxAnswerer yes(QMessageBox::Yes);
        OfferWorkspace(w2);
        SetOnAppLog(nullptr);
        // Only file a is opened. The question names the missing file, and exactly one warning
        // gives its full path.
        QCOMPARE(int(DocList().size()), 1);
        QVERIFY(FindDocument(a));
        QCOMPARE(yes.Texts.size(), 1);
        QVERIFY(yes.Texts[0].contains(QStringLiteral("gone.NHD")));
        const std::lock_guard<std::mutex> g(lock);
        QCOMPARE(logged.size(), 1);
        QVERIFY(logged[0].contains(gone));
    }

    void theQuestionCanBeDeclined() {
        const QString a = Generated(QStringLiteral("a.NHD"), 2, 100);
        {
            TRecMgrMain w;
            InstallShellWork(w);
            w.OpenRecordFile(a);
            SaveWorkspace(w);
        }
        TRecMgrMain w2;
        InstallShellWork(w2);
        // Answering No opens nothing, but the question was still asked exactly once.
        const TBoxAnswerer no(QMessageBox::No);
        OfferWorkspace(w2);
        QCOMPARE(no.Texts.size(), 1);
        QVERIFY(DocList().empty());
    }

    void nothingKeptAsksNothing() {
        {
            TRecMgrMain w;
            InstallShellWork(w);
            SaveWorkspace(w);
        }
        // Saving a window with no files keeps nothing, so OfferWorkspace shows no box at all.
        QVERIFY(ReadWorkspace(AppIni()).empty());
        TRecMgrMain w2;
        const TBoxAnswerer yes(QMessageBox::Yes);
        OfferWorkspace(w2);
        QVERIFY(yes.Texts.isEmpty());
    }

    void damagedEntriesAreLeftOut() {
        TIniFile& ini = AppIni();
        // The count says three files, but no File3 key is written, so the third entry has no name.
        ini.WriteInteger(QStringLiteral("Workspace"), QStringLiteral("Count"), 3);
        ini.WriteString(QStringLiteral("Workspace"), QStringLiteral("File1"),
                        QStringLiteral("/x/a.NHD"));
        // The first field of each view entry is its kind; 9 is not a kind that is read back, so
        // file 1 has no usable view.
        ini.WriteString(QStringLiteral("Workspace"), QStringLiteral("Views1"),
                        QStringLiteral("9,0,0,1,1,1,0,0,-1,-1,-1;0,1,2"));
        ini.WriteString(QStringLiteral("Workspace"), QStringLiteral("File2"),
                        QStringLiteral("/x/b.NHD"));
        // File 2 has two views. The first has "nan" in its seventh field and is left out. The
        // second has kind 1 and geometry 5, 6, 300, 200, and it is checked below.
        ini.WriteString(
            QStringLiteral("Workspace"), QStringLiteral("Views2"),
            QStringLiteral("1,5,6,300,200,0,nan,0,-1,-1,-1;1,5,6,300,200,0,0,0,-1,-1,-1"));
        const TWorkspace s = ReadWorkspace(ini);
        // File 1 has no view that makes sense; file 3 has no name.
        QCOMPARE(int(s.size()), 1);
        QCOMPARE(s[0].File, QStringLiteral("/x/b.NHD"));
        QCOMPARE(int(s[0].Views.size()), 1);
        QCOMPARE(s[0].Views[0].Kind, cvkGrid);
        QCOMPARE(s[0].Views[0].Geometry, QRect(5, 6, 300, 200));
        QVERIFY(!s[0].Views[0].Maximized);
    }
};

QTEST_MAIN(TWorkspaceTest)
#include "tst_Workspace.moc"
