// Rows of engineering values in memory, in blocks of 1024 rows, so that appending a
// live row allocates at most one block per 1024 rows and never moves earlier rows.
#pragma once

#include <memory>
#include <vector>

// One engineering value per channel, channel 0 first.
using TDataRow = std::vector<double>;

class TDataBlock {
public:
    explicit TDataBlock(int aColCount);
    int ColCount() const { return FColCount; }
    // Raise "Assertion failure" when aRow is not a slot of the block (0..1023).
    TDataRow GetRow(int aRow) const;
    // The first min(aCount, ColCount) values of slot aRow into aOut.
    void ReadRow(int aRow, double* aOut, int aCount) const;
    // Copies the first min(size, ColCount) values; the other values of the slot stay.
    void SetRow(int aRow, const TDataRow& aData);
    void SetRow(int aRow, const double* aData, int aCount);
    double Get(int aRow, int aCol) const;
    void Set(int aRow, int aCol, double aValue);
    // The slot for writing, its memory taken on first use.
    double* WritableSlot(int aRow);

private:
    static void CheckSlot(int aRow);
    // The slot's values, or null while no row at or beyond it has been set (all zero).
    const double* ReadableSlot(int aRow) const;

    int FColCount;
    // Row-major. The block stands for 1024 rows that read zero until set; its memory
    // grows with the highest slot set, so a block that a short file only starts costs
    // no more than the rows it really holds.
    std::vector<double> FData;
};

class TDataBlocks {
public:
    TDataBlocks() = default;
    virtual ~TDataBlocks() = default;
    TDataBlocks(const TDataBlocks&) = delete;
    TDataBlocks& operator=(const TDataBlocks&) = delete;

    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;
    // Creates the missing blocks first, each with the ColCount of this moment.
    virtual void SetRow(int aRow, const TDataRow& aData);
    // Raises "Assertion failure" when the block of aRow does not exist.
    virtual TDataRow GetRow(int aRow) const;
    // Both raise "Assertion failure" when the block of aRow does not exist or aCol is
    // not a column of it (a block keeps the column count it was created with).
    double GetCell(int aRow, int aCol) const;
    void SetCell(int aRow, int aCol, double aValue);
    double Cells(int aRow, int aCol) const { return GetCell(aRow, aCol); }
    // The values of row aRow as GetRow gives them, written to aOut[0..aCount) without
    // making a row: columns the row's block lacks read 0. Raises "Assertion failure" when
    // the block of aRow does not exist.
    void ReadRowTo(int aRow, double* aOut, int aCount) const;
    void Clear();
    int BlockCount() const { return int(FList.size()); }
    const TDataBlock& Block(int aIndex) const;

protected:
    // The block that holds aRow, created (with all blocks before it) when missing.
    TDataBlock& EnsureBlock(int aRow);
    const TDataBlock& BlockOf(int aRow) const;

private:
    std::vector<std::unique_ptr<TDataBlock>> FList;
};
