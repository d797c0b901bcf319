/*
 * Requests are built as RTU or MBAP frames into a reused byte vector. Received frames are checked
 * by CRC or parsed for their MBAP fields. Each 16-bit field is written and read big-endian, except
 * the RTU CRC.
 */
#include "uMbFrame.h"

#include "units/uAppUtils.h"

void EncodeRtu(uint8_t aAddr, const uint8_t* aPdu, size_t aLen, TByteVec& aFrame) {
    aFrame.resize(aLen + 3);
    aFrame[0] = aAddr;
    if (aLen > 0)
        std::copy(aPdu, aPdu + aLen, aFrame.begin() + 1);
    // The CRC covers the address and the PDU and is stored low byte first. For aLen 5 it covers
    // bytes 0 to 5 and sits at bytes 6 and 7.
    const uint16_t crc = ModbusCrc16(aFrame.data(), aLen + 1);
    aFrame[aLen + 1] = uint8_t(crc & 0xFF);
    aFrame[aLen + 2] = uint8_t(crc >> 8);
}

void EncodeMbap(uint16_t aTid, uint8_t aAddr, const uint8_t* aPdu, size_t aLen, TByteVec& aFrame) {
    aFrame.resize(aLen + kMbapHeaderSize);
    PutBe16(&aFrame[0], aTid);
    PutBe16(&aFrame[2], 0);
    // The length counts the unit id plus the PDU: a 5-byte PDU gives 6.
    PutBe16(&aFrame[4], uint16_t(aLen + 1));
    aFrame[6] = aAddr;
    if (aLen > 0)
        std::copy(aPdu, aPdu + aLen, aFrame.begin() + kMbapHeaderSize);
}

std::optional<std::span<const uint8_t>> RtuFramePdu(const uint8_t* aBuf, size_t aLen) {
    if (aLen < 4)
        return std::nullopt;
    const uint16_t crc = ModbusCrc16(aBuf, aLen - 2);
    if (aBuf[aLen - 2] != uint8_t(crc & 0xFF) || aBuf[aLen - 1] != uint8_t(crc >> 8))
        return std::nullopt;
    return std::span<const uint8_t>(aBuf + 1, aLen - 3);
}

TMbapHeader ParseMbapHeader(const uint8_t* aBuf, size_t aLen) {
    TMbapHeader h;
    if (aLen < kMbapPrefixSize)
        return h;
    h.Tid = GetBe16(aBuf);
    h.Proto = GetBe16(aBuf + 2);
    h.Len = GetBe16(aBuf + 4);
    // With only the six-byte prefix present, Unit stays 0.
    if (aLen > kMbapPrefixSize)
        h.Unit = aBuf[6];
    return h;
}

bool IsStaleTid(uint16_t aRecv, uint16_t aSent) {
    // The subtraction wraps modulo 65536. Received 65535 against sent 0 gives 65535, which reads
    // as -1, so the answer is stale. Received 2 against sent 1 gives 1, so it is not stale.
    return int16_t(uint16_t(aRecv - aSent)) < 0;
}
