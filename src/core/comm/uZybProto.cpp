/*
 * Builds the recorder's request PDUs and checks and decodes its answers. Requests are either the
 * standard data functions 3 and 4 or private requests made of kZybFn, kZybMarker and a
 * sub-function byte. ZybExpectFor records what the answer to a request must look like.
 * MatchZybAnswer tests a received answer against that record before any decoder reads it.
 * ZybAnswerPduLength lets the receiver find the end of an answer from its first bytes. Times are
 * exchanged as 32-bit second counts from 2000-01-01 00:00:00.
 */
#include "uZybProto.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Each private request starts with the same three bytes, and the sub-function's arguments follow
// them.
TPdu Private(uint8_t aSub, std::initializer_list<uint8_t> aMore) {
    TPdu p;
    p.reserve(3 + aMore.size());
    p.push_back(kZybFn);
    p.push_back(kZybMarker);
    p.push_back(aSub);
    for (uint8_t b : aMore)
        p.push_back(b);
    return p;
}

void PutLe32(TPdu& aPdu, int32_t aValue) {
    const uint32_t u = uint32_t(aValue);
    for (int i = 0; i < 4; ++i)
        aPdu.push_back(uint8_t(u >> (8 * i)));
}

// Reads a little-endian 32-bit value, the order PutLe32 writes.
int32_t GetLe32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                   uint32_t(p[3]) << 24);
}

} // namespace

TPdu ZybHeartBeatPdu() {
    return Private(0, {});
}
TPdu ZybUnitInfoPdu() {
    return Private(1, {0});
}
TPdu ZybChanInfoPdu(int aChan) {
    return Private(2, {uint8_t(aChan)});
}
TPdu ZybSumDataPdu() {
    return Private(3, {0});
}

TPdu ZybChanDataPdu(int aVersion, int aChanNum) {
    // Version 0 uses two registers per channel and the other versions use one, so 10 channels ask
    // for 20 registers under version 0. The count is limited to 16 bits, since it goes out as two
    // bytes, high byte first.
    const int64_t regs = aVersion == 0 ? 2 * int64_t(aChanNum) : int64_t(aChanNum);
    const uint16_t count = uint16_t(std::clamp<int64_t>(regs, 0, 0xFFFF));
    const uint8_t hi = aVersion == 1 ? 0x01 : 0x00;
    return {4, hi, 0x00, uint8_t(count >> 8), uint8_t(count)};
}

TPdu ZybHisListPdu() {
    return Private(4, {0});
}
TPdu ZybHisUnitPdu(int aFid) {
    return Private(5, {uint8_t(aFid)});
}
// Layout: the file byte, the begin and end times as little-endian second counts, then a zero byte.
TPdu ZybHisRecInfoPdu(int aFid, const QDateTime& aBegin, const QDateTime& aEnd) {
    TPdu p = Private(6, {uint8_t(aFid)});
    PutLe32(p, DateTimeToZybTime(aBegin));
    PutLe32(p, DateTimeToZybTime(aEnd));
    p.push_back(0);
    return p;
}
TPdu ZybHisChanPdu(int aFid, int aChan) {
    return Private(7, {uint8_t(aFid), uint8_t(aChan)});
}
TPdu ZybHisSumPdu(int aFid) {
    return Private(8, {uint8_t(aFid)});
}
TPdu ZybHisDataPdu(bool aRepeat) {
    return Private(9, {uint8_t(aRepeat ? 1 : 0)});
}

float Byte4ToSingle(const uint8_t* aP) {
    // The value's bytes are read word-swapped: bytes 2 and 3 form the high half of the float's
    // bits and bytes 0 and 1 the low half.
    const uint32_t bits =
        uint32_t(aP[2]) << 24 | uint32_t(aP[3]) << 16 | uint32_t(aP[0]) << 8 | uint32_t(aP[1]);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

QDateTime ZybTimeToDateTime(int32_t aSeconds) {
    return MakeRecTime(2000, 1, 1, 0, 0, 0).addSecs(aSeconds);
}

int32_t DateTimeToZybTime(const QDateTime& aTime) {
    const int64_t s = SpanSeconds(MakeRecTime(2000, 1, 1, 0, 0, 0), AsRecTime(aTime));
    // Times outside the signed 32-bit range of seconds around 2000 are pinned to that range's
    // ends, not wrapped.
    return int32_t(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

// Answer payload per channel: 4 bytes under version 0 and 2 under version 1. Any other version
// gives -1, and the answer checks then refuse every data answer.
int ZybChanDataBytes(int aVersion, int aChanNum) {
    const int n = std::max(aChanNum, 0);
    if (aVersion == 0)
        return 4 * n;
    if (aVersion == 1)
        return 2 * n;
    return -1;
}

int ZybMaxDataChannels(int aVersion) {
    // A single read is capped at 125 registers, so version 0, with two registers per channel,
    // reads at most 62 channels per request.
    constexpr int kMaxRegisters = 125;
    return aVersion == 0 ? kMaxRegisters / 2 : kMaxRegisters;
}

bool DecodeChanData(std::span<const uint8_t> aPdu, int aVersion, int aColCount,
                    const std::function<double(int, uint16_t)>& aRawToEU, TDataRow& aRow) {
    // The byte count in byte 1 must match both the bytes actually held and the width the version
    // and channel count call for, so 8 channels under version 0 need byte 1 equal to 32 and 34
    // bytes in all.
    if (aPdu.size() < 2 || size_t(aPdu[1]) != aPdu.size() - 2)
        return false;
    const int want = ZybChanDataBytes(aVersion, aColCount);
    if (want < 0 || int(aPdu[1]) != want)
        return false;
    const size_t cols = size_t(std::max(aColCount, 0));
    // The row is grown to the column count but never shrunk; columns beyond aColCount keep their
    // old values.
    if (aRow.size() < cols)
        aRow.resize(cols, 0.0);
    if (aVersion == 0) {
        for (size_t c = 0; c < cols; ++c)
            aRow[c] = double(Byte4ToSingle(&aPdu[2 + 4 * c]));
    } else {
        for (size_t c = 0; c < cols; ++c)
            aRow[c] = aRawToEU(int(c), uint16_t(aPdu[2 + 2 * c] << 8 | aPdu[3 + 2 * c]));
    }
    return true;
}

std::optional<TSumData> DecodeSumData(std::span<const uint8_t> aPdu, const QDateTime& aNow) {
    if (aPdu.size() < 4)
        return std::nullopt;
    TSumData s = ZeroBlock<TSumData>();
    s.SumTime = DateTimeToTimeMark(aNow);
    // Byte 3 gives the announced number of 8-byte accumulators. Only as many are copied as the PDU
    // really holds, and never more than 60; the rest of the block stays zeroed.
    const size_t n = aPdu[3];
    s.SumNum = uint16_t(n);
    const size_t held = (aPdu.size() - 4) / 8;
    const size_t take = std::min({n, held, size_t(60)});
    std::memcpy(s.Accums, aPdu.data() + 4, take * 8);
    return s;
}

std::vector<TZybFileSpan> DecodeFileList(std::span<const uint8_t> aPdu) {
    std::vector<TZybFileSpan> out;
    if (aPdu.size() < 4)
        return out;
    // The entry count in byte 3 is cut to the whole 8-byte entries present, so a list announcing 5
    // files in 28 bytes yields 3.
    const size_t n = std::min<size_t>(aPdu[3], (aPdu.size() - 4) / 8);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = aPdu.data() + 4 + 8 * i;
        out.push_back({ZybTimeToDateTime(GetLe32(p)), ZybTimeToDateTime(GetLe32(p + 4))});
    }
    return out;
}

std::optional<std::span<const uint8_t>> DecodeDataBlock(std::span<const uint8_t> aPdu) {
    if (aPdu.size() < 5)
        return std::nullopt;
    // The block's byte count is big-endian in bytes 3 and 4. The span returned is cut to the bytes
    // actually present after the 5-byte head.
    const size_t count = size_t(aPdu[3]) << 8 | aPdu[4];
    return aPdu.subspan(5, std::min(count, aPdu.size() - 5));
}

TZybExpect ZybExpectFor(std::span<const uint8_t> aRequest, int aVersion, int aChanNum) {
    TZybExpect e;
    if (aRequest.empty())
        return e;
    e.Fn = aRequest[0];
    // Functions 3 and 4 are the data requests; their answer is checked only by its byte count.
    if (e.Fn == 3 || e.Fn == 4) {
        e.DataBytes = ZybChanDataBytes(aVersion, aChanNum);
        return e;
    }
    if (e.Fn != kZybFn || aRequest.size() < 3)
        return e;
    e.Sub = aRequest[2];
    // A request too short to hold an argument gives -1, which MatchZybAnswer treats as "no index
    // to check".
    const int b3 = aRequest.size() > 3 ? aRequest[3] : -1;
    switch (e.Sub) {
    case 2: // channel description: its index
    case 5: // history unit information: the file
    case 6: // record information: the file
    case 8: // history accumulation data: the file
        e.Arg1 = b3;
        break;
    case 7: // history channel description: the file and the channel
        e.Arg1 = b3;
        e.Arg2 = aRequest.size() > 4 ? aRequest[4] : -1;
        break;
    default:
        break;
    }
    return e;
}

namespace {

// Whether a private answer of sub-function aSub has a length the decoders can take.
bool PrivateShapeOk(uint8_t aSub, std::span<const uint8_t> aPdu) {
    const size_t len = aPdu.size();
    switch (aSub) {
    case 0:
        return true;
    case 1:
    case 5:
        return len == 132;
    case 2:
        return len == 164;
    case 3:
        // A sum answer must be exactly its head plus 8 bytes for each accumulator byte 3
        // announces.
        return len >= 4 && len == 4 + 8 * size_t(aPdu[3]);
    case 4:
        return len >= 4;
    case 6:
        // A 4-byte record information answer is the recorder's refusal and carries an error code.
        return len == 132 || len == 4;
    case 7:
        return len == 165;
    case 8:
        return len >= 4 + sizeof(TSumData);
    case 9: {
        // A block that claims bytes but holds none would read as the end of the file.
        if (len < 5)
            return false;
        const size_t count = size_t(aPdu[3]) << 8 | aPdu[4];
        return count == 0 || len > 5;
    }
    default:
        return false;
    }
}

} // namespace

TZybMatch MatchZybAnswer(const TZybExpect& aExpect, std::span<const uint8_t> aAnswer) {
    // The checks run from the cheapest to the most specific: too short, exception, nothing
    // outstanding, data function, then private function, sub-function, length and index.
    if (aAnswer.size() < 2)
        return zmShape;
    const uint8_t fn = aAnswer[0];
    if (fn & 0x80)
        return zmException;
    if (aExpect.Fn == 0)
        return zmNoRequest;
    const bool dataAsked = aExpect.Fn == 3 || aExpect.Fn == 4;
    if (fn == 3 || fn == 4) {
        if (!dataAsked)
            return zmFunction;
        // For a data answer, byte 1 must equal both the payload held and the width expected for
        // the version and channel count.
        const size_t count = aAnswer[1];
        if (count != aAnswer.size() - 2 || aExpect.DataBytes < 0 ||
            count != size_t(aExpect.DataBytes))
            return zmShape;
        return zmTaken;
    }
    if (fn != kZybFn || fn != aExpect.Fn || aAnswer.size() < 3 || aAnswer[1] != kZybMarker)
        return zmFunction;
    const uint8_t sub = aAnswer[2];
    if (sub != aExpect.Sub)
        return zmFunction;
    if (!PrivateShapeOk(sub, aAnswer))
        return zmShape;
    // The refusal of a record information carries its error code where the file would be.
    const bool refusal = sub == 6 && aAnswer.size() == 4;
    // Byte 3 of the answer must repeat the request's channel or file, and byte 4 the second
    // argument of a history channel request.
    if (!refusal && aExpect.Arg1 >= 0 && aAnswer[3] != aExpect.Arg1)
        return zmIndex;
    if (aExpect.Arg2 >= 0 && aAnswer[4] != aExpect.Arg2)
        return zmIndex;
    return zmTaken;
}

size_t ZybAnswerPduLength(std::span<const uint8_t> aHead) {
    // 0 means the length cannot be told yet from the bytes received, or the head does not say it.
    if (aHead.size() < 2)
        return 0;
    const uint8_t fn = aHead[0];
    if (fn & 0x80)
        return 2;
    if (fn == 3 || fn == 4)
        return 2 + size_t(aHead[1]);
    if (fn != kZybFn || aHead.size() < 4 || aHead[1] != kZybMarker)
        return 0;
    switch (aHead[2]) {
    case 1:
    case 5:
        return 132;
    case 2:
        return 164;
    case 3:
    case 4:
        // Sum and file list answers both carry 8 bytes per entry counted in byte 3, so 5 entries
        // give 44 bytes.
        return 4 + 8 * size_t(aHead[3]);
    case 7:
        return 165;
    case 8:
        return 4 + sizeof(TSumData);
    case 9:
        // Needs the fifth byte for the count's low half: a count of 0x0102 gives 5 + 258 = 263
        // bytes.
        return aHead.size() < 5 ? 0 : 5 + (size_t(aHead[3]) << 8 | aHead[4]);
    default:
        // The heart beat's and the record information's length is not in their head.
        return 0;
    }
}

QString ZybMatchText(TZybMatch aMatch) {
    switch (aMatch) {
    case zmTaken:
        return QStringLiteral("taken");
    case zmNoRequest:
        return QStringLiteral("no request outstanding");
    case zmException:
        return QStringLiteral("exception answer");
    case zmFunction:
        return QStringLiteral("answers another request");
    case zmIndex:
        return QStringLiteral("answers another channel or file");
    case zmShape:
        return QStringLiteral("wrong length or byte count");
    }
    return QString();
}

// Codes 1 to 3 get a translated text; any other code is shown as its number.
QString RecInfoErrorText(int aCode) {
    switch (aCode) {
    case 1:
        return QCoreApplication::translate("TZybDevice", "file id error!");
    case 2:
        return QCoreApplication::translate("TZybDevice", "start time out of range!");
    case 3:
        return QCoreApplication::translate("TZybDevice", "end time out of range!");
    default:
        return QString::number(aCode);
    }
}

int CalcProgressPos(int aNum, int64_t aSeconds, int aRecInterval, int aChanNum) {
    if (aRecInterval <= 0 || aChanNum <= 0)
        return 0;
    // The expected size is estimated in 1024-byte units, with 2 bytes per channel and row, plus
    // one unit per channel. For one hour at a 10-second interval with 8 channels: 360 × 8 × 2 =
    // 5760, 5760 / 1024 = 5, 5 + 8 = 13 units, so aNum 13 gives 97.
    const int64_t units =
        ((std::max<int64_t>(aSeconds, 0) / aRecInterval) * aChanNum * 2) / 1024 + aChanNum;
    // More data than the range foretold (a recorder with a finer interval than it
    // reports) must not carry the bar past its end: the callers add at most 3.
    return int(std::clamp<long>(std::lround(double(aNum) * 97.0 / double(units)), 0, 97));
}
