// The recorder's request set and the decoding of its answers, as plain functions: the
// request PDUs, the float word order, channel data into a row of values, the
// accumulation, file-list and data-block answers, and the download's progress figure.
#pragma once

#include "recdata/uDataBlocks.h"
#include "recdata/uRecTypes.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <vector>

using TPdu = std::vector<uint8_t>;

constexpr uint8_t kZybFn = 0x41;
constexpr uint8_t kZybMarker = 0xFD;

// Command steps of the recorder driver.
enum TZybStep : int {
    zsIdle = 0,
    zsStart = 1,
    zsUnitInfo = 11,
    zsChanInfo = 12,
    zsChanData = 13,
    zsSumData = 14,
    zsHisList = 15,
    zsHisUnit = 16,
    zsHisRecInfo = 17,
    zsHisChan = 18,
    zsHisSum = 19,
    zsHisData = 20,
    zsHeartBeat = 22,
    zsStopped = 23,
};

// Event codes (the letters A, B, C, D, I, Q, R, S) and the ending of sampling.
enum TZybEvent : int {
    zeBreak = 65,
    zeStop = 66,
    zeSaveRow = 67,
    zeFirstData = 68,
    zeSampleEnd = 69,
    zeHisEnd = 73,
    zeSampling = 81,
    zeTimeout = 82,
    zeInSync = 83,
};

// The packed block of type T at aOffset of an answer whose length has been checked.
template <typename T>
T ZybBlockAt(std::span<const uint8_t> aPdu, size_t aOffset) {
    T v;
    std::memcpy(&v, aPdu.data() + aOffset, sizeof v);
    return v;
}

// Request PDUs.
TPdu ZybHeartBeatPdu();
TPdu ZybUnitInfoPdu();
TPdu ZybChanInfoPdu(int aChan);
TPdu ZybSumDataPdu();
// Function 4: version 0 reads 2 registers per channel from 0, version 1 one register
// per channel from 0x0100, other versions one per channel from 0. Counts beyond 16
// bits are capped: such an answer can never match and is ignored.
TPdu ZybChanDataPdu(int aVersion, int aChanNum);
TPdu ZybHisListPdu();
TPdu ZybHisUnitPdu(int aFid);
// 13 bytes: marker, file, begin and end as recorder times, and a last byte of 0.
TPdu ZybHisRecInfoPdu(int aFid, const QDateTime& aBegin, const QDateTime& aEnd);
TPdu ZybHisChanPdu(int aFid, int aChan);
TPdu ZybHisSumPdu(int aFid);
TPdu ZybHisDataPdu(bool aRepeat);

// The float of four answer bytes: each register big-endian, the low half first
// (1.0 arrives as 00 00 3F 80).
float Byte4ToSingle(const uint8_t* aP);

// Recorder times: signed seconds since 2000-01-01 00:00:00, wall clock, little-endian.
QDateTime ZybTimeToDateTime(int32_t aSeconds);
int32_t DateTimeToZybTime(const QDateTime& aTime);

// The channel-data answer's byte count for aChanNum channels of data version aVersion:
// four bytes a channel for version 0, two for version 1; -1 for a version whose values
// are not decoded.
int ZybChanDataBytes(int aVersion, int aChanNum);
// The most channels one channel-data request can read: a read of input registers asks
// for at most 125 registers, and a version-0 channel takes two.
int ZybMaxDataChannels(int aVersion);

// A channel-data answer (function 3 or 4): fills aRow (ColCount values) when the byte
// count is the one of the version and the channel count; false when the answer is to be
// ignored (wrong byte count, or a version whose values are not decoded), leaving aRow as
// it was. aRawToEU converts version-1 raw codes.
bool DecodeChanData(std::span<const uint8_t> aPdu, int aVersion, int aColCount,
                    const std::function<double(int, uint16_t)>& aRawToEU, TDataRow& aRow);

// The accumulation answer of real-time mode (byte 3 n, then n values of 8 bytes) as a
// zeroed TSumData stamped aNow; at most 60 accumulators and what the answer holds.
// Null when the answer is too short for its header.
std::optional<TSumData> DecodeSumData(std::span<const uint8_t> aPdu, const QDateTime& aNow);

struct TZybFileSpan {
    QDateTime Begin;
    QDateTime End;
};
// The file-list answer: only the entries the answer holds completely.
std::vector<TZybFileSpan> DecodeFileList(std::span<const uint8_t> aPdu);
// The data-block answer: the raw bytes, cut to what the answer holds. Null when the
// answer is too short for its count.
std::optional<std::span<const uint8_t>> DecodeDataBlock(std::span<const uint8_t> aPdu);

// What the answer to the request outstanding must look like to be taken as its answer.
struct TZybExpect {
    uint8_t Fn = 0;     // function code; 0: no request is outstanding
    uint8_t Sub = 0;    // sub-function of the private function
    int Arg1 = -1;      // byte 3 of the answer: channel index or file number; -1: any
    int Arg2 = -1;      // byte 4 of the answer: the history channel index; -1: any
    int DataBytes = -1; // byte count of a channel-data answer; -1: none can be taken
};
// The expectation for request aRequest, to a recorder of data version aVersion whose live
// file has aChanNum channels.
TZybExpect ZybExpectFor(std::span<const uint8_t> aRequest, int aVersion, int aChanNum);

enum TZybMatch : int {
    zmTaken = 0,
    zmNoRequest, // nothing is outstanding
    zmException, // a Modbus exception answer (function code with bit 7 set)
    zmFunction,  // another function code or sub-function than the request's
    zmIndex,     // the channel index or file number of another request
    zmShape,     // the length or byte count does not fit the answer's kind
};
// Whether aAnswer answers the outstanding request described by aExpect, by its function
// and sub-function, its channel index or file number and its shape.
TZybMatch MatchZybAnswer(const TZybExpect& aExpect, std::span<const uint8_t> aAnswer);
// The length of the answer PDU that starts with aHead, as far as its first bytes tell it
// (exception answers, channel data, and the private answers of fixed or counted length);
// 0 when they do not.
size_t ZybAnswerPduLength(std::span<const uint8_t> aHead);
// The reason as words for the log.
QString ZybMatchText(TZybMatch aMatch);

// The text of a refused record-information answer's error code.
QString RecInfoErrorText(int aCode);

// Progress position of a download: T = ((S div RecInterval) * ChanNum * 2) div 1024 +
// ChanNum units; aNum * 97 / T rounded, at most 97. 0 when T is 0 (no channels or no
// interval).
int CalcProgressPos(int aNum, int64_t aSeconds, int aRecInterval, int aChanNum);
