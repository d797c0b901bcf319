// The blocks of a record file (.NHD) exactly as they lie on disk. The same layouts are
// what a recorder sends for its unit, channel and accumulation descriptions, so they
// are byte arrays with explicit little-endian accessors: no host byte order, no
// alignment assumptions, safe to copy straight from and to a buffer.
#pragma once

#include "units/uExcept.h"

#include <QDateTime>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// A little-endian number of type T kept as raw bytes (alignment 1).
template <typename T>
struct TLe {
    static_assert(std::is_arithmetic_v<T> && (sizeof(T) == 2 || sizeof(T) == 4));
    uint8_t Bytes[sizeof(T)];

    T Get() const {
        std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t> u = 0;
        for (size_t i = sizeof(T); i-- > 0;)
            u = decltype(u)((u << 8) | Bytes[i]);
        T v;
        std::memcpy(&v, &u, sizeof(T));
        return v;
    }
    void Set(T v) {
        std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t> u;
        std::memcpy(&u, &v, sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i)
            Bytes[i] = uint8_t(u >> (8 * i));
    }
    operator T() const { return Get(); }
    TLe& operator=(T v) {
        Set(v);
        return *this;
    }
};
using TLeU16 = TLe<uint16_t>;
using TLeU32 = TLe<uint32_t>;
using TLeI32 = TLe<int32_t>;
using TLeF32 = TLe<float>;

#pragma pack(push, 1)

// A calendar time to the second: year - 2000, month, day, hour, minute, second.
struct TRecTimeMark {
    uint8_t Year;
    uint8_t Month;
    uint8_t Day;
    uint8_t Hour;
    uint8_t Minute;
    uint8_t Second;
};

struct TUnitInfo {
    char ProductName[16];
    char UnitName[16];
    TLeU16 UnitType;
    TLeU16 ChanNum;
    TLeU16 RecInterval; // seconds between two rows
    uint8_t FileType[8];
    TLeU16 Version; // scaling variant: 1 has a break code, others do not
    uint8_t Reserved[80];
};

struct TRecInfo {
    TRecTimeMark StartTime;
    TRecTimeMark EndTime;
    TLeU32 RecCount;
    uint8_t Reserved[112];
};

// A scaled number is Value / 10^Value_point.
struct TChanInfo {
    char ChanName[32];
    char UnitName[32];
    TLeU16 SType;
    TLeU16 Point; // decimals shown
    TLeI32 Low;
    TLeI32 Range;
    TLeI32 AlmLL;
    TLeI32 AlmL;
    TLeI32 AlmH;
    TLeI32 AlmHH;
    TLeI32 AlmDBandLL;
    TLeI32 AlmDBandL;
    TLeI32 AlmDBandH;
    TLeI32 AlmDBandHH;
    uint8_t Low_point;
    uint8_t Range_point;
    uint8_t AlmLL_point;
    uint8_t AlmL_point;
    uint8_t AlmH_point;
    uint8_t AlmHH_point;
    uint8_t AlmDBandLL_point;
    uint8_t AlmDBandL_point;
    uint8_t AlmDBandH_point;
    uint8_t AlmDBandHH_point;
    uint8_t SumFun;
    uint8_t LineX;
    TLeU32 LineColor; // 0x00BBGGRR
    uint8_t Display;  // nonzero: visible
    uint8_t Reserved[34];
    uint8_t Axis; // 0: percent axis, 1..4: auxiliary ruler
};

struct TSumAccum {
    TLeF32 Flow;
    TLeF32 Heat;
};

struct TSumData {
    TRecTimeMark SumTime;
    TLeU16 SumNum;
    TSumAccum Accums[60];
    uint8_t Reserved[24];
};

#pragma pack(pop)

static_assert(sizeof(TRecTimeMark) == 6);
static_assert(sizeof(TUnitInfo) == 128);
static_assert(sizeof(TRecInfo) == 128);
static_assert(sizeof(TChanInfo) == 160);
static_assert(sizeof(TSumData) == 512);
static_assert(offsetof(TUnitInfo, Version) == 46);
static_assert(offsetof(TChanInfo, Low_point) == 108);
static_assert(offsetof(TChanInfo, LineColor) == 120);
static_assert(offsetof(TChanInfo, Axis) == 159);
static_assert(offsetof(TSumData, Reserved) == 488);
static_assert(std::is_trivially_copyable_v<TChanInfo> && std::is_standard_layout_v<TChanInfo>);

// Blocks start all zero, as a fresh header on disk does.
template <typename T>
T ZeroBlock() {
    T v;
    std::memset(&v, 0, sizeof v);
    return v;
}

// File layout.
constexpr int64_t kRecUnitInfoOffset = 0;
constexpr int64_t kRecInfoOffset = 128;
constexpr int64_t kRecChanInfoOffset = 256;
// The headers of a file with one channel: a shorter file holds no recording.
constexpr int64_t kRecMinFileSize = 928;
// Rows live in memory in blocks of this many rows; the loader reads this many at once.
constexpr int kRowsPerBlock = 1024;
// Raw code of a missing sample in version-1 files.
constexpr uint16_t kBreakCode = 0xFFFF;

inline int64_t SumDataOffset(int aChanNum) {
    return kRecChanInfoOffset + 160 * int64_t(aChanNum);
}
inline int64_t DataOffset(int aChanNum) {
    return SumDataOffset(aChanNum) + 512;
}
inline int64_t RowOffset(int aChanNum, int64_t aRow) {
    return DataOffset(aChanNum) + 2 * int64_t(aChanNum) * aRow;
}

// A date or time that does not exist (an all-zero time mark, 31 February, hour 25).
class EConvertError : public EZybError {
public:
    using EZybError::EZybError;
};

// Record times are wall-clock times without a zone (what the recorder's clock showed).
// They travel as QDateTime in Qt::UTC so that arithmetic on them never meets a
// daylight-saving gap; NowLocal gives the current local wall-clock time in that form.
// Compare record times only with record times: convert what a date field or the clock
// gives with AsRecTime first (a local QDateTime compared with a record time would be
// shifted by the zone offset).
QDateTime NowLocal();
QDateTime MakeRecTime(int y, int mo, int d, int h, int mi, int s);
// The same wall-clock date and time as a record time, whatever aTime's zone.
QDateTime AsRecTime(const QDateTime& aTime);

TRecTimeMark DateTimeToTimeMark(const QDateTime& aTime);
// Raises EConvertError naming aField (for example "StartTime") for an impossible mark.
QDateTime TimeMarkToDateTime(const TRecTimeMark& aMark, const QString& aField = QString());
TRecTimeMark IncTimeMark(const TRecTimeMark& aMark, int64_t aSeconds);
QString TimeMarkToStr(const TRecTimeMark& aMark);
QString FormatRecTime(const QDateTime& aTime);
QDateTime Seconds2000ToDateTime(int32_t aSeconds);
int32_t DateTimeToSeconds2000(const QDateTime& aTime);
// Whole seconds from aFrom to aTo, rounded to the nearest integer (ties to even).
int64_t SpanSeconds(const QDateTime& aFrom, const QDateTime& aTo);

double ClampValue(double v, double lo, double hi);
QString FormatDecimals(int n, double v);

// The most decimals a channel's values and limits are shown and scaled with. A 16-bit
// code resolves a span of one unit in steps of 1/65535 (about 0.00002), so a fifth
// decimal still moves with the code and a sixth never carries information. The file's
// decimal fields may hold anything up to 65535 (a damaged or hostile file); they keep
// their bytes, but every reader of them goes through ChanDecimals.
constexpr int kMaxChanDecimals = 5;
constexpr int ChanDecimals(unsigned aPoint) {
    return aPoint > unsigned(kMaxChanDecimals) ? kMaxChanDecimals : int(aPoint);
}

// 8-bit text fields are code page 936 (GBK) whatever the system locale.
QString AnsiFieldToStr(const char* aField, int aSize);
void StrToAnsiField(const QString& aText, char* aField, int aSize);
