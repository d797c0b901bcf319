// The export dialog on a real document: presets, the checks of its fields, the file it
// writes with the extension rule, the message and log entry, a Cancel during a long
// export, a target that cannot be replaced, and the main window's three data commands.
#include "../../core/tools/XmlSheets.h"
#include "../shell/uShellTestKit.h"
#include "../views/GridViewKit.h"
#include "shell/frmRecMgrMain.h"
#include "tools/frmExportSet.h"
#include "tools/uDataToolCommands.h"
#include "tools/uMomentFields.h"
#include "uLogCatcher.h"
#include "views/frmStatData.h"
#include "views/frmSumData.h"
#include "views/uGridModel.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

namespace {

// Splits one moment into the dialog's date editor and time editor, looked up by object name, so a
// test can set one bound of the range in a single call.
void SetPair(QWidget& d, const char* aDate, const char* aTime, const QDateTime& t) {
    d.findChild<QDateEdit*>(QLatin1String(aDate))->setDate(t.date());
    d.findChild<QTimeEdit*>(QLatin1String(aTime))->setTime(t.time());
}

// click() runs the dialog's slot at once, so any message box it opens is answered by a
// TBoxAnswerer timer while that box's modal loop spins, and the call returns only after the work
// is done.
void Click(QWidget* w, const char* aName) {
    w->findChild<QPushButton*>(QLatin1String(aName))->click();
}

} // namespace

// Each test function gets its own TGridEnv, so grids and output files land in a fresh folder
// reached through FEnv->Dir.
class TestExportSet : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and cleanup after it, which also covers each
    // row of a data-driven test.
    void init() { FEnv = std::make_unique<TGridEnv>(); }
    void cleanup() { FEnv.reset(); }

    // The view's interval of 3 and its selection of rows 3 to 7 preset the dialog: the step edit
    // reads "3" and the range label shows the file's record range.
    void presetsFromTheViewAndWritesTheChosenRangeUnderXls() {
        TGridView* v = FEnv->OpenGrid(60);
        TRecFile* f = v->RecDoc();
        v->SetInterval(3);
        v->Grid()->selectionModel()->select(
            QItemSelection(v->Model()->index(3, 0), v->Model()->index(7, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        TExportSet d;
        d.SetDocMgr(v->DocMgr());
        GrabIfAsked(&d, QStringLiteral("export-dialog"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Excel Export"));
        QCOMPARE(d.StepEdit()->text(), QStringLiteral("3"));
        QCOMPARE(d.Moments()->RangeText()->text(), f->RecordRange());
        QStringList asked;
        const QString chosen = FEnv->Dir.File(QStringLiteral("out.txt"));
        // The name asker stands in for the file dialog: it records the folder and filter it is
        // offered and answers with a .txt name, so the checks below show that the extension is
        // replaced by .xls and that no .txt file is made.
        d.SetNameAsker([&](const QString& aDir, const QString& aFilter) {
            asked << aDir << aFilter;
            return chosen;
        });
        TLogCatcher log;
        // Answers the success box with OK, because an unanswered modal box would keep Click from
        // returning.
        TBoxAnswerer boxes(QMessageBox::Ok);
        d.show();
        Click(&d, "ExportButton");
        // The default folder is Data under the program folder, and the only filter offered is the
        // Excel one.
        QCOMPARE(asked, (QStringList{QDir(ProgramDir()).filePath(QStringLiteral("Data")),
                                     QStringLiteral("Excel file(*.xls)")}));
        QCOMPARE(boxes.Texts, QStringList{QStringLiteral("Data exported")});
        QCOMPARE(boxes.Titles, QStringList{QStringLiteral("Excel Export")});
        // A successful export leaves the dialog open with the progress bar at 100.
        QVERIFY(d.isVisible());
        QCOMPARE(d.Progress()->value(), 100);
        QVERIFY(!QFileInfo::exists(chosen));
        const QString written = FEnv->Dir.File(QStringLiteral("out.xls"));
        const std::vector<TXmlSheet> sheets = ReadXmlSheets(written);
        QCOMPARE(int(sheets.size()), 1);
        // Rows 3..7 every 3rd row: 3 and 6.
        QCOMPARE(int(sheets[0].Rows.size()), 3);
        // Sheet row 0 is the header row, whose first cell is "Index", and row 2 is the second
        // exported record, record 6, whose third cell carries channel 0's text.
        QCOMPARE(sheets[0].Rows[2][2].Text, f->GetCellz(6, 0));
        QCOMPARE(sheets[0].Rows[0][0].Text, QStringLiteral("Index"));
        // Exactly one info entry with id 0 under the ident TExportSet is expected, and its message
        // must parse as an integer that is 0 or more.
        int entries = 0;
        for (const TLogEntry& e : log.Entries())
            if (e.Id == 0 && e.Ident == QLatin1String("TExportSet")) {
                ++entries;
                QCOMPARE(e.Kind, lkInfo);
                bool number = false;
                QVERIFY(e.Msg.toLongLong(&number) >= 0 && number);
            }
        QCOMPARE(entries, 1);
        // The view is deleted by hand before the dialog leaves scope, and FEnv is released
        // afterwards in cleanup.
        delete v;
    }

    // Offsets are seconds from the file's start, and the 60-row grid's last row lies at 59 s, so
    // -1 and 60 fall outside the file; equal bounds get their own message, and a step of 0 or a
    // step that is not a number gets a third.
    void refusesBadInputWithItsOwnCaption_data() {
        QTest::addColumn<int>("startSec");
        QTest::addColumn<int>("endSec");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");
        QTest::newRow("equal") << 10 << 10 << "1"
                               << "Be sure start time less than end time!";
        QTest::newRow("before start") << -1 << 10 << "1"
                                      << "Out of start time!";
        QTest::newRow("after end") << 0 << 60 << "1"
                                   << "Out of end time!";
        QTest::newRow("zero step") << 0 << 59 << "0"
                                   << "Please enter an integer greater than zero";
        QTest::newRow("text step") << 0 << 59 << "abc"
                                   << "Please enter an integer greater than zero";
    }
    // Each bad field gives exactly one box under the dialog's caption, the name asker is never
    // reached (asked stays 0), and the dialog stays open for a correction.
    void refusesBadInputWithItsOwnCaption() {
        QFETCH(int, startSec);
        QFETCH(int, endSec);
        QFETCH(QString, step);
        QFETCH(QString, message);
        TGridView* v = FEnv->OpenGrid(60);
        const QDateTime start = v->RecDoc()->StartTime();
        TExportSet d;
        d.SetDocMgr(v->DocMgr());
        SetPair(d, "StartDate", "StartTime", start.addSecs(startSec));
        SetPair(d, "EndDate", "EndTime", start.addSecs(endSec));
        d.StepEdit()->setText(step);
        int asked = 0;
        d.SetNameAsker([&](const QString&, const QString&) {
            ++asked;
            return QString();
        });
        TBoxAnswerer boxes(QMessageBox::Ok);
        d.show();
        Click(&d, "ExportButton");
        QCOMPARE(boxes.Texts, QStringList{message});
        QCOMPARE(boxes.Titles, QStringList{QStringLiteral("Excel Export")});
        QCOMPARE(asked, 0);
        QVERIFY(d.isVisible());
        delete v;
    }

    // With 20000 rows the writing takes long enough; the zero-delay timer queued inside the name
    // asker fires only once the export hands control back to the event loop while it writes, and
    // at that moment Exporting() must be true.
    void cancelDuringAnExportStopsItAndClosesTheDialog() {
        TGridView* v = FEnv->OpenGrid(20000);
        TExportSet d;
        d.SetDocMgr(v->DocMgr());
        d.StepEdit()->setText(QStringLiteral("1"));
        const QString out = FEnv->Dir.File(QStringLiteral("stop.xls"));
        d.SetNameAsker([&](const QString&, const QString&) {
            // Pressed while the rows are being written.
            QTimer::singleShot(0, &d, [&d] {
                QVERIFY(d.Exporting());
                Click(&d, "CancelButton");
            });
            return out;
        });
        TLogCatcher log;
        TBoxAnswerer boxes(QMessageBox::Ok);
        d.show();
        Click(&d, "ExportButton");
        // After Cancel the dialog is hidden and rejected, no box is shown and no entry with id 0
        // is logged, yet a partial file stays on disk: it has the XML header, lacks the closing
        // Workbook tag and holds fewer than 20000 rows.
        QVERIFY(!d.Exporting());
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(boxes.Texts.isEmpty());
        QCOMPARE(log.Count(0), 0);
        const QByteArray bytes = ReadWholeFile(out);
        QVERIFY(bytes.startsWith("<?xml"));
        QVERIFY(!bytes.contains("</Workbook>"));
        QVERIFY(bytes.count("<Row>\n") < 20000);
        delete v;
    }

    // The first target is a folder named busy.xls, which a file cannot replace, and the second
    // lies under "plain", which is an ordinary file, so its folder cannot be used; the bare
    // failure text comes first, then one that adds a line break and the path, and the folder stays
    // in place.
    void aTargetThatCannotBeReplacedOrWrittenFails() {
        TGridView* v = FEnv->OpenGrid(60);
        TExportSet d;
        d.SetDocMgr(v->DocMgr());
        QVERIFY(QDir(FEnv->Dir.Path()).mkdir(QStringLiteral("busy.xls")));
        WriteWholeFile(FEnv->Dir.File(QStringLiteral("plain")), "x");
        QStringList names{FEnv->Dir.File(QStringLiteral("busy.xls")),
                          FEnv->Dir.File(QStringLiteral("plain/out.xls"))};
        // takeFirst hands out one name per Export click, in order.
        d.SetNameAsker([&](const QString&, const QString&) { return names.takeFirst(); });
        TLogCatcher log;
        TBoxAnswerer boxes(QMessageBox::Ok);
        d.show();
        Click(&d, "ExportButton");
        Click(&d, "ExportButton");
        QCOMPARE(boxes.Texts.size(), 2);
        QCOMPARE(boxes.Texts[0], QStringLiteral("Export failed!"));
        QVERIFY(boxes.Texts[1].startsWith(QStringLiteral("Export failed!\n")));
        QVERIFY(boxes.Texts[1].contains(QStringLiteral("plain/out.xls")));
        QVERIFY(QFileInfo(FEnv->Dir.File(QStringLiteral("busy.xls"))).isDir());
        QCOMPARE(log.Count(0), 0);
        delete v;
    }

    void theMainWindowOpensTheThreeDialogsOnTheActiveDocument() {
        // TShellFolder is built before main, so it is destroyed after main and frees the record
        // tree and app utilities only once the window is gone.
        FEnv.reset(); // the main window is the host here
        TShellFolder folder;
        TRecMgrMain main;
        InstallDataToolCommands(main);
        main.resize(1000, 700);
        main.show();
        TTempDir dir;
        // The document's file info is loaded before its grid view is shown in the main window.
        auto* doc = new TRecDocMgr(gridfix::WriteFile(dir, 30));
        doc->Data()->LoadFileInfo(true);
        auto* v = main.ShowView(doc, cvkGrid);
        QVERIFY(v);
        // QTRY_COMPARE polls because the main window learns of the new active document through
        // events.
        QTRY_COMPARE(main.ActiveDoc(), static_cast<TActiveDocIntf*>(doc));
        // Update_Actions refreshes the actions' enabled states, which the isEnabled checks below
        // read.
        main.Update_Actions();
        const std::pair<TShellCmd, const char*> cmds[] = {{cmFileExport, "TExportSet"},
                                                          {cmViewSumData, "TSumDataView"},
                                                          {cmToolStatData, "TStatData"}};
        for (const auto& [cmd, cls] : cmds) {
            QVERIFY(main.Action(cmd)->isEnabled());
            QString seen;
            // The handler records the class of the next modal widget, marks a TDocForm that has no
            // document so the comparison fails, and closes the widget so that trigger() returns.
            OnNextModal([&seen](QWidget* w) {
                seen = QString::fromLatin1(w->metaObject()->className());
                auto* form = qobject_cast<TDocForm*>(w);
                if (form && !form->DocMgr())
                    seen += QStringLiteral(" without document");
                w->close();
            });
            main.Action(cmd)->trigger();
            QCOMPARE(seen, QString::fromLatin1(cls));
        }
        // ShowView's result is cast to QWidget so that the view can be deleted.
        delete dynamic_cast<QWidget*>(v);
    }

private:
    std::unique_ptr<TGridEnv> FEnv;
};

QTEST_MAIN(TestExportSet)
#include "tst_ExportSet.moc"
