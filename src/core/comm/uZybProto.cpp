#include "uZybProto.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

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
    return int32_t(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

bool DecodeChanData(std::span<const uint8_t> aPdu, int aVersion, int aColCount,
                    const std::function<double(int, uint16_t)>& aRawToEU, TDataRow& aRow) {
    if (aPdu.size() < 2 || size_t(aPdu[1]) != aPdu.size() - 2)
        return false;
    const size_t count = aPdu[1];
    const size_t cols = size_t(std::max(aColCount, 0));
    if (aRow.size() < cols)
        aRow.resize(cols, 0.0);
    if (aVersion == 0 && count == 4 * cols) {
        for (size_t c = 0; c < cols; ++c)
            aRow[c] = double(Byte4ToSingle(&aPdu[2 + 4 * c]));
    } else if (aVersion == 1 && count == 2 * cols) {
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
    const size_t count = size_t(aPdu[3]) << 8 | aPdu[4];
    return aPdu.subspan(5, std::min(count, aPdu.size() - 5));
}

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
    const int64_t units =
        ((std::max<int64_t>(aSeconds, 0) / aRecInterval) * aChanNum * 2) / 1024 + aChanNum;
    return int(std::lround(double(aNum) * 97.0 / double(units)));
}
