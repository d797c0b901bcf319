// The statistics and accumulation report dialogs on real documents: the limit boxes and
// their messages, the columns the check boxes choose, the limit times, breaks, copying,
// and the accumulation lines and their copy.
#include "../../core/tools/ExportFixture.h"
#include "../shell/uShellTestKit.h"
#include "GridViewKit.h"
#include "views/frmStatData.h"
#include "views/frmSumData.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>

namespace {

// Widgets are found by object name, so these names must match the names the dialogs give their
// children.
void Click(QWidget* w, const char* aName) {
    w->findChild<QPushButton*>(QLatin1String(aName))->click();
}

void Check(QWidget* w, const char* aName, bool aOn = true) {
    w->findChild<QCheckBox*>(QLatin1String(aName))->setChecked(aOn);
}

void SetText(QWidget* w, const char* aName, const QString& aText) {
    w->findChild<QLineEdit*>(QLatin1String(aName))->setText(aText);
}

// Reads every column of top-level row i as its displayed text.
QStringList Line(QTreeWidget* t, int i) {
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out << t->topLevelItem(i)->text(c);
    return out;
}

QStringList Headers(QTreeWidget* t) {
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out << t->headerItem()->text(c);
    return out;
}

} // namespace

class TestStatData : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh environment, and cleanup destroys it after the test.
    void init() { FEnv = std::make_unique<TGridEnv>(); }
    void cleanup() { FEnv.reset(); }

    // Channel 0 is below 10 in rows 0..5 of twelve rows, a row every 10 s: 60 s. Channel 1
    // holds only breaks.
    void limitTimesBreaksAndEveryColumn() {
        TRecDocMgr* doc =
            OpenDoc(expfix::Write(FEnv->Dir, QStringLiteral("s.NHD"),
                                  {expfix::Chan(QStringLiteral("Low"), QStringLiteral("u"), 1),
                                   expfix::Chan(QStringLiteral("Gone"), QStringLiteral("u"), 0)},
                                  Rows12(), 10));
        TStatData d;
        d.SetDocMgr(doc);
        // Copying stays disabled until a statistic has been computed.
        QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("CopyButton"))->isEnabled());
        for (const char* box : {"cMin", "cMax", "cAvg", "cLoLimit", "cHiLimit"})
            Check(&d, box);
        // The low limit is given with surrounding spaces to show that they do not stop parsing.
        SetText(&d, "cLoVal", QStringLiteral(" 1.0 "));
        SetText(&d, "cHiVal", QStringLiteral("5"));
        // The dialog is shown before the button is clicked, as in real use.
        d.show();
        Click(&d, "StatisticButton");
        GrabIfAsked(&d, QStringLiteral("stat-dialog"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Statistic Data"));
        QTreeWidget* t = d.Table();
        // The five checked boxes each add a column, in this order, after Index and Channel.
        QCOMPARE(Headers(t), (QStringList{"Index", "Channel", "Min Value", "Max Value", "Avg Value",
                                          "Lo Limit(s)", "Hi Limit(s)"}));
        QCOMPARE(t->topLevelItemCount(), 2);
        // Values 0.0..0.5 and 5.7..6.2: six below 1.0, six above 5.
        QCOMPARE(Line(t, 0), (QStringList{"1", "Low", "0.0", "6.2", "3.1", "60", "60"}));
        // A channel that holds only breaks shows -.-- for each value and zero seconds for each
        // limit.
        QCOMPARE(Line(t, 1), (QStringList{"2", "Gone", "-.--", "-.--", "-.--", "0", "0"}));
        // The progress bar reaches 100 once the computation has finished.
        QCOMPARE(d.Progress()->value(), 100);
        QVERIFY(d.findChild<QPushButton*>(QStringLiteral("CopyButton"))->isEnabled());
        Click(&d, "CopyButton");
        // The copy joins fields with tabs and rows with CRLF, includes the header row and has no
        // trailing line break.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Index\tChannel\tMin Value\tMax Value\tAvg Value\tLo Limit(s)\t"
                                "Hi Limit(s)\r\n1\tLow\t0.0\t6.2\t3.1\t60\t60\r\n"
                                "2\tGone\t-.--\t-.--\t-.--\t0\t0"));
        CloseDoc(doc);
    }

    void withoutOptionalColumnsTheCopyHasTwoFields() {
        TGridView* v = FEnv->OpenGrid(30, 3);
        TStatData d;
        d.SetDocMgr(v->DocMgr());
        d.show();
        Click(&d, "StatisticButton");
        // With no boxes checked, only the Index and Channel columns remain.
        QCOMPARE(d.Table()->columnCount(), 2);
        Click(&d, "CopyButton");
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Index\tChannel\r\n1\tCh1\r\n2\tCh2\r\n3\tCh3"));
        delete v;
    }

    void badLimitsAndRangesComputeNothing_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("endSec");
        QTest::addColumn<QString>("message");
        QTest::newRow("low abc") << "cLoLimit"
                                 << "cLoVal" << 59 << "Lower limit value input error!";
        QTest::newRow("high abc") << "cHiLimit"
                                  << "cHiVal" << 59 << "Upper limit value input error!";
        // An end time equal to the start fails the range check, and because the edit is empty the
        // limit text keeps its default and cannot be the cause.
        QTest::newRow("start equals end") << "cLoLimit"
                                          << "" << 0 << "Be sure start time less than end time!";
        // An end time 60 s after the start of this document is reported as past its end.
        QTest::newRow("after end") << "cHiLimit"
                                   << "" << 60 << "Out of end time!";
    }
    // Each bad input shows exactly one message box titled as the dialog, leaves the table empty
    // and keeps copying disabled.
    void badLimitsAndRangesComputeNothing() {
        QFETCH(QString, box);
        QFETCH(QString, edit);
        QFETCH(int, endSec);
        QFETCH(QString, message);
        TGridView* v = FEnv->OpenGrid(60);
        TStatData d;
        d.SetDocMgr(v->DocMgr());
        const QDateTime start = v->RecDoc()->StartTime();
        d.SetRange(start, start.addSecs(endSec));
        // The names are converted because the helpers take const char*.
        Check(&d, box.toLatin1().constData());
        if (!edit.isEmpty())
            SetText(&d, edit.toLatin1().constData(), QStringLiteral("abc"));
        // boxes collects the texts and titles compared below, and each box is answered with Ok.
        TBoxAnswerer boxes(QMessageBox::Ok);
        d.show();
        Click(&d, "StatisticButton");
        QCOMPARE(boxes.Texts, QStringList{message});
        QCOMPARE(boxes.Titles, QStringList{QStringLiteral("Statistic Data")});
        QCOMPARE(d.Table()->topLevelItemCount(), 0);
        QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("CopyButton"))->isEnabled());
        delete v;
    }

    void accumulationReportListsTheEntriesAndCopiesThem() {
        // The block starts zero-filled so that only the fields set below carry values.
        TSumData sum = ZeroBlock<TSumData>();
        sum.SumTime = TRecTimeMark{21, 1, 19, 8, 5, 9};
        // SumNum limits the list to three of the 60 entries that are filled.
        sum.SumNum = 3;
        for (int i = 0; i < 60; ++i) {
            // For entry i, Flow is 12.5 + i and Heat is 0.25 * i, so entry 2 shows 14.50 and 0.50
            // at two decimals.
            sum.Accums[i].Flow = 12.5f + float(i);
            sum.Accums[i].Heat = 0.25f * float(i);
        }
        TRecDocMgr* doc =
            OpenDoc(expfix::Write(FEnv->Dir, QStringLiteral("a.NHD"), {expfix::Chan("A", "u", 0)},
                                  {{1}, {2}}, 1, 1, &sum));
        TSumDataView d;
        d.SetDocMgr(doc);
        d.show();
        GrabIfAsked(&d, QStringLiteral("sum-dialog"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Accumulation Report"));
        QCOMPARE(d.TimeText()->text(), QStringLiteral("21-01-19 08:05:09"));
        QTreeWidget* t = d.List();
        // The Heat values appear under the heading Therm.
        QCOMPARE(Headers(t), (QStringList{"Index", "Flow", "Therm"}));
        QCOMPARE(t->topLevelItemCount(), 3);
        QCOMPARE(Line(t, 0), (QStringList{"1", "12.50", "0.00"}));
        QCOMPARE(Line(t, 2), (QStringList{"3", "14.50", "0.50"}));
        Click(&d, "CopyButton");
        // Unlike the statistics copy, this copy has no header row.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("1\t12.50\t0.00\r\n2\t13.50\t0.25\r\n3\t14.50\t0.50"));
        CloseDoc(doc);
    }

private:
    // Rows 0..5 give raw values 0..5 and rows 6..11 give raw 57..62, which the expected table
    // shows as 0.0..0.5 and 5.7..6.2; the second channel is 0xFFFF in every row.
    static std::vector<std::vector<uint16_t>> Rows12() {
        std::vector<std::vector<uint16_t>> rows;
        for (int r = 0; r < 12; ++r)
            rows.push_back({uint16_t(r < 6 ? r : 51 + r), uint16_t(0xFFFF)});
        return rows;
    }
    // The file info is loaded and a grid view is created and made active before the dialog is
    // given the document.
    TRecDocMgr* OpenDoc(const QString& aName) {
        auto* doc = new TRecDocMgr(aName);
        doc->Data()->LoadFileInfo(true);
        auto* view = doc->GetView(cvkGrid);
        doc->SetActiveView(view);
        return doc;
    }
    // Deletes the grid view widget that OpenDoc created for the document.
    static void CloseDoc(TRecDocMgr* aDoc) { delete dynamic_cast<QWidget*>(aDoc->View(cvkGrid)); }

    std::unique_ptr<TGridEnv> FEnv;
};

QTEST_MAIN(TestStatData)
#include "tst_StatData.moc"
