/*
 * Each block keeps its samples either as 16-bit codes under a shared TRowScaling or as doubles. A
 * write first looks for a code that gives back every value bit for bit. If one value has none, or
 * the slot would leave a gap of codes, the block turns everything it holds into doubles for good.
 * Reads run codes through TRowScaling::Value and give zero for slots never set. TDataBlocks sends
 * row aRow to slot aRow % kRowsPerBlock of block aRow / kRowsPerBlock and creates blocks only on
 * writes.
 */
#include "uDataBlocks.h"

#include "uRecTypes.h"
#include "units/uExcept.h"

#include <algorithm>
#include <bit>
#include <cmath>

// Value is inverted to a nearby code, which is accepted only if its value has aValue's exact bits.
// Example: Lo 0, Span 100, Scale 65535 and value 50 give k 32768 (32767.5 rounded to even), whose
// value is about 50.00076; 32767 and 32769 miss 50 too, so 50 has no code. With a zero span k is
// 0, so only Lo itself can be coded.
bool TRowScaling::Code(int aCol, double aValue, uint16_t& aCode) const {
    const double span = Span[size_t(aCol)];
    const double k = span == 0.0 ? 0.0 : std::nearbyint((aValue - Lo[size_t(aCol)]) / span * Scale);
    if (!(k >= 0.0 && k <= 65535.0))
        return false; // also not a number
    // The division may round to a neighbour of the code that gives the value.
    const int base = int(k);
    for (int c : {base, base - 1, base + 1}) {
        if (c < 0 || c > 65535)
            continue;
        // Comparing bits keeps -0.0 apart from 0.0: with Lo 0, -0.0 passes the range test as k 0,
        // but code 0 gives +0.0, so the sign is kept by falling back to doubles.
        if (std::bit_cast<uint64_t>(Value(aCol, uint16_t(c))) == std::bit_cast<uint64_t>(aValue)) {
            aCode = uint16_t(c);
            return true;
        }
    }
    return false;
}

TDataBlock::TDataBlock(int aColCount) : FColCount(std::max(aColCount, 0)) {}

// A scaling with fewer columns than the block is dropped, so the block holds doubles instead of
// indexing Lo and Span past their end.
TDataBlock::TDataBlock(int aColCount, std::shared_ptr<const TRowScaling> aScaling)
    : FColCount(std::max(aColCount, 0)),
      FScaling(aScaling && aScaling->Cols() >= std::max(aColCount, 0) ? std::move(aScaling)
                                                                      : nullptr) {}

void TDataBlock::CheckSlot(int aRow) {
    if (aRow < 0 || aRow >= kRowsPerBlock)
        throw EAssertionFailed();
}

namespace {

// Room for slot aRow of a row-major vector, grown by doubling up to the whole block.
template <class T>
T* GrowTo(std::vector<T>& aData, int aRow, size_t aCols) {
    // Example with 4 columns: the first write of slot 0 sizes the vector to 16 rows (64 values),
    // and a write of slot 16 doubles it to 32 rows, never beyond kRowsPerBlock rows. New elements
    // are zero; max(aCols, 1) only keeps a zero column count from dividing by zero.
    const size_t need = (size_t(aRow) + 1) * aCols;
    if (need > aData.size()) {
        const size_t rows = aData.size() / std::max<size_t>(aCols, 1);
        const size_t grown =
            std::min<size_t>(kRowsPerBlock, std::max<size_t>(rows * 2, 16)) * aCols;
        aData.resize(std::max(need, grown), T(0));
    }
    // The pointer holds only until the vector next grows, since resize may move the storage.
    return aData.data() + size_t(aRow) * aCols;
}

} // namespace

const double* TDataBlock::ReadableSlot(int aRow) const {
    CheckSlot(aRow);
    const size_t start = size_t(aRow) * size_t(FColCount);
    return start < FData.size() ? FData.data() + start : nullptr;
}

const uint16_t* TDataBlock::ReadableCodes(int aRow) const {
    CheckSlot(aRow);
    // FFilled, not the vector size, bounds the code slots, because GrowTo fills FCodes ahead with
    // codes of 0 that would read as Lo rather than zero.
    return aRow < FFilled ? FCodes.data() + size_t(aRow) * size_t(FColCount) : nullptr;
}

uint16_t* TDataBlock::WritableCodes(int aRow, int aCount) {
    CheckSlot(aRow);
    // A slot past FFilled would leave a gap, and a new slot written in part would leave codes of
    // 0; both would read Lo, not zero (with Lo -50, -50). So code slots stay contiguous and a new
    // slot is taken only whole, while slots below FFilled take any count.
    if (!FScaling || aRow > FFilled || (aRow == FFilled && aCount < FColCount))
        return nullptr;
    uint16_t* p = GrowTo(FCodes, aRow, size_t(FColCount));
    FFilled = std::max(FFilled, aRow + 1);
    return p;
}

void TDataBlock::ToDoubles() {
    if (!FScaling)
        return;
    const size_t cols = size_t(FColCount);
    const size_t rows = size_t(FFilled);
    // Slots at or past FFilled fall outside FData afterwards and keep reading zero.
    FData.assign(rows * cols, 0.0);
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < cols; ++c)
            FData[r * cols + c] = FScaling->Value(int(c), FCodes[r * cols + c]);
    FCodes.clear();
    FCodes.shrink_to_fit();
    // Dropping the scaling makes the block one of doubles for good; FFilled returns to 0 because
    // it counts code slots only.
    FScaling.reset();
    FFilled = 0;
}

double* TDataBlock::WritableSlot(int aRow) {
    CheckSlot(aRow);
    ToDoubles();
    return GrowTo(FData, aRow, size_t(FColCount));
}

void TDataBlock::ReadRow(int aRow, double* aOut, int aCount) const {
    const int n = std::clamp(aCount, 0, FColCount);
    if (FScaling) {
        const uint16_t* p = ReadableCodes(aRow);
        if (!p) {
            std::fill_n(aOut, n, 0.0);
            return;
        }
        const TRowScaling& s = *FScaling;
        for (int c = 0; c < n; ++c)
            aOut[c] = s.Value(c, p[c]);
        return;
    }
    const double* p = ReadableSlot(aRow);
    if (p)
        std::copy_n(p, n, aOut);
    else
        std::fill_n(aOut, n, 0.0);
}

TDataRow TDataBlock::GetRow(int aRow) const {
    TDataRow row(size_t(FColCount), 0.0);
    ReadRow(aRow, row.data(), FColCount);
    return row;
}

void TDataBlock::SetRow(int aRow, const double* aData, int aCount) {
    const int n = std::clamp(aCount, 0, FColCount);
    if (FScaling) {
        CheckSlot(aRow);
        // Up to 64 codes are staged on the stack, wider rows on the heap. Nothing is stored until
        // every value has an exact code, so a refused row leaves no codes half-written.
        uint16_t codes[64];
        std::vector<uint16_t> many;
        uint16_t* out = codes;
        if (n > 64) {
            many.resize(size_t(n));
            out = many.data();
        }
        bool exact = true;
        for (int c = 0; c < n && exact; ++c)
            exact = FScaling->Code(c, aData[c], out[c]);
        if (exact) {
            if (uint16_t* p = WritableCodes(aRow, n)) {
                std::copy_n(out, n, p);
                return;
            }
        }
    }
    // Reached without a scaling, on an inexact value, or when the slot cannot take codes:
    // WritableSlot converts the block and the values are stored as given. Columns from n on keep
    // what they held.
    std::copy_n(aData, n, WritableSlot(aRow));
}

void TDataBlock::SetRow(int aRow, const TDataRow& aData) {
    SetRow(aRow, aData.data(), int(std::min<size_t>(aData.size(), size_t(FColCount))));
}

void TDataBlock::SetRawRow(int aRow, const uint8_t* aCodes) {
    // Without a scaling the codes have no value to stand for.
    if (!FScaling)
        throw EAssertionFailed();
    if (uint16_t* p = WritableCodes(aRow, FColCount)) {
        // Each code is two bytes, low byte first: the bytes 0x34, 0x12 make 0x1234.
        for (int c = 0; c < FColCount; ++c)
            p[c] = uint16_t(aCodes[2 * c] | (aCodes[2 * c + 1] << 8));
        return;
    }
    // The scaling is copied first because WritableSlot converts the block and resets FScaling,
    // which would leave nothing to turn these codes into values.
    const std::shared_ptr<const TRowScaling> s = FScaling;
    double* p = WritableSlot(aRow);
    for (int c = 0; c < FColCount; ++c)
        p[c] = s->Value(c, uint16_t(aCodes[2 * c] | (aCodes[2 * c + 1] << 8)));
}

double TDataBlock::Get(int aRow, int aCol) const {
    CheckSlot(aRow);
    if (aCol < 0 || aCol >= FColCount)
        throw EAssertionFailed();
    if (FScaling) {
        const uint16_t* p = ReadableCodes(aRow);
        return p ? FScaling->Value(aCol, p[aCol]) : 0.0;
    }
    const double* p = ReadableSlot(aRow);
    return p ? p[aCol] : 0.0;
}

void TDataBlock::Set(int aRow, int aCol, double aValue) {
    CheckSlot(aRow);
    if (aCol < 0 || aCol >= FColCount)
        throw EAssertionFailed();
    uint16_t code = 0;
    // A cell alone never starts a slot of codes: the slot's other cells must read zero.
    if (FScaling && aRow < FFilled && FScaling->Code(aCol, aValue, code)) {
        WritableCodes(aRow, 1)[aCol] = code;
        return;
    }
    WritableSlot(aRow)[aCol] = aValue;
}

size_t TDataBlock::MemoryBytes() const {
    return sizeof *this + FData.capacity() * sizeof(double) + FCodes.capacity() * sizeof(uint16_t);
}

TDataBlock& TDataBlocks::EnsureBlock(int aRow) {
    if (aRow < 0)
        throw EAssertionFailed();
    const size_t index = size_t(aRow / kRowsPerBlock);
    // Example: row 2500 with 1024 rows a block lies in block 2, slot 452. Each new block takes
    // ColCount() and RowScaling() as they are at that moment, so blocks made at different times
    // may differ in both.
    while (index >= FList.size())
        FList.push_back(std::make_unique<TDataBlock>(ColCount(), RowScaling()));
    return *FList[index];
}

const TDataBlock& TDataBlocks::BlockOf(int aRow) const {
    if (aRow < 0 || size_t(aRow / kRowsPerBlock) >= FList.size())
        throw EAssertionFailed();
    return *FList[size_t(aRow / kRowsPerBlock)];
}

const TDataBlock& TDataBlocks::Block(int aIndex) const {
    if (aIndex < 0 || size_t(aIndex) >= FList.size())
        throw EAssertionFailed();
    return *FList[size_t(aIndex)];
}

void TDataBlocks::SetRow(int aRow, const TDataRow& aData) {
    EnsureBlock(aRow).SetRow(aRow % kRowsPerBlock, aData);
}

TDataRow TDataBlocks::GetRow(int aRow) const {
    return BlockOf(aRow).GetRow(aRow % kRowsPerBlock);
}

void TDataBlocks::ReadRowTo(int aRow, double* aOut, int aCount) const {
    const TDataBlock& b = BlockOf(aRow);
    // n is the smaller of the block's columns and aCount, never below 0, and the rest of aOut up
    // to aCount is zeroed. Example: a 3-column block read with aCount 5 fills aOut[0..3) from the
    // row and aOut[3..5) with 0.
    const int n = std::clamp(b.ColCount(), 0, std::max(aCount, 0));
    b.ReadRow(aRow % kRowsPerBlock, aOut, n);
    std::fill(aOut + n, aOut + std::max(aCount, n), 0.0);
}

double TDataBlocks::GetCell(int aRow, int aCol) const {
    return BlockOf(aRow).Get(aRow % kRowsPerBlock, aCol);
}

void TDataBlocks::SetCell(int aRow, int aCol, double aValue) {
    // Going through the const lookup means a cell write never creates a block; the cast is needed
    // only because BlockOf returns a const reference.
    const_cast<TDataBlock&>(BlockOf(aRow)).Set(aRow % kRowsPerBlock, aCol, aValue);
}

void TDataBlocks::Clear() {
    FList.clear();
}

size_t TDataBlocks::MemoryBytes() const {
    size_t s = FList.capacity() * sizeof(void*);
    for (const auto& b : FList)
        s += b->MemoryBytes();
    return s;
}
