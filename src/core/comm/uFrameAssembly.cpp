#include "uFrameAssembly.h"

#include <algorithm>
#include <cstring>

size_t MbAnswerPduLength(std::span<const uint8_t> aHead) {
    if (aHead.size() < 2)
        return 0;
    const uint8_t fn = aHead[0];
    if (fn & 0x80)
        return 2;
    switch (fn) {
    case 1:
    case 2:
    case 3:
    case 4:
        return 2 + size_t(aHead[1]);
    case 5:
    case 6:
    case 15:
    case 16:
        return 5;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// TRtuFrameRules

void TRtuFrameRules::Add(uint8_t aAddr, TPduLengthRule aRule) {
    if (!Knows(aAddr))
        FRules.emplace_back(aAddr, aRule);
}

bool TRtuFrameRules::Knows(uint8_t aAddr) const {
    return std::any_of(FRules.begin(), FRules.end(),
                       [aAddr](const auto& r) { return r.first == aAddr; });
}

size_t TRtuFrameRules::PduLength(uint8_t aAddr, std::span<const uint8_t> aHead) const {
    for (const auto& [addr, rule] : FRules) {
        if (addr != aAddr)
            continue;
        const size_t own = rule ? rule(aHead) : 0;
        return own > 0 ? own : MbAnswerPduLength(aHead);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Serial

TRtuScan ScanRtuFrame(std::span<const uint8_t> aBuf, const TRtuFrameRules& aRules) {
    if (aBuf.empty())
        return {rcAtGap, 0};
    const size_t pdu = aRules.PduLength(aBuf[0], aBuf.subspan(1));
    // A length no answer buffer could hold is no length to wait for.
    if (pdu == 0 || pdu + 3 > kMbAckSize)
        return {rcAtGap, 0};
    const size_t frame = pdu + 3;
    if (aBuf.size() < frame)
        return {rcNeedMore, frame};
    if (!RtuFramePdu(aBuf.data(), frame))
        return {rcAtGap, 0};
    return {rcFrame, frame};
}

void TRtuChunker::Feed(const uint8_t* aBuf, size_t aLen, const TDeliver& aDeliver) {
    const size_t take = std::min(aLen, Room());
    FBuf.insert(FBuf.end(), aBuf, aBuf + take);
    size_t from = 0;
    while (from < FBuf.size()) {
        const TRtuScan s =
            ScanRtuFrame(std::span<const uint8_t>(FBuf.data() + from, FBuf.size() - from), FRules);
        if (s.Cut != rcFrame)
            break;
        aDeliver(FBuf.data() + from, s.Len, true);
        from += s.Len;
    }
    FBuf.erase(FBuf.begin(), FBuf.begin() + ptrdiff_t(from));
    // A flood without a silence must not grow the chunk without bound.
    if (FBuf.size() >= FLimit)
        Gap(aDeliver);
}

void TRtuChunker::Gap(const TDeliver& aDeliver) {
    if (FBuf.empty())
        return;
    aDeliver(FBuf.data(), FBuf.size(), false);
    FBuf.clear();
}

TRtuAnswer NextRtuAnswer(std::span<const uint8_t> aBuf, size_t aPduLen) {
    if (RtuFramePdu(aBuf.data(), aBuf.size()))
        return {aBuf.size(), true};
    const size_t frame = aPduLen + 3;
    if (aPduLen == 0 || frame >= aBuf.size() || !RtuFramePdu(aBuf.data(), frame))
        return {};
    return {frame, false};
}

size_t TRtuAnswerBuffer::Feed(const uint8_t* aBuf, size_t aLen, bool aStale,
                              const TRtuFrameRules& aRules, const TTakeProc& aTake) {
    int held = FLen.load();
    int len = held;
    // An answer handed over stays counted but is not read again: bytes after it start anew.
    if (FTaken.exchange(false) || aStale)
        len = 0;
    len = std::clamp(len, 0, int(kMbAckSize));
    const size_t take = std::min(kMbAckSize - size_t(len), aLen);
    std::copy(aBuf, aBuf + take, FBuf + len);
    len += int(take);
    if (!FLen.compare_exchange_strong(held, len))
        return 0;
    while (len > 0) {
        const std::span<const uint8_t> buf(FBuf, size_t(len));
        const TRtuAnswer answer = NextRtuAnswer(buf, aRules.PduLength(FBuf[0], buf.subspan(1)));
        if (answer.FrameLen == 0)
            break;
        const std::span<const uint8_t> pdu(FBuf + 1, answer.FrameLen - 3);
        if (answer.Whole) {
            // Marked before the recorder has it: once it has, the next request may go out
            // and its answer come back at once.
            FTaken = true;
            const TTake how = aTake(FBuf[0], pdu);
            if (how == rtNoDevice)
                FTaken = false;
            // A whole frame that answers another request (a late answer to an earlier
            // one) is let go, so that the answer still to come starts an empty buffer
            // instead of being appended to it and failing its check.
            else if (how == rtRefused)
                FLen.compare_exchange_strong(len, 0);
            break;
        }
        // Two answers back to back (the late one and the one to the repetition) arrive as
        // one chunk: the first is split off where its own length says it ends.
        if (aTake(FBuf[0], pdu) == rtNoDevice)
            break;
        const int rest = len - int(answer.FrameLen);
        std::memmove(FBuf, FBuf + answer.FrameLen, size_t(rest));
        if (!FLen.compare_exchange_strong(len, rest))
            break;
        len = rest;
    }
    return aLen - take;
}

// ---------------------------------------------------------------------------------------
// TCP

TMbapScan ScanMbapFrame(std::span<const uint8_t> aHeld) {
    if (aHeld.size() < kMbapPrefixSize)
        return {mcNeedMore, 0};
    const int len = GetBe16(aHeld.data() + 4);
    if (len > kMbMaxTcpLen)
        return {mcOverlong, 0};
    const size_t frame = size_t(len) + kMbapPrefixSize;
    return {aHeld.size() < frame ? mcNeedMore : mcFrame, frame};
}

TMbapUse UseMbapFrame(std::span<const uint8_t> aFrame, uint16_t aSentTid) {
    if (aFrame.size() < kMbapPrefixSize)
        return muEmpty;
    const size_t len = GetBe16(aFrame.data() + 4);
    if (aFrame.size() != len + kMbapPrefixSize || len <= 1)
        return muEmpty;
    return IsStaleTid(GetBe16(aFrame.data()), aSentTid) ? muStale : muTake;
}
