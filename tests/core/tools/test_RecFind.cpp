/*
 * Tests the record search. FindNextRow scans the rows of an opened recorder file from a start row,
 * upward or downward, for a cell within a tolerance of a value, on one channel or on all of them.
 * It moves the caller's row past each match, so repeated calls walk every match. A parameterized
 * suite runs one fixture file through several queries and checks both the rows met and where the
 * walk stops. Single tests cover continuing past a match, cells that hold no number, and starts
 * outside the file.
 */
#include "EditFixture.h"
#include "tools/uRecFind.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Every match of a search run to its end, as "Find Next" would meet them.
std::vector<int> AllMatches(const TRecFile& f, const TFindQuery& query, int aRow,
                            int* aEnd = nullptr) {
    // FindNextRow tests the row in aRow first and leaves aRow one step past a match, so the next
    // call resumes from there, and -1 ends the loop. aRow is a copy, so the caller's start row is
    // not changed.
    std::vector<int> found;
    for (int row = FindNextRow(f, query, aRow); row >= 0; row = FindNextRow(f, query, aRow))
        found.push_back(row);
    if (aEnd)
        *aEnd = aRow;
    return found;
}

// One query of the suite. Name becomes the test's name, Chan -1 searches every channel, Down picks
// the direction, and Expected lists the matches in the order they are met.
struct TFindCase {
    const char* Name;
    double ToFind;
    double Tol;
    int Chan;
    bool Down;
    int StartRow;
    std::vector<int> Expected;
};

// Rows 3 (channel 1 = 19.5), 7 (channel 0 = 20.5), 9 (channel 2 = 20.6), 12
// (channel 1 = 20) and 13 (channel 2 = 19.4); every other cell 50..52.
const std::map<std::pair<int, int>, double> kCells = {
    {{3, 1}, 19.5}, {{7, 0}, 20.5}, {{9, 2}, 20.6}, {{12, 1}, 20.0}, {{13, 2}, 19.4}};

class RecFind : public testing::TestWithParam<TFindCase> {};

TEST_P(RecFind, FindsTheRowsWithinTheToleranceInItsDirection) {
    const TFindCase& c = GetParam();
    TTempDir dir;
    // 20 rows of 3 channels, with the kCells values placed.
    auto f = editfix::Open(editfix::WriteFile(dir, 20, 3, kCells));
    const TFindQuery query{c.ToFind, c.Tol, c.Chan, c.Down};
    int end = 0;
    EXPECT_EQ(AllMatches(*f, query, c.StartRow, &end), c.Expected);
    // A search run off the file stands outside it, so it cannot be continued.
    EXPECT_EQ(end, c.Down ? 20 : -1);
}

// Tolerance 0.5 around 20 takes 19.5, 20.5 and 20, so a cell exactly Tol away counts; 0.6 adds
// 20.6 and 19.4. Starting downward at row 8 passes row 9 (20.6 is too far) and finds only row 12.
// Channel 3 of a three-channel file finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecFind,
    testing::Values(TFindCase{"AllChannelsHalfTolerance", 20, 0.5, -1, true, 0, {3, 7, 12}},
                    TFindCase{"ZeroToleranceIsExact", 20, 0, -1, true, 0, {12}},
                    TFindCase{"ExactAtAnotherValue", 19.5, 0, -1, true, 0, {3}},
                    TFindCase{"FromTheLastRowUp", 20, 0.5, -1, false, 19, {12, 7, 3}},
                    TFindCase{"OneChannelOnly", 20, 0.5, 1, true, 0, {3, 12}},
                    TFindCase{"WiderToleranceTakesMore", 20, 0.6, -1, true, 0, {3, 7, 9, 12, 13}},
                    TFindCase{"FromTheMiddleDown", 20, 0.5, -1, true, 8, {12}},
                    TFindCase{"FromTheMiddleUp", 20, 0.5, -1, false, 8, {7, 3}},
                    TFindCase{"ChannelTheFileLacks", 50, 5, 3, true, 0, {}},
                    TFindCase{"NothingNear", -7, 1, -1, true, 0, {}}),
    [](const testing::TestParamInfo<TFindCase>& i) { return std::string(i.param.Name); });

TEST(RecFindNext, ContinuesPastAMatchInItsDirection) {
    TTempDir dir;
    // Rows 9 and 11 hold 5 on channel 0 and row 10 holds it on channel 1, so a walk from row 10
    // meets one further match on each side, whichever way it goes.
    auto f = editfix::Open(
        editfix::WriteFile(dir, 20, 2, {{{9, 0}, 5.0}, {{10, 1}, 5.0}, {{11, 0}, 5.0}}));
    for (const bool down : {true, false}) {
        const TFindQuery query{5.0, 0.0, -1, down};
        int row = 10;
        // The start row itself is tested first, so the match at row 10 is found before the row
        // moves.
        EXPECT_EQ(FindNextRow(*f, query, row), 10);
        // The row after the match is the next one tested.
        EXPECT_EQ(row, down ? 11 : 9);
        EXPECT_EQ(FindNextRow(*f, query, row), down ? 11 : 9);
        // No cell holds 5 beyond row 11 going down, or beyond row 9 going up.
        EXPECT_EQ(FindNextRow(*f, query, row), -1);
    }
}

TEST(RecFindNext, CellsThatAreNoNumberNeverMatch) {
    TTempDir dir;
    auto f = editfix::Open(editfix::WriteFile(dir, 5, 1, {}));
    f->SetCell(2, 0, std::nan(""));
    int row = 0;
    // A tolerance of 1e300 takes every numeric cell, so row 0 matches at once. From row 2 on
    // channel 0 the NaN cell is passed over, and row 3 is the first match.
    EXPECT_EQ(FindNextRow(*f, TFindQuery{0.0, 1e300, -1, true}, row), 0);
    row = 2;
    EXPECT_EQ(FindNextRow(*f, TFindQuery{0.0, 1e300, 0, true}, row), 3);
    EXPECT_FALSE(FindCellMatches(std::nan(""), 0.0, 1e300));
}

TEST(RecFindNext, AStartOutsideTheFileFindsNothing) {
    TTempDir dir;
    auto f = editfix::Open(editfix::WriteFile(dir, 5, 1, {}));
    for (int start : {-1, 5, 100}) {
        int row = start;
        // A start before the first row, at the row count or far past it returns -1 and leaves the
        // row untouched.
        EXPECT_EQ(FindNextRow(*f, TFindQuery{50.0, 1.0, -1, true}, row), -1);
        EXPECT_EQ(row, start);
    }
}

} // namespace
