// The serial channel on a pseudo-terminal: chunks, writes, opening errors, port names.
#include "comm/uSerialChannel.h"
#include "uLinkTestUtil.h"
#include "units/uExcept.h"

#include <gtest/gtest.h>

using namespace linktest;

namespace {

struct TChunks {
    std::mutex Lock;
    std::vector<TBytes> Items;
    void Add(const uint8_t* p, size_t n) {
        std::lock_guard g(Lock);
        Items.emplace_back(p, p + n);
    }
    size_t Count() {
        std::lock_guard g(Lock);
        return Items.size();
    }
    std::vector<TBytes> Copy() {
        std::lock_guard g(Lock);
        return Items;
    }
};

TEST(SerialChannel, BytesFollowingWithinTheGapFormOneChunk) {
    TPty pty;
    TChunks chunks;
    TSerialChannel ch({pty.Path(), 9600, 0, 0});
    ch.SetOnRead([&](const uint8_t* p, size_t n) { chunks.Add(p, n); });
    ch.Start();
    pty.Write({1, 2, 3});
    // The 2 ms pause falls within the channel's gap, so bytes 4 and 5 must join 1, 2, 3 in the
    // first chunk instead of starting a second one.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    pty.Write({4, 5});
    ASSERT_TRUE(WaitFor([&] { return chunks.Count() >= 1; }));
    // A pause well beyond the gap starts the next chunk.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    pty.Write({6});
    ASSERT_TRUE(WaitFor([&] { return chunks.Count() >= 2; }));
    // The channel is stopped before Copy, so no late chunk can be added while the results are
    // checked.
    ch.Stop();
    const auto got = chunks.Copy();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (TBytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(got[1], (TBytes{6}));
}

TEST(SerialChannel, WritesReachTheLineUnchanged) {
    TPty pty;
    TSerialChannel ch({pty.Path(), 19200, 2, 2});
    ch.Start();
    // Bytes a terminal would translate or act on (CR, LF, XON, XOFF, DEL) pass raw.
    const TBytes frame{0x0D, 0x0A, 0x11, 0x13, 0x7F, 0x00, 0xFF, 0x03};
    ASSERT_TRUE(ch.SendBytes(frame.data(), frame.size()));
    // The master side reads exactly what the port wrote. A translated or swallowed byte shows as a
    // mismatch, or as a short read once the 2 s timeout passes.
    EXPECT_EQ(pty.Read(frame.size()), frame);
}

TEST(SerialChannel, AFloodArrivesInBoundedChunksWithNothingLost) {
    TPty pty;
    TChunks chunks;
    TSerialChannel ch({pty.Path(), 9600, 0, 0});
    ch.SetOnRead([&](const uint8_t* p, size_t n) { chunks.Add(p, n); });
    ch.Start();
    // Because 7 and 256 share no factor, i * 7 mod 256 repeats only every 256 bytes. Byte 1000,
    // for example, is 7000 mod 256 = 88. Since the 1000-byte writes are not multiples of 256, a
    // lost or reordered block would change the joined result.
    TBytes flood(20000);
    for (size_t i = 0; i < flood.size(); ++i)
        flood[i] = uint8_t(i * 7);
    std::thread writer([&] {
        // There are twenty writes of 1000 bytes each. On the last one off + 1000 is exactly 20000,
        // so the slice never runs past the end.
        for (size_t off = 0; off < flood.size(); off += 1000)
            pty.Write(
                TBytes(flood.begin() + ptrdiff_t(off), flood.begin() + ptrdiff_t(off + 1000)));
    });
    writer.join();
    size_t total = 0;
    ASSERT_TRUE(WaitFor([&] {
        // Copy returns every chunk so far, so the total is rebuilt from zero on each poll rather
        // than accumulated.
        total = 0;
        for (const auto& c : chunks.Copy())
            total += c.size();
        return total >= flood.size();
    }));
    ch.Stop();
    TBytes joined;
    for (const auto& c : chunks.Copy()) {
        // Each chunk must stay within kChunkLimit, and the chunks joined in arrival order must
        // equal the flood byte for byte.
        EXPECT_LE(c.size(), TSerialChannel::kChunkLimit);
        joined.insert(joined.end(), c.begin(), c.end());
    }
    EXPECT_EQ(joined, flood);
}

TEST(SerialChannel, OpeningAMissingPortRaisesWithTheSystemReason) {
    TSerialChannel ch({QStringLiteral("/dev/zyb-no-such-port"), 9600, 0, 0});
    try {
        ch.Start();
        FAIL() << "opened a missing port";
    } catch (const EOSError& e) {
        const QString msg = e.Message();
        EXPECT_TRUE(msg.startsWith(QStringLiteral("Error opening serial port"))) << qPrintable(msg);
        EXPECT_TRUE(msg.contains(QStringLiteral("No such file or directory"))) << qPrintable(msg);
        EXPECT_EQ(e.Code(), ENOENT);
    }
    // A Start that throws must leave the channel disconnected.
    EXPECT_FALSE(ch.Connected());
}

TEST(SerialChannel, APortWithoutANameCannotOpen) {
    TSerialChannel ch({QString(), 9600, 0, 0});
    try {
        ch.Start();
        FAIL() << "opened a port without a name";
    } catch (const EOSError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error opening serial port: no port name"));
    }
}

TEST(SerialChannel, UnsupportedBaudRateIsAnOpeningError) {
    TPty pty;
    // The pty path exists here, so the opening error can only come from the rate of 12345, not
    // from a missing device.
    TSerialChannel ch({pty.Path(), 12345, 0, 0});
    EXPECT_THROW(ch.Start(), EOSError);
    EXPECT_FALSE(ch.Connected());
}

TEST(SerialChannel, StopEndsTheReaderAndCanBeRepeated) {
    TPty pty;
    TSerialChannel ch({pty.Path(), 9600, 0, 0});
    ch.Start();
    EXPECT_TRUE(ch.Connected());
    ch.Stop();
    EXPECT_FALSE(ch.Connected());
    // A second Stop on a stopped channel must be harmless, and SendBytes then returns false
    // instead of writing.
    ch.Stop();
    const uint8_t b = 1;
    EXPECT_FALSE(ch.SendBytes(&b, 1));
    // Open again after a stop.
    ch.Start();
    EXPECT_TRUE(ch.SendBytes(&b, 1));
    EXPECT_EQ(pty.Read(1), TBytes{1});
}

// Each case pairs the name given to SerialDevicePath with the path it must return.
struct TNameCase {
    const char* Name;
    const char* Path;
};

class SerialName : public ::testing::TestWithParam<TNameCase> {};

TEST_P(SerialName, ComNamesMapToSystemDevices) {
    EXPECT_EQ(SerialDevicePath(QString::fromLatin1(GetParam().Name)),
              QString::fromLatin1(GetParam().Path));
}

// COM1 gives ttyS0 and com12 gives ttyS11: the number minus one, in either letter case. COM0, a
// bare COM and COM1x with trailing text pass through unchanged, as does a name that is already a
// device path.
INSTANTIATE_TEST_SUITE_P(Cases, SerialName,
                         ::testing::Values(TNameCase{"COM1", "/dev/ttyS0"},
                                           TNameCase{"com12", "/dev/ttyS11"},
                                           TNameCase{"COM0", "COM0"}, TNameCase{"COM", "COM"},
                                           TNameCase{"COM1x", "COM1x"},
                                           TNameCase{"/dev/ttyUSB0", "/dev/ttyUSB0"}));

} // namespace

TEST(SerialChannel, AWholeFrameOfKnownLengthIsHandedOverWithoutWaitingForTheGap) {
    // Bytes keep coming closer together than the gap: without the frame rules they would
    // all end up in one chunk. The frame's bytes come alone, the rest after them.
    TPty pty;
    TChunks chunks;
    TByteVec frame;
    const TBytes pdu{0x04, 0x02, 0x12, 0x34};
    // The frame is address 1 followed by the 4-byte PDU, encoded as RTU. The rules are given the
    // same address 1 so that the channel can tell where this frame ends.
    EncodeRtu(1, pdu.data(), pdu.size(), frame);
    TRtuFrameRules rules;
    rules.Add(1, nullptr);
    TSerialChannel ch({pty.Path(), 9600, 0, 0});
    ch.SetOnRead([&](const uint8_t* p, size_t n) { chunks.Add(p, n); });
    ch.SetFrameRules(rules);
    ch.Start();
    // The frame and what follows it in one write: one read brings them together.
    TBytes both(frame.begin(), frame.end());
    // Two extra bytes go in the same write as the frame, so they reach the channel in one read and
    // must be split off at the frame's end.
    both.insert(both.end(), {9, 9});
    pty.Write(both);
    ASSERT_TRUE(WaitFor([&] { return chunks.Count() >= 1; }));
    // Three single bytes 1 ms apart keep the line busy, closer together than the gap. Together
    // with the two extra bytes they make the five 9s expected in the rest.
    for (int i = 0; i < 3; ++i) {
        pty.Write({9});
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(WaitFor([&] { return chunks.Count() >= 2; }));
    ch.Stop();
    const auto got = chunks.Copy();
    // The first chunk must be exactly the frame, without the trailing 9s that arrived in the same
    // read.
    EXPECT_EQ(got[0], frame);
    TBytes rest;
    for (size_t i = 1; i < got.size(); ++i)
        rest.insert(rest.end(), got[i].begin(), got[i].end());
    EXPECT_EQ(rest, (TBytes{9, 9, 9, 9, 9}));
}
