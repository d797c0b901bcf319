// Where an answer ends in the byte stream of a port, as plain code that neither waits nor
// touches a port or a device: the serial reader's cutting of its input into chunks (a
// frame whose length its head gives is handed over at once, anything else after the
// end-of-frame silence), the serial answer buffer's choice of the answer it holds, and
// the decisions on a TCP answer (how much to read, whether to take it).
#pragma once

#include "uMbFrame.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

// The length of an answer PDU whose first bytes aHead are, as far as they tell it; 0 when
// they do not (yet). Must depend on aHead alone: the serial reader thread calls it.
using TPduLengthRule = size_t (*)(std::span<const uint8_t> aHead);

// The standard Modbus answers: an exception, the reads of bits and registers by their
// byte count, the writes' echoes.
size_t MbAnswerPduLength(std::span<const uint8_t> aHead);

// The length rules of the recorders of one port by address, fixed while the port is open,
// so that the serial reader thread may read them without a lock.
class TRtuFrameRules {
public:
    // A recorder at aAddr whose answers follow aRule (null: the standard answers only).
    // A later entry for the same address does not replace the first, as the port hands
    // answers to the first recorder of an address.
    void Add(uint8_t aAddr, TPduLengthRule aRule);
    bool Empty() const { return FRules.empty(); }
    // Whether a recorder of the port has the address aAddr.
    bool Knows(uint8_t aAddr) const;
    // The PDU length of the answer whose PDU begins with aHead, to the recorder at aAddr:
    // its own rule first, then the standard answers; 0 when neither tells it or no
    // recorder has the address.
    size_t PduLength(uint8_t aAddr, std::span<const uint8_t> aHead) const;

private:
    std::vector<std::pair<uint8_t, TPduLengthRule>> FRules;
};

// What the bytes at the start of a serial input buffer (address first) amount to.
enum TRtuCut : int {
    rcNeedMore = 0, // a frame whose length is known, not all here yet
    rcFrame = 1,    // a whole frame of known length whose CRC holds
    rcAtGap = 2,    // only the end-of-frame silence can end it: no recorder has the
                    // address, the head does not (yet) tell the length, or the frame of
                    // that length does not check
};
struct TRtuScan {
    TRtuCut Cut = rcAtGap;
    size_t Len = 0; // the frame's length in bytes (rcFrame, rcNeedMore)
};
TRtuScan ScanRtuFrame(std::span<const uint8_t> aBuf, const TRtuFrameRules& aRules);

// The serial reader's input, cut into the chunks handed to the port. Fed with what each
// read brought, it hands over every whole frame of known length at once; the rest waits
// for the end-of-frame silence (Gap) or until it has grown to the chunk limit.
class TRtuChunker {
public:
    // aWhole: the chunk is a whole frame of known length, cut without waiting.
    using TDeliver = std::function<void(const uint8_t* aBuf, size_t aLen, bool aWhole)>;

    explicit TRtuChunker(size_t aLimit) : FLimit(aLimit) { FBuf.reserve(aLimit); }
    void SetRules(TRtuFrameRules aRules) { FRules = std::move(aRules); }
    // How many more bytes the next read may bring.
    size_t Room() const { return FLimit - FBuf.size(); }
    bool Empty() const { return FBuf.empty(); }
    // Appends aLen bytes (at most Room) and hands over what is complete.
    void Feed(const uint8_t* aBuf, size_t aLen, const TDeliver& aDeliver);
    // The line has been silent for the gap (or has gone away): everything held goes.
    void Gap(const TDeliver& aDeliver);
    // Forgets what is held.
    void Clear() { FBuf.clear(); }

private:
    size_t FLimit;
    TRtuFrameRules FRules;
    std::vector<uint8_t> FBuf;
};

// The answer the serial answer buffer aBuf holds, if any: the whole buffer when its CRC
// holds (Whole); otherwise, when aPduLen (the length the addressed recorder's rule gives,
// 0: unknown) ends a frame before the buffer ends and that frame's CRC holds, that first
// frame, so that two answers arriving back to back are split. FrameLen 0: none yet.
struct TRtuAnswer {
    size_t FrameLen = 0;
    bool Whole = false;
};
TRtuAnswer NextRtuAnswer(std::span<const uint8_t> aBuf, size_t aPduLen);

// The serial answer buffer of a port: the bytes of the answer being assembled, fed with
// the chunks of the serial reader thread (Feed) and emptied by each request sent (Reset,
// any thread). The bytes are the feeding thread's own; their count is shared.
class TRtuAnswerBuffer {
public:
    enum TTake : int {
        rtNoDevice = 0, // no recorder of the port has the address: the bytes stay
        rtTaken = 1,    // the recorder took the answer
        rtRefused = 2,  // the recorder did not take it as the answer to its request
    };
    using TTakeProc = std::function<TTake(uint8_t aAddr, std::span<const uint8_t> aPdu)>;

    // Bytes collected so far; an answer taken whole stays counted until the next request.
    int Len() const { return FLen.load(); }
    const uint8_t* Data() const { return FBuf; }
    // A request goes out: its answer starts an empty buffer.
    void Reset() { FLen = 0; }
    // Appends a chunk (with aStale, what is held is dropped first) and hands each answer
    // found to aTake. Returns how many bytes of the chunk found no room. A Reset while
    // the chunk was being appended means the chunk came before that request: it is
    // dropped, and nothing is handed over.
    size_t Feed(const uint8_t* aBuf, size_t aLen, bool aStale, const TRtuFrameRules& aRules,
                const TTakeProc& aTake);

private:
    std::atomic<int> FLen{0};
    // What the buffer holds has been handed over whole: the next chunk starts anew.
    std::atomic<bool> FTaken{false};
    uint8_t FBuf[kMbAckSize] = {};
};

// A TCP answer seen from the bytes the socket holds (peeked, not read).
enum TMbapCut : int {
    mcNeedMore = 0, // the header or the frame is not all there yet
    mcOverlong = 1, // the length field is beyond the largest answer: drain the socket
    mcFrame = 2,    // a whole frame of Len bytes is there
};
struct TMbapScan {
    TMbapCut Cut = mcNeedMore;
    size_t Len = 0;
};
TMbapScan ScanMbapFrame(std::span<const uint8_t> aHeld);

// What to do with a whole TCP frame read from the socket, the last request having
// carried transaction id aSentTid.
enum TMbapUse : int {
    muTake = 0,  // hand its PDU (from byte 7) to the recorder of its unit id
    muEmpty = 1, // a unit id and no PDU, or not the length its header says
    muStale = 2, // the answer to an earlier request
};
TMbapUse UseMbapFrame(std::span<const uint8_t> aFrame, uint16_t aSentTid);
