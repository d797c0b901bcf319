#include "uDataBlocks.h"

#include "uRecTypes.h"
#include "units/uExcept.h"

#include <algorithm>

TDataBlock::TDataBlock(int aColCount) : FColCount(std::max(aColCount, 0)) {}

void TDataBlock::CheckSlot(int aRow) {
    if (aRow < 0 || aRow >= kRowsPerBlock)
        throw EAssertionFailed();
}

const double* TDataBlock::ReadableSlot(int aRow) const {
    CheckSlot(aRow);
    const size_t start = size_t(aRow) * size_t(FColCount);
    return start < FData.size() ? FData.data() + start : nullptr;
}

double* TDataBlock::WritableSlot(int aRow) {
    CheckSlot(aRow);
    const size_t cols = size_t(FColCount);
    const size_t need = (size_t(aRow) + 1) * cols;
    if (need > FData.size()) {
        const size_t rows = FData.size() / std::max<size_t>(cols, 1);
        const size_t grown = std::min<size_t>(kRowsPerBlock, std::max<size_t>(rows * 2, 16)) * cols;
        FData.resize(std::max(need, grown), 0.0);
    }
    return FData.data() + size_t(aRow) * cols;
}

TDataRow TDataBlock::GetRow(int aRow) const {
    const double* p = ReadableSlot(aRow);
    return p ? TDataRow(p, p + FColCount) : TDataRow(size_t(FColCount), 0.0);
}

void TDataBlock::ReadRow(int aRow, double* aOut, int aCount) const {
    const double* p = ReadableSlot(aRow);
    const int n = std::clamp(aCount, 0, FColCount);
    if (p)
        std::copy_n(p, n, aOut);
    else
        std::fill_n(aOut, n, 0.0);
}

void TDataBlock::SetRow(int aRow, const double* aData, int aCount) {
    double* p = WritableSlot(aRow);
    std::copy_n(aData, std::clamp(aCount, 0, FColCount), p);
}

void TDataBlock::SetRow(int aRow, const TDataRow& aData) {
    SetRow(aRow, aData.data(), int(std::min<size_t>(aData.size(), size_t(FColCount))));
}

double TDataBlock::Get(int aRow, int aCol) const {
    const double* p = ReadableSlot(aRow);
    if (aCol < 0 || aCol >= FColCount)
        throw EAssertionFailed();
    return p ? p[aCol] : 0.0;
}

void TDataBlock::Set(int aRow, int aCol, double aValue) {
    CheckSlot(aRow);
    if (aCol < 0 || aCol >= FColCount)
        throw EAssertionFailed();
    WritableSlot(aRow)[aCol] = aValue;
}

TDataBlock& TDataBlocks::EnsureBlock(int aRow) {
    if (aRow < 0)
        throw EAssertionFailed();
    const size_t index = size_t(aRow / kRowsPerBlock);
    while (index >= FList.size())
        FList.push_back(std::make_unique<TDataBlock>(ColCount()));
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
    const int n = std::clamp(b.ColCount(), 0, std::max(aCount, 0));
    b.ReadRow(aRow % kRowsPerBlock, aOut, n);
    std::fill(aOut + n, aOut + std::max(aCount, n), 0.0);
}

double TDataBlocks::GetCell(int aRow, int aCol) const {
    return BlockOf(aRow).Get(aRow % kRowsPerBlock, aCol);
}

void TDataBlocks::SetCell(int aRow, int aCol, double aValue) {
    const_cast<TDataBlock&>(BlockOf(aRow)).Set(aRow % kRowsPerBlock, aCol, aValue);
}

void TDataBlocks::Clear() {
    FList.clear();
}
