/*
 * Tests the statistics tool. For each channel, CalcStatData gathers the minimum, maximum and
 * average over a row range, taking every step-th row, plus the time spent below a low limit and
 * above a high limit, into a TStatResult. StatCellText, StatLines and TableCopyText turn that
 * result into table text. Rows holding the break value are left out per channel, and a progress
 * callback can stop a run, which leaves the earlier result in place.
 */
#include "ExportFixture.h"
#include "tools/uStatData.h"

#include <gtest/gtest.h>

namespace {

// Cell value the tests write to mark a break in a channel's data.
constexpr uint16_t kBreak = 0xFFFF;

// Five cells of one channel in the table's column order, so one comparison checks a whole line.
std::vector<QString> Cells(const TRecFile& f, const TStatResult& s, int aChan) {
    std::vector<QString> out;
    for (TStatColumn c : {scMin, scMax, scAvg, scLoLimit, scHiLimit})
        out.push_back(StatCellText(f, s, aChan, c));
    return out;
}

} // namespace

// Channel 0 is below the low limit 10 in six of twelve rows (rows 0..5 hold 0..5); with
// R = 10 s those are 60 s. With step 2 the rows 0, 2, 4 are below: 3 x 20 s.
TEST(StatData, SamplesBelowTheLimitCountAsStepTimesIntervalSeconds) {
    TTempDir dir;
    const QString name = expfix::WriteCounting(
        dir, 12, 1, 10, [](int r, int, uint16_t& v) { v = uint16_t(r < 6 ? r : 50 + r); });
    const auto f = expfix::Open(name);
    TStatResult s;
    ASSERT_TRUE(CalcStatData(*f, 0, 11, 1, 10.0, 60.0, s));
    EXPECT_EQ(StatCellText(*f, s, 0, scLoLimit), "60");
    EXPECT_EQ(StatCellText(*f, s, 0, scHiLimit), "10"); // 61 alone is above 60
    // Step 2 over rows 0..11 takes rows 0, 2, ..., 10. Nums counts those 6 samples, and the three
    // below the limit count 20 s each.
    ASSERT_TRUE(CalcStatData(*f, 0, 11, 2, 10.0, 1000.0, s));
    EXPECT_EQ(StatCellText(*f, s, 0, scLoLimit), "60");
    EXPECT_EQ(s.Nums[0], 6);
    ASSERT_TRUE(CalcStatData(*f, 1, 11, 2, 10.0, 1000.0, s));
    EXPECT_EQ(StatCellText(*f, s, 0, scLoLimit), "60"); // rows 1, 3, 5
    ASSERT_TRUE(CalcStatData(*f, 0, 4, 2, 10.0, 1000.0, s));
    EXPECT_EQ(StatCellText(*f, s, 0, scLoLimit), "60"); // rows 0, 2, 4 at 20 s each
    ASSERT_TRUE(CalcStatData(*f, 0, 3, 2, 10.0, 1000.0, s));
    // Rows 0..3 with step 2 take rows 0 and 2, giving 2 x 20 s = 40.
    EXPECT_EQ(StatCellText(*f, s, 0, scLoLimit), "40");
}

TEST(StatData, MinimumMaximumAndAverageWithTheChannelsDecimals) {
    TTempDir dir;
    const QString name =
        expfix::Write(dir, "d.NHD", {expfix::Chan("T", "C", 2), expfix::Chan("P", "bar", 0)},
                      {{1250, 7}, {kBreak, 9}, {1000, 3}, {2000, 5}});
    const auto f = expfix::Open(name);
    TStatResult s;
    ASSERT_TRUE(CalcStatData(*f, 0, 3, 1, 0.0, 0.0, s));
    // The break in row 1 is left out of channel 0 entirely.
    EXPECT_EQ(s.Nums, (std::vector<int>{3, 4}));
    // Channel 0 has two decimals, so raw 1250, 1000 and 2000 show as 12.50, 10.00 and 20.00, and
    // their average 42.5 / 3 = 14.1667 rounds to 14.17. With both limits at 0 nothing is below,
    // and every sample is above, giving 3 for channel 0 and 4 for channel 1.
    EXPECT_EQ(Cells(*f, s, 0), (std::vector<QString>{"10.00", "20.00", "14.17", "0", "3"}));
    EXPECT_EQ(Cells(*f, s, 1), (std::vector<QString>{"3", "9", "6", "0", "4"}));
}

TEST(StatData, AChannelWithOnlyBreaksShowsDashesAndNoTime) {
    TTempDir dir;
    const QString name =
        expfix::Write(dir, "b.NHD", {expfix::Chan("A", "u", 1), expfix::Chan("B", "u", 0)},
                      {{kBreak, 1}, {kBreak, 2}, {kBreak, 3}});
    const auto f = expfix::Open(name);
    TStatResult s;
    ASSERT_TRUE(CalcStatData(*f, 0, 2, 1, 100.0, -1.0, s));
    // A channel with no sample shows -.-- for minimum, maximum and average and 0 for both times.
    // Channel B's values 1, 2 and 3 are all below 100 and above -1, giving 3 each.
    EXPECT_EQ(Cells(*f, s, 0), (std::vector<QString>{"-.--", "-.--", "-.--", "0", "0"}));
    EXPECT_EQ(Cells(*f, s, 1), (std::vector<QString>{"1", "3", "2", "3", "3"}));
}

TEST(StatData, ATableWithoutOptionalColumnsCopiesTwoFieldsPerLine) {
    TTempDir dir;
    const auto f = expfix::Open(expfix::WriteCounting(dir, 5, 3));
    TStatResult s;
    ASSERT_TRUE(CalcStatData(*f, 0, 4, 1, 0, 0, s));
    const std::vector<QStringList> lines = StatLines(*f, s, {});
    // Lines are joined by CR LF with none after the last, and fields by tabs. Index counts from 1
    // and the channel name follows it.
    EXPECT_EQ(TableCopyText({"Index", "Channel"}, lines),
              "Index\tChannel\r\n1\tCh1\r\n2\tCh2\r\n3\tCh3");
    const std::vector<QStringList> some = StatLines(*f, s, {scMax, scHiLimit});
    // The chosen columns follow the index and name, in the order they were given.
    EXPECT_EQ(some[1], (QStringList{"2", "Ch2", "29", "5"}));
}

TEST(StatData, AStopLeavesThePreviousResult) {
    TTempDir dir;
    const auto f = expfix::Open(expfix::WriteCounting(dir, 1000, 2));
    TStatResult s;
    ASSERT_TRUE(CalcStatData(*f, 0, 9, 1, 0, 0, s));
    const std::vector<int> before = s.Nums;
    std::vector<int> reported;
    // The callback gets the row reached every 100 rows and returns whether to go on. It returns
    // false on its second call, at row 199.
    const bool whole = CalcStatData(*f, 0, 999, 1, 0, 0, s, [&](int aRow) {
        reported.push_back(aRow);
        return reported.size() < 2;
    });
    EXPECT_FALSE(whole);
    // A stopped run returns false and leaves s as the ten-row run filled it.
    EXPECT_EQ(s.Nums, before);
    EXPECT_EQ(reported, (std::vector<int>{99, 199}));
}
