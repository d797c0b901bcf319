// The record file object: the open .NHD file, its header blocks, its channels and, as
// a TDataBlocks, an in-memory copy of every row as engineering values. Header changes
// reach the file at once; rows are written to the file and kept in memory.
//
// File layout (N channels, little-endian):
//   0            TUnitInfo (128)
//   128          TRecInfo (128)
//   256          N x TChanInfo (160 each)
//   256 + 160N   TSumData (512)
//   768 + 160N   rows of N unsigned 16-bit raw codes
#pragma once

#include "uDataBlocks.h"
#include "uRecChan.h"
#include "uRecTypes.h"
#include "units/AsyncFile.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Called once per visited row: row number, number of values, the row's time, values.
using TDataCallback =
    std::function<void(int aRow, int aLen, const QDateTime& aX, const double* aYs)>;

// What selects the main Y axis range of the trend view (section ViewSet).
struct TYRangeSet {
    bool Auto = true;
    bool EU = true;
    double Min = 0.0;
    double Max = 100.0;
};
TYRangeSet ReadYRangeSet();

// The value WriteRow stores for v in a channel of range lo..hi: below the low end or
// not a number gives the low end; version 0 clamps to the upper end; version 1 turns
// values at or above the break threshold into aBreakEU (the value of code 0xFFFF).
double ClampRowValue(int aVersion, double lo, double hi, double aBreakEU, double v);

class TRecFile : public TDataBlocks {
public:
    // Opens the file (created empty when missing). Headers are zero and there are no
    // channels until LoadFileInfo or header writes. Viewers that never write ask for
    // faReadOnly; faReadWrite still opens a file it may not write, read-only.
    explicit TRecFile(const QString& aFileName, TFileAccess aAccess = faReadWrite);
    ~TRecFile() override;

    int ColCount() const override { return FUnitInfo.ChanNum; }
    int RowCount() const override { return int(FRecInfo.RecCount.Get()); }

    const QString& FileName() const { return FFileName; }
    // Every write to a read-only file raises EReadOnlyFile and changes nothing.
    bool ReadOnly() const { return FFile->ReadOnly(); }
    int64_t FileSize();
    void ClearFile();

    // Reads the headers (and the rows when aLoadData). A file below 928 bytes holds no
    // recording and leaves the object unchanged. Raises a clear error for a file of
    // 2 GiB or more and for headers that do not fit in the file; a RecCount beyond the
    // whole rows the file holds is cut to those rows.
    void LoadFileInfo(bool aLoadData);
    // The rows the header named when LoadFileInfo read it; above RowCount when the file
    // was cut short (RowCount then counts the whole rows present).
    int64_t HeaderRowCount() const { return FHeaderRowCount; }
    // Converts every row into memory, once per object.
    void LoadData();
    // Reads up to aCount rows from aFirst on straight from the file, never from the rows
    // in memory, and converts them as LoadData does into aValues (row-major, ColCount
    // values a row). Returns the rows read: fewer when the recording or the file ends.
    // aCodes, when given, receives the 16-bit codes the values were converted from.
    int ReadRows(int aFirst, int aCount, std::vector<double>& aValues,
                 std::vector<uint16_t>* aCodes = nullptr);

    const TUnitInfo& UnitInfo() const { return FUnitInfo; }
    void SetUnitInfo(const TUnitInfo& aValue);
    const TRecInfo& RecInfo() const { return FRecInfo; }
    void SetRecInfo(const TRecInfo& aValue);
    const TSumData& SumData() const { return FSumData; }
    void SetSumData(const TSumData& aValue);
    void SetChanInfo(int aIndex, const TChanInfo& aValue);

    // Changes the RecInfo block in memory only (the merge moves times onto its grid).
    void AssignRecInfo(const TRecInfo& aValue) { FRecInfo = aValue; }
    // Reads the RecInfo block back from the file, undoing AssignRecInfo.
    void ReloadRecInfo();

    void WriteRealData();
    void WriteNullSumData();
    // Clamps aData in place (the caller's row changes), writes its raw codes and, once
    // they are on disk, stores aData as given in memory and keeps RecCount, StartTime
    // and EndTime. A failed write raises the system error naming the file; RecCount
    // then never counts that row, nor any row after it, until the row is written.
    void WriteRow(uint32_t aRow, TDataRow& aData);
    void WriteCell(uint32_t aRow, int aCol, double aValue);
    // The raw codes WriteRow stores for aData, clamping aData in place.
    void RowToRaw(TDataRow& aData, uint8_t* aRaw) const;

    uint32_t ReadX(void* aBuffer, uint32_t aCount, int64_t aOffset);
    int64_t WriteX(const void* aBuffer, uint32_t aCount, int64_t aOffset);

    // The channel object, or null when aIndex is not a channel.
    TRecChan* GetRecChan(int aIndex) const;
    TRecChan* ChInfos(int aIndex) const { return GetRecChan(aIndex); }
    int ChanObjectCount() const { return int(FChanInfos.size()); }

    int Version() const { return FUnitInfo.Version; }
    int RecInterval() const { return FUnitInfo.RecInterval; }
    QString DeviceName() const;
    QString ProductName() const;
    // Raise EConvertError naming the field when the header holds an impossible time.
    QDateTime StartTime() const;
    QDateTime EndTime() const;
    QString RecordRange() const;
    // The range of the rows there are: RecordRange, but for a file cut short from its
    // start to its last whole row (the header's end time lies beyond the rows). Raises
    // EConvertError for an impossible start time.
    QString RowsRange() const;
    // The getters under the names the views use.
    QDateTime GetStartTime() const { return StartTime(); }
    QDateTime GetEndTime() const { return EndTime(); }
    QString GetDeviceName() const { return DeviceName(); }

    // Channel operations; the channel index is taken as an unsigned 16-bit number and
    // an index that is no channel raises an error.
    double RawToEU(int aIdx, uint16_t aValue) const;
    double EUToPCT(int aIdx, double aValue) const;
    uint16_t EUToRaw(int aIdx, double aValue) const;

    // Row of a moment: |aTime - StartTime| in whole seconds div RecInterval (0 when the
    // interval is 0). aTime counts as the wall-clock time it shows (AsRecTime).
    int TimeToRow(const QDateTime& aTime) const;
    QDateTime RowToTime(int64_t aRow) const;
    // Visits aLoRow..aHiRow every aInterval rows (at least 1). Without aToEU, channels
    // on the percent axis arrive in percent of their range. Errors raised by aFunc are
    // swallowed per row.
    void IterateData(const TDataCallback& aFunc, int aLoRow, int aHiRow, int aInterval,
                     bool aToEU) const;
    QString GetCellz(int aRow, int aCol) const;
    // The text of aValue in column aCol: "-.--" for a break, else the channel's decimals.
    QString CellText(int aCol, double aValue) const;
    QString Cellz(int aRow, int aCol) const { return GetCellz(aRow, aCol); }
    bool IsAlarm(int aRow, int aCol) const;
    bool IsBreak(int aCol, double aValue) const;
    void CalcChansRange(double& aMin, double& aMax) const;
    void CalcChansRange(const TYRangeSet& aSet, double& aMin, double& aMax) const;

protected:
    std::shared_ptr<const TRowScaling> RowScaling() const override;

private:
    const TRecChan& Chan(int aIdx) const;
    void WriteBlock(int64_t aOffset, const void* aBlock, uint32_t aSize);
    void ResetChannels(int aCount);
    // The whole rows the data area of a file of aSize bytes holds.
    static int64_t RowsInFile(int aChanNum, int64_t aSize);
    void CutRecCountToFile(int64_t aSize);

    std::unique_ptr<TAsyncFile> FFile;
    QString FFileName;
    TUnitInfo FUnitInfo;
    TRecInfo FRecInfo;
    std::vector<std::unique_ptr<TRecChan>> FChanInfos;
    TSumData FSumData;
    // The first row whose write failed, while it is not rewritten; RecCount stops there.
    int64_t FUnwrittenRow = -1;
    // The scaling of the channels as new blocks last took it: blocks share it while it
    // stays the same.
    mutable std::shared_ptr<const TRowScaling> FScaling;
    int64_t FHeaderRowCount = 0;
};
