/*
 * Tests the sum-data block. SumDataLines turns the numbered flow and heat entries of a TSumData
 * into table lines, and SumValueText prints a value with two decimals. SumDataCopyText joins the
 * lines as tab-separated text, and SumTimeText prints the block's time mark. The last test writes
 * a block into a recorder file and reads it back through the file.
 */
#include "ExportFixture.h"
#include "tools/uSumData.h"

#include <gtest/gtest.h>

namespace {

// A zeroed block whose entry i has flow 12.5 + i and heat i / 4, with aNum as its count.
TSumData Block(int aNum) {
    TSumData d = ZeroBlock<TSumData>();
    d.SumTime = TRecTimeMark{21, 3, 4, 5, 6, 7};
    d.SumNum = uint16_t(aNum);
    for (int i = 0; i < 60; ++i) {
        d.Accums[i].Flow = float(12.5 + i);
        d.Accums[i].Heat = float(i) * 0.25f;
    }
    return d;
}

} // namespace

TEST(SumData, ThreeEntriesGiveThreeNumberedLinesAndThreeCopyLines) {
    const TSumData d = Block(3);
    const std::vector<TSumLine> lines = SumDataLines(d);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Index, 1);
    EXPECT_EQ(lines[2].Index, 3);
    EXPECT_EQ(SumValueText(lines[0].Flow), "12.50");
    EXPECT_EQ(SumValueText(lines[0].Therm), "0.00");
    EXPECT_EQ(SumValueText(lines[2].Therm), "0.50");
    // Each copy line holds index, flow and heat separated by tabs, and lines are joined by CR LF
    // with none after the last.
    EXPECT_EQ(SumDataCopyText(d), "1\t12.50\t0.00\r\n2\t13.50\t0.25\r\n3\t14.50\t0.50");
    EXPECT_EQ(SumTimeText(d), "21-03-04 05:06:07");
}

TEST(SumData, ACountBeyondTheBlockShowsTheSixtyEntriesItHolds) {
    // The count is capped at the 60 entries the block holds. The last line is number 60, with flow
    // 12.5 + 59 = 71.50, and 60 lines take 59 separators.
    for (int num : {60, 61, 65535}) {
        const TSumData d = Block(num);
        const std::vector<TSumLine> lines = SumDataLines(d);
        ASSERT_EQ(lines.size(), 60u) << num;
        EXPECT_EQ(lines.back().Index, 60);
        EXPECT_EQ(SumValueText(lines.back().Flow), "71.50");
        EXPECT_EQ(SumDataCopyText(d).count("\r\n"), 59);
    }
    EXPECT_TRUE(SumDataLines(Block(0)).empty());
    EXPECT_EQ(SumDataCopyText(Block(0)), "");
}

TEST(SumData, TheFilesBlockIsReadFromItsPlace) {
    TTempDir dir;
    const TSumData d = Block(2);
    const QString name =
        expfix::Write(dir, "s.NHD", {expfix::Chan("A", "u", 0)}, {{1}, {2}}, 1, 1, &d);
    const auto f = expfix::Open(name);
    EXPECT_EQ(SumDataCopyText(f->SumData()), "1\t12.50\t0.00\r\n2\t13.50\t0.25");
}
