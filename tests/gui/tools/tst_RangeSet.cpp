// The time-range and row-step dialogs: what they preset from the view, the checks of
// their fields with the messages shown, and the main window's "&Range Setting..." on
// the active data list.
#include "../shell/uShellTestKit.h"
#include "../views/GridViewKit.h"
#include "shell/frmRecMgrMain.h"
#include "tools/frmFilterSet.h"
#include "tools/frmRangeSet.h"
#include "views/uGridCommands.h"
#include "views/uGridModel.h"

#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

namespace {

// The object names must be those of the dialog's date and time editors; both halves are taken from
// t.
void SetPair(TRangeSet& d, const char* aDate, const char* aTime, const QDateTime& t) {
    d.findChild<QDateEdit*>(QLatin1String(aDate))->setDate(t.date());
    d.findChild<QTimeEdit*>(QLatin1String(aTime))->setTime(t.time());
}

// click() emits clicked just as a real press does, so the dialog's own checks run.
void Click(QWidget* w, const char* aName) {
    w->findChild<QPushButton*>(QLatin1String(aName))->click();
}

} // namespace

class TestRangeSet : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh temporary folder and host; reset() in cleanup does nothing when a
    // test has already cleared FEnv.
    void init() { FEnv = std::make_unique<TGridEnv>(); }
    void cleanup() { FEnv.reset(); }

    void presetsFromTheViewSelectionAndStep() {
        TGridView* v = FEnv->OpenGrid(60);
        TRecFile* f = v->RecDoc();
        // Both the step and the selection of rows 3 to 7 must be set before the dialog is built,
        // because it reads them from the view at construction.
        v->SetInterval(4);
        v->Grid()->selectionModel()->select(
            QItemSelection(v->Model()->index(3, 0), v->Model()->index(7, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        TRangeSet d(nullptr, v);
        GrabIfAsked(&d, QStringLiteral("range-dialog"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Range Setting"));
        QDateTime x1, x2;
        d.GetRange(x1, x2);
        QCOMPARE(x1, f->RowToTime(3));
        QCOMPARE(x2, f->RowToTime(7));
        QCOMPARE(d.StepEdit()->text(), QStringLiteral("4"));
        QCOMPARE(d.RangeText()->text(), f->RecordRange());
        // |<- and ->| give the whole recording.
        Click(&d, "ToStartButton");
        Click(&d, "ToEndButton");
        d.GetRange(x1, x2);
        QCOMPARE(x1, f->StartTime());
        QCOMPARE(x2, f->EndTime());
        // Deleting the view also releases its document.
        delete v;
    }

    void refusesBadRangesAndStepsWithItsOwnCaption_data() {
        QTest::addColumn<int>("startSec");
        QTest::addColumn<int>("endSec");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");
        // The grid covers +0 to +59 s, so -1 lies before its start and 60 lies after its end. A
        // step is refused when it is zero, negative, not a number or only spaces.
        QTest::newRow("equal") << 10 << 10 << "1"
                               << "Be sure start time less than end time!";
        QTest::newRow("reversed") << 20 << 10 << "1"
                                  << "Be sure start time less than end time!";
        QTest::newRow("before start") << -1 << 10 << "1"
                                      << "Out of start time!";
        QTest::newRow("after end") << 0 << 60 << "1"
                                   << "Out of end time!";
        QTest::newRow("zero step") << 0 << 59 << "0"
                                   << "Please enter an integer greater than zero";
        QTest::newRow("negative step") << 0 << 59 << "-2"
                                       << "Please enter an integer greater than zero";
        QTest::newRow("text step") << 0 << 59 << "two"
                                   << "Please enter an integer greater than zero";
        QTest::newRow("empty step") << 0 << 59 << "  "
                                    << "Please enter an integer greater than zero";
    }
    void refusesBadRangesAndStepsWithItsOwnCaption() {
        QFETCH(int, startSec);
        QFETCH(int, endSec);
        QFETCH(QString, step);
        QFETCH(QString, message);
        TGridView* v = FEnv->OpenGrid(60); // 00:00..00:59 past the start
        const QDateTime start = v->RecDoc()->StartTime();
        TRangeSet d(nullptr, v);
        SetPair(d, "StartDate", "StartTime", start.addSecs(startSec));
        SetPair(d, "EndDate", "EndTime", start.addSecs(endSec));
        d.StepEdit()->setText(step);
        // Answers each box with Ok and records its text and title, so each refusal shows as
        // exactly one entry.
        TBoxAnswerer boxes(QMessageBox::Ok);
        d.show();
        Click(&d, "OkButton");
        QCOMPARE(boxes.Texts, QStringList{message});
        QCOMPARE(boxes.Titles, QStringList{QStringLiteral("Range Setting")});
        QVERIFY(d.isVisible());
        // The dialog stays open and unresolved. The view keeps its step of 1 and all 60 rows.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // Nothing changed in the view.
        QCOMPARE(v->Interval(), 1);
        QCOMPARE(v->Model()->rowCount(), 60);
        delete v;
    }

    void acceptsTheWholeRecordingAndATrimmedStep() {
        TGridView* v = FEnv->OpenGrid(60);
        TRangeSet d(nullptr, v);
        // The spaces are trimmed away on accept. A step of 5 over 60 rows leaves 60/5 = 12 rows.
        d.StepEdit()->setText(QStringLiteral(" 5 "));
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.StepEdit()->text(), QStringLiteral("5"));
        QCOMPARE(v->Interval(), 5);
        QCOMPARE(v->Model()->rowCount(), 12);
        delete v;
    }

    void filterDialogReadsItsStep() {
        TFilterSet d(7);
        GrabIfAsked(&d, QStringLiteral("filter-dialog"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Filter"));
        QCOMPARE(d.StepEdit()->text(), QStringLiteral("7"));
        QCOMPARE(d.Interval(), 7);
        d.StepEdit()->setText(QStringLiteral("abc"));
        // Text that is not a number reads as a step of 1.
        QCOMPARE(d.Interval(), 1);
        d.accept();
        QCOMPARE(FEnv->Host.Messages,
                 QStringList{QStringLiteral("Please enter an integer greater than zero")});
        // After the refusal the bad text is selected, ready to be typed over.
        QCOMPARE(d.StepEdit()->selectedText(), QStringLiteral("abc"));
        d.StepEdit()->setText(QStringLiteral("12"));
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Interval(), 12);
    }

    void mainWindowRangeCommandActsOnTheActiveDataList() {
        // The main window takes the place of the host, so the grid environment is cleared first.
        FEnv.reset(); // the main window is the host here
        TShellFolder folder;
        TRecMgrMain main;
        InstallGridCommands(main);
        main.resize(1000, 700);
        main.show();
        TTempDir dir;
        auto* doc = new TRecDocMgr(gridfix::WriteFile(dir, 300));
        doc->Data()->LoadFileInfo(true);
        auto* v = dynamic_cast<TGridView*>(main.ShowView(doc, cvkGrid));
        QVERIFY(v);
        // Activation arrives through the event loop, hence the polling compare.
        QTRY_COMPARE(main.ActiveDoc(), static_cast<TActiveDocIntf*>(doc));
        QCOMPARE(ActiveViewOf(main), static_cast<TChildView*>(v));
        // Update_Actions is called so that the actions' enabled state reflects the new active
        // document.
        main.Update_Actions();
        QVERIFY(main.Action(cmEditRangeSet)->isEnabled());
        QVERIFY(main.Action(cmEditSelectAll)->isEnabled());

        main.Action(cmEditSelectAll)->trigger();
        QCOMPARE(v->Grid()->selectionModel()->selectedRows().size(), 300);
        v->Grid()->clearSelection();
        v->SetRow(3);
        main.Action(cmEditCopy)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), v->SelectionText());
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("\t30\t31\r\n")));
        int previews = 0;
        // The hook takes the place of the preview window; preview and print each call it once,
        // which gives 2.
        SetReportPreviewHook([&](TReport&, const QString&) { ++previews; });
        main.Action(cmFilePreview)->trigger();
        main.Action(cmFilePrint)->trigger();
        SetReportPreviewHook(nullptr);
        QCOMPARE(previews, 2);

        const QDateTime start = doc->Data()->StartTime();
        // The action opens a modal dialog and blocks, so the answer must be armed before the
        // trigger.
        OnNextModal([start](QWidget* w) {
            auto* d = qobject_cast<TRangeSet*>(w);
            QVERIFY(d);
            SetPair(*d, "StartDate", "StartTime", start.addSecs(100));
            SetPair(*d, "EndDate", "EndTime", start.addSecs(199));
            d->StepEdit()->setText(QStringLiteral("2"));
            Click(d, "OkButton");
        });
        main.Action(cmEditRangeSet)->trigger();
        QCOMPARE(v->Interval(), 2);
        QCOMPARE(v->RowLo(), 100);
        QCOMPARE(v->Model()->rowCount(), 50);
        QCOMPARE(v->Model()->Window().LineRow(1), 102);
        delete v; // releases the document
    }

private:
    std::unique_ptr<TGridEnv> FEnv;
};

QTEST_MAIN(TestRangeSet)
#include "tst_RangeSet.moc"
