/*
 * Every public edit calls CheckEditable first; it rereads the header blocks from disk and compares
 * them with the object's, so an edit refused for a read-only or changed file writes nothing.
 * ReplaceCells reads the raw codes of the whole range before its first write. It checks each code
 * against the one StoredCode gives for the value in memory, gathers the cells to change in row
 * order and then writes them; PutBack undoes a partial write from the gathered codes. UndoReplace
 * checks that the disk still holds the replace's code before putting cells back. WriteFileInfo
 * keeps the old blocks so it can restore what it wrote when a write fails.
 */
#include "uRecEdit.h"

#include "recdata/uRecFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

EEditRefused::EEditRefused(TEditRefusal aReason, const QString& aFileName)
    : EZybError(aReason == erReadOnly
                    ? QStringLiteral("%1 is open for reading only").arg(aFileName)
                    : QStringLiteral("%1 was changed by another program").arg(aFileName)),
      FReason(aReason) {}

namespace {

// Compares the two marks byte for byte, as they were copied from the header on disk.
bool SameMark(const TRecTimeMark& a, const TRecTimeMark& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The raw codes of channel aChan in rows aLo..aHi as they lie on disk.
std::vector<uint16_t> ReadChanCodes(TRecFile& aFile, int aChan, int aLo, int aHi) {
    // Each row on disk is n cells of two bytes, so whole rows are read one block at a time and the
    // channel's cell is picked out of each.
    const int n = aFile.ColCount();
    std::vector<uint16_t> codes;
    codes.reserve(size_t(aHi - aLo + 1));
    std::vector<uint8_t> buf;
    for (int first = aLo; first <= aHi; first += kRowsPerBlock) {
        // The last block may be shorter. Rows past aHi are never read.
        const int count = std::min(kRowsPerBlock, aHi - first + 1);
        buf.resize(size_t(2) * size_t(n) * size_t(count));
        // A short read means the file no longer holds the rows the object counts, so it is refused
        // as changed.
        if (aFile.ReadX(buf.data(), uint32_t(buf.size()), RowOffset(n, first)) != buf.size())
            throw EEditRefused(erChanged, aFile.FileName());
        for (int r = 0; r < count; ++r) {
            // For example, with n = 3 and aChan = 1, row r of the block starts its cell at (r*3 +
            // 1)*2, so row 2 gives byte 14.
            const size_t at = (size_t(r) * size_t(n) + size_t(aChan)) * 2;
            // The low byte comes first.
            codes.push_back(uint16_t(buf[at] | (buf[at + 1] << 8)));
        }
    }
    return codes;
}

// Writes only the two bytes on disk at the row's offset plus two per earlier channel. Memory is
// left alone, which is why PutBack pairs it with SetCell.
void WriteCode(TRecFile& aFile, int aRow, int aChan, uint16_t aCode) {
    const uint8_t bytes[2] = {uint8_t(aCode), uint8_t(aCode >> 8)};
    aFile.WriteX(bytes, 2, RowOffset(aFile.ColCount(), aRow) + 2 * int64_t(aChan));
}

// Puts the first aCount cells of aUndo back, on disk and in memory.
void PutBack(TRecFile& aFile, const TReplaceUndo& aUndo, size_t aCount) {
    // The saved raw code is written back rather than the value, so the bytes return exactly as
    // they were.
    for (size_t i = 0; i < aCount; ++i) {
        const TCellUndo& u = aUndo.Cells[i];
        WriteCode(aFile, u.Row, aUndo.Chan, u.Code);
        aFile.SetCell(u.Row, aUndo.Chan, u.Value);
    }
}

void CheckChan(const TRecFile& aFile, int aChan) {
    // A column inside the count but without a channel object is refused as well. This raises a
    // plain EZybError, not EEditRefused.
    if (aChan < 0 || aChan >= aFile.ColCount() || !aFile.GetRecChan(aChan))
        throw EZybError(
            QStringLiteral("Channel %1 does not exist in %2").arg(aChan).arg(aFile.FileName()));
}

} // namespace

void CheckEditable(TRecFile& aFile) {
    if (aFile.ReadOnly())
        throw EEditRefused(erReadOnly, aFile.FileName());
    const int n = aFile.ColCount();
    // The channel descriptions sit 160 bytes apart after kRecChanInfoOffset, so this one read
    // covers the unit block, the record block and every channel.
    std::vector<uint8_t> head(size_t(kRecChanInfoOffset) + 160 * size_t(n));
    if (aFile.ReadX(head.data(), uint32_t(head.size()), 0) != head.size())
        throw EEditRefused(erChanged, aFile.FileName());
    TUnitInfo unit;
    TRecInfo rec;
    std::memcpy(&unit, head.data() + kRecUnitInfoOffset, sizeof unit);
    std::memcpy(&rec, head.data() + kRecInfoOffset, sizeof rec);
    bool same = std::memcmp(&unit, &aFile.UnitInfo(), sizeof unit) == 0 &&
                SameMark(rec.StartTime, aFile.RecInfo().StartTime) &&
                SameMark(rec.EndTime, aFile.RecInfo().EndTime) &&
                // The object cuts a count the file cannot hold, so disk may say more.
                rec.RecCount.Get() >= aFile.RecInfo().RecCount.Get();
    // Only the first sizeof(TChanInfo) bytes of each 160-byte slot are compared. A missing channel
    // object also makes the file count as changed.
    for (int c = 0; same && c < n; ++c) {
        const TRecChan* ch = aFile.GetRecChan(c);
        same = ch && std::memcmp(head.data() + kRecChanInfoOffset + 160 * size_t(c), &ch->Info(),
                                 sizeof(TChanInfo)) == 0;
    }
    // A file that ends before the last row the object counts has lost rows.
    if (!same || aFile.FileSize() < RowOffset(n, aFile.RowCount()))
        throw EEditRefused(erChanged, aFile.FileName());
}

uint16_t StoredCode(const TRecFile& aFile, int aCol, double aValue) {
    const TRecChan* ch = aFile.GetRecChan(aCol);
    // Callers pass a checked column, so a missing channel here is an assertion failure, not a
    // refusal.
    if (!ch)
        throw EAssertionFailed();
    double lo, hi;
    ch->GetRange(lo, hi);
    // The break value, converted to engineering units, is passed to ClampRowValue along with the
    // file version and the channel range, as a row write does.
    const double v = ClampRowValue(aFile.Version(), lo, hi, ch->RawToEU(kBreakCode), aValue);
    return aFile.EUToRaw(aCol, v);
}

TReplaceResult ReplaceCells(TRecFile& aFile, int aChan, int aRowLo, int aRowHi, double aValue,
                            bool aLo) {
    // Both checks run before the range is cut, so even an empty range is refused on a read-only or
    // changed file.
    CheckEditable(aFile);
    CheckChan(aFile, aChan);
    TReplaceResult result;
    result.Undo.Chan = aChan;
    // For example, aRowLo = -5 and aRowHi = 1000000 on a file of 100 rows become 0..99.
    const int lo = std::max(aRowLo, 0);
    const int hi = std::min(aRowHi, aFile.RowCount() - 1);
    if (lo > hi)
        return result;
    const uint16_t code = StoredCode(aFile, aChan, aValue);
    // Cells are compared with this read-back value, not with aValue, so cells already holding it
    // are not hits.
    const double stored = aFile.RawToEU(aChan, code);
    result.Undo.NewCode = code;
    // Every code is read and checked before any write, so a mismatch in the last row still leaves
    // the file untouched.
    const std::vector<uint16_t> onDisk = ReadChanCodes(aFile, aChan, lo, hi);
    for (int row = lo; row <= hi; ++row) {
        const double cell = aFile.GetCell(row, aChan);
        const uint16_t disk = onDisk[size_t(row - lo)];
        // A cell whose code is not the one memory stands for was written by someone else.
        if (disk != StoredCode(aFile, aChan, cell))
            throw EEditRefused(erChanged, aFile.FileName());
        // The comparisons are strict, so a cell equal to the stored value is never rewritten. A
        // NaN cell always is.
        const bool hit = std::isnan(cell) || (aLo ? cell < stored : cell > stored);
        if (hit)
            result.Undo.Cells.push_back({row, disk, cell});
    }
    // done counts the cells already written, so the rollback restores exactly those and no others.
    size_t done = 0;
    try {
        for (const TCellUndo& u : result.Undo.Cells) {
            aFile.WriteCell(uint32_t(u.Row), aChan, stored);
            ++done;
        }
    } catch (...) {
        try {
            PutBack(aFile, result.Undo, done);
        } catch (...) {
            // The first error is the one to report; the disk refuses writes already.
        }
        // The write's own error is raised again after the rollback.
        throw;
    }
    // Count is set only once every write has succeeded.
    result.Count = int(result.Undo.Cells.size());
    return result;
}

TReplaceResult ReplaceCells(TRecFile& aFile, int aChan, const QDateTime& aX1, const QDateTime& aX2,
                            double aValue, bool aLo) {
    // Each moment becomes a row first; the row overload then cuts the range to the file.
    return ReplaceCells(aFile, aChan, aFile.TimeToRow(aX1), aFile.TimeToRow(aX2), aValue, aLo);
}

void UndoReplace(TRecFile& aFile, const TReplaceUndo& aUndo) {
    // The check runs even for an empty undo, so a read-only or changed file is refused although
    // there is nothing to put back.
    CheckEditable(aFile);
    if (aUndo.Cells.empty())
        return;
    CheckChan(aFile, aUndo.Chan);
    // The cells are in row order, as the replace found them.
    const int lo = aUndo.Cells.front().Row;
    const int hi = aUndo.Cells.back().Row;
    if (lo < 0 || hi >= aFile.RowCount())
        throw EEditRefused(erChanged, aFile.FileName());
    const std::vector<uint16_t> onDisk = ReadChanCodes(aFile, aUndo.Chan, lo, hi);
    // Every cell must still hold NewCode; a single mismatch refuses the undo before anything is
    // written.
    for (const TCellUndo& u : aUndo.Cells)
        if (onDisk[size_t(u.Row - lo)] != aUndo.NewCode)
            throw EEditRefused(erChanged, aFile.FileName());
    PutBack(aFile, aUndo, aUndo.Cells.size());
}

TChanInfo ApplyChanEdit(const TChanInfo& aInfo, const TChanEdit& aEdit) {
    TChanInfo info = aInfo;
    StrToAnsiField(aEdit.Tag, info.ChanName, sizeof info.ChanName);
    StrToAnsiField(aEdit.Unit, info.UnitName, sizeof info.UnitName);
    info.LineColor = aEdit.Color;
    // A LineX outside 1..255 keeps the stored width.
    if (aEdit.LineX >= 1 && aEdit.LineX <= 255)
        info.LineX = uint8_t(aEdit.LineX);
    info.Display = aEdit.Visible ? 1 : 0;
    info.Axis = uint8_t(aEdit.Axis >= 0 && aEdit.Axis <= 4 ? aEdit.Axis : 0);
    return info;
}

void WriteFileInfo(TRecFile& aFile, const QString& aUnitName,
                   const std::vector<TChanInfo>& aChans) {
    CheckEditable(aFile);
    const int n = aFile.ColCount();
    if (int(aChans.size()) != n)
        throw EZybError(QStringLiteral("%1 channel descriptions for %2, which has %3 channels")
                            .arg(aChans.size())
                            .arg(aFile.FileName())
                            .arg(n));
    const TUnitInfo oldUnit = aFile.UnitInfo();
    std::vector<TChanInfo> oldChans;
    // CheckEditable has already refused a file with a missing channel object, so the pointer is
    // not null here.
    for (int c = 0; c < n; ++c)
        oldChans.push_back(aFile.GetRecChan(c)->Info());
    TUnitInfo unit = oldUnit;
    StrToAnsiField(aUnitName, unit.UnitName, sizeof unit.UnitName);
    // For example, a failure writing channel 2 leaves done = 2. The rollback then restores
    // channels 0 and 1 and then the unit block.
    int done = -1; // -1: nothing written yet; c: unit and channels below c written
    try {
        aFile.SetUnitInfo(unit);
        done = 0;
        for (int c = 0; c < n; ++c) {
            aFile.SetChanInfo(c, aChans[size_t(c)]);
            done = c + 1;
        }
    } catch (...) {
        try {
            for (int c = 0; c < done; ++c)
                aFile.SetChanInfo(c, oldChans[size_t(c)]);
            if (done >= 0)
                aFile.SetUnitInfo(oldUnit);
        } catch (...) {
            // The first error is the one to report.
        }
        throw;
    }
}
