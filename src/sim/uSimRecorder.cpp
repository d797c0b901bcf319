/*
 * Answers Modbus PDUs for one simulated recorder: register reads (functions 3 and 4) carry live
 * wave values, and a private function with sub-codes serves unit and channel descriptions,
 * accumulation data, the history file list and a history download. Values come from SimWaveValue
 * over kLow..kHigh, with channel plus address passed as an extra argument. The constructor lays
 * out the history files. AnswerRecInfo (sub-code 6) sets the download cursor
 * FDlFile/FDlRow/FDlLeft, which AnswerDataBlock (sub-code 9) advances block by block, keeping the
 * last block so that it can be sent again.
 */
#include "uSimRecorder.h"

#include "uSimWave.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint8_t kFnPrivate = 0x41;
constexpr uint8_t kMarker = 0xFD;
// Modbus exception codes.
constexpr uint8_t kExIllegalFunction = 1;
constexpr uint8_t kExIllegalAddress = 2;
constexpr uint8_t kExIllegalValue = 3;
// History record information refused.
constexpr uint8_t kErrFileId = 1;
constexpr uint8_t kErrStart = 2;
constexpr uint8_t kErrEnd = 3;

const uint32_t kPalette[12] = {0x000000FF, 0x00008000, 0x00FF0000, 0x00008080,
                               0x00800080, 0x00808000, 0x000080FF, 0x00FF8000,
                               0x00400080, 0x00004080, 0x00808080, 0x00000080};

// An exception answer sets the high bit of the function code: function 3 with code 2 gives {0x83,
// 2}.
TSimBytes Exception(uint8_t aFn, uint8_t aCode) {
    return {uint8_t(aFn | 0x80), aCode};
}

// The fourth byte carries the file id, channel, count or error code, depending on the sub-code.
TSimBytes PrivateHead(uint8_t aSub, uint8_t aByte3) {
    return {kFnPrivate, kMarker, aSub, aByte3};
}

// Copies the object's bytes in host memory layout, so the wire format follows the struct layout,
// including any padding.
template <typename T>
void AppendBlock(TSimBytes& aOut, const T& aBlock) {
    const auto* p = reinterpret_cast<const uint8_t*>(&aBlock);
    aOut.insert(aOut.end(), p, p + sizeof(T));
}

void PutLe32(uint8_t* p, int32_t v) {
    const uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(u >> (8 * i));
}

int32_t GetLe32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                   uint32_t(p[3]) << 24);
}

} // namespace

// Writes the low 16-bit word first, each word high byte first: 1.0f (bits 0x3F800000) gives the
// bytes 00 00 3F 80.
void SimPutFloat(uint8_t* aDst, float aValue) {
    uint32_t bits;
    std::memcpy(&bits, &aValue, 4);
    aDst[0] = uint8_t(bits >> 8);
    aDst[1] = uint8_t(bits);
    aDst[2] = uint8_t(bits >> 24);
    aDst[3] = uint8_t(bits >> 16);
}

// Channels are clamped to 1..kSimMaxChannels, and the interval and row count to at least 1. Files
// follow each other with an hour's gap: 600 rows at 1 s put the next file 600 + 3600 = 4200 s
// after this one begins.
TSimRecorder::TSimRecorder(int aAddr, const TSimConfig& aConfig)
    : FAddr(aAddr), FChannels(std::clamp(aConfig.Channels, 1, kSimMaxChannels)),
      FVersion(aConfig.DataVersion), FInterval(std::max(aConfig.Interval, 1)), FWave(aConfig.Wave),
      FWavePeriod(aConfig.WavePeriod) {
    FEndless = aConfig.Faults.EndlessHistory;
    const QDateTime start =
        aConfig.HistStart.isValid() ? aConfig.HistStart : MakeRecTime(2024, 3, 5, 14, 7, 9);
    QDateTime begin = start;
    const int files = std::clamp(aConfig.HistFiles, 0, kSimMaxHistFiles);
    for (int f = 0; f < files; ++f) {
        TSimHistFile h;
        h.Begin = begin;
        h.Rows = std::max(aConfig.HistRows, 1);
        h.Interval = FInterval;
        FHist.push_back(h);
        // The next file starts an hour after this one ended.
        begin = begin.addSecs(qint64(h.Rows) * FInterval + 3600);
    }
}

TUnitInfo TSimRecorder::UnitInfo() const {
    TUnitInfo u = ZeroBlock<TUnitInfo>();
    StrToAnsiField(QStringLiteral("ZYBSIM"), u.ProductName, sizeof u.ProductName);
    // Address 3 gives the unit name "SIM-3".
    StrToAnsiField(QStringLiteral("SIM-%1").arg(FAddr), u.UnitName, sizeof u.UnitName);
    u.UnitType = uint16_t(0x5A01);
    u.ChanNum = uint16_t(FChannels);
    u.RecInterval = uint16_t(FInterval);
    u.Version = uint16_t(FVersion);
    return u;
}

TChanInfo TSimRecorder::ChanInfo(int aChan) const {
    static const char* const units[] = {"C", "kPa", "m3/h", "%"};
    TChanInfo c = ZeroBlock<TChanInfo>();
    // Channel index 0 is named "CH01"; units repeat every 4 channels and palette colours every 12.
    StrToAnsiField(QStringLiteral("CH%1").arg(aChan + 1, 2, 10, QLatin1Char('0')), c.ChanName,
                   sizeof c.ChanName);
    StrToAnsiField(QString::fromLatin1(units[aChan % 4]), c.UnitName, sizeof c.UnitName);
    c.SType = uint16_t(1);
    c.Point = uint16_t(1);
    c.Low = int32_t(kLow * 10);
    c.Range = int32_t(kHigh * 10);
    c.AlmLL = 50;
    c.AlmL = 100;
    c.AlmH = 900;
    c.AlmHH = 950;
    c.Low_point = c.Range_point = c.AlmLL_point = c.AlmL_point = 1;
    c.AlmH_point = c.AlmHH_point = 1;
    c.LineX = 1;
    c.LineColor = kPalette[aChan % 12];
    c.Display = 1;
    return c;
}

double TSimRecorder::LiveValue(int aChan, double aSeconds) const {
    return SimWaveValue(FWave, FWavePeriod, aSeconds, aChan + FAddr, kLow, kHigh);
}

// Maps kLow..kHigh linearly onto 0..full, rounds, and clamps out-of-range values. A value halfway
// up gives 32767 in version 1 (65534 × 0.5) and lround(32767.5) = 32768 in version 0.
uint16_t TSimRecorder::EuToRaw(double aValue) const {
    const double full = FVersion == 1 ? 65534.0 : 65535.0;
    const double pos = (aValue - kLow) / (kHigh - kLow) * full;
    return uint16_t(std::clamp(std::lround(pos), 0L, long(full)));
}

uint16_t TSimRecorder::LiveRaw(int aChan, double aSeconds) const {
    return EuToRaw(LiveValue(aChan, aSeconds));
}

// Continuing the constructor's example, row 10 of file 1 at a 1 s interval gives t = 4200 + 10 =
// 4210.
uint16_t TSimRecorder::HistRaw(int aFile, int aRow, int aChan) const {
    // Seconds from the first file's start, so that files continue one signal.
    const qint64 t = FHist.empty() ? 0
                                   : FHist.front().Begin.secsTo(FHist[size_t(aFile)].Begin) +
                                         qint64(aRow) * FInterval;
    return EuToRaw(SimWaveValue(FWave, FWavePeriod, double(t), aChan + FAddr, kLow, kHigh));
}

// An empty PDU gets an empty byte vector; functions 3 and 4 are answered alike.
TSimBytes TSimRecorder::Answer(std::span<const uint8_t> aPdu, double aSeconds) {
    if (aPdu.empty())
        return {};
    switch (aPdu[0]) {
    case 3:
    case 4:
        return AnswerRegisters(aPdu, aSeconds);
    case kFnPrivate:
        return AnswerPrivate(aPdu, aSeconds);
    default:
        return Exception(aPdu[0], kExIllegalFunction);
    }
}

// The request must be exactly 5 bytes: the function, then start and count, each big-endian. With
// version 0 and 8 channels, registers 0..15 exist: start 14 with count 2 reads channel 7's float,
// while start 15 with count 2 is an illegal address.
TSimBytes TSimRecorder::AnswerRegisters(std::span<const uint8_t> aPdu, double aSeconds) const {
    const uint8_t fn = aPdu[0];
    if (aPdu.size() != 5)
        return Exception(fn, kExIllegalValue);
    const int start = aPdu[1] << 8 | aPdu[2];
    const int count = aPdu[3] << 8 | aPdu[4];
    if (count < 1 || count > 125)
        return Exception(fn, kExIllegalValue);
    // Version 0: two registers (a float) per channel from 0; version 1: one raw code per
    // channel from 0x0100.
    const int base = FVersion == 1 ? kRawRegBase : 0;
    const int regs = FVersion == 1 ? FChannels : 2 * FChannels;
    if (start < base || start + count > base + regs)
        return Exception(fn, kExIllegalAddress);
    // All channels are computed even when fewer are read; the loop below copies only the requested
    // slice.
    std::vector<uint16_t> words(size_t(regs), 0);
    for (int c = 0; c < FChannels; ++c) {
        if (FVersion == 1) {
            words[size_t(c)] = LiveRaw(c, aSeconds);
        } else {
            uint8_t b[4];
            SimPutFloat(b, float(LiveValue(c, aSeconds)));
            words[size_t(2 * c)] = uint16_t(b[0] << 8 | b[1]);
            words[size_t(2 * c + 1)] = uint16_t(b[2] << 8 | b[3]);
        }
    }
    TSimBytes out{fn, uint8_t(2 * count)};
    for (int r = start - base; r < start - base + count; ++r) {
        out.push_back(uint8_t(words[size_t(r)] >> 8));
        out.push_back(uint8_t(words[size_t(r)]));
    }
    return out;
}

TSimBytes TSimRecorder::AnswerPrivate(std::span<const uint8_t> aPdu, double aSeconds) {
    // Byte 1 must be the marker. A missing fourth byte reads as 0, which is then checked against
    // FHist like any file id.
    if (aPdu.size() < 3 || aPdu[1] != kMarker)
        return Exception(kFnPrivate, kExIllegalValue);
    const uint8_t sub = aPdu[2];
    const uint8_t b3 = aPdu.size() > 3 ? aPdu[3] : 0;
    const bool fileOk = b3 < FHist.size();
    switch (sub) {
    // The heart beat is answered with three bytes only.
    case 0: // heart beat
        return {kFnPrivate, kMarker, 0};
    case 1: { // unit information
        TSimBytes out = PrivateHead(1, b3);
        AppendBlock(out, UnitInfo());
        return out;
    }
    case 2: { // channel description
        if (b3 >= FChannels)
            return Exception(kFnPrivate, kExIllegalAddress);
        TSimBytes out = PrivateHead(2, b3);
        AppendBlock(out, ChanInfo(b3));
        return out;
    }
    // The totals grow with time: channel c reports Flow = seconds × (c + 1). At most 60 channels
    // are sent, with the count in the fourth byte.
    case 3: { // accumulation data
        const int n = std::min(FChannels, 60);
        TSimBytes out = PrivateHead(3, uint8_t(n));
        for (int c = 0; c < n; ++c) {
            TSumAccum a;
            a.Flow = float(aSeconds * (c + 1));
            a.Heat = float(aSeconds * 0.5 * (c + 1));
            AppendBlock(out, a);
        }
        return out;
    }
    case 4: { // history file list
        TSimBytes out = PrivateHead(4, uint8_t(FHist.size()));
        for (const auto& h : FHist) {
            uint8_t t[8];
            // Each file takes 8 bytes, its begin and end as little-endian seconds from
            // DateTimeToSeconds2000.
            PutLe32(t, DateTimeToSeconds2000(h.Begin));
            PutLe32(t + 4, DateTimeToSeconds2000(h.End()));
            out.insert(out.end(), t, t + 8);
        }
        return out;
    }
    case 5: { // history unit information
        if (!fileOk)
            return PrivateHead(5, kErrFileId);
        TSimBytes out = PrivateHead(5, b3);
        AppendBlock(out, UnitInfo());
        return out;
    }
    case 6:
        return AnswerRecInfo(aPdu);
    case 7: { // history channel description
        const uint8_t chan = aPdu.size() > 4 ? aPdu[4] : 0;
        // A bad channel gets the same kErrFileId answer as a bad file.
        if (!fileOk || chan >= FChannels)
            return PrivateHead(7, kErrFileId);
        TSimBytes out{kFnPrivate, kMarker, 7, b3, chan};
        AppendBlock(out, ChanInfo(chan));
        return out;
    }
    case 8: { // history accumulation data
        if (!fileOk)
            return PrivateHead(8, kErrFileId);
        TSumData s = ZeroBlock<TSumData>();
        s.SumTime = DateTimeToTimeMark(FHist[b3].Begin);
        const int n = std::min(FChannels, 60);
        s.SumNum = uint16_t(n);
        for (int c = 0; c < n; ++c) {
            s.Accums[c].Flow = float(1000.0 * (c + 1) + b3);
            s.Accums[c].Heat = float(500.0 * (c + 1) + b3);
        }
        TSimBytes out = PrivateHead(8, b3);
        AppendBlock(out, s);
        return out;
    }
    case 9: // history data block
        return AnswerDataBlock(b3 != 0);
    default:
        return {};
    }
}

TSimBytes TSimRecorder::AnswerRecInfo(std::span<const uint8_t> aPdu) {
    // The request needs at least 12 bytes: begin and end times as little-endian 32-bit values at
    // offsets 4 and 8. A missing file byte reads as 0xFF, which is never below FHist.size(), since
    // at most 255 files are held.
    const uint8_t f = aPdu.size() > 3 ? aPdu[3] : 0xFF;
    if (aPdu.size() < 12 || f >= FHist.size())
        return PrivateHead(6, kErrFileId);
    const TSimHistFile& h = FHist[f];
    const int32_t first = DateTimeToSeconds2000(h.Begin);
    const int32_t last = first + (h.Rows - 1) * FInterval;
    const int32_t begin = GetLe32(&aPdu[4]);
    const int32_t end = GetLe32(&aPdu[8]);
    if (begin < first || begin > last)
        return PrivateHead(6, kErrStart);
    if (end < first || end > last || end < begin)
        return PrivateHead(6, kErrEnd);
    // Begin is rounded up to a row and end rounded down. With first = 1000, interval 5, begin 1003
    // and end 1017: row0 = 7/5 = 1 and row1 = 17/5 = 3, so 3 rows. Begin 1001 with end 1004 gives
    // row0 1 and row1 0, so no rows.
    const int row0 = (begin - first + FInterval - 1) / FInterval;
    const int row1 = (end - first) / FInterval;
    FDlFile = f;
    FDlRow = row0;
    FDlLeft = std::max(row1 - row0 + 1, 0);
    // Clearing the stored block keeps a repeat request from resending a block of the previous
    // download.
    FDlLast.clear();

    TRecInfo r = ZeroBlock<TRecInfo>();
    r.StartTime = DateTimeToTimeMark(h.Begin.addSecs(qint64(row0) * FInterval));
    r.EndTime = DateTimeToTimeMark(h.Begin.addSecs(qint64(std::max(row1, row0)) * FInterval));
    r.RecCount = uint32_t(FDlLeft);
    TSimBytes out = PrivateHead(6, f);
    AppendBlock(out, r);
    return out;
}

TSimBytes TSimRecorder::AnswerDataBlock(bool aRepeat) {
    // A repeat (non-zero fourth byte) resends the stored block without moving the cursor.
    if (aRepeat && !FDlLast.empty())
        return FDlLast;
    const int rowBytes = 2 * FChannels;
    // An endless download keeps sending rows past the range it announced.
    const int left = FEndless && FDlFile >= 0 ? std::max(FDlLeft, 1) : FDlLeft;
    // Without a download set up (FDlFile negative), the block holds no rows. Otherwise at most
    // kBlockBytes / rowBytes rows are sent, and at least one: with 8 channels, rowBytes is 16.
    const int rows = FDlFile < 0 ? 0 : std::min(left, std::max(kBlockBytes / rowBytes, 1));
    TSimBytes out{kFnPrivate, kMarker, 9, 0, 0};
    const int count = rows * rowBytes;
    // The byte count goes out big-endian, while each row value below is little-endian.
    out[3] = uint8_t(count >> 8);
    out[4] = uint8_t(count);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < FChannels; ++c) {
            const uint16_t raw = HistRaw(FDlFile, FDlRow + r, c);
            out.push_back(uint8_t(raw));
            out.push_back(uint8_t(raw >> 8));
        }
    FDlRow += rows;
    FDlLeft -= rows;
    FDlLast = out;
    return out;
}
