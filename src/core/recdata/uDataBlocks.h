// Rows of engineering values in memory, in blocks of 1024 rows, so that appending a
// live row allocates at most one block per 1024 rows and never moves earlier rows.
// A block of a file whose channels are known keeps each sample as the file's 16-bit code
// and converts it with the channel's scaling when read: a quarter of the memory of one
// double a sample. A value that no code gives back exactly (an edit, a value written
// from outside the range) turns its block into doubles, so every value reads back as it
// was written.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One engineering value per channel, channel 0 first.
using TDataRow = std::vector<double>;

// The scaling of a file's channels at one moment: value = Lo + code / Scale × Span,
// computed in that order, as the channel converts a code.
struct TRowScaling {
    std::vector<double> Lo, Span;
    double Scale = 65535.0;

    int Cols() const { return int(Lo.size()); }
    double Value(int aCol, uint16_t aCode) const {
        return Lo[size_t(aCol)] + double(aCode) / Scale * Span[size_t(aCol)];
    }
    // The code whose value is exactly aValue (the same bits), if there is one.
    bool Code(int aCol, double aValue, uint16_t& aCode) const;
    bool operator==(const TRowScaling& o) const {
        return Scale == o.Scale && Lo == o.Lo && Span == o.Span;
    }
};

class TDataBlock {
public:
    // A block of doubles.
    explicit TDataBlock(int aColCount);
    // A block of codes under aScaling, which must cover aColCount columns; a null scaling
    // makes a block of doubles.
    TDataBlock(int aColCount, std::shared_ptr<const TRowScaling> aScaling);
    int ColCount() const { return FColCount; }
    // Raise "Assertion failure" when aRow is not a slot of the block (0..1023).
    TDataRow GetRow(int aRow) const;
    // The first min(aCount, ColCount) values of slot aRow into aOut.
    void ReadRow(int aRow, double* aOut, int aCount) const;
    // Copies the first min(size, ColCount) values; the other values of the slot stay.
    void SetRow(int aRow, const TDataRow& aData);
    void SetRow(int aRow, const double* aData, int aCount);
    // Slot aRow from ColCount little-endian codes as the file holds them.
    void SetRawRow(int aRow, const uint8_t* aCodes);
    double Get(int aRow, int aCol) const;
    void Set(int aRow, int aCol, double aValue);
    // The slot for writing doubles, its memory taken on first use; a block of codes
    // becomes a block of doubles first.
    double* WritableSlot(int aRow);
    // Samples kept as codes (false once the block holds doubles).
    bool Compact() const { return FScaling != nullptr; }
    size_t MemoryBytes() const;

private:
    static void CheckSlot(int aRow);
    // The slot's values, or null while no row at or beyond it has been set (all zero).
    const double* ReadableSlot(int aRow) const;
    const uint16_t* ReadableCodes(int aRow) const;
    // Codes of slot aRow for aCount leading values; null when the slot cannot take codes
    // (it would leave a gap or a half-set new slot, which must read zero).
    uint16_t* WritableCodes(int aRow, int aCount);
    // Every code so far converted into doubles; the block holds doubles from then on.
    void ToDoubles();

    int FColCount;
    // Row-major. The block stands for 1024 rows that read zero until set; its memory
    // grows with the highest slot set, so a block that a short file only starts costs
    // no more than the rows it really holds. One of the two is in use: the codes while
    // FScaling is set, else the doubles.
    std::vector<double> FData;
    std::vector<uint16_t> FCodes;
    std::shared_ptr<const TRowScaling> FScaling;
    // Slots 0..FFilled-1 hold codes; later slots read zero, as unset slots do.
    int FFilled = 0;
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
    // Memory the rows take.
    size_t MemoryBytes() const;

protected:
    // The block that holds aRow, created (with all blocks before it) when missing.
    TDataBlock& EnsureBlock(int aRow);
    const TDataBlock& BlockOf(int aRow) const;
    // The scaling new blocks keep their samples under; null keeps them as doubles.
    virtual std::shared_ptr<const TRowScaling> RowScaling() const { return nullptr; }

private:
    std::vector<std::unique_ptr<TDataBlock>> FList;
};
