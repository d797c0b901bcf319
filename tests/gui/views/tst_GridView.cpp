// The data list on real record files: columns, cell texts and colours, the line window
// under filter and range, Row both ways, copy, live rows, the print cap and the printed
// report read back from a PDF file.
#include "GridViewKit.h"
#include "shell/uLanguage.h"
#include "tools/frmFilterSet.h"
#include "tools/frmRangeSet.h"
#include "tools/uGridLines.h"
#include "views/uGridModel.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

namespace {

// Display text of one model cell, addressed by list line (not file row) and column.
QString Cell(TGridView* v, int aLine, int aCol) {
    return v->Model()->data(v->Model()->index(aLine, aCol)).toString();
}
// Foreground colour of a model cell, which the model uses to mark alarm values.
QColor Colour(TGridView* v, int aLine, int aCol) {
    return v->Model()->data(v->Model()->index(aLine, aCol), Qt::ForegroundRole).value<QColor>();
}
// Maps each list line to the file row it shows, through the model's line window; with a step or
// range these differ from the line numbers.
QList<int> ShownRows(TGridView* v) {
    QList<int> rows;
    for (int i = 0; i < v->Model()->rowCount(); ++i)
        rows << v->Model()->Window().LineRow(i);
    return rows;
}
// Clears the selection, then selects whole rows in the order given. Later checks show that the
// order does not change what Copy or GetSelectRange see.
void SelectLines(TGridView* v, const QList<int>& aLines) {
    v->Grid()->clearSelection();
    for (int line : aLines)
        v->Grid()->selectionModel()->select(
            v->Model()->index(line, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
// Buttons are found by object name. A failed QVERIFY here returns only from this helper, not from
// the calling test.
void Click(QWidget* aDialog, const char* aButton) {
    auto* b = aDialog->findChild<QPushButton*>(QLatin1String(aButton));
    QVERIFY(b);
    b->click();
}

// Breaks at (6, 1) and (150, 0); row 0 is below the alarm limit in both channels.
void Breaks(int r, int c, uint16_t& code) {
    if ((r == 6 && c == 1) || (r == 150 && c == 0))
        code = 0xFFFF;
}

// Unlike the report test's helper, this one reports no failure; a pdftotext that cannot run simply
// gives empty text.
QString PdfText(const QString& aFile) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), aFile, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestGridView : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a US English locale, so number and time texts are fixed, and a fresh
    // environment that cleanup destroys.
    void init() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FEnv = std::make_unique<TGridEnv>();
    }
    void cleanup() { FEnv.reset(); }

    void columnsCellsAndAlarmColours() {
        TGridView* v = FEnv->OpenGrid(20, 2, Breaks);
        v->show();
        v->SetRow(4);
        GrabIfAsked(v, QStringLiteral("grid-list"));
        QCOMPARE(v->Kind(), cvkGrid);
        QCOMPARE(v->Model()->rowCount(), 20);
        QCOMPARE(v->Model()->Headers(),
                 (QStringList{QStringLiteral("Index"), QStringLiteral("Time"),
                              QStringLiteral("Ch1(u)"), QStringLiteral("Ch2(u)")}));
        QHeaderView* h = v->Grid()->horizontalHeader();
        // Fixed header widths: 60 for Index, 140 for Time and 70 for each channel.
        QCOMPARE(h->sectionSize(0), 60);
        QCOMPARE(h->sectionSize(1), 140);
        QCOMPARE(h->sectionSize(2), 70);
        QCOMPARE(Cell(v, 3, 0), QStringLiteral("3"));
        QCOMPARE(Cell(v, 3, 1), GridTimeText(v->RecDoc()->RowToTime(3), InterfaceLocale()));
        QCOMPARE(Cell(v, 3, 2), QStringLiteral("30"));
        QCOMPARE(Cell(v, 3, 3), QStringLiteral("31"));
        QCOMPARE(Cell(v, 6, 3), QStringLiteral("-.--"));
        // Row 0 holds 0 and 1, below the low alarm limit 5: red; Index and Time never.
        QCOMPARE(Colour(v, 0, 2), QColor(255, 0, 0));
        QCOMPARE(Colour(v, 0, 3), QColor(255, 0, 0));
        // Index and Time cells stay black even on a row whose channels are red.
        QCOMPARE(Colour(v, 0, 0), QColor(0, 0, 0));
        QCOMPARE(Colour(v, 0, 1), QColor(0, 0, 0));
        QCOMPARE(Colour(v, 3, 2), QColor(0, 0, 0));
        // A break is above the high limit and drawn red too.
        QCOMPARE(Colour(v, 6, 3), QColor(255, 0, 0));
        delete v;
    }

    // The log callback may run on another thread, hence the mutex. Only info entries with id 50
    // from TGridView are kept.
    void dataToGridLogsItsDuration() {
        std::mutex m;
        QStringList seen;
        SetOnAppLog([&](int aId, const QString& aIdent, TLogKind aKind, const QString& aMsg) {
            std::lock_guard<std::mutex> lock(m);
            if (aId == 50 && aIdent == QLatin1String("TGridView") && aKind == lkInfo)
                seen << aMsg;
        });
        TGridView* v = FEnv->OpenGrid(5);
        // Waits up to 5 s for the first matching entry, then unregisters the callback before
        // reading, so nothing is appended meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     std::lock_guard<std::mutex> lock(m);
                                     return !seen.isEmpty();
                                 }()),
                                 5000);
        SetOnAppLog(nullptr);
        QVERIFY(QRegularExpression(QStringLiteral("^DataToGrid elapsed \\d+$"))
                    .match(seen.first())
                    .hasMatch());
        delete v;
    }

    void filterCommandStepsToTheEndOfTheFile_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("expected");
        // A step of 3 from row 0 reaches the last row that fits: 9 is kept with 10 rows, and 6 is
        // the last with 9 rows.
        QTest::newRow("10 rows") << 10 << QList<int>{0, 3, 6, 9};
        QTest::newRow("9 rows") << 9 << QList<int>{0, 3, 6};
    }
    void filterCommandStepsToTheEndOfTheFile() {
        QFETCH(int, rows);
        QFETCH(QList<int>, expected);
        TGridView* v = FEnv->OpenGrid(rows);
        OnNextModal([](QWidget* w) {
            auto* dlg = qobject_cast<TFilterSet*>(w);
            QVERIFY(dlg);
            dlg->StepEdit()->setText(QStringLiteral("3"));
            Click(dlg, "OkButton");
        });
        v->FilterData();
        QCOMPARE(v->Interval(), 3);
        QCOMPARE(ShownRows(v), expected);
        // A rebuild keeps the step but rounds down.
        v->UpdateView();
        // The rebuild shows rows / step lines: 10 / 3 = 3, so row 9 shown by the filter command is
        // dropped. 9 / 3 = 3 keeps 0, 3, 6.
        QCOMPARE(v->Model()->rowCount(), rows / 3);
        // A step given to the view from outside (the range dialog) is used by the next
        // rebuild.
        v->SetInterval(4);
        v->UpdateView();
        // 10 / 4 = 2 lines, rows 0 and 4; row 8 is left out by the same rounding.
        QCOMPARE(ShownRows(v), (QList<int>{0, 4}));
        delete v;
    }

    // "0" and "x" are both refused with the same message while the dialog stays open. Cancel then
    // leaves the step at 1 and all 10 rows shown.
    void filterRefusesZeroAndCancelKeepsTheStep() {
        TGridView* v = FEnv->OpenGrid(10);
        bool stayedOpen = false;
        OnNextModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TFilterSet*>(w);
            QVERIFY(dlg);
            dlg->StepEdit()->setText(QStringLiteral("0"));
            Click(dlg, "OkButton");
            stayedOpen = dlg->isVisible();
            dlg->StepEdit()->setText(QStringLiteral("x"));
            Click(dlg, "OkButton");
            Click(dlg, "CancelButton");
        });
        v->FilterData();
        QVERIFY(stayedOpen);
        QCOMPARE(FEnv->Host.Messages,
                 QStringList(2, QStringLiteral("Please enter an integer greater than zero")));
        QCOMPARE(v->Interval(), 1);
        QCOMPARE(v->Model()->rowCount(), 10);
        delete v;
    }

    // 300 rows; the range of rows 100-199 is inclusive, so there are 100 lines. The Index column
    // counts lines in the window (0), while Ch1 shows row 100's value, 1000.
    void rangeWindowAndRowBothWays() {
        TGridView* v = FEnv->OpenGrid(300);
        TRecFile* f = v->RecDoc();
        v->SetTimeRange(f->RowToTime(100), f->RowToTime(199));
        QCOMPARE(v->RowLo(), 100);
        QCOMPARE(v->RowHi(), 199);
        QCOMPARE(v->Model()->rowCount(), 100);
        QCOMPARE(Cell(v, 0, 0), QStringLiteral("0"));
        QCOMPARE(Cell(v, 0, 2), QStringLiteral("1000"));
        // Nothing focused: the view stands at the first row of its window.
        QCOMPARE(v->Row(), 100);
        v->SetRow(150);
        QCOMPARE(v->Grid()->currentIndex().row(), 50);
        QCOMPARE(v->LastSel(), 50);
        QVERIFY(v->Grid()->selectionModel()->isRowSelected(50, QModelIndex()));
        QCOMPARE(v->Row(), 150);
        // Moving on unmarks the line selected last.
        v->SetRow(160);
        QVERIFY(!v->Grid()->selectionModel()->isRowSelected(50, QModelIndex()));
        QCOMPARE(v->Row(), 160);
        // A row before the window matches no line: no focus, nothing selected.
        v->SetRow(20);
        QVERIFY(!v->Grid()->currentIndex().isValid());
        QVERIFY(!v->Grid()->selectionModel()->hasSelection());
        // A range past the last row is cut to the file.
        v->SetTimeRange(f->RowToTime(250), f->RowToTime(400));
        QCOMPARE(v->Model()->rowCount(), 50);
        QCOMPARE(Cell(v, 49, 2), QStringLiteral("2990"));
        delete v;
    }

    // The range dialog is given the view and applies its range and step to it on accept. Spaces
    // around the step are accepted. 100 rows at step 2 give 50 lines starting at row 100.
    void rangeDialogWithAStepShowsEverySecondRow() {
        TGridView* v = FEnv->OpenGrid(300);
        TRecFile* f = v->RecDoc();
        auto* dlg = new TRangeSet(nullptr, v);
        dlg->SetRange(f->RowToTime(100), f->RowToTime(199));
        dlg->StepEdit()->setText(QStringLiteral(" 2 "));
        dlg->accept();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        delete dlg;
        QCOMPARE(v->Interval(), 2);
        QCOMPARE(ShownRows(v).mid(0, 3), (QList<int>{100, 102, 104}));
        QCOMPARE(v->Model()->rowCount(), 50);
        delete v;
    }

    // Copy writes tab-separated lines ending in CRLF, with the header first. The selected lines
    // follow in ascending order even though 6 was selected before 2, and a break is copied as
    // "-.--".
    void copyPutsHeaderAndSelectedLinesOnTheClipboard() {
        TGridView* v = FEnv->OpenGrid(12, 2, Breaks);
        SelectLines(v, {6, 2});
        const QLocale loc = InterfaceLocale();
        const TRecFile* f = v->RecDoc();
        const QString expected = QStringLiteral("Index\tTime\tCh1(u)\tCh2(u)\r\n") +
                                 QStringLiteral("2\t") + GridTimeText(f->RowToTime(2), loc) +
                                 QStringLiteral("\t20\t21\r\n") + QStringLiteral("6\t") +
                                 GridTimeText(f->RowToTime(6), loc) +
                                 QStringLiteral("\t60\t-.--\r\n");
        v->Copy();
        QCOMPARE(QApplication::clipboard()->text(), expected);
        v->Grid()->clearSelection();
        v->Copy();
        // With nothing selected only the header is copied.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Index\tTime\tCh1(u)\tCh2(u)\r\n"));
        v->SelectAll();
        QCOMPARE(v->Grid()->selectionModel()->selectedRows().size(), 12);
        delete v;
    }

    // With no selection the range is the whole file. Otherwise it runs from the lowest to the
    // highest selected row, here 4 to 9, whatever the order of selection.
    void selectRangeGivesTheSelectedLinesOrTheWholeFile() {
        TGridView* v = FEnv->OpenGrid(30);
        TRecFile* f = v->RecDoc();
        QDateTime x1, x2;
        QVERIFY(v->GetSelectRange(x1, x2));
        QCOMPARE(x1, f->StartTime());
        QCOMPARE(x2, f->EndTime());
        SelectLines(v, {9, 4, 6});
        QVERIFY(v->GetSelectRange(x1, x2));
        QCOMPARE(x1, f->RowToTime(4));
        QCOMPARE(x2, f->RowToTime(9));
        delete v;
    }

    void liveRowsFollowTheNewestOnlyWhileRolling() {
        TGridView* v = FEnv->OpenGrid(5);
        TRecDocMgr* doc = v->DocMgr();
        // Writes a row with values 7 and 8 both to the file data and through the document manager,
        // which is what the view reacts to.
        auto append = [&] {
            TDataRow row{7, 8};
            const int r = doc->Data()->RowCount();
            doc->Data()->WriteRow(uint32_t(r), row);
            doc->WriteRow(r, row);
        };
        doc->SetIsRoll(true);
        append();
        append();
        // While rolling, the 2 new rows give 5 + 2 = 7 lines and focus jumps to the newest line,
        // 6, which is also its row.
        QCOMPARE(v->Model()->rowCount(), 7);
        QCOMPARE(v->Grid()->currentIndex().row(), 6);
        QCOMPARE(v->Row(), 6);
        QCOMPARE(Cell(v, 6, 2), QStringLiteral("7"));
        QCOMPARE(v->RowHi(), 4); // live rows grow the count only
        doc->SetIsRoll(false);
        v->SetRow(2);
        append();
        QCOMPARE(v->Model()->rowCount(), 8);
        QCOMPARE(v->Grid()->currentIndex().row(), 2);
        QVERIFY(v->Grid()->selectionModel()->isRowSelected(2, QModelIndex()));
        delete v;
    }

    void popupMenuCarriesTheFilterCommand() {
        TGridView* v = FEnv->OpenGrid(3);
        // The popup menu is looked up as a child of the view; its filter entry carries the &T
        // accelerator.
        auto* menu = v->findChild<QMenu*>();
        QVERIFY(menu);
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text();
        QVERIFY2(texts.contains(QStringLiteral("Filter Data(&T)")), qPrintable(texts.join('|')));
        delete v;
    }

    void exactly1350RowsPrintWithoutTheRangeDialog() {
        int previews = 0;
        // The hook replaces the preview window and checks that all 1350 rows reach the cross tab.
        SetReportPreviewHook([&](TReport& r, const QString&) {
            ++previews;
            QCOMPARE(r.CrossOf(QStringLiteral("CrossChannel"))->RowCount(), 1350);
        });
        TGridView* v = FEnv->OpenGrid(1350, 1);
        bool dialogShown = false;
        // A dialog watcher is armed only to prove that none opens. It is deleted afterwards so it
        // cannot act on a later dialog; QPointer makes this a no-op if it has already gone.
        QPointer<QTimer> poll = OnNextModal([&](QWidget* w) {
            dialogShown = true;
            qobject_cast<QDialog*>(w)->reject();
        });
        v->Print(true);
        delete poll.data();
        QCOMPARE(previews, 1);
        QVERIFY(!dialogShown);
        SetReportPreviewHook(nullptr);
        delete v;
    }

    // Each Print here opens the range dialog. Messages from the host add up across the three
    // calls, so the second check sees exactly one.
    void moreThan1350OfferTheRangeDialogOnce() {
        int previews = 0;
        int rows = -1;
        SetReportPreviewHook([&](TReport& r, const QString&) {
            ++previews;
            rows = r.CrossOf(QStringLiteral("CrossChannel"))->RowCount();
        });
        TGridView* v = FEnv->OpenGrid(1351, 1);

        // Closed without OK: nothing printed, no message.
        OnNextModal([](QWidget* w) {
            QVERIFY(qobject_cast<TRangeSet*>(w));
            Click(w, "CloseButton");
        });
        v->Print(false);
        QCOMPARE(previews, 0);
        QVERIFY(FEnv->Host.Messages.isEmpty());

        // OK on the same 1351 rows: still too many.
        OnNextModal([](QWidget* w) { Click(w, "OkButton"); });
        v->Print(false);
        QCOMPARE(previews, 0);
        QCOMPARE(FEnv->Host.Messages, QStringList{QStringLiteral("Pages is too more!")});

        // OK with step 2: rows 0, 2, ..., 1350 go to the report.
        OnNextModal([](QWidget* w) {
            qobject_cast<TRangeSet*>(w)->StepEdit()->setText(QStringLiteral("2"));
            Click(w, "OkButton");
        });
        v->Print(false);
        QCOMPARE(previews, 1);
        // Step 2 over rows 0-1350 keeps the even rows: 1350 / 2 + 1 = 676, which is under the cap.
        QCOMPARE(rows, 676);
        SetReportPreviewHook(nullptr);
        delete v;
    }

    void printedReportHoldsTitleTimeHeadersAndCells() {
        TTempDir out;
        const QString pdf = out.File(QStringLiteral("report.pdf"));
        QString caption;
        // The hook writes the report to a PDF instead of previewing it and records the caption it
        // was given.
        SetReportPreviewHook([&](TReport& r, const QString& aCaption) {
            caption = aCaption;
            QVERIFY(r.ExportPdf(pdf));
        });
        TGridView* v = FEnv->OpenGrid(300, 2, Breaks);
        TRecFile* f = v->RecDoc();
        // Step 2 over rows 100-199 puts rows 100, 102, ... 198 in the report.
        v->SetInterval(2);
        v->SetTimeRange(f->RowToTime(100), f->RowToTime(199));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        v->Print(true);
        SetReportPreviewHook(nullptr);
        KeepIfAsked(pdf, QStringLiteral("grid-report.pdf"));
        QCOMPARE(caption, QStringLiteral("Print Preview"));
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("DEV1 Data Report")), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("Print Time:") + today));
        for (const char* h : {"Index", "Time", "Ch1(u)", "Ch2(u)"})
            QVERIFY2(text.contains(QLatin1String(h)), h);
        // Row 150 (Index 150 div 2 = 75): channel 0 is a break, channel 1 reads 1501.
        const QRegularExpression row150(
            QStringLiteral("\\b75\\s+") +
            QRegularExpression::escape(ReportTimeText(f->RowToTime(150))) +
            QStringLiteral("\\s+-\\.--\\s+1501\\b"));
        QVERIFY2(row150.match(text).hasMatch(), qPrintable(text.left(2000)));
        // Row 100 is Index 50, the first line of the report; row 101 is not printed.
        QVERIFY(QRegularExpression(QStringLiteral("\\b50\\s+\\S+ \\S+\\s+1000\\s+1001\\b"))
                    .match(text)
                    .hasMatch());
        // 1010 would be channel 0 of row 101.
        QVERIFY(!text.contains(QStringLiteral("1010")));
        delete v;
    }

    // An empty file gives no lines, RowHi -1 and Row 0. Copy yields only the header, and printing
    // hands the report a cross tab with 0 rows.
    void emptyFileHasNoLinesAndAnEmptyReport() {
        int rows = -1;
        SetReportPreviewHook([&](TReport& r, const QString&) {
            rows = r.CrossOf(QStringLiteral("CrossChannel"))->RowCount();
        });
        TGridView* v = FEnv->OpenGrid(0);
        QCOMPARE(v->Model()->rowCount(), 0);
        QCOMPARE(v->RowHi(), -1);
        QCOMPARE(v->Row(), 0);
        v->Copy();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Index\tTime\tCh1(u)\tCh2(u)\r\n"));
        v->Print(true);
        QCOMPARE(rows, 0);
        SetReportPreviewHook(nullptr);
        delete v;
    }

private:
    // Created in init and destroyed in cleanup, so no test sees another's files or messages.
    std::unique_ptr<TGridEnv> FEnv;
};

QTEST_MAIN(TestGridView)
#include "tst_GridView.moc"
