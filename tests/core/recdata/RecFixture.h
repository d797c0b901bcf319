// Record files built byte by byte, independent of the writer under test.
#pragma once

#include "recdata/uRecTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstring>
#include <vector>

namespace recfix {

// Builds a channel description from an all-zero block. Low and Range are integers whose decimal
// counts are held in the _point fields, so Chan("c", 0, 0, 1000, 1) spans 0 to 100.0. The alarm
// limits are copied from the range ends, so no value inside the range is an alarm. aPoint sets the
// decimals shown.
inline TChanInfo Chan(const QString& aName, int32_t aLow, uint8_t aLowPt, int32_t aRange,
                      uint8_t aRangePt, uint16_t aPoint = 1) {
    TChanInfo ci = ZeroBlock<TChanInfo>();
    StrToAnsiField(aName, ci.ChanName, sizeof ci.ChanName);
    StrToAnsiField(QStringLiteral("u"), ci.UnitName, sizeof ci.UnitName);
    ci.Low = aLow;
    ci.Low_point = aLowPt;
    ci.Range = aRange;
    ci.Range_point = aRangePt;
    ci.Point = aPoint;
    ci.AlmL = aLow;
    ci.AlmL_point = aLowPt;
    ci.AlmH = aRange;
    ci.AlmH_point = aRangePt;
    ci.Display = 1;
    return ci;
}

// The counts are narrowed to uint16_t as the header stores them.
inline TUnitInfo Unit(int aChans, int aInterval, int aVersion) {
    TUnitInfo u = ZeroBlock<TUnitInfo>();
    StrToAnsiField(QStringLiteral("PROD"), u.ProductName, sizeof u.ProductName);
    StrToAnsiField(QStringLiteral("UNIT"), u.UnitName, sizeof u.UnitName);
    u.UnitType = 0x1234;
    u.ChanNum = uint16_t(aChans);
    u.RecInterval = uint16_t(aInterval);
    u.Version = uint16_t(aVersion);
    return u;
}

inline TRecInfo Rec(const QDateTime& aStart, const QDateTime& aEnd, uint32_t aCount) {
    TRecInfo r = ZeroBlock<TRecInfo>();
    r.StartTime = DateTimeToTimeMark(aStart);
    r.EndTime = DateTimeToTimeMark(aEnd);
    r.RecCount = aCount;
    return r;
}

// Copies the object's bytes as they lie in memory, so the file layout is the struct layout in host
// byte order.
template <typename T>
void Append(QByteArray& aOut, const T& aBlock) {
    aOut.append(reinterpret_cast<const char*>(&aBlock), sizeof aBlock);
}

// Headers, channels, a zero accumulation block and the raw rows (channel 0 first).
inline QByteArray FileBytes(const TUnitInfo& aUnit, const TRecInfo& aRec,
                            const std::vector<TChanInfo>& aChans,
                            const std::vector<std::vector<uint16_t>>& aRows) {
    QByteArray out;
    Append(out, aUnit);
    Append(out, aRec);
    for (const TChanInfo& c : aChans)
        Append(out, c);
    Append(out, ZeroBlock<TSumData>());
    for (const auto& row : aRows)
        for (uint16_t v : row) {
            out.append(char(v & 0xFF));
            out.append(char(v >> 8));
        }
    return out;
}

// Reads one code back from the bytes at RowOffset plus two bytes per column, low byte first,
// mirroring FileBytes.
inline uint16_t RawAt(const QByteArray& aFile, int aChans, int64_t aRow, int aCol) {
    const int64_t off = RowOffset(aChans, aRow) + 2 * aCol;
    return uint16_t(uint8_t(aFile.at(qsizetype(off))) |
                    (uint8_t(aFile.at(qsizetype(off + 1))) << 8));
}

} // namespace recfix
