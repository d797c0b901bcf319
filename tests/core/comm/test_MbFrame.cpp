// Framing of requests and checking of answers.
#include "comm/uMbFrame.h"

#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<uint8_t>;

// EncodeRtu fills the vector it is given: one address byte, the five PDU bytes unchanged, then two
// CRC bytes with the low byte first, 1 + 5 + 2 = 8 bytes.
TEST(MbFrame, RtuRequestCarriesAddressPduAndCrcLowByteFirst) {
    const TBytes pdu{0x03, 0x00, 0x00, 0x00, 0x01};
    TByteVec frame;
    EncodeRtu(1, pdu.data(), pdu.size(), frame);
    EXPECT_EQ(frame, (TBytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}));
}

// A second address and function checks the CRC against a fixed expected value, not one the test
// works out itself.
TEST(MbFrame, RtuFrameOfFunctionFourReadMatchesKnownCrc) {
    // 11 04 00 08 00 01 -> CRC B2 98 (a textbook frame)
    const TBytes pdu{0x04, 0x00, 0x08, 0x00, 0x01};
    TByteVec frame;
    EncodeRtu(0x11, pdu.data(), pdu.size(), frame);
    EXPECT_EQ(frame, (TBytes{0x11, 0x04, 0x00, 0x08, 0x00, 0x01, 0xB2, 0x98}));
}

// The length field counts the unit byte and the PDU, 1 + 4 = 5. Before it come the big-endian id
// 0x1234 and protocol 0, and after it unit 7. ParseMbapHeader must read each field back from the
// same bytes.
TEST(MbFrame, MbapHeaderIsBigEndianWithLengthOfUnitAndPdu) {
    const TBytes pdu{0x41, 0xFD, 0x01, 0x00};
    TByteVec frame;
    EncodeMbap(0x1234, 7, pdu.data(), pdu.size(), frame);
    EXPECT_EQ(frame, (TBytes{0x12, 0x34, 0x00, 0x00, 0x00, 0x05, 0x07, 0x41, 0xFD, 0x01, 0x00}));
    const TMbapHeader h = ParseMbapHeader(frame.data(), frame.size());
    EXPECT_EQ(h.Tid, 0x1234);
    EXPECT_EQ(h.Proto, 0);
    EXPECT_EQ(h.Len, 5);
    EXPECT_EQ(h.Unit, 7);
}

// RtuFramePdu returns the PDU, without address and CRC, only when the whole buffer is one frame
// whose CRC checks. Otherwise it returns no value.
TEST(MbFrame, RtuAnswerIsCompleteOnlyWhenItsCrcChecks) {
    const TBytes pdu{0x04, 0x02, 0x12, 0x34};
    TByteVec frame;
    EncodeRtu(2, pdu.data(), pdu.size(), frame);

    auto got = RtuFramePdu(frame.data(), frame.size());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(TBytes(got->begin(), got->end()), pdu);

    // Every shorter prefix waits for more bytes.
    for (size_t n = 0; n < frame.size(); ++n)
        EXPECT_FALSE(RtuFramePdu(frame.data(), n).has_value()) << n;

    // Flipping the lowest bit of the last CRC byte is enough to fail the check.
    TByteVec bad = frame;
    bad.back() ^= 0x01;
    EXPECT_FALSE(RtuFramePdu(bad.data(), bad.size()).has_value());

    // Two answers in one buffer do not check as one frame.
    TByteVec two = frame;
    // Over the doubled buffer the CRC does not check, so the first frame inside it is not found
    // either.
    two.insert(two.end(), frame.begin(), frame.end());
    EXPECT_FALSE(RtuFramePdu(two.data(), two.size()).has_value());
}

// An empty PDU still gets an address and a two-byte CRC, three bytes in all.
TEST(MbFrame, EmptyPduStillFramesAndChecks) {
    TByteVec frame;
    EncodeRtu(5, nullptr, 0, frame);
    ASSERT_EQ(frame.size(), 3u);
    // Three bytes are too few for an answer.
    EXPECT_FALSE(RtuFramePdu(frame.data(), frame.size()).has_value());
    // EncodeMbap is given the same vector again, and the result holds none of the RTU bytes.
    // Length 1 counts the unit byte alone.
    EncodeMbap(1, 5, nullptr, 0, frame);
    EXPECT_EQ(frame, (TBytes{0, 1, 0, 0, 0, 1, 5}));
}

// The id received, the id last sent, and whether the received one counts as stale.
struct TTidCase {
    uint16_t Recv;
    uint16_t Sent;
    bool Stale;
};

class StaleTid : public ::testing::TestWithParam<TTidCase> {};

TEST_P(StaleTid, LowerIdsAreStaleAcrossTheWrap) {
    const auto c = GetParam();
    EXPECT_EQ(IsStaleTid(c.Recv, c.Sent), c.Stale) << c.Recv << " vs " << c.Sent;
}

// Ids compare across the wrap. 65535 is stale against 0, because 0 follows it. 1 and 0 against
// 65535 come later, so they are not stale.
INSTANTIATE_TEST_SUITE_P(Cases, StaleTid,
                         ::testing::Values(TTidCase{5, 5, false}, TTidCase{4, 5, true},
                                           TTidCase{1, 2, true}, TTidCase{6, 5, false},
                                           // after 65535 requests the id wraps to 0
                                           TTidCase{65535, 0, true}, TTidCase{0, 0, false},
                                           TTidCase{65534, 1, true}, TTidCase{1, 65535, false},
                                           TTidCase{0, 65535, false}));

} // namespace
