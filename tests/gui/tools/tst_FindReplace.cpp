// The find, replace and go-to dialogs on a data list: what they read from their fields,
// the messages they refuse with, where the list's line moves, what reaches the file, and
// the main window's commands with the document's kept find dialog and Undo Replace.
#include "../shell/uShellTestKit.h"
#include "../views/GridViewKit.h"
#include "shell/frmRecMgrMain.h"
#include "tools/frmFindSet.h"
#include "tools/frmGotoSet.h"
#include "tools/frmReplaceSet.h"
#include "tools/uToolCommands.h"
#include "tools/uToolFields.h"
#include "views/uGridCommands.h"
#include "views/uGridModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimeEdit>
#include <map>

namespace {

using TCodes = std::map<std::pair<int, int>, int>;

// Every cell reads 500 + channel except those of aCodes.
std::function<void(int, int, uint16_t&)> Cells(const TCodes& aCodes) {
    // The lambda keeps its own copy of the map; a cell listed in aCodes gets its code, and any
    // other cell gets 500 + channel, far from the values searched for.
    return [aCodes](int r, int c, uint16_t& code) {
        const auto it = aCodes.find({r, c});
        code = uint16_t(it == aCodes.end() ? 500 + c : it->second);
    };
}

template <typename T>
T* Child(QWidget* w, const char* aName) {
    T* c = w->findChild<T*>(QLatin1String(aName));
    if (!c)
        qFatal("no child %s", aName);
    return c;
}

void Click(QWidget* w, const char* aName) {
    Child<QPushButton>(w, aName)->click();
}

void SetPair(QWidget* d, const char* aDate, const char* aTime, const QDateTime& t) {
    Child<QDateEdit>(d, aDate)->setDate(t.date());
    Child<QTimeEdit>(d, aTime)->setTime(t.time());
}

// Entry 0 of the channel list is "All channels", and entry n selects channel n - 1.
void SetFind(TFindSet& d, const QString& aValue, const QString& aTol, int aChanEntry = 0) {
    Child<QLineEdit>(&d, "FindValue")->setText(aValue);
    Child<QLineEdit>(&d, "Tolerance")->setText(aTol);
    Child<QComboBox>(&d, "Channel")->setCurrentIndex(aChanEntry);
}

} // namespace

class TestFindReplace : public QObject {
    Q_OBJECT
private slots:
    void init() { FEnv = std::make_unique<TGridEnv>(); }
    void cleanup() { FEnv.reset(); }

    void findShowsEachMatchOnTheListLineThenRunsOff() {
        // 20 lies in channel 1 of row 3 and channel 0 of row 12; 19 and 21 in rows 7, 9.
        TGridView* v =
            FEnv->OpenGrid(30, 2, Cells({{{3, 1}, 20}, {{7, 0}, 19}, {{9, 1}, 21}, {{12, 0}, 20}}));
        // ForDoc keeps one dialog per document: a second call returns the same object.
        TFindSet& d = *TFindSet::ForDoc(v->DocMgr());
        QCOMPARE(TFindSet::ForDoc(v->DocMgr()), &d); // kept by the document
        d.show();
        GrabIfAsked(&d, QStringLiteral("find-dialog"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Find"));
        auto* chan = Child<QComboBox>(&d, "Channel");
        QCOMPARE(chan->count(), 3);
        QCOMPARE(chan->itemText(0), QStringLiteral("All channels"));
        QCOMPARE(chan->itemText(2), QStringLiteral("Ch2"));
        TBoxAnswerer boxes(QMessageBox::Ok);
        // Clicks Find up to 10 times and records the view's row after each hit, stopping at the
        // first message box, which at the end is the not-found box.
        const auto findAll = [&](const QString& aTol, int aEntry) {
            SetFind(d, QStringLiteral("20"), aTol, aEntry);
            QList<int> rows;
            for (int i = 0; i < 10 && boxes.Texts.isEmpty(); ++i) {
                Click(&d, "FindButton");
                if (boxes.Texts.isEmpty())
                    rows << v->Row();
            }
            return rows;
        };
        // A tolerance of 1 also admits 19 and 21, giving rows 3, 7, 9 and 12; a tolerance of 0
        // leaves only the two 20s; entry 1, the first channel only, drops row 3 (channel 1) and
        // row 9 (21 in channel 1), leaving 7 and 12.
        QCOMPARE(findAll(QStringLiteral("1"), 0), (QList<int>{3, 7, 9, 12}));
        QCOMPARE(boxes.Texts, QStringList{QStringLiteral("Not found data!")});
        QCOMPARE(boxes.Titles, QStringList{QStringLiteral("Find")});
        // Running off the end clears the next-step state in both the dialog and the document and
        // leaves a single row selected.
        QVERIFY(!d.CanNext());
        QVERIFY(!v->DocMgr()->CanFindNext());
        QCOMPARE(v->Grid()->selectionModel()->selectedRows().size(), 1);
        boxes.Texts.clear();
        QCOMPARE(findAll(QStringLiteral("0"), 0), (QList<int>{3, 12}));
        boxes.Texts.clear();
        QCOMPARE(findAll(QStringLiteral("1"), 1), (QList<int>{7, 12})); // channel Ch1 only
        delete v;
    }

    // The value must parse as a float; a tolerance that is negative or not a number is refused;
    // field names the edit that gets the focus and selection after the refusal.
    void badFieldsAreRefusedAndNothingIsSearched_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("tol");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("value text") << "abc"
                                    << "0.05"
                                    << "Please enter an float"
                                    << "FindValue";
        QTest::newRow("value empty") << ""
                                     << "0.05"
                                     << "Please enter an float"
                                     << "FindValue";
        QTest::newRow("tolerance -1") << "20"
                                      << "-1"
                                      << "Please enter an float greater than zero"
                                      << "Tolerance";
        QTest::newRow("tolerance text") << "20"
                                        << "wide"
                                        << "Please enter an float greater than zero"
                                        << "Tolerance";
    }
    // A refusal leaves the view on row 5 and no next step, and the offending field's whole text is
    // selected.
    void badFieldsAreRefusedAndNothingIsSearched() {
        QFETCH(QString, value);
        QFETCH(QString, tol);
        QFETCH(QString, message);
        QFETCH(QString, field);
        TGridView* v = FEnv->OpenGrid(30, 2, Cells({{{3, 1}, 20}}));
        v->SetRow(5);
        TFindSet& d = *TFindSet::ForDoc(v->DocMgr());
        d.show();
        SetFind(d, value, tol);
        TBoxAnswerer boxes(QMessageBox::Ok);
        Click(&d, "FindButton");
        QCOMPARE(boxes.Texts, QStringList{message});
        QCOMPARE(v->Row(), 5);
        QVERIFY(!d.CanNext());
        auto* edit = Child<QLineEdit>(&d, field.toLatin1().constData());
        QCOMPARE(edit->selectedText(), edit->text());
        delete v;
    }

    // Choosing FromEnd also selects Up; the search starts on row 29, which is itself a match, and
    // then moves up to row 5.
    void endTimeSearchesUpFromTheLastRow() {
        TGridView* v = FEnv->OpenGrid(30, 1, Cells({{{5, 0}, 7}, {{29, 0}, 7}}));
        TFindSet& d = *TFindSet::ForDoc(v->DocMgr());
        d.show();
        SetFind(d, QStringLiteral("7"), QStringLiteral("0"));
        Child<QRadioButton>(&d, "FromEnd")->setChecked(true);
        QVERIFY(Child<QRadioButton>(&d, "Up")->isChecked());
        QVERIFY(d.InitFind());
        QCOMPARE(d.NextRow(), 29);
        QVERIFY(!d.Query().Down);
        QCOMPARE(d.FindNext(), 29);
        QCOMPARE(d.FindNext(), 5);
        QCOMPARE(v->Row(), 5);
        delete v;
    }

    void findNextGoesOnPastTheMatchInItsDirection_data() {
        QTest::addColumn<bool>("down");
        QTest::addColumn<int>("next");
        QTest::newRow("down") << true << 11;
        QTest::newRow("up") << false << 9;
    }
    // Searching from row 10, which matches, leaves the view on row 10; the next step is the
    // neighbour in the chosen direction, 11 going down and 9 going up.
    void findNextGoesOnPastTheMatchInItsDirection() {
        QFETCH(bool, down);
        QFETCH(int, next);
        TGridView* v = FEnv->OpenGrid(30, 1, Cells({{{9, 0}, 7}, {{10, 0}, 7}, {{11, 0}, 7}}));
        v->SetRow(10);
        TFindSet& d = *TFindSet::ForDoc(v->DocMgr());
        d.show();
        SetFind(d, QStringLiteral("7"), QStringLiteral("0"));
        Child<QRadioButton>(&d, "FromCurrent")->setChecked(true);
        Child<QRadioButton>(&d, down ? "Down" : "Up")->setChecked(true);
        Click(&d, "FindButton");
        QCOMPARE(v->Row(), 10);
        QCOMPARE(d.NextRow(), next);
        QVERIFY(v->DocMgr()->CanFindNext());
        QCOMPARE(d.FindNext(), next);
        QCOMPARE(v->Row(), next);
        // Any change in the dialog starts the search afresh.
        Child<QLineEdit>(&d, "Tolerance")->setText(QStringLiteral("0.5"));
        QVERIFY(!d.CanNext());
        delete v;
    }

    // The range t0+2 s to t0+4 s on channel entry 1 holds 90, 100 and 120; only 120 is above 100,
    // so one row is replaced and the message gives 1.
    void highReplaceChangesOnlyTheCellsAboveAndTellsTheCount() {
        TGridView* v = FEnv->OpenGrid(10, 2, Cells({{{2, 1}, 90}, {{3, 1}, 100}, {{4, 1}, 120}}));
        TRecFile* f = v->RecDoc();
        const QByteArray before = ReadWholeFile(f->FileName());
        TReplaceSet d;
        d.SetDocMgr(v->DocMgr());
        d.show();
        GrabIfAsked(&d, QStringLiteral("replace-dialog"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Find & Replace"));
        QVERIFY(Child<QRadioButton>(&d, "HighReplace")->isChecked());
        QCOMPARE(Child<QLabel>(&d, "RangeText")->text(), f->RecordRange());
        const QDateTime t0 = f->StartTime();
        SetPair(&d, "StartDate", "StartTime", t0.addSecs(2));
        SetPair(&d, "EndDate", "EndTime", t0.addSecs(4));
        Child<QComboBox>(&d, "Channel")->setCurrentIndex(1);
        Child<QLineEdit>(&d, "Value")->setText(QStringLiteral("100"));
        TBoxAnswerer boxes(QMessageBox::Ok);
        Click(&d, "ReplaceButton");
        QCOMPARE(boxes.Texts, QStringList{QStringLiteral("共查找替换1行数据。")});
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(f->GetCell(4, 1), 100.0);
        QCOMPARE(f->GetCell(2, 1), 90.0);
        // The list shows the file's new value.
        QCOMPARE(v->Model()->data(v->Model()->index(4, 3)).toString(), QStringLiteral("100"));
        const QByteArray after = ReadWholeFile(f->FileName());
        // The file's bytes now hold code 100 for that cell, not only the copy in memory.
        QCOMPARE(recfix::RawAt(after, 2, 4, 1), uint16_t(100));
        QVERIFY(v->DocMgr()->CanUndoReplace());
        // Undo restores the file's bytes, the cell and the list's text, and it can be used only
        // once.
        QVERIFY(UndoDocReplace(v->DocMgr()));
        QCOMPARE(ReadWholeFile(f->FileName()), before);
        QCOMPARE(f->GetCell(4, 1), 120.0);
        QCOMPARE(v->Model()->data(v->Model()->index(4, 3)).toString(), QStringLiteral("120"));
        QVERIFY(!v->DocMgr()->CanUndoReplace());
        delete v;
    }

    void replaceRefusesBadFieldsAndReadOnlyFiles_data() {
        QTest::addColumn<int>("startSec");
        QTest::addColumn<int>("endSec");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("message");
        QTest::newRow("equal") << 3 << 3 << "1" << false
                               << "Be sure start time less than end time!";
        QTest::newRow("before start") << -1 << 5 << "1" << false << "Out of start time!";
        QTest::newRow("after end") << 0 << 10 << "1" << false << "Out of end time!";
        QTest::newRow("value text") << 0 << 9 << "x1" << false << "Please enter an float";
        QTest::newRow("read-only") << 0 << 9 << "1" << true << EditRefusalText(erReadOnly);
    }
    // Every refusal leaves the file's bytes unchanged and offers no Undo Replace.
    void replaceRefusesBadFieldsAndReadOnlyFiles() {
        QFETCH(int, startSec);
        QFETCH(int, endSec);
        QFETCH(QString, value);
        QFETCH(bool, readOnly);
        QFETCH(QString, message);
        const QString name = gridfix::WriteFile(FEnv->Dir, 10);
        const QByteArray before = ReadWholeFile(name);
        TRecDocMgr doc(name, readOnly ? faReadOnly : faReadWrite);
        doc.Data()->LoadFileInfo(true);
        TReplaceSet d;
        d.SetDocMgr(&doc);
        d.show();
        const QDateTime t0 = doc.Data()->StartTime();
        SetPair(&d, "StartDate", "StartTime", t0.addSecs(startSec));
        SetPair(&d, "EndDate", "EndTime", t0.addSecs(endSec));
        Child<QLineEdit>(&d, "Value")->setText(value);
        TBoxAnswerer boxes(QMessageBox::Ok);
        Click(&d, "ReplaceButton");
        QCOMPARE(boxes.Texts, QStringList{message});
        QCOMPARE(boxes.Titles, QStringList{QStringLiteral("Find & Replace")});
        QVERIFY(d.isVisible());
        QCOMPARE(ReadWholeFile(name), before);
        QVERIFY(!doc.CanUndoReplace());
    }

    // The 60 rows lie one second apart from the start, so a moment of sec seconds is row sec, and
    // 60 is past the last row.
    void gotoMovesTheLineOrRefusesMomentsOutsideTheFile_data() {
        QTest::addColumn<int>("sec");
        QTest::addColumn<QString>("message");
        QTest::newRow("inside") << 17 << "";
        QTest::newRow("last row") << 59 << "";
        QTest::newRow("one second past the end") << 60 << "Out of end time!";
        QTest::newRow("one second before the start") << -1 << "Out of start time!";
    }
    void gotoMovesTheLineOrRefusesMomentsOutsideTheFile() {
        QFETCH(int, sec);
        QFETCH(QString, message);
        TGridView* v = FEnv->OpenGrid(60);
        v->SetRow(8);
        TGotoSet d;
        d.SetDocMgr(v->DocMgr());
        GrabIfAsked(&d, QStringLiteral("goto-dialog"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Goto..."));
        // The moment is preset from the view's current row 8.
        QCOMPARE(d.Moment(), v->RecDoc()->RowToTime(8)); // preset from the view
        d.SetMoment(v->RecDoc()->StartTime().addSecs(sec));
        d.show();
        TBoxAnswerer boxes(QMessageBox::Ok);
        Click(&d, "GotoButton");
        if (message.isEmpty()) {
            QVERIFY(boxes.Texts.isEmpty());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(v->Row(), sec);
        } else {
            QCOMPARE(boxes.Texts, QStringList{message});
            QVERIFY(d.isVisible());
            QCOMPARE(v->Row(), 8);
        }
        delete v;
    }

    void mainWindowCommandsActOnTheActiveDocument() {
        FEnv.reset(); // the main window is the host here
        TShellFolder folder;
        TRecMgrMain main;
        InstallGridCommands(main);
        InstallToolCommands(main);
        main.resize(1000, 700);
        main.show();
        TTempDir dir;
        const QString name =
            gridfix::WriteFile(dir, 40, 2, Cells({{{6, 0}, 9}, {{20, 1}, 9}, {{30, 0}, 120}}));
        const QByteArray original = ReadWholeFile(name);
        auto* doc = new TRecDocMgr(name);
        doc->Data()->LoadFileInfo(true);
        auto* v = dynamic_cast<TGridView*>(main.ShowView(doc, cvkGrid));
        QVERIFY(v);
        QTRY_COMPARE(main.ActiveDoc(), static_cast<TActiveDocIntf*>(doc));
        main.Update_Actions();
        QVERIFY(main.Action(cmEditFind)->isEnabled());
        QVERIFY(!main.Action(cmEditFindNext)->isEnabled());
        QVERIFY(!main.Action(cmEditUndo)->isEnabled());

        // One Find from the start lands on row 6 and the dialog is rejected; the document keeps
        // the search, so Find Next then reaches row 20.
        OnNextModal([](QWidget* w) {
            auto* d = qobject_cast<TFindSet*>(w);
            QVERIFY(d);
            SetFind(*d, QStringLiteral("9"), QStringLiteral("0"));
            Click(d, "FindButton");
            d->reject();
        });
        main.Action(cmEditFind)->trigger();
        QCOMPARE(v->Row(), 6);
        QVERIFY(main.Action(cmEditFindNext)->isEnabled());
        main.Action(cmEditFindNext)->trigger();
        QCOMPARE(v->Row(), 20);
        // The kept dialog shows its last search again.
        QString shownValue;
        OnNextModal([&shownValue](QWidget* w) {
            shownValue = Child<QLineEdit>(w, "FindValue")->text();
            qobject_cast<QDialog*>(w)->reject();
        });
        main.Action(cmEditFind)->trigger();
        QCOMPARE(shownValue, QStringLiteral("9"));

        OnNextModal([](QWidget* w) {
            auto* d = qobject_cast<TGotoSet*>(w);
            QVERIFY(d);
            d->SetMoment(d->RecDoc()->StartTime().addSecs(33));
            Click(d, "GotoButton");
        });
        main.Action(cmEditGoto)->trigger();
        QCOMPARE(v->Row(), 33);

        // Replace starts with high replace selected; the answerer is parented to the dialog so it
        // is deleted with it and answers the count box. Row 30's 120 becomes 100.
        OnNextModal([](QWidget* w) {
            auto* d = qobject_cast<TReplaceSet*>(w);
            QVERIFY(d);
            Child<QLineEdit>(d, "Value")->setText(QStringLiteral("100"));
            TBoxAnswerer* boxes = new TBoxAnswerer(QMessageBox::Ok);
            boxes->setParent(d);
            Click(d, "ReplaceButton");
        });
        main.Action(cmEditReplace)->trigger();
        QCOMPARE(doc->Data()->GetCell(30, 0), 100.0);
        QVERIFY(ReadWholeFile(name) != original);
        QVERIFY(main.Action(cmEditUndo)->isEnabled());
        // Undo carries the platform's standard Undo shortcut and is disabled again after one use.
        QCOMPARE(main.Action(cmEditUndo)->shortcut(), QKeySequence(QKeySequence::Undo));
        main.Action(cmEditUndo)->trigger();
        QCOMPARE(ReadWholeFile(name), original);
        QCOMPARE(doc->Data()->GetCell(30, 0), 120.0);
        QVERIFY(!main.Action(cmEditUndo)->isEnabled());
        delete v; // releases the document and its find dialog
    }

private:
    std::unique_ptr<TGridEnv> FEnv;
};

QTEST_MAIN(TestFindReplace)
#include "tst_FindReplace.moc"
