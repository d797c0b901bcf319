/*
 * Reads and writes a record file. The file holds header blocks (unit information, record
 * information, one 160-byte description per channel, a summary), then rows of one little-endian
 * 16-bit code per channel. LoadFileInfo reads the header and builds a TRecChan per channel;
 * LoadData then fills the inherited row blocks, as codes under RowScaling or as doubles. Writes
 * reach the disk first and memory after, and RecCount stops short of the first appended row that
 * failed to reach the disk. Conversions and cell text go through each column's TRecChan.
 */
#include "uRecFile.h"

#include "units/uAppUtils.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

// Missing keys give automatic scaling in engineering units over 0 to 100.
TYRangeSet ReadYRangeSet() {
    TIniFile& ini = AppIni();
    const QString sect = QStringLiteral("ViewSet");
    TYRangeSet s;
    s.Auto = ini.ReadBool(sect, QStringLiteral("Y_Auto"), true);
    s.EU = ini.ReadBool(sect, QStringLiteral("Y_EU"), true);
    s.Min = ini.ReadFloat(sect, QStringLiteral("Y_Min"), 0.0);
    s.Max = ini.ReadFloat(sect, QStringLiteral("Y_Max"), 100.0);
    return s;
}

double ClampRowValue(int aVersion, double lo, double hi, double aBreakEU, double v) {
    // Values below lo, and not-a-number, become lo in every version. Version 0 also caps at hi.
    // Version 1 snaps values at or above aBreakEU × 65534.5/65535 to aBreakEU, and other versions
    // leave the top open.
    if (v < lo || std::isnan(v))
        v = lo;
    if (aVersion == 0) {
        if (v >= hi)
            v = hi;
    } else if (aVersion == 1) {
        if (v >= aBreakEU * 65534.5 / 65535.0)
            v = aBreakEU;
    }
    return v;
}

namespace {

// Raw rows of a file into engineering values, the same arithmetic as TRecChan::RawToEU
// with the ranges worked out once instead of on every sample.
class TRowConverter {
public:
    explicit TRowConverter(const TRecFile& aFile)
        : FCount(aFile.ColCount()), FScale(ScaleOfVersion(aFile.Version())) {
        // Each channel's low end and span are fetched once; every column needs a TRecChan, which
        // callers make sure of by comparing FChanInfos with ColCount.
        FLo.resize(size_t(FCount));
        FSpan.resize(size_t(FCount));
        for (int c = 0; c < FCount; ++c) {
            double hi;
            aFile.GetRecChan(c)->GetRange(FLo[size_t(c)], hi);
            FSpan[size_t(c)] = hi - FLo[size_t(c)];
        }
    }
    void Row(const uint8_t* aRaw, double* aOut) const {
        for (int c = 0; c < FCount; ++c) {
            // Two bytes per sample, low byte first.
            const uint16_t raw = uint16_t(aRaw[2 * c] | (aRaw[2 * c + 1] << 8));
            aOut[c] = FLo[size_t(c)] + double(raw) / FScale * FSpan[size_t(c)];
        }
    }

private:
    int FCount;
    double FScale;
    std::vector<double> FLo, FSpan;
};

} // namespace

// The header blocks read as zero until LoadFileInfo fills them.
TRecFile::TRecFile(const QString& aFileName, TFileAccess aAccess)
    : FFile(std::make_unique<TAsyncFile>(aFileName, aAccess)), FFileName(aFileName),
      FUnitInfo(ZeroBlock<TUnitInfo>()), FRecInfo(ZeroBlock<TRecInfo>()),
      FSumData(ZeroBlock<TSumData>()) {}

TRecFile::~TRecFile() = default;

int64_t TRecFile::FileSize() {
    return FFile->FileSize();
}

void TRecFile::ClearFile() {
    FFile->Clear();
}

int64_t TRecFile::RowsInFile(int aChanNum, int64_t aSize) {
    if (aChanNum <= 0)
        return 0;
    // Partial rows at the end do not count. Example: 4 channels and 20 bytes past DataOffset give
    // 20 / 8 = 2 rows; a file shorter than DataOffset gives 0.
    return std::max<int64_t>(0, aSize - DataOffset(aChanNum)) / (2 * int64_t(aChanNum));
}

void TRecFile::CutRecCountToFile(int64_t aSize) {
    const int64_t whole = RowsInFile(FUnitInfo.ChanNum, aSize);
    // Only the copy in memory is lowered; the header on disk keeps its count, and FHeaderRowCount,
    // as LoadFileInfo set it, still holds it.
    if (int64_t(FRecInfo.RecCount.Get()) > whole) {
        WriteAppLog(0x0210, QStringLiteral("TRecFile"), lkWarn,
                    QStringLiteral("%1: RecCount %2 but the file holds %3 whole rows; "
                                   "only those are used")
                        .arg(FFileName)
                        .arg(FRecInfo.RecCount.Get())
                        .arg(whole));
        FRecInfo.RecCount = uint32_t(whole);
    }
}

void TRecFile::LoadFileInfo(bool aLoadData) {
    const int64_t size = FileSize();
    // A file too short for a header leaves the object as it was.
    if (size < kRecMinFileSize)
        return;
    if (size >= TAsyncFile::MaxFileSize)
        // The caller names the file; the text says what is wrong with it.
        throw EZybError(QCoreApplication::translate("TRecFile",
                                                    "It is %1 bytes long; record files of 2 GiB "
                                                    "or more are not supported.")
                            .arg(size));
    // Everything is read into locals and checked before any member changes, so a failed read or
    // check leaves the object describing what was loaded before.
    TUnitInfo unit;
    TRecInfo rec;
    FFile->Read(kRecUnitInfoOffset, sizeof unit, &unit);
    FFile->Read(kRecInfoOffset, sizeof rec, &rec);
    const int n = unit.ChanNum;
    // Checked before the descriptions are read, so a header naming more channels than the file can
    // hold raises instead of reading past its end.
    if (DataOffset(n) > size)
        throw EZybError(QCoreApplication::translate("TRecFile",
                                                    "It is corrupt: its header names %1 channels, "
                                                    "whose descriptions need %2 bytes, but the "
                                                    "file has %3.")
                            .arg(n)
                            .arg(DataOffset(n))
                            .arg(size));
    std::vector<TChanInfo> infos(static_cast<size_t>(n));
    if (n > 0)
        FFile->Read(kRecChanInfoOffset, uint32_t(160 * n), infos.data());
    TSumData sum;
    FFile->Read(SumDataOffset(n), sizeof sum, &sum);

    FUnitInfo = unit;
    FRecInfo = rec;
    FSumData = sum;
    FUnwrittenRow = -1;
    // Taken before CutRecCountToFile, so RowsRange can tell that the header counted more rows than
    // were kept.
    FHeaderRowCount = int64_t(rec.RecCount.Get());
    FChanInfos.clear();
    FChanInfos.reserve(size_t(n));
    for (const TChanInfo& info : infos)
        FChanInfos.push_back(std::make_unique<TRecChan>(info, this));
    // Needs the new FUnitInfo, because RowsInFile uses its ChanNum.
    CutRecCountToFile(size);
    if (aLoadData)
        LoadData();
}

void TRecFile::LoadData() {
    // Rows load only into an empty set of blocks, so Clear must come first to load them again.
    if (BlockCount() > 0)
        return;
    const int n = ColCount();
    const int rows = RowCount();
    // Without a description per column, neither a scaling nor a converter can be built, so nothing
    // loads.
    if (n <= 0 || rows <= 0 || int(FChanInfos.size()) != n)
        return;
    const TRowConverter convert(*this);
    const int64_t rowBytes = 2 * int64_t(n);
    const int64_t fileSize = FileSize();
    int64_t offset = DataOffset(n);
    std::vector<uint8_t> chunk;
    // One chunk fills one block: r steps by kRowsPerBlock, so chunk row i is slot i of block r /
    // kRowsPerBlock. Example: 2500 rows of 3 channels are read as 1024, 1024 and 452 rows of 6
    // bytes.
    for (int r = 0; r < rows; r += kRowsPerBlock) {
        // Only whole rows the file holds are read (RecCount was cut to them).
        const int64_t want = std::min<int64_t>(rows - r, kRowsPerBlock) * rowBytes;
        const int64_t len = std::min(want, fileSize - offset);
        // A file holding fewer than RowCount whole rows ends the load at its last whole row.
        if (len < rowBytes)
            break;
        chunk.resize(size_t(len));
        ReadX(chunk.data(), uint32_t(len), offset);
        offset += len;
        const int inChunk = int(len / rowBytes);
        TDataBlock& block = EnsureBlock(r);
        for (int i = 0; i < inChunk; ++i) {
            const uint8_t* raw = chunk.data() + int64_t(i) * rowBytes;
            // A block made with a scaling takes the codes as they are, slot after slot from 0,
            // which keeps it compact; a block of doubles gets converted values.
            if (block.Compact())
                block.SetRawRow(i, raw);
            else
                convert.Row(raw, block.WritableSlot(i));
        }
    }
}

std::shared_ptr<const TRowScaling> TRecFile::RowScaling() const {
    const int n = ColCount();
    // Null when the descriptions do not match the columns, so new blocks hold doubles.
    if (n <= 0 || int(FChanInfos.size()) != n)
        return nullptr;
    auto s = std::make_shared<TRowScaling>();
    s->Scale = ScaleOfVersion(Version());
    s->Lo.resize(size_t(n));
    s->Span.resize(size_t(n));
    for (int c = 0; c < n; ++c) {
        double hi;
        FChanInfos[size_t(c)]->GetRange(s->Lo[size_t(c)], hi);
        s->Span[size_t(c)] = hi - s->Lo[size_t(c)];
    }
    // An equal scaling reuses the cached object, so blocks made under the same ranges share one
    // instance. A changed range gives later blocks a new one, while earlier blocks keep theirs.
    if (!FScaling || !(*FScaling == *s))
        FScaling = std::move(s);
    return FScaling;
}

int TRecFile::ReadRows(int aFirst, int aCount, std::vector<double>& aValues,
                       std::vector<uint16_t>* aCodes) {
    const int n = ColCount();
    aValues.clear();
    if (aCodes)
        aCodes->clear();
    // Reads straight from the file, not from the blocks, and returns the number of rows read.
    // aValues is filled row-major, n per row, and aCodes, when given, gets the matching raw codes;
    // bad arguments return 0 with both emptied.
    if (n <= 0 || aFirst < 0 || aCount <= 0 || aFirst >= RowCount() || int(FChanInfos.size()) != n)
        return 0;
    const int64_t rowBytes = 2 * int64_t(n);
    const int64_t offset = RowOffset(n, aFirst);
    const int64_t inFile = std::max<int64_t>(0, FileSize() - offset) / rowBytes;
    // Bounded by aCount, the rows left before RowCount and the whole rows on disk. Example:
    // RowCount 100, aFirst 95 and aCount 10 read at most 5 rows.
    const int64_t rows = std::min({int64_t(aCount), int64_t(RowCount()) - aFirst, inFile});
    if (rows <= 0)
        return 0;
    std::vector<uint8_t> raw(size_t(rows * rowBytes));
    ReadX(raw.data(), uint32_t(raw.size()), offset);
    aValues.resize(size_t(rows * n));
    const TRowConverter convert(*this);
    for (int64_t i = 0; i < rows; ++i)
        convert.Row(raw.data() + i * rowBytes, aValues.data() + i * n);
    if (aCodes) {
        aCodes->resize(size_t(rows * n));
        // Code i lies at bytes 2i and 2i+1, low byte first.
        for (size_t i = 0; i < aCodes->size(); ++i)
            (*aCodes)[i] = uint16_t(raw[2 * i] | (raw[2 * i + 1] << 8));
    }
    return int(rows);
}

void TRecFile::WriteBlock(int64_t aOffset, const void* aBlock, uint32_t aSize) {
    FFile->Write(aOffset, aSize, aBlock);
}

void TRecFile::ResetChannels(int aCount) {
    // New descriptions are all zero and are not written to the file.
    const TChanInfo zero = ZeroBlock<TChanInfo>();
    FChanInfos.clear();
    FChanInfos.reserve(size_t(aCount));
    for (int i = 0; i < aCount; ++i)
        FChanInfos.push_back(std::make_unique<TRecChan>(zero, this));
}

// Header setters write first and change the object only once the bytes are on disk,
// so that a failed write leaves the object telling what the file holds.

void TRecFile::SetUnitInfo(const TUnitInfo& aValue) {
    WriteBlock(kRecUnitInfoOffset, &aValue, sizeof aValue);
    FUnitInfo = aValue;
    // A changed channel count replaces every description with a zeroed one; blocks already in
    // memory keep their old column count.
    if (int(FUnitInfo.ChanNum) != int(FChanInfos.size()))
        ResetChannels(FUnitInfo.ChanNum);
}

void TRecFile::SetRecInfo(const TRecInfo& aValue) {
    WriteBlock(kRecInfoOffset, &aValue, sizeof aValue);
    FRecInfo = aValue;
}

void TRecFile::ReloadRecInfo() {
    TRecInfo rec;
    // Only the record information is read again; unit information, descriptions and
    // FHeaderRowCount stay as they were.
    FFile->Read(kRecInfoOffset, sizeof rec, &rec);
    FRecInfo = rec;
    CutRecCountToFile(FileSize());
}

void TRecFile::SetSumData(const TSumData& aValue) {
    // SumDataOffset depends on ChanNum, so the summary goes where the current channel count puts
    // it.
    WriteBlock(SumDataOffset(FUnitInfo.ChanNum), &aValue, sizeof aValue);
    FSumData = aValue;
}

void TRecFile::SetChanInfo(int aIndex, const TChanInfo& aValue) {
    if (aIndex < 0 || aIndex >= int(FChanInfos.size()))
        return;
    WriteBlock(kRecChanInfoOffset + 160 * int64_t(aIndex), &aValue, sizeof aValue);
    FChanInfos[size_t(aIndex)]->SetInfo(aValue);
}

void TRecFile::WriteNullSumData() {
    TSumData sum = ZeroBlock<TSumData>();
    sum.SumTime = DateTimeToTimeMark(NowLocal());
    sum.SumNum = 0;
    SetSumData(sum);
}

void TRecFile::WriteRealData() {
    // Empties the file and writes a header for no channels and no rows. The unit information goes
    // first because the summary's position depends on its ChanNum, here 0.
    ClearFile();
    FUnwrittenRow = -1;
    TUnitInfo unit = ZeroBlock<TUnitInfo>();
    unit.ChanNum = 0;
    unit.RecInterval = 1;
    SetUnitInfo(unit);
    TRecInfo rec = ZeroBlock<TRecInfo>();
    rec.StartTime = DateTimeToTimeMark(NowLocal());
    rec.EndTime = DateTimeToTimeMark(NowLocal());
    rec.RecCount = 0;
    SetRecInfo(rec);
    WriteNullSumData();
}

void TRecFile::RowToRaw(TDataRow& aData, uint8_t* aRaw) const {
    const int n = ColCount();
    const int version = Version();
    for (int c = 0; c < n; ++c) {
        const TRecChan& ch = Chan(c);
        double lo, hi;
        ch.GetRange(lo, hi);
        // Each value is clamped in place, so the caller's row holds the clamped values afterwards;
        // the break value is the channel's value for kBreakCode.
        aData[size_t(c)] = ClampRowValue(version, lo, hi, ch.RawToEU(kBreakCode), aData[size_t(c)]);
        const uint16_t raw = ch.EUToRaw(aData[size_t(c)]);
        aRaw[2 * c] = uint8_t(raw);
        aRaw[2 * c + 1] = uint8_t(raw >> 8);
    }
}

void TRecFile::WriteRow(uint32_t aRow, TDataRow& aData) {
    const int n = ColCount();
    if (aData.size() < size_t(n))
        throw EZybError(QStringLiteral("A row of %1 values cannot be written to %2, which has %3 "
                                       "channels")
                            .arg(aData.size())
                            .arg(FFileName)
                            .arg(n));
    const int64_t offset = RowOffset(n, aRow);
    // Counted as if the row held at least one sample, so that no row number outgrows
    // the row storage even in a file without channels.
    if (RowOffset(std::max(n, 1), int64_t(aRow) + 1) >= TAsyncFile::MaxFileSize)
        throw EZybError(QStringLiteral("Row %1 of %2 would lie beyond the 2 GiB limit")
                            .arg(aRow)
                            .arg(FFileName));
    // Memory keeps the values as given, the file their clamped codes.
    const TDataRow given(aData);
    std::vector<uint8_t> raw(2 * size_t(n));
    RowToRaw(aData, raw.data());
    if (n > 0) {
        // On failure the lowest appended row that failed is kept, so later successes cannot count
        // past it, and the exception goes on to the caller.
        try {
            FFile->Write(offset, uint32_t(raw.size()), raw.data());
        } catch (...) {
            // Part of an appended row may have reached the disk: it must never be counted.
            if (aRow >= FRecInfo.RecCount.Get() && (FUnwrittenRow < 0 || aRow < FUnwrittenRow))
                FUnwrittenRow = aRow;
            throw;
        }
    }
    // Memory changes only after the disk write succeeded; a success on the kept row clears the
    // mark.
    SetRow(int(aRow), given);
    if (int64_t(aRow) == FUnwrittenRow)
        FUnwrittenRow = -1;
    TRecInfo rec = FRecInfo;
    bool changed = false;
    if (aRow == 0) {
        // Writing row 0 restarts StartTime at the current time.
        rec.StartTime = DateTimeToTimeMark(NowLocal());
        changed = true;
    }
    // Rows are counted up to the first one that is not on disk.
    uint32_t count = aRow + 1;
    // Example: RecCount 10, row 10 fails and row 11 succeeds: count 12 is cut to 10 and RecCount
    // stays 10. Once row 10 is written again, the mark clears and RecCount becomes 11.
    if (FUnwrittenRow >= 0 && FUnwrittenRow < int64_t(count))
        count = uint32_t(FUnwrittenRow);
    // RecCount only grows here; rewriting an earlier row changes neither it nor EndTime.
    if (rec.RecCount.Get() < count) {
        rec.RecCount = count;
        rec.EndTime = DateTimeToTimeMark(NowLocal());
        changed = true;
    }
    // The header is written through SetRecInfo and only when something changed, so a failed write
    // leaves FRecInfo as on disk.
    if (changed)
        SetRecInfo(rec);
}

void TRecFile::WriteCell(uint32_t aRow, int aCol, double aValue) {
    const int n = ColCount();
    if (aCol < 0 || aCol >= n)
        throw EAssertionFailed();
    const int64_t offset = RowOffset(n, aRow) + 2 * int64_t(aCol);
    // The cell's last byte must lie below MaxFileSize.
    if (offset + 2 >= TAsyncFile::MaxFileSize)
        throw EZybError(QStringLiteral("Row %1 of %2 would lie beyond the 2 GiB limit")
                            .arg(aRow)
                            .arg(FFileName));
    // Unlike WriteRow, the value is not clamped: EUToRaw saturates codes outside 0..65535, memory
    // keeps the value as given, and RecCount does not change.
    const uint16_t raw = EUToRaw(aCol, aValue);
    const uint8_t bytes[2] = {uint8_t(raw), uint8_t(raw >> 8)};
    FFile->Write(offset, 2, bytes);
    // The row's block must already exist, since SetCell raises Assertion failure otherwise; the
    // bytes are on disk by then.
    SetCell(int(aRow), aCol, aValue);
}

uint32_t TRecFile::ReadX(void* aBuffer, uint32_t aCount, int64_t aOffset) {
    return FFile->Read(aOffset, aCount, aBuffer);
}

int64_t TRecFile::WriteX(const void* aBuffer, uint32_t aCount, int64_t aOffset) {
    FFile->Write(aOffset, aCount, aBuffer);
    return aOffset;
}

TRecChan* TRecFile::GetRecChan(int aIndex) const {
    if (aIndex < 0 || aIndex >= int(FChanInfos.size()))
        return nullptr;
    return FChanInfos[size_t(aIndex)].get();
}

const TRecChan& TRecFile::Chan(int aIdx) const {
    // The index is taken as 16 bits, so -1 becomes 65535 and is reported under that number unless
    // the file has that many channels.
    const int idx = int(uint16_t(aIdx));
    if (idx >= int(FChanInfos.size()))
        throw EZybError(QStringLiteral("Channel %1 does not exist in %2 (%3 channels)")
                            .arg(idx)
                            .arg(FFileName)
                            .arg(FChanInfos.size()));
    return *FChanInfos[size_t(idx)];
}

QString TRecFile::DeviceName() const {
    return AnsiFieldToStr(FUnitInfo.UnitName, sizeof FUnitInfo.UnitName);
}

QString TRecFile::ProductName() const {
    return AnsiFieldToStr(FUnitInfo.ProductName, sizeof FUnitInfo.ProductName);
}

QDateTime TRecFile::StartTime() const {
    return TimeMarkToDateTime(FRecInfo.StartTime, QStringLiteral("StartTime of ") + FFileName);
}

QDateTime TRecFile::EndTime() const {
    return TimeMarkToDateTime(FRecInfo.EndTime, QStringLiteral("EndTime of ") + FFileName);
}

QString TRecFile::RowsRange() const {
    // When the header counted more rows than were kept, the end is worked out from the rows kept.
    // Example: interval 5 s and 10 rows kept end 45 s after StartTime.
    if (FHeaderRowCount <= RowCount())
        return RecordRange();
    const int64_t last = std::max<int64_t>(RowCount() - 1, 0);
    return TimeMarkToStr(FRecInfo.StartTime) + QStringLiteral(" ==> ") +
           TimeMarkToStr(IncTimeMark(FRecInfo.StartTime, last * int64_t(RecInterval())));
}

QString TRecFile::RecordRange() const {
    return TimeMarkToStr(FRecInfo.StartTime) + QStringLiteral(" ==> ") +
           TimeMarkToStr(FRecInfo.EndTime);
}

double TRecFile::RawToEU(int aIdx, uint16_t aValue) const {
    return Chan(aIdx).RawToEU(aValue);
}

double TRecFile::EUToPCT(int aIdx, double aValue) const {
    return Chan(aIdx).EUToPCT(aValue);
}

uint16_t TRecFile::EUToRaw(int aIdx, double aValue) const {
    return PctToRaw(EUToPCT(aIdx, aValue), ScaleOfVersion(Version()));
}

int TRecFile::TimeToRow(const QDateTime& aTime) const {
    // The distance is taken as absolute, so a time before StartTime maps to the same row as one
    // equally far after it. Example: 125 s from the start at interval 10 gives row 12. Interval 0
    // gives row 0, and rows are capped at INT_MAX.
    const int64_t s = std::llabs(SpanSeconds(StartTime(), AsRecTime(aTime)));
    const int interval = RecInterval();
    if (interval == 0)
        return 0;
    return int(std::min<int64_t>(s / interval, std::numeric_limits<int>::max()));
}

QDateTime TRecFile::RowToTime(int64_t aRow) const {
    // The product is taken in 64 bits before turning seconds into milliseconds.
    return StartTime().addMSecs(aRow * int64_t(RecInterval()) * 1000);
}

void TRecFile::IterateData(const TDataCallback& aFunc, int aLoRow, int aHiRow, int aInterval,
                           bool aToEU) const {
    QDateTime x = RowToTime(aLoRow);
    if (aHiRow < aLoRow)
        return;
    // A step below 1 becomes 1; the time starts at aLoRow's and advances step × RecInterval
    // seconds per visited row.
    const int step = std::max(aInterval, 1);
    const int n = ColCount();
    const int64_t stepMs = int64_t(step) * RecInterval() * 1000;
    for (int64_t row = aLoRow; row <= aHiRow; row += step) {
        // GetRow lies outside the try, so a row whose block is missing still raises Assertion
        // failure and ends the walk.
        TDataRow values = GetRow(int(row));
        if (!aToEU) {
            for (int c = 0; c < n && c < int(values.size()); ++c) {
                const TRecChan& ch = Chan(c);
                // Without aToEU only channels on axis 0 switch to percent; the others stay in
                // engineering units.
                if (ch.Axis() == 0)
                    values[size_t(c)] = ch.EUToPCT(values[size_t(c)]);
            }
        }
        try {
            aFunc(int(row), n, x, values.data());
        } catch (...) {
            // A failing receiver loses this row only.
        }
        x = x.addMSecs(stepMs);
    }
}

QString TRecFile::GetCellz(int aRow, int aCol) const {
    // Columns at or past ColCount give empty text instead of raising.
    if (aCol >= ColCount())
        return QString();
    return CellText(aCol, GetCell(aRow, aCol));
}

QString TRecFile::CellText(int aCol, double aValue) const {
    const TRecChan& ch = Chan(aCol);
    if (Version() == 1 && ch.EUToRaw(aValue) == kBreakCode)
        return QStringLiteral("-.--");
    return ch.FormatValue(aValue);
}

bool TRecFile::IsAlarm(int aRow, int aCol) const {
    return Chan(aCol).IsAlarm(GetCell(aRow, aCol));
}

bool TRecFile::IsBreak(int aCol, double aValue) const {
    return Version() == 1 && EUToRaw(aCol, aValue) == kBreakCode;
}

void TRecFile::CalcChansRange(double& aMin, double& aMax) const {
    CalcChansRange(ReadYRangeSet(), aMin, aMax);
}

void TRecFile::CalcChansRange(const TYRangeSet& aSet, double& aMin, double& aMax) const {
    if (!aSet.Auto) {
        aMin = aSet.Min;
        aMax = aSet.Max;
        return;
    }
    // An automatic range in percent, or no channels, gives -5 to 105: 0 to 100 with 5 % margins.
    if (!aSet.EU || FChanInfos.empty()) {
        aMin = -5.0;
        aMax = 105.0;
        return;
    }
    // Channel 0 always counts, even when hidden; later channels count only when visible. Example:
    // ranges 0..100 and -20..80 give -20..100, widened by 6 on each side to -26..106.
    FChanInfos[0]->GetRange(aMin, aMax);
    for (size_t c = 1; c < FChanInfos.size(); ++c) {
        if (!FChanInfos[c]->Visible())
            continue;
        double lo, hi;
        FChanInfos[c]->GetRange(lo, hi);
        aMin = std::min(aMin, lo);
        aMax = std::max(aMax, hi);
    }
    const double margin = (aMax - aMin) * 0.05;
    aMin -= margin;
    aMax += margin;
}
