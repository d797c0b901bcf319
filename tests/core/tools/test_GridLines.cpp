/*
 * Exercises TGridWindow, which maps a window of file rows, thinned to every Interval-th row, onto
 * numbered list lines. It also covers the helpers built on it: GridCopyText for clipboard text,
 * FeedGridReport filling a TCrossTab for printing, GridTimeText and ReportTimeText for time cells,
 * and PageColumnGroups and RowsPerPage for print layout. Window tests set a range with
 * ShowWholeFile, ShowRange, ApplyFilter or GrowLive and read back the line count, the line-to-row
 * mapping and the print count. File tests write a recording with gridfix into the fixture's
 * temporary directory and compare the text or cross-tab cells produced.
 */
#include "GridFixture.h"
#include "tools/uCrossTab.h"
#include "tools/uGridCopy.h"
#include "tools/uGridLines.h"

#include <gtest/gtest.h>

namespace {

// The file row behind each line, in line order.
std::vector<int> ShownRows(const TGridWindow& w) {
    std::vector<int> rows;
    for (int i = 0; i < w.LineCount(); ++i)
        rows.push_back(w.LineRow(i));
    return rows;
}

struct TFilterCase {
    int Rows;
    int Step;
    std::vector<int> Expected;
};

class GridFilter : public testing::TestWithParam<TFilterCase> {};

TEST_P(GridFilter, EveryStepToTheEndOfTheFileHasALine) {
    const TFilterCase& c = GetParam();
    TGridWindow w;
    w.ShowWholeFile(c.Rows);
    // ApplyFilter rounds the line count up, so the last step still inside the file gets a line: 10
    // rows by 3 give ceil(10 / 3) = 4 lines, ending at row 9.
    w.ApplyFilter(c.Step, c.Rows);
    EXPECT_EQ(ShownRows(w), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridFilter,
                         testing::Values(TFilterCase{10, 3, {0, 3, 6, 9}},
                                         TFilterCase{9, 3, {0, 3, 6}}, TFilterCase{1, 5, {0}},
                                         TFilterCase{0, 3, {}}, TFilterCase{4, 1, {0, 1, 2, 3}}));

TEST(GridWindow, RebuildRoundsDownWhereTheFilterRoundsUp) {
    TGridWindow w;
    w.SetInterval(3);
    // With the step set before ShowWholeFile the count rounds down instead: 10 div 3 = 3 lines, so
    // row 9 has no line although RowHi is 9.
    w.ShowWholeFile(10);
    EXPECT_EQ(w.RowLo(), 0);
    EXPECT_EQ(w.RowHi(), 9);
    EXPECT_EQ(ShownRows(w), (std::vector<int>{0, 3, 6}));
}

TEST(GridWindow, EmptyFileHasNoLinesAndRowHiMinusOne) {
    TGridWindow w;
    // An empty file gives RowHi = 0 − 1 = −1 and nothing to list or print.
    w.ShowWholeFile(0);
    EXPECT_EQ(w.RowHi(), -1);
    EXPECT_EQ(w.LineCount(), 0);
    EXPECT_EQ(w.PrintRowCount(), 0);
}

TEST(GridWindow, RangeMapsRowsAndLinesBothWays) {
    TGridWindow w;
    w.ShowRange(100, 199, 1000);
    EXPECT_EQ(w.LineCount(), 100);
    EXPECT_EQ(w.LineRow(0), 100);
    EXPECT_EQ(w.LineOfRow(150), 50);
    EXPECT_EQ(w.LineRow(w.LineOfRow(150)), 150);
    // Rows outside the window map to line −1.
    EXPECT_EQ(w.LineOfRow(99), -1);
    EXPECT_EQ(w.LineOfRow(200), -1);
}

TEST(GridWindow, RangeWithAStepRoundsDownAndRowsBetweenStepsFindTheirLine) {
    TGridWindow w;
    w.SetInterval(2);
    // 100 rows by 2 round down to 50 lines, the last at 100 + 49 × 2 = 198; row 151 falls between
    // steps and maps to line (151 − 100) div 2 = 25. ReportIndex comes from the row itself, 150
    // div 2 = 75, not from the line number.
    w.ShowRange(100, 199, 1000);
    EXPECT_EQ(w.LineCount(), 50);
    EXPECT_EQ(w.LineRow(49), 198);
    EXPECT_EQ(w.LineOfRow(151), 25);
    EXPECT_EQ(ReportIndex(150, 2), 75);
}

TEST(GridWindow, RangePastTheLastRowIsCutToTheFile) {
    TGridWindow w;
    // The range end is clipped to the last row, 99, leaving lines for rows 90..99; a range
    // starting past the end lists nothing.
    w.ShowRange(90, 500, 100);
    EXPECT_EQ(w.RowHi(), 99);
    EXPECT_EQ(w.LineCount(), 10);
    EXPECT_EQ(w.LineRow(w.LineCount() - 1), 99);
    w.ShowRange(150, 160, 100);
    EXPECT_EQ(w.LineCount(), 0);
}

TEST(GridWindow, LiveRowsGrowTheCountButNotRowHi) {
    TGridWindow w;
    w.SetInterval(2);
    w.ShowRange(4, 9, 10);
    // Live rows extend the line count from RowLo without moving RowHi; a live count below RowLo
    // gives zero lines, not a negative count.
    w.GrowLive(15);
    EXPECT_EQ(w.LineCount(), 5); // (15 - 4) div 2
    EXPECT_EQ(w.RowHi(), 9);
    w.GrowLive(2);
    EXPECT_EQ(w.LineCount(), 0);
}

TEST(GridWindow, StepBelowOneIsTakenAsOne) {
    TGridWindow w;
    // A step of zero or below is taken as one, both in SetInterval and in ApplyFilter.
    w.SetInterval(0);
    EXPECT_EQ(w.Interval(), 1);
    w.ApplyFilter(-4, 5);
    EXPECT_EQ(w.LineCount(), 5);
}

TEST(GridWindow, PrintCapLetsExactly1350Through) {
    TGridWindow w;
    // Rows 0..1349 are 1350 printed rows, the largest count the cap accepts; one more trips it.
    w.ShowRange(0, 1349, 5000);
    EXPECT_FALSE(TooManyToPrint(w.PrintRowCount()));
    w.ShowRange(0, 1350, 5000);
    EXPECT_TRUE(TooManyToPrint(w.PrintRowCount()));
    // The report visits rows 0, 2, ..., 2700 of a window 0..2700: 1351 rows, although
    // the list (rounded down) shows 1350 lines. The cap counts what is printed.
    w.SetInterval(2);
    w.ShowRange(0, 2700, 5000);
    EXPECT_EQ(w.LineCount(), 1350);
    EXPECT_EQ(w.PrintRowCount(), 1351);
    EXPECT_TRUE(TooManyToPrint(w.PrintRowCount()));
    w.ShowRange(0, 2699, 5000);
    EXPECT_FALSE(TooManyToPrint(w.PrintRowCount()));
}

TEST(GridTime, ShortDateLongTimeAndMidnightWithoutTime) {
    // GridTimeText joins the locale's short date and long time with a space and drops the zone
    // name; at exactly midnight it gives the date alone. The US English long time is 12-hour,
    // hence 1:04:05, while the Chinese locale gives 13:04:05. ReportTimeText uses a fixed
    // year-month-day 24-hour form that does not depend on the locale.
    const QLocale c(QLocale::English, QLocale::UnitedStates);
    const QDateTime t(QDate(2024, 3, 5), QTime(13, 4, 5), Qt::UTC);
    const QString text = GridTimeText(t, c);
    EXPECT_TRUE(text.startsWith(c.toString(t.date(), QLocale::ShortFormat) + QLatin1Char(' ')))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1:04:05"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("UTC"))) << text.toStdString();
    const QDateTime midnight(QDate(2024, 3, 6), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(GridTimeText(midnight, c), c.toString(midnight.date(), QLocale::ShortFormat));
    const QLocale zh(QLocale::Chinese, QLocale::China);
    EXPECT_TRUE(GridTimeText(t, zh).contains(QStringLiteral("13:04:05")));
    EXPECT_EQ(ReportTimeText(t), QStringLiteral("2024-03-05 13:04:05"));
}

// Each test gets its own temporary directory for the recording it writes.
class GridFile : public testing::Test {
protected:
    TTempDir FDir;
};

TEST_F(GridFile, HeadersNameEveryChannelWithItsUnit) {
    // Headings are Index, Time, then name(unit) for every channel.
    auto f = gridfix::Open(gridfix::WriteFile(FDir, 3, 2));
    EXPECT_EQ(GridHeaders(*f), (QStringList{QStringLiteral("Index"), QStringLiteral("Time"),
                                            QStringLiteral("Ch1(u)"), QStringLiteral("Ch2(u)")}));
}

TEST_F(GridFile, CopyTextIsHeaderThenSelectedLinesWithTabsAndCrLf) {
    // Row 6 of channel 1 gets the raw code 0xFFFF, which the copy shows as -.--.
    auto f = gridfix::Open(gridfix::WriteFile(FDir, 12, 2, [](int r, int c, uint16_t& code) {
        if (r == 6 && c == 1)
            code = 0xFFFF;
    }));
    TGridWindow w;
    w.ShowWholeFile(f->RowCount());
    w.ApplyFilter(3, f->RowCount());
    const QLocale loc(QLocale::English, QLocale::UnitedStates);
    const QString text = GridCopyText(*f, w, {0, 2}, loc);
    const QString expected = QStringLiteral("Index\tTime\tCh1(u)\tCh2(u)\r\n") +
                             QStringLiteral("0\t") + GridTimeText(f->RowToTime(0), loc) +
                             QStringLiteral("\t0\t1\r\n") + QStringLiteral("2\t") +
                             GridTimeText(f->RowToTime(6), loc) + QStringLiteral("\t60\t-.--\r\n");
    EXPECT_EQ(text, expected);
    // Row 10 of this file falls on midnight: the time part is left out.
    EXPECT_EQ(GridTimeText(f->RowToTime(10), loc),
              loc.toString(QDate(2024, 3, 6), QLocale::ShortFormat));
}

TEST_F(GridFile, CopyWithNothingSelectedGivesTheHeaderOnly) {
    auto f = gridfix::Open(gridfix::WriteFile(FDir, 3, 1));
    TGridWindow w;
    w.ShowWholeFile(3);
    EXPECT_EQ(GridCopyText(*f, w, {}), QStringLiteral("Index\tTime\tCh1(u)\r\n"));
    // A line the file has no row for is not copied rather than read out of bounds.
    EXPECT_EQ(GridCopyText(*f, w, {7, -1}), QStringLiteral("Index\tTime\tCh1(u)\r\n"));
}

TEST_F(GridFile, ReportFeedKeysIndexByRowDivStepAndShowsBreaks) {
    auto f = gridfix::Open(gridfix::WriteFile(FDir, 300, 2, [](int r, int c, uint16_t& code) {
        if (r == 150 && c == 0)
            code = 0xFFFF;
    }));
    // Window rows 100..199 by 2 give 50 report rows keyed by file row; position 25 is row 150,
    // whose Index is 150 div 2 = 75 and whose channel 0 holds the break code, shown as -.--.
    TGridWindow w;
    w.SetInterval(2);
    w.ShowRange(100, 199, f->RowCount());
    TCrossTab cross;
    FeedGridReport(*f, w, cross);
    ASSERT_EQ(cross.RowCount(), 50);
    EXPECT_EQ(cross.Columns(), GridHeaders(*f));
    EXPECT_EQ(cross.RowKey(25), 150);
    EXPECT_EQ(cross.Cell(25, 0), QStringLiteral("75"));
    EXPECT_EQ(cross.Cell(25, 1), ReportTimeText(f->RowToTime(150)));
    EXPECT_EQ(cross.Cell(25, 2), QStringLiteral("-.--"));
    EXPECT_EQ(cross.Cell(25, 3), QStringLiteral("1501"));
    // The last key is 198, the final step inside 100..199.
    EXPECT_EQ(cross.RowKey(49), 198);
}

TEST_F(GridFile, ReportFeedStopsAtTheLastRowOfTheFile) {
    auto f = gridfix::Open(gridfix::WriteFile(FDir, 10, 1));
    TGridWindow w;
    w.ShowWholeFile(10);
    w.ApplyFilter(4, 10); // lines 0, 4, 8; RowHi stays 9
    TCrossTab cross;
    FeedGridReport(*f, w, cross);
    ASSERT_EQ(cross.RowCount(), 3);
    // The report ends at row 8, because the next step, 12, lies past the file's last row.
    EXPECT_EQ(cross.RowKey(2), 8);
    // The print cap counts exactly the rows the report receives.
    EXPECT_EQ(w.PrintRowCount(), cross.RowCount());
}

TEST_F(GridFile, ChannelsOfEqualCaptionKeepTheirOwnColumns) {
    const QString name = gridfix::WriteFile(FDir, 2, 2);
    auto f = gridfix::Open(name);
    // The second channel takes the first channel's name, so both headings read Ch1(u).
    f->GetRecChan(1)->SetChName(QStringLiteral("Ch1"));
    TCrossTab cross;
    TGridWindow w;
    w.ShowWholeFile(2);
    FeedGridReport(*f, w, cross);
    // Equal captions still make two columns, each holding its own channel's values.
    ASSERT_EQ(cross.ColCount(), 4);
    EXPECT_EQ(cross.ColumnCaption(2), QStringLiteral("Ch1(u)"));
    EXPECT_EQ(cross.ColumnCaption(3), QStringLiteral("Ch1(u)"));
    EXPECT_EQ(cross.Cell(1, 2), QStringLiteral("10"));
    EXPECT_EQ(cross.Cell(1, 3), QStringLiteral("11"));
}

TEST(CrossTab, CellsKeepTheOrderOfFirstAppearance) {
    // AddValue files a text under a row key and a column caption. Rows and columns come in order
    // of first appearance (key 7 before 3, caption b before a) rather than sorted, and a caption
    // seen again joins its existing column.
    TCrossTab t;
    t.AddValue(7, QStringLiteral("b"), QStringLiteral("1"));
    t.AddValue(3, QStringLiteral("a"), QStringLiteral("2"));
    t.AddValue(7, QStringLiteral("a"), QStringLiteral("3"));
    EXPECT_EQ(t.Columns(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(t.RowKey(0), 7);
    EXPECT_EQ(t.Cell(0, 1), QStringLiteral("3"));
    // A cell never given a value, or a row past the end, reads as an empty string.
    EXPECT_EQ(t.Cell(1, 0), QString());
    EXPECT_EQ(t.Cell(1, 1), QStringLiteral("2"));
    EXPECT_EQ(t.Cell(5, 0), QString());
}

// Widths are per column, the first Fixed columns repeat on every page, Avail is the page width,
// and Pages lists the column indices printed on each page.
struct TPagingCase {
    std::vector<double> Widths;
    int Fixed;
    double Avail;
    std::vector<std::vector<int>> Pages;
};

class CrossPaging : public testing::TestWithParam<TPagingCase> {};

TEST_P(CrossPaging, ColumnsThatDoNotFitContinueWithTheFixedOnesRepeated) {
    const TPagingCase& c = GetParam();
    EXPECT_EQ(PageColumnGroups(c.Widths, c.Fixed, c.Avail), c.Pages);
}

// In the second case the fixed columns take 10 + 30 = 40, and channels 2 and 3 bring it to exactly
// 80, which still fits. Channel 4 would make 100, so it starts a new page behind the fixed ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossPaging,
    testing::Values(
        // Everything fits.
        TPagingCase{{10, 30, 20, 20}, 2, 100, {{0, 1, 2, 3}}},
        // Third channel goes over.
        TPagingCase{{10, 30, 20, 20, 20}, 2, 80, {{0, 1, 2, 3}, {0, 1, 4}}},
        // A column wider than the page still prints, alone beside the fixed ones.
        TPagingCase{{10, 30, 200, 20}, 2, 80, {{0, 1, 2}, {0, 1, 3}}},
        // Only fixed columns.
        TPagingCase{{10, 30}, 2, 80, {{0, 1}}},
        // More fixed columns asked for than exist.
        TPagingCase{{10}, 5, 80, {{0}}}));

TEST(CrossPaging, RowsPerPageNeverBelowOne) {
    // A result below one, including one from a zero third argument, comes back as 1.
    EXPECT_EQ(RowsPerPage(100, 10, 6), 15);
    EXPECT_EQ(RowsPerPage(5, 10, 6), 1);
    EXPECT_EQ(RowsPerPage(100, 10, 0), 1);
}

} // namespace
