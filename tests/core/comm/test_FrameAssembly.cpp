// Where answers end: the length rules, the serial reader's cutting, the serial answer
// buffer and the decisions on TCP frames, fed by hand.
#include "comm/uFrameAssembly.h"
#include "comm/uZybProto.h"

#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Rtu(uint8_t aAddr, const TBytes& aPdu) {
    TByteVec f;
    EncodeRtu(aAddr, aPdu.data(), aPdu.size(), f);
    return f;
}

TBytes Cat(std::initializer_list<TBytes> aParts) {
    TBytes out;
    for (const TBytes& p : aParts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Recorder 1 knows the recorder's answers, recorder 2 the standard ones only.
TRtuFrameRules Rules() {
    TRtuFrameRules r;
    r.Add(1, &ZybAnswerPduLength);
    r.Add(2, nullptr);
    return r;
}

// A file list of two entries: its length is in its head.
const TBytes kList{0x41, 0xFD, 0x04, 0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// The heart beat's answer: its length is not.
const TBytes kBeat{0x41, 0xFD, 0x00, 0x07};

TEST(FrameAssembly, StandardAnswerLengthsFollowFunctionAndByteCount) {
    struct TCase {
        TBytes Head;
        size_t Len;
    };
    const TCase cases[] = {
        {{0x03, 0x20}, 34}, {{0x04, 0x02}, 4}, {{0x01, 0x01}, 3},       {{0x02, 0x03}, 5},
        {{0x05, 0x00}, 5},  {{0x06, 0x00}, 5}, {{0x0F, 0x00}, 5},       {{0x10, 0x00}, 5},
        {{0x83, 0x02}, 2},  {{0xC1, 0x01}, 2}, {{0x41, 0xAA, 0x01}, 0}, {{0x2B, 0x0E}, 0},
        {{0x03}, 0},        {{}, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MbAnswerPduLength(c.Head), c.Len) << int(c.Head.empty() ? -1 : c.Head[0]);
}

TEST(FrameAssembly, ARecordersOwnRuleComesFirstThenTheStandardOne) {
    TRtuFrameRules r = Rules();
    // A second entry for an address does not replace the first.
    r.Add(1, nullptr);
    EXPECT_TRUE(r.Knows(1));
    EXPECT_FALSE(r.Knows(3));
    EXPECT_EQ(r.PduLength(1, kList), kList.size());
    EXPECT_EQ(r.PduLength(2, kList), 0u); // the standard answers know no private one
    EXPECT_EQ(r.PduLength(2, TBytes{0x06, 0x00}), 5u);
    EXPECT_EQ(r.PduLength(1, TBytes{0x04, 0x04}), 6u);
    EXPECT_EQ(r.PduLength(3, TBytes{0x04, 0x04}), 0u); // nobody at 3
    EXPECT_EQ(r.PduLength(1, kBeat), 0u);
}

TEST(FrameAssembly, ScanTellsWhetherAFrameIsWholeIncompleteOrOnlyTheGapCanTell) {
    const TBytes list = Rtu(1, kList);
    TBytes badCrc = list;
    badCrc.back() ^= 1;
    // A data block claiming 65535 bytes: no answer buffer holds such a frame.
    const TBytes huge = Rtu(1, {0x41, 0xFD, 0x09, 0xFF, 0xFF, 1, 2});
    struct TCase {
        const char* Name;
        TBytes Buf;
        TRtuCut Cut;
        size_t Len;
    };
    const TCase cases[] = {
        {"whole", list, rcFrame, list.size()},
        {"whole with more after it", Cat({list, {1, 2}}), rcFrame, list.size()},
        {"its first bytes", TBytes(list.begin(), list.begin() + 8), rcNeedMore, list.size()},
        {"too few bytes to tell", TBytes(list.begin(), list.begin() + 3), rcAtGap, 0},
        {"wrong crc", badCrc, rcAtGap, 0},
        {"length not in the head", Rtu(1, kBeat), rcAtGap, 0},
        {"nobody at the address", Rtu(3, {0x04, 0x02, 0, 1}), rcAtGap, 0},
        {"standard answer", Rtu(2, {0x04, 0x02, 0, 1}), rcFrame, 7},
        {"beyond any buffer", huge, rcAtGap, 0},
        {"nothing", {}, rcAtGap, 0},
    };
    const TRtuFrameRules rules = Rules();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRtuScan s = ScanRtuFrame(c.Buf, rules);
        EXPECT_EQ(s.Cut, c.Cut);
        EXPECT_EQ(s.Len, c.Len);
    }
}

struct TCut {
    TBytes Bytes;
    bool Whole;
    bool operator==(const TCut&) const = default;
};

// Feeds aReads, one Feed each (a gap after those marked), and returns what was handed over.
std::vector<TCut> Cut(const std::vector<std::pair<TBytes, bool>>& aReads, size_t aLimit = 4096) {
    TRtuChunker ch(aLimit);
    ch.SetRules(Rules());
    std::vector<TCut> out;
    const auto deliver = [&](const uint8_t* p, size_t n, bool whole) {
        out.push_back({TBytes(p, p + n), whole});
    };
    for (const auto& [bytes, gap] : aReads) {
        size_t at = 0;
        while (at < bytes.size()) {
            const size_t n = std::min(ch.Room(), bytes.size() - at);
            ch.Feed(bytes.data() + at, n, deliver);
            at += n;
        }
        if (gap)
            ch.Gap(deliver);
    }
    return out;
}

TEST(FrameAssembly, TheReaderHandsWholeFramesOverAtOnceAndTheRestAtTheGap) {
    const TBytes list = Rtu(1, kList);
    const TBytes data = Rtu(1, {0x04, 0x04, 1, 2, 3, 4});
    const TBytes beat = Rtu(1, kBeat);
    // Two answers back to back in one read: each comes alone, neither waits.
    EXPECT_EQ(Cut({{Cat({list, data}), false}}), (std::vector<TCut>{{list, true}, {data, true}}));
    // One whose length is unknown waits for the gap, and takes what follows with it.
    EXPECT_EQ(Cut({{Cat({beat, list}), false}}), std::vector<TCut>{});
    EXPECT_EQ(Cut({{Cat({beat, list}), true}}), (std::vector<TCut>{{Cat({beat, list}), false}}));
    // Junk before a frame hides it: the gap ends them together, as it always did.
    EXPECT_EQ(Cut({{Cat({{7}, list}), true}}), (std::vector<TCut>{{Cat({{7}, list}), false}}));
    // A frame then junk: the frame at once, the junk at the gap.
    EXPECT_EQ(Cut({{Cat({list, {7, 7}}), true}}),
              (std::vector<TCut>{{list, true}, {{7, 7}, false}}));
    // A frame broken by a silence is handed over in its two pieces.
    EXPECT_EQ(Cut({{TBytes(list.begin(), list.begin() + 5), true},
                   {TBytes(list.begin() + 5, list.end()), true}}),
              (std::vector<TCut>{{TBytes(list.begin(), list.begin() + 5), false},
                                 {TBytes(list.begin() + 5, list.end()), false}}));
}

TEST(FrameAssembly, HowTheReadsFallDoesNotChangeTheFramesCut) {
    const TBytes stream = Cat({Rtu(1, kList), Rtu(2, {0x83, 0x02}), Rtu(1, {0x04, 0x02, 9, 9})});
    const std::vector<TCut> once = Cut({{stream, true}});
    ASSERT_EQ(once.size(), 3u);
    for (size_t step : {1, 2, 5, 13}) {
        std::vector<std::pair<TBytes, bool>> reads;
        for (size_t at = 0; at < stream.size(); at += step)
            reads.push_back({TBytes(stream.begin() + ptrdiff_t(at),
                                    stream.begin() + ptrdiff_t(std::min(at + step, stream.size()))),
                             false});
        reads.back().second = true;
        EXPECT_EQ(Cut(reads), once) << step;
    }
}

TEST(FrameAssembly, AFloodWithoutSilenceIsCutAtTheLimitWithNothingLost) {
    TBytes flood(1000);
    for (size_t i = 0; i < flood.size(); ++i)
        flood[i] = uint8_t(i * 7 + 3);
    const std::vector<TCut> got = Cut({{flood, true}}, 256);
    TBytes joined;
    for (const TCut& c : got) {
        EXPECT_LE(c.Bytes.size(), 256u);
        joined.insert(joined.end(), c.Bytes.begin(), c.Bytes.end());
    }
    EXPECT_EQ(joined, flood);
    EXPECT_EQ(got.size(), 4u);
}

// The serial answer buffer with recorders 1 and 2, recording every answer offered.
struct TBuffer {
    TRtuAnswerBuffer Buf;
    TRtuFrameRules Rules = ::Rules();
    std::vector<TBytes> Offered;
    TRtuAnswerBuffer::TTake Answer = TRtuAnswerBuffer::rtTaken;
    size_t Feed(const TBytes& aChunk, bool aStale = false) {
        return Buf.Feed(aChunk.data(), aChunk.size(), aStale, Rules,
                        [&](uint8_t aAddr, std::span<const uint8_t> aPdu) {
                            if (aAddr != 1 && aAddr != 2)
                                return TRtuAnswerBuffer::rtNoDevice;
                            Offered.push_back(Rtu(aAddr, TBytes(aPdu.begin(), aPdu.end())));
                            return Answer;
                        });
    }
};

TEST(FrameAssembly, AnAnswerTakenIsNeverHandedOverAgain) {
    const TBytes list = Rtu(1, kList);
    const TBytes beat = Rtu(1, kBeat);
    TBuffer b;
    b.Feed(list);
    EXPECT_EQ(b.Buf.Len(), int(list.size()));
    // More bytes before the next request: a repeated answer, then a piece of junk. Read
    // on behind the answer already taken, the buffer would split that answer off again.
    b.Feed(beat);
    b.Feed({7, 7, 7});
    b.Feed(list);
    EXPECT_EQ(b.Offered, (std::vector<TBytes>{list, beat}));
    // The next request starts an empty buffer.
    b.Buf.Reset();
    b.Feed(list);
    EXPECT_EQ(b.Offered.size(), 3u);
}

TEST(FrameAssembly, TheBufferSplitsAnswersBackToBackAndLetsARefusedOneGo) {
    const TBytes list = Rtu(1, kList);
    const TBytes data = Rtu(1, {0x04, 0x02, 5, 6});
    TBuffer b;
    // The late answer and the awaited one in one chunk: both offered, in order.
    b.Feed(Cat({data, list}));
    EXPECT_EQ(b.Offered, (std::vector<TBytes>{data, list}));
    // A whole answer the recorder refuses is let go: what follows starts anew.
    b.Buf.Reset();
    b.Offered.clear();
    b.Answer = TRtuAnswerBuffer::rtRefused;
    b.Feed(data);
    EXPECT_EQ(b.Buf.Len(), 0);
    b.Answer = TRtuAnswerBuffer::rtTaken;
    b.Feed(TBytes(list.begin(), list.begin() + 4));
    b.Feed(TBytes(list.begin() + 4, list.end()));
    EXPECT_EQ(b.Offered, (std::vector<TBytes>{data, list}));
}

TEST(FrameAssembly, TheBufferKeepsUnknownAddressesStaleBytesAndItsBound) {
    TBuffer b;
    // Nobody at 9: the bytes stay, and what follows is appended to them.
    b.Feed(Rtu(9, kBeat));
    b.Feed({1});
    EXPECT_EQ(b.Buf.Len(), int(Rtu(9, kBeat).size()) + 1);
    EXPECT_TRUE(b.Offered.empty());
    // A chunk long after the request drops what was held.
    b.Feed(Rtu(1, kBeat), true);
    EXPECT_EQ(b.Offered, std::vector<TBytes>{Rtu(1, kBeat)});
    // More than the buffer holds: the rest is counted as dropped.
    b.Buf.Reset();
    const TBytes flood(kMbAckSize + 100, 0x09);
    EXPECT_EQ(b.Feed(flood), 100u);
    EXPECT_EQ(b.Buf.Len(), int(kMbAckSize));
    EXPECT_EQ(b.Feed({9}), 1u);
}

TEST(FrameAssembly, TcpFramesAreReadByTheirLengthField) {
    struct TCase {
        const char* Name;
        TBytes Held;
        TMbapCut Cut;
        size_t Len;
    };
    TBytes longest{0, 1, 0, 0, 0x07, 0xFD, 1};
    longest.resize(6 + 2045, 0);
    const TCase cases[] = {
        {"header cut short", {0, 1, 0, 0, 0}, mcNeedMore, 0},
        {"frame cut short", {0, 1, 0, 0, 0, 4, 1, 0x41}, mcNeedMore, 10},
        {"whole", {0, 1, 0, 0, 0, 2, 1, 0x83}, mcFrame, 8},
        {"whole with more", {0, 1, 0, 0, 0, 2, 1, 0x83, 9, 9}, mcFrame, 8},
        {"the longest", longest, mcFrame, longest.size()},
        {"one longer", {0, 1, 0, 0, 0x07, 0xFE, 1}, mcOverlong, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TMbapScan s = ScanMbapFrame(c.Held);
        EXPECT_EQ(s.Cut, c.Cut);
        EXPECT_EQ(s.Len, c.Len);
    }
}

TEST(FrameAssembly, ATcpFrameIsTakenOnlyWithAPduAndAnIdNotBeforeTheOneSent) {
    struct TCase {
        const char* Name;
        TBytes Frame;
        uint16_t Sent;
        TMbapUse Use;
    };
    const TCase cases[] = {
        {"the awaited answer", {0, 5, 0, 0, 0, 3, 1, 0x83, 2}, 5, muTake},
        {"an id after the one sent", {0, 6, 0, 0, 0, 3, 1, 0x83, 2}, 5, muTake},
        {"an earlier answer", {0, 4, 0, 0, 0, 3, 1, 0x83, 2}, 5, muStale},
        {"request 65535 after the wrap", {0xFF, 0xFF, 0, 0, 0, 3, 1, 0x83, 2}, 0, muStale},
        {"a unit id alone", {0, 5, 0, 0, 0, 1, 1}, 5, muEmpty},
        {"shorter than its length says", {0, 5, 0, 0, 0, 4, 1, 0x83, 2}, 5, muEmpty},
        {"no header", {0, 5, 0}, 5, muEmpty},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(UseMbapFrame(c.Frame, c.Sent), c.Use) << c.Name;
}

} // namespace
