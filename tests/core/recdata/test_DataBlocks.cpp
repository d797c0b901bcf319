/*
 * These tests check TDataBlocks through a small subclass that supplies the column count and
 * reports every row of every block as present. SetRow creates blocks of 1024 rows as they are
 * needed, including the blocks before the addressed one. Rows never set inside an existing block
 * read as zeros. A row may be set in part, and extra values are dropped. Any address outside the
 * existing blocks or outside a block's columns throws EAssertionFailed. A block keeps the column
 * count it was created with.
 */
#include "recdata/uDataBlocks.h"
#include "units/uExcept.h"

#include <gtest/gtest.h>

namespace {

class TBlocks : public TDataBlocks {
public:
    // FCols is public so a test can change the column count after blocks already exist.
    int FCols = 3;
    int ColCount() const override { return FCols; }
    // The row bound comes only from the allocated blocks: with two blocks, rows 0 to 2047 are
    // addressable.
    int RowCount() const override { return BlockCount() * 1024; }
};

} // namespace

TEST(DataBlocks, RowAddressing) {
    TBlocks b;
    b.SetRow(1023, {1, 2, 3});
    EXPECT_EQ(b.BlockCount(), 1);
    // 1023 is the last row of block 0 and 1024 the first row of block 1, so the second block
    // appears here.
    b.SetRow(1024, {4, 5, 6});
    EXPECT_EQ(b.BlockCount(), 2);
    EXPECT_EQ(b.Block(0).GetRow(1023), (TDataRow{1, 2, 3}));
    EXPECT_EQ(b.Block(1).GetRow(0), (TDataRow{4, 5, 6}));
    EXPECT_EQ(b.GetCell(1024, 2), 6);

    TBlocks c;
    // Row 5000 lies in block 4 (5000 / 1024 = 4, remainder 904), so blocks 0 to 4 all exist, five
    // in total. 5119 = 5 × 1024 − 1 is the last row of the last block.
    c.SetRow(5000, {7, 8, 9});
    EXPECT_EQ(c.BlockCount(), 5);
    EXPECT_EQ(c.GetRow(5000), (TDataRow{7, 8, 9}));
    EXPECT_EQ(c.GetRow(0), (TDataRow{0, 0, 0})); // unset rows of a block read zero
    EXPECT_EQ(c.GetRow(4999), (TDataRow{0, 0, 0}));
    EXPECT_EQ(c.GetRow(5119), (TDataRow{0, 0, 0}));
}

TEST(DataBlocks, PartialRowsAndCells) {
    TBlocks b;
    b.SetRow(3, {1, 2, 3});
    b.SetRow(3, {9});                // only the first value changes
    b.SetRow(4, {1, 2, 3, 4, 5, 6}); // extra values are ignored
    EXPECT_EQ(b.GetRow(3), (TDataRow{9, 2, 3}));
    EXPECT_EQ(b.GetRow(4), (TDataRow{1, 2, 3}));
    b.SetCell(3, 1, -5);
    EXPECT_EQ(b.GetCell(3, 1), -5);
    b.Clear();
    EXPECT_EQ(b.BlockCount(), 0);
}

TEST(DataBlocks, BadAddressesRaiseAssertion) {
    TBlocks b;
    // With no blocks at all, every read and cell write is out of range.
    EXPECT_THROW(b.GetRow(0), EAssertionFailed);
    EXPECT_THROW(b.GetCell(0, 0), EAssertionFailed);
    EXPECT_THROW(b.SetCell(0, 0, 1), EAssertionFailed);
    b.SetRow(0, {1, 2, 3});
    EXPECT_THROW(b.GetRow(1024), EAssertionFailed);
    EXPECT_THROW(b.GetRow(-1), EAssertionFailed);
    EXPECT_THROW(b.Block(0).GetRow(1024), EAssertionFailed);
    EXPECT_THROW(b.SetRow(-1, {1}), EAssertionFailed);
    // A block keeps the column count of its creation; later wider indexes are refused.
    b.FCols = 5;
    EXPECT_THROW(b.GetCell(0, 3), EAssertionFailed);
    EXPECT_THROW(b.SetCell(0, 4, 1), EAssertionFailed);
    EXPECT_THROW(b.GetCell(0, -1), EAssertionFailed);
    // Row 2000 falls in block 1, created now, so that block takes the new width of 5 while block 0
    // stays at 3.
    b.SetRow(2000, {1, 2, 3, 4, 5});
    EXPECT_EQ(b.Block(1).ColCount(), 5);
    EXPECT_EQ(b.GetCell(2000, 4), 5);
}
