/*
 * Tests the cursor statistics between rows A and B. They cover each channel's value at each
 * cursor, the difference and rate of change, and minimum, maximum and average over the span with
 * break codes skipped. The tests also check clamping of cursors outside the recording, files with
 * zero or one row, the text line built for a channel, and the span text. Files come from
 * ExportFixture with raw codes chosen so every expected value can be worked out by hand.
 */
#include "ExportFixture.h"
#include "tools/uCursorStat.h"
#include "tools/uStatData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// In version-1 files this raw code marks a break rather than a value.
constexpr uint16_t kBreak = 0xFFFF;

// Channel T (2 decimals): 12.50, break, 10.00, 20.00, 16.00; channel P: 7, 9, 3, 5, 1.
// Record interval 10 s.
QString TwoChannels(const TTempDir& aDir) {
    // Two decimals make code 1250 read 12.50; the 10 s interval sets the time between rows.
    return expfix::Write(aDir, "m.NHD", {expfix::Chan("T", "C", 2), expfix::Chan("P", "bar", 0)},
                         {{1250, 7}, {kBreak, 9}, {1000, 3}, {2000, 5}, {1600, 1}}, 10);
}

} // namespace

TEST(CursorStat, ValuesDifferenceAndRateBetweenTheCursors) {
    TTempDir dir;
    const auto f = expfix::Open(TwoChannels(dir));
    // Rows 0 and 3 are 3 intervals of 10 s apart, so DeltaT is 30; T goes from 12.5 to 20.0, a
    // difference of 7.5 and a rate of 7.5 / 30 = 0.25 per second.
    const TCursorStats s = CalcCursorStats(*f, 0, 3);
    ASSERT_EQ(s.Chans.size(), size_t(2));
    EXPECT_EQ(s.DeltaT, 30.0);
    EXPECT_DOUBLE_EQ(s.Chans[0].AtA, 12.5);
    EXPECT_DOUBLE_EQ(s.Chans[0].AtB, 20.0);
    EXPECT_DOUBLE_EQ(s.Chans[0].DeltaV, 7.5);
    EXPECT_DOUBLE_EQ(s.Chans[0].Rate, 0.25);
    // The break in row 1 is not counted: 12.5, 10, 20.
    EXPECT_EQ(s.Chans[0].Count, 3);
    EXPECT_DOUBLE_EQ(s.Chans[0].Min, 10.0);
    EXPECT_DOUBLE_EQ(s.Chans[0].Max, 20.0);
    EXPECT_NEAR(s.Chans[0].Avg, 42.5 / 3, 1e-12);
    EXPECT_DOUBLE_EQ(s.Chans[1].DeltaV, -2.0);
    // P over rows 0 to 3 is 7, 9, 3 and 5, so the average is 6 and the difference 5 - 7 is -2.
    EXPECT_DOUBLE_EQ(s.Chans[1].Avg, 6.0);
    // The columns are channel number, name, value at A, value at B, span, difference, minimum,
    // maximum, average and rate, each number shown with the channel's two decimals.
    EXPECT_EQ(CursorStatLine(*f, s, 0), (QStringList{"1", "T", "12.50", "20.00", "00:00:30", "7.50",
                                                     "10.00", "20.00", "14.17", "0.25"}));
}

// B before A measures backwards in time; the span statistics are the same.
TEST(CursorStat, CursorsInEitherOrderAgreeWithTheStatistics) {
    TTempDir dir;
    const auto f = expfix::Open(expfix::WriteCounting(
        dir, 300, 3, 2, [](int r, int c, uint16_t& v) { v = uint16_t((r * 37 + c * 11) % 97); }));
    struct TCase {
        int A, B;
    };
    for (TCase k : {TCase{10, 200}, TCase{200, 10}, TCase{0, 299}, TCase{42, 42}}) {
        const TCursorStats s = CalcCursorStats(*f, k.A, k.B);
        TStatResult ref;
        // The reference runs CalcStatData over the same span in ascending row order.
        ASSERT_TRUE(CalcStatData(*f, std::min(k.A, k.B), std::max(k.A, k.B), 1, 0, 0, ref));
        // DeltaT is signed: (B - A) rows times the 2 s interval, negative when B lies before A.
        EXPECT_EQ(s.DeltaT, double(k.B - k.A) * 2);
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(
                QStringLiteral("A %1 B %2 chan %3").arg(k.A).arg(k.B).arg(c).toStdString());
            EXPECT_EQ(s.Chans[size_t(c)].Min, ref.Data[size_t(c)][sfMin]);
            EXPECT_EQ(s.Chans[size_t(c)].Max, ref.Data[size_t(c)][sfMax]);
            EXPECT_DOUBLE_EQ(s.Chans[size_t(c)].Avg, ref.Data[size_t(c)][sfAvg]);
            EXPECT_EQ(s.Chans[size_t(c)].AtA, double((k.A * 37 + c * 11) % 97));
            EXPECT_EQ(s.Chans[size_t(c)].AtB, double((k.B * 37 + c * 11) % 97));
        }
        // One moment has no rate of change.
        EXPECT_EQ(std::isnan(s.Chans[0].Rate), k.A == k.B);
    }
}

TEST(CursorStat, CursorsOutsideTheRecordingTakeItsEnds) {
    TTempDir dir;
    const auto f = expfix::Open(TwoChannels(dir));
    // -50 clamps to row 0 and 1000 to the last row, 4, so the span is 4 intervals of 10 s, or 40
    // s.
    const TCursorStats s = CalcCursorStats(*f, -50, 1000);
    EXPECT_EQ(s.RowA, 0);
    EXPECT_EQ(s.RowB, 4);
    EXPECT_EQ(s.DeltaT, 40.0);
    EXPECT_DOUBLE_EQ(s.Chans[1].AtB, 1.0);
    EXPECT_EQ(CursorRow(*f, -1), 0);
    EXPECT_EQ(CursorRow(*f, 5), 4);
}

TEST(CursorStat, ABreakAtACursorHasNoValueAndNoDifference) {
    TTempDir dir;
    const auto f = expfix::Open(TwoChannels(dir));
    // Row 1 is T's break, so A has no value and the difference and rate cannot be formed; only row
    // 2's 10.00 enters the span figures.
    const TCursorStats s = CalcCursorStats(*f, 1, 2);
    const QStringList line = CursorStatLine(*f, s, 0);
    EXPECT_EQ(line[2], "-.--");
    EXPECT_EQ(line[3], "10.00");
    EXPECT_EQ(line[5], "-.--"); // no difference to a break
    EXPECT_EQ(line[9], "-.--");
    EXPECT_EQ(line[6], "10.00"); // the one value counted
}

TEST(CursorStat, AFileWithoutRowsGivesNothingAndOneRowGivesNoRate) {
    TTempDir dir;
    const auto empty = expfix::Open(expfix::Write(dir, "e.NHD", {expfix::Chan("A", "u", 0)}, {}));
    // A file without rows has no row to clamp to, so CursorRow returns -1.
    EXPECT_EQ(CursorRow(*empty, 3), -1);
    EXPECT_TRUE(CalcCursorStats(*empty, 0, 3).Chans.empty());
    const auto one = expfix::Open(expfix::Write(dir, "o.NHD", {expfix::Chan("A", "u", 0)}, {{5}}));
    // Cursor 10 clamps to row 0, the only row, so both cursors share one moment and the rate is
    // NaN.
    const TCursorStats s = CalcCursorStats(*one, 0, 10);
    ASSERT_EQ(s.Chans.size(), size_t(1));
    EXPECT_EQ(s.Chans[0].AtA, 5.0);
    EXPECT_TRUE(std::isnan(s.Chans[0].Rate));
}

TEST(CursorStat, SpansReadAsDaysHoursMinutesSeconds) {
    EXPECT_EQ(SpanText(0), "00:00:00");
    // 59.6 s rounds to 60 s, which is 00:01:00; 3725 s is 1 h 2 min 5 s; -90061 s is minus one day
    // and 3661 s.
    EXPECT_EQ(SpanText(59.6), "00:01:00");
    EXPECT_EQ(SpanText(3725), "01:02:05");
    EXPECT_EQ(SpanText(-90061), "-1 01:01:01");
}
