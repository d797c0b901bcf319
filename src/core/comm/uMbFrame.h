// The two Modbus framings of a request and the checks of an answer, as plain functions:
// RTU (address, PDU, CRC-16 low byte first) on serial lines and the MBAP header
// (transaction id, protocol 0, length, unit id; big-endian) on TCP.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr size_t kMbapHeaderSize = 7;
// Bytes read before the length of a TCP answer is known.
constexpr size_t kMbapPrefixSize = 6;
// The largest answer PDU a recorder sends: the history file list of 255 entries
// (4 + 8 x 255 bytes).
constexpr size_t kMbMaxPdu = 2044;
// The largest MBAP length field accepted: the unit id and the largest PDU.
constexpr int kMbMaxTcpLen = int(kMbMaxPdu) + 1;
// The answer buffers, and so the largest frame taken: a whole TCP frame of the largest
// length (an RTU frame of the largest PDU is 3 bytes longer than the PDU and fits too).
constexpr size_t kMbAckSize = kMbapPrefixSize + size_t(kMbMaxTcpLen);

using TByteVec = std::vector<uint8_t>;

// address, PDU, CRC: aLen + 3 bytes.
void EncodeRtu(uint8_t aAddr, const uint8_t* aPdu, size_t aLen, TByteVec& aFrame);
// MBAP header and PDU: aLen + 7 bytes.
void EncodeMbap(uint16_t aTid, uint8_t aAddr, const uint8_t* aPdu, size_t aLen, TByteVec& aFrame);

// The PDU of a complete RTU frame: at least four bytes whose last two are the CRC of the
// others. No length is taken from the PDU, so a buffer holding two frames does not check.
std::optional<std::span<const uint8_t>> RtuFramePdu(const uint8_t* aBuf, size_t aLen);

struct TMbapHeader {
    uint16_t Tid = 0;
    uint16_t Proto = 0;
    uint16_t Len = 0; // bytes after the length field: unit id + PDU
    uint8_t Unit = 0;
};
// Reads the first six bytes (and the unit id when aLen > 6).
TMbapHeader ParseMbapHeader(const uint8_t* aBuf, size_t aLen);

// An answer whose transaction id lies before the last one sent belongs to an earlier
// request. Ids are compared as a 16-bit sequence, so that after the wrap to 0 the answer
// to request 65535 still counts as earlier; an equal id is the answer awaited.
bool IsStaleTid(uint16_t aRecv, uint16_t aSent);

inline uint16_t GetBe16(const uint8_t* p) {
    return uint16_t((p[0] << 8) | p[1]);
}
inline void PutBe16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
