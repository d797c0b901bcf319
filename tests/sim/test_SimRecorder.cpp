// The simulated recorder's answers, PDU by PDU.
#include "uSimRecorder.h"
#include "uSimServer.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<uint8_t>;

// Constant wave, two history files of 100 rows and 2 seconds between rows. Row r of a file is
// therefore 2 * r seconds after the file's start.
TSimConfig Config(int aChannels, int aVersion) {
    TSimConfig c = DefaultSimConfig();
    c.Channels = aChannels;
    c.DataVersion = aVersion;
    c.Wave = swConst;
    c.HistFiles = 2;
    c.HistRows = 100;
    c.Interval = 2;
    return c;
}

template <typename T>
T BlockAt(const TBytes& aBytes, size_t aOffset) {
    T v;
    EXPECT_GE(aBytes.size(), aOffset + sizeof(T));
    // memcpy reads the structure from any offset without a misaligned access.
    std::memcpy(&v, aBytes.data() + aOffset, sizeof(T));
    return v;
}

int32_t Le32(const TBytes& b, size_t o) {
    // Little-endian: the bytes 8D E3 79 2D give 0x2D79E38D, which is 762962829.
    return int32_t(uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 |
                   uint32_t(b[o + 3]) << 24);
}

TBytes EnqRI(uint8_t f, int32_t aBegin, int32_t aEnd) {
    // Sub-function 0x06 request: the marker bytes, file number f, begin and end as little-endian
    // 32-bit values, and a trailing zero byte, 13 bytes in all.
    TBytes pdu{0x41, 0xFD, 0x06, f};
    for (int32_t v : {aBegin, aEnd})
        for (int i = 0; i < 4; ++i)
            pdu.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    pdu.push_back(0);
    return pdu;
}

TEST(SimRecorder, FloatsTravelWithTheLowHalfInTheFirstRegister) {
    uint8_t b[4];
    SimPutFloat(b, 1.0f);
    // 1.0f is 0x3F800000. Its low 16 bits come first, each half big-endian, giving 00 00 3F 80.
    EXPECT_EQ(TBytes(b, b + 4), (TBytes{0x00, 0x00, 0x3F, 0x80}));
    SimPutFloat(b, -2.5f);
    EXPECT_EQ(TBytes(b, b + 4), (TBytes{0x00, 0x00, 0xC0, 0x20}));
}

TEST(SimRecorder, DescriptionsHaveTheRecordFileLayouts) {
    TSimRecorder rec(3, Config(4, 1));
    // The answer echoes the four request bytes, and the structure starts at offset 4.
    const TBytes unit = rec.Answer(TBytes{0x41, 0xFD, 0x01, 0x00}, 0);
    ASSERT_EQ(unit.size(), 132u);
    EXPECT_EQ(TBytes(unit.begin(), unit.begin() + 4), (TBytes{0x41, 0xFD, 0x01, 0x00}));
    const auto ui = BlockAt<TUnitInfo>(unit, 4);
    EXPECT_EQ(ui.ChanNum.Get(), 4);
    EXPECT_EQ(ui.Version.Get(), 1);
    EXPECT_EQ(ui.RecInterval.Get(), 2);
    EXPECT_EQ(AnsiFieldToStr(ui.UnitName, 16), QStringLiteral("SIM-3"));

    // The channel byte counts from 0, so 0x03 asks for the fourth channel, named CH04.
    const TBytes chan = rec.Answer(TBytes{0x41, 0xFD, 0x02, 0x03}, 0);
    ASSERT_EQ(chan.size(), 164u);
    const auto ci = BlockAt<TChanInfo>(chan, 4);
    EXPECT_EQ(AnsiFieldToStr(ci.ChanName, 32), QStringLiteral("CH04"));
    EXPECT_EQ(ci.Range.Get(), 1000);
    EXPECT_EQ(ci.Range_point, 1);
    // A channel the recorder does not have is refused.
    EXPECT_EQ(rec.Answer(TBytes{0x41, 0xFD, 0x02, 0x04}, 0), (TBytes{0xC1, 0x02}));
}

TEST(SimRecorder, AccumulationAnswerCarriesAtMostSixtyAccumulators) {
    for (int channels : {3, 64}) {
        TSimRecorder rec(1, Config(channels, 1));
        const TBytes a = rec.Answer(TBytes{0x41, 0xFD, 0x03, 0x00}, 10);
        const int n = std::min(channels, 60);
        // Four header bytes, then 8 bytes per accumulator, with the count in a[3]. For 64 channels
        // that is 60 accumulators and 484 bytes.
        ASSERT_EQ(a.size(), size_t(4 + 8 * n));
        EXPECT_EQ(a[3], n);
        // Offset 4 + 8 is the second accumulator.
        EXPECT_FLOAT_EQ(BlockAt<TSumAccum>(a, 4 + 8 * 1).Flow.Get(), 20.0f);
    }
}

TEST(SimRecorder, ChannelValuesByVersion) {
    TSimRecorder v0(1, Config(3, 0));
    // Version 0 keeps the channel values as floats from register 0x0000, two registers per
    // channel: 6 registers and 12 bytes for three channels.
    const TBytes a0 = v0.Answer(TBytes{0x04, 0x00, 0x00, 0x00, 0x06}, 0);
    ASSERT_EQ(a0.size(), 2u + 12);
    EXPECT_EQ(a0[1], 12);
    for (int c = 0; c < 3; ++c) {
        uint8_t b[4];
        SimPutFloat(b, float(v0.LiveValue(c, 0)));
        EXPECT_EQ(TBytes(a0.begin() + 2 + 4 * c, a0.begin() + 6 + 4 * c), TBytes(b, b + 4));
    }

    TSimRecorder v1(1, Config(3, 1));
    // Version 1 keeps one big-endian register per channel from 0x0100.
    const TBytes a1 = v1.Answer(TBytes{0x04, 0x01, 0x00, 0x00, 0x03}, 0);
    ASSERT_EQ(a1.size(), 2u + 6);
    for (int c = 0; c < 3; ++c) {
        const uint16_t raw = uint16_t(a1[2 + 2 * c] << 8 | a1[3 + 2 * c]);
        EXPECT_EQ(raw, v1.LiveRaw(c, 0));
        EXPECT_LE(raw, 65534);
    }
    // Function 3 reads the same registers; part of the block may be read.
    EXPECT_EQ(v1.Answer(TBytes{0x03, 0x01, 0x01, 0x00, 0x01}, 0),
              (TBytes{0x03, 0x02, a1[4], a1[5]}));
}

struct TBadRead {
    const char* Name;
    TBytes Pdu;
    TBytes Answer;
};

class SimBadRead : public ::testing::TestWithParam<TBadRead> {};

TEST_P(SimBadRead, IsAnsweredWithAnException) {
    TSimRecorder rec(1, Config(4, 1)); // registers 0x0100..0x0103
    EXPECT_EQ(rec.Answer(GetParam().Pdu, 0), GetParam().Answer) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimBadRead,
    ::testing::Values(TBadRead{"below the block", {0x04, 0x00, 0x00, 0x00, 0x01}, {0x84, 0x02}},
                      TBadRead{"past the block", {0x04, 0x01, 0x03, 0x00, 0x02}, {0x84, 0x02}},
                      TBadRead{"no registers", {0x04, 0x01, 0x00, 0x00, 0x00}, {0x84, 0x03}},
                      TBadRead{"too many", {0x04, 0x01, 0x00, 0x00, 0x7E}, {0x84, 0x03}},
                      TBadRead{"short request", {0x04, 0x01, 0x00}, {0x84, 0x03}},
                      TBadRead{"unknown function", {0x10, 0x00}, {0x90, 0x01}},
                      TBadRead{"private without marker", {0x41, 0x00, 0x01}, {0xC1, 0x03}},
                      TBadRead{"unknown sub-function", {0x41, 0xFD, 0x55, 0x00}, {}},
                      TBadRead{"nothing", {}, {}}));

TEST(SimRecorder, HistoryFileListGivesBeginAndEndInSecondsSince2000) {
    TSimRecorder rec(1, Config(2, 1));
    const TBytes a = rec.Answer(TBytes{0x41, 0xFD, 0x04, 0x00}, 0);
    // Four header bytes, then begin and end for each of the two files, with the file count in
    // a[3].
    ASSERT_EQ(a.size(), 4u + 16);
    EXPECT_EQ(a[3], 2);
    // 2024-03-05 14:07:09 is 762962829 seconds, sent as 8D E3 79 2D.
    EXPECT_EQ(TBytes(a.begin() + 4, a.begin() + 8), (TBytes{0x8D, 0xE3, 0x79, 0x2D}));
    // File 0 ends 99 rows × 2 s after its start.
    EXPECT_EQ(Le32(a, 8), 762962829 + 99 * 2);
    // File 1 begins one row step plus 3600 s after file 0 ends, leaving an hour's gap between the
    // files.
    EXPECT_EQ(Le32(a, 12), Le32(a, 8) + 2 + 3600);
}

TEST(SimRecorder, RecordInformationRefusalsCarryTheirErrorCode) {
    TSimRecorder rec(1, Config(2, 1));
    const int32_t first = 762962829;
    const int32_t last = first + 99 * 2;
    struct TCase {
        TBytes Pdu;
        uint8_t Code;
    } cases[] = {{EnqRI(2, first, last), 1},       {EnqRI(0, first - 1, last), 2},
                 {EnqRI(0, last + 1, last), 2},    {EnqRI(0, first, last + 1), 3},
                 {EnqRI(0, first + 10, first), 3}, {TBytes{0x41, 0xFD, 0x06, 0x00}, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(rec.Answer(c.Pdu, 0), (TBytes{0x41, 0xFD, 0x06, c.Code}));
    // Sub-function 0x05 asked with 0x07 is refused with code 1.
    EXPECT_EQ(rec.Answer(TBytes{0x41, 0xFD, 0x05, 0x07}, 0), (TBytes{0x41, 0xFD, 0x05, 0x01}));
}

TEST(SimRecorder, HistoryDownloadDeliversTheChosenRowsInBlocks) {
    // 86 rows × 24 bytes = 2064 bytes, sent as blocks of 42, 42 and 2 rows.
    const int channels = 12; // 24 bytes a row: 42 rows a block
    TSimRecorder rec(1, Config(channels, 1));
    // File 0's begin + 198 + 2 + 3600, i.e. the begin of file 1.
    const int32_t first = 762962829 + 100 * 2 + 3600; // file 1
    // From between rows 4 and 5 to row 90: rows 5..90.
    const TBytes ri = rec.Answer(EnqRI(1, first + 9, first + 180), 0);
    ASSERT_EQ(ri.size(), 132u);
    const auto info = BlockAt<TRecInfo>(ri, 4);
    EXPECT_EQ(info.RecCount.Get(), 86u);
    EXPECT_EQ(TimeMarkToDateTime(info.StartTime), Seconds2000ToDateTime(first + 10));
    EXPECT_EQ(TimeMarkToDateTime(info.EndTime), Seconds2000ToDateTime(first + 180));

    // Only the sizes of the answers to sub-functions 0x07 and 0x08 are checked here.
    EXPECT_EQ(rec.Answer(TBytes{0x41, 0xFD, 0x07, 0x01, 0x05}, 0).size(), 165u);
    const TBytes sum = rec.Answer(TBytes{0x41, 0xFD, 0x08, 0x01}, 0);
    ASSERT_EQ(sum.size(), 516u);
    EXPECT_EQ(BlockAt<TSumData>(sum, 4).SumNum.Get(), channels);

    TBytes data;
    TBytes last;
    int blocks = 0;
    for (;;) {
        TBytes b = rec.Answer(TBytes{0x41, 0xFD, 0x09, 0x00}, 0);
        ASSERT_GE(b.size(), 5u);
        const size_t count = size_t(b[3] << 8 | b[4]);
        ASSERT_EQ(b.size(), 5 + count);
        if (count == 0)
            break;
        ASSERT_LE(count, size_t(TSimRecorder::kBlockBytes));
        if (blocks == 1) { // a repeat after a lost answer gives the same block again
            // A request with 0x01 repeats the last block and does not advance, so the loop still
            // counts three blocks.
            EXPECT_EQ(rec.Answer(TBytes{0x41, 0xFD, 0x09, 0x01}, 0), b);
        }
        data.insert(data.end(), b.begin() + 5, b.end());
        ++blocks;
    }
    EXPECT_EQ(blocks, 3);
    ASSERT_EQ(data.size(), size_t(86 * 2 * channels));
    for (int r = 0; r < 86; ++r)
        for (int c = 0; c < channels; ++c) {
            const size_t o = size_t(2 * (r * channels + c));
            // Downloaded row r is file row r + 5.
            EXPECT_EQ(uint16_t(data[o] | data[o + 1] << 8), rec.HistRaw(1, r + 5, c));
        }
}

TEST(SimRecorder, DataBlocksWithoutARecordRequestEndAtOnce) {
    TSimRecorder rec(1, Config(2, 0));
    // Without a preceding 0x06 request, the first block is already the empty end block.
    EXPECT_EQ(rec.Answer(TBytes{0x41, 0xFD, 0x09, 0x00}, 0), (TBytes{0x41, 0xFD, 0x09, 0, 0}));
}

TEST(SimRtuLength, KnowsEveryRequestOfTheSet) {
    struct TCase {
        TBytes Head;
        int Len;
    } cases[] = {{{1}, 0},
                 {{1, 4}, 8},
                 {{1, 3}, 8},
                 {{1, 0x41, 0xFD}, 0},
                 {{1, 0x41, 0xFD, 0x00}, 6},
                 {{1, 0x41, 0xFD, 0x01}, 7},
                 {{1, 0x41, 0xFD, 0x06}, 16},
                 {{1, 0x41, 0xFD, 0x07}, 8},
                 {{1, 0x41, 0xFD, 0x09}, 7},
                 {{1, 0x10}, -1}};
    // The result is the whole RTU request length from its first bytes, 0 while too few bytes are
    // known to tell, and -1 for an unknown function.
    for (const auto& c : cases)
        EXPECT_EQ(SimRtuRequestLength(c.Head.data(), c.Head.size()), c.Len);
}

TEST(SimFaults, EachFaultCountsItsOwnAnswers) {
    TSimFaultConfig f;
    f.DropEvery = 3;
    f.BadCrcEvery = 2;
    f.StaleTidEvery = 2;
    TSimFaults faults(f);
    std::vector<bool> drops, crc, stale;
    for (int i = 0; i < 6; ++i) {
        // Drops count every answer: the 3rd and 6th. Bad CRCs count only serial answers (i = 0, 2,
        // 4), so the second one, at i = 2, is hit. Stale transaction IDs count only TCP answers (i
        // = 1, 3, 5), so i = 3 is hit.
        const auto d = faults.Next(i % 2 == 0, 0); // serial, tcp, serial, ...
        drops.push_back(d.Drop);
        crc.push_back(d.BadCrc);
        stale.push_back(d.StaleTid);
    }
    EXPECT_EQ(drops, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(crc, (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(stale, (std::vector<bool>{false, false, false, true, false, false}));
}

TEST(SimFaults, SilentAfterDropsEverythingFromThatMoment) {
    TSimFaultConfig f;
    f.SilentAfter = 1.5;
    f.DelayMs = 20;
    TSimFaults faults(f);
    EXPECT_FALSE(faults.Next(false, 1.4).Drop);
    // Before the silent moment, answers are not dropped but still carry the configured delay.
    EXPECT_EQ(faults.Next(false, 1.4).DelayMs, 20);
    EXPECT_TRUE(faults.Next(false, 1.5).Drop);
    EXPECT_TRUE(faults.Next(true, 100).Drop);
}

TEST(SimFaults, SilentEveryDropsTheEndOfEachPeriodOnly) {
    TSimFaultConfig f;
    f.SilentPeriod = 10;
    f.SilentFor = 2;
    TSimFaults faults(f);
    // Answers are dropped in the last 2 seconds of each 10-second period: 8 to 9.99 and 18.2 are
    // silent, 10 and 17.5 are not.
    const std::vector<std::pair<double, bool>> cases{{0, false},   {7.9, false}, {8, true},
                                                     {9.99, true}, {10, false},  {17.5, false},
                                                     {18.2, true}};
    for (const auto& [at, dropped] : cases)
        EXPECT_EQ(faults.Next(true, at).Drop, dropped) << at;
}

} // namespace
