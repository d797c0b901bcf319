#include "uFuzzTargets.h"

#include "comm/uZybProto.h"
#include "recdata/uRecFile.h"

#include <QDateTime>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>

namespace {

constexpr int kChans = 120;

// A live file of each data version with channels of assorted ranges, made once: the
// driver converts version-1 codes through the channels of its live file.
TRecFile& LiveFile(int aVersion) {
    static std::array<std::unique_ptr<TRecFile>, 2> files;
    auto& f = files[size_t(aVersion)];
    if (!f) {
        f = std::make_unique<TRecFile>(fuzzutil::Setup() +
                                       QStringLiteral("/live%1.nhd").arg(aVersion));
        TUnitInfo unit{};
        unit.ChanNum = kChans;
        unit.RecInterval = 1;
        unit.Version = uint16_t(aVersion);
        f->SetUnitInfo(unit);
        for (int c = 0; c < kChans; ++c) {
            TChanInfo ch{};
            ch.Low = -100 * (c % 7);
            ch.Range = c % 5 == 0 ? -1000 : 1000 + 37 * c; // some ranges run downwards
            ch.Low_point = uint8_t(c % 3);
            ch.Range_point = uint8_t(c % 4);
            ch.Point = uint8_t(c % 4);
            f->SetChanInfo(c, ch);
        }
    }
    return *f;
}

// The request of one step of the driver, as its choice of the next request makes it.
TPdu RequestOf(uint8_t aKind, int aVersion, int aChans, uint8_t aArg) {
    switch (aKind % 11) {
    case 0:
        return ZybUnitInfoPdu();
    case 1:
        return ZybChanInfoPdu(aArg % aChans);
    case 2:
        return ZybChanDataPdu(aVersion, aChans);
    case 3:
        return ZybSumDataPdu();
    case 4:
        return ZybHisListPdu();
    case 5:
        return ZybHisUnitPdu(aArg);
    case 6: {
        const QDateTime begin(QDate(2024, 1, 1), QTime(0, 0));
        return ZybHisRecInfoPdu(aArg, begin, begin.addSecs(3600));
    }
    case 7:
        return ZybHisChanPdu(aArg, aArg % aChans);
    case 8:
        return ZybHisSumPdu(aArg);
    case 9:
        return ZybHisDataPdu(aArg & 1);
    default:
        return ZybHeartBeatPdu();
    }
}

// The decoders the driver runs on an answer it took, with the bytes each reads.
void Decode(std::span<const uint8_t> aPdu, int aVersion, int aChans) {
    if (aPdu[0] == 3 || aPdu[0] == 4) {
        TRecFile& file = LiveFile(aVersion == 1 ? 1 : 0);
        TDataRow row(size_t(aChans), 0.0);
        const auto toEU = [&file](int aChan, uint16_t aRaw) { return file.RawToEU(aChan, aRaw); };
        if (!DecodeChanData(aPdu, aVersion, aChans, toEU, row))
            return;
        FuzzCheck(row.size() == size_t(aChans), "the row changed its width");
        for (int c = 0; c < aChans; ++c) {
            const double v = row[size_t(c)];
            if (aVersion == 1) {
                // A 16-bit code scaled into the channel's range, the break code included.
                const double a = file.RawToEU(c, 0), b = file.RawToEU(c, 0xFFFF);
                FuzzCheck(v >= std::min(a, b) && v <= std::max(a, b),
                          "a decoded value outside what 16 bits express in its range");
            } else {
                // A 32-bit float as the recorder sent it.
                FuzzCheck(std::isnan(v) || double(float(v)) == v,
                          "a decoded value that no float of the answer holds");
            }
        }
        return;
    }
    const uint8_t sub = aPdu[2];
    const auto holds = [&aPdu](size_t aOffset, size_t aBytes) {
        FuzzCheck(aPdu.size() >= aOffset + aBytes, "a taken answer shorter than its block");
    };
    switch (sub) {
    case 1:
    case 5: {
        holds(4, sizeof(TUnitInfo));
        (void)ZybBlockAt<TUnitInfo>(aPdu, 4);
        break;
    }
    case 2:
        holds(4, sizeof(TChanInfo));
        (void)ZybBlockAt<TChanInfo>(aPdu, 4);
        break;
    case 3:
        if (auto sum = DecodeSumData(aPdu, QDateTime(QDate(2024, 1, 1), QTime(0, 0))))
            FuzzCheck(sum->SumNum.Get() <= 60, "more accumulators than the block has");
        break;
    case 4: {
        const auto files = DecodeFileList(aPdu);
        FuzzCheck(files.size() <= (aPdu.size() - 4) / 8, "more files than the answer holds");
        for (const TZybFileSpan& s : files)
            (void)s.Begin.secsTo(s.End);
        break;
    }
    case 6:
        if (aPdu.size() == 4) {
            (void)RecInfoErrorText(aPdu[3]);
        } else {
            holds(4, sizeof(TRecInfo));
            (void)ZybBlockAt<TRecInfo>(aPdu, 4);
        }
        break;
    case 7:
        holds(5, sizeof(TChanInfo));
        (void)ZybBlockAt<TChanInfo>(aPdu, 5);
        break;
    case 8:
        holds(4, sizeof(TSumData));
        (void)ZybBlockAt<TSumData>(aPdu, 4);
        break;
    case 9:
        if (auto block = DecodeDataBlock(aPdu)) {
            FuzzCheck(block->data() >= aPdu.data() + 5 &&
                          block->data() + block->size() <= aPdu.data() + aPdu.size(),
                      "a data block outside its answer");
        }
        break;
    default:
        break;
    }
}

} // namespace

// Input: the kind of request, the data version, the channel count, an argument (channel
// or file), then the answer PDU.
void FuzzAnswers(const uint8_t* aData, size_t aSize) {
    fuzzutil::Setup();
    fuzzutil::TReader in(aData, aSize);
    const uint8_t kind = in.Byte();
    const int version = in.Byte() % 3;
    const int chans = 1 + in.Byte() % std::min(kChans, ZybMaxDataChannels(version));
    const uint8_t arg = in.Byte();
    const std::vector<uint8_t> answer = in.Rest();
    const std::span<const uint8_t> pdu(answer);

    const TPdu request = RequestOf(kind, version, chans, arg);
    const TZybExpect expect = ZybExpectFor(request, version, chans);
    const TZybMatch match = MatchZybAnswer(expect, pdu);
    (void)ZybMatchText(match);
    // What the serial assembler takes as the answer's length never runs past an answer
    // that is taken whole. A file list and a data block are the exceptions: they are
    // taken as far as they hold whole entries and bytes.
    const size_t told = ZybAnswerPduLength(pdu);
    const bool cut = pdu.size() > 2 && pdu[0] == kZybFn && (pdu[2] == 4 || pdu[2] == 9);
    if (match == zmTaken && told > 0 && !cut)
        FuzzCheck(told <= pdu.size(), "the answer's length runs past a taken answer");
    if (match != zmTaken)
        return;
    FuzzCheck(pdu.size() >= 2, "a taken answer of less than two bytes");
    Decode(pdu, version, chans);
}
