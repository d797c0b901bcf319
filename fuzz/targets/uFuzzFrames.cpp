// The two answer assemblers of a port, in memory: the serial reader's cutting of its
// input and the port's serial answer buffer, and the decisions on a TCP answer, fed with
// a stream split where the input says, as the port's threads feed them. No line, socket
// or thread is involved, so that an input takes microseconds.
#include "uFuzzTargets.h"

#include "comm/uFrameAssembly.h"
#include "comm/uSerialChannel.h"
#include "comm/uZybProto.h"

#include <algorithm>

namespace {

using TBytes = std::vector<uint8_t>;

// The recorder the request goes to, and a second one of the port that answers in the
// standard Modbus way only and takes any answer.
constexpr uint8_t kAddr = 1;
constexpr uint8_t kOtherAddr = 2;
// The transaction id of the request outstanding on TCP.
constexpr uint16_t kSentTid = 1;
// What one read of the serial reader takes at most.
constexpr size_t kReadSize = 512;

// One request as the driver makes it, from the first bytes of the input.
struct TAsked {
    TBytes Request;
    int Version = 0;
    int Chans = 1;
};
TAsked AskFrom(fuzzutil::TReader& aIn) {
    TAsked a;
    const uint8_t kind = aIn.Byte();
    a.Version = aIn.Byte() % 2;
    a.Chans = 1 + aIn.Byte() % ZybMaxDataChannels(a.Version);
    const uint8_t arg = aIn.Byte();
    switch (kind % 6) {
    case 0:
        a.Request = ZybUnitInfoPdu();
        break;
    case 1:
        a.Request = ZybChanInfoPdu(arg % a.Chans);
        break;
    case 2:
    case 3:
        a.Request = ZybChanDataPdu(a.Version, a.Chans);
        break;
    case 4:
        a.Request = ZybHisListPdu();
        break;
    default:
        a.Request = ZybHisDataPdu(arg & 1);
        break;
    }
    return a;
}

// The stream as it arrives: pieces, each followed or not by a silence longer than the
// end-of-frame gap. The first byte of the cuts gives their number (low three bits) and
// which of the first five are followed by a silence (the bits above); a words each gives
// a cut. The end of the stream is always followed by a silence.
struct TPiece {
    TBytes Bytes;
    bool Gap = false;
};
std::vector<TPiece> Pieces(const TBytes& aStream, fuzzutil::TReader& aCuts) {
    const uint8_t head = aCuts.Byte();
    const int n = head % 8;
    std::vector<size_t> cuts;
    for (int i = 0; i < n && !aStream.empty(); ++i)
        cuts.push_back(aCuts.Word() % aStream.size());
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(aStream.size());
    std::vector<TPiece> out;
    size_t from = 0;
    for (size_t i = 0; i < cuts.size(); ++i) {
        const size_t c = cuts[i];
        if (c > from)
            out.push_back(
                {TBytes(aStream.begin() + ptrdiff_t(from), aStream.begin() + ptrdiff_t(c)),
                 i < 5 && (head >> (3 + i)) & 1});
        from = std::max(from, c);
    }
    if (!out.empty())
        out.back().Gap = true;
    return out;
}

bool Contains(const TBytes& aHay, const TBytes& aNeedle, size_t aFrom, size_t& aAt) {
    const auto it = std::search(aHay.begin() + ptrdiff_t(std::min(aFrom, aHay.size())), aHay.end(),
                                aNeedle.begin(), aNeedle.end());
    aAt = size_t(it - aHay.begin());
    return it != aHay.end();
}

// Whether aFrames are, in order, pieces of aStream that do not overlap: no byte of the
// stream is handed over twice.
bool InOrderWithoutOverlap(const TBytes& aStream, const std::vector<TBytes>& aFrames) {
    size_t from = 0;
    for (const TBytes& f : aFrames) {
        size_t at = 0;
        if (!Contains(aStream, f, from, at))
            return false;
        from = at + f.size();
    }
    return true;
}

// Whether some proper prefix of aFrame already checks as a whole RTU frame: the stream
// may then legitimately end early.
bool PrefixChecks(const TBytes& aFrame) {
    // The CRC carried along byte by byte: one pass instead of one per prefix.
    uint16_t crc = 0xFFFF;
    for (size_t len = 4; len < aFrame.size(); ++len) {
        for (size_t i = len == 4 ? 0 : len - 3; i < len - 2; ++i) {
            crc ^= aFrame[i];
            for (int b = 0; b < 8; ++b)
                crc = crc & 1 ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
        }
        if (aFrame[len - 2] == uint8_t(crc) && aFrame[len - 1] == uint8_t(crc >> 8))
            return true;
    }
    return false;
}

// The answer length of an answer to aAddr, as the recorders of the port know it.
size_t ExpectedPduLength(uint8_t aAddr, std::span<const uint8_t> aHead) {
    if (aAddr == kAddr) {
        const size_t own = ZybAnswerPduLength(aHead);
        return own > 0 ? own : MbAnswerPduLength(aHead);
    }
    return aAddr == kOtherAddr ? MbAnswerPduLength(aHead) : 0;
}

// An answer the recorder's check takes must be one its decoders read in full.
void CheckDecodes(const TAsked& aAsked, std::span<const uint8_t> aPdu) {
    const uint8_t fn = aPdu[0];
    if (fn == 3 || fn == 4) {
        TDataRow row(size_t(aAsked.Chans), -1.0);
        const bool ok = DecodeChanData(
            aPdu, aAsked.Version, aAsked.Chans, [](int, uint16_t aRaw) { return double(aRaw); },
            row);
        FuzzCheck(ok, "a channel-data answer taken that the decoder refuses");
        return;
    }
    FuzzCheck(fn == kZybFn && aPdu.size() >= 3, "an answer taken of another function");
    switch (aPdu[2]) {
    case 1:
        FuzzCheck(aPdu.size() >= 4 + sizeof(TUnitInfo), "a unit information taken cut short");
        (void)ZybBlockAt<TUnitInfo>(aPdu, 4);
        break;
    case 2:
        FuzzCheck(aPdu.size() >= 4 + sizeof(TChanInfo), "a channel description taken cut short");
        (void)ZybBlockAt<TChanInfo>(aPdu, 4);
        break;
    case 4: {
        const size_t n = DecodeFileList(aPdu).size();
        FuzzCheck(n <= aPdu[3] && 4 + 8 * n <= aPdu.size(),
                  "a file list read beyond its count or its answer");
        break;
    }
    case 9: {
        const auto block = DecodeDataBlock(aPdu);
        FuzzCheck(block.has_value(), "a data block taken the decoder refuses");
        FuzzCheck(block->data() >= aPdu.data() + 5 &&
                      block->data() + block->size() <= aPdu.data() + aPdu.size() &&
                      block->size() <= (size_t(aPdu[3]) << 8 | aPdu[4]),
                  "a data block beyond its answer or its count");
        break;
    }
    default:
        FuzzCheck(false, "an answer taken of a sub-function not asked for");
    }
}

// The serial reader: each piece read in reads of at most kReadSize (and the room left),
// a silence handing over what waits. Returns every chunk with whether it was cut as a
// whole frame.
struct TChunk {
    TBytes Bytes;
    bool Whole = false;
};
std::vector<TChunk> ReadSerial(const std::vector<TPiece>& aPieces, const TRtuFrameRules& aRules) {
    // One reader for every input: a fresh buffer of the chunk limit each time would cost
    // more than the rest of the input together.
    static TRtuChunker chunker(TSerialChannel::kChunkLimit);
    chunker.Clear();
    chunker.SetRules(aRules);
    std::vector<TChunk> out;
    const auto deliver = [&](const uint8_t* aBuf, size_t aLen, bool aWhole) {
        out.push_back({TBytes(aBuf, aBuf + aLen), aWhole});
    };
    for (const TPiece& p : aPieces) {
        size_t at = 0;
        while (at < p.Bytes.size()) {
            const size_t n = std::min({kReadSize, chunker.Room(), p.Bytes.size() - at});
            chunker.Feed(p.Bytes.data() + at, n, deliver);
            at += n;
        }
        if (p.Gap)
            chunker.Gap(deliver);
    }
    FuzzCheck(chunker.Empty(), "bytes held after the last silence");
    return out;
}

} // namespace

// Input: the request (kind, version, channels, argument), the form of the stream (even:
// the rest is an answer PDU to be framed; odd: the rest is the raw stream), 17 bytes of
// cuts, then the PDU or stream.
void FuzzRtuFrame(const uint8_t* aData, size_t aSize) {
    fuzzutil::TReader in(aData, aSize);
    const TAsked asked = AskFrom(in);
    const bool framed = in.Byte() % 2 == 0;
    fuzzutil::TReader cuts(in.Here(), std::min<size_t>(in.Left(), 17));
    in.Take(17);
    const TBytes rest = in.Rest();
    TBytes stream;
    if (framed)
        EncodeRtu(kAddr, rest.data(), rest.size(), stream);
    else
        stream = rest;

    TRtuFrameRules rules;
    rules.Add(kAddr, &ZybAnswerPduLength);
    rules.Add(kOtherAddr, nullptr);
    const std::vector<TPiece> pieces = Pieces(stream, cuts);
    const std::vector<TChunk> chunks = ReadSerial(pieces, rules);

    // The reader loses and repeats nothing, and what it cuts without waiting is a whole
    // frame of the length its head gives.
    TBytes joined;
    for (const TChunk& c : chunks) {
        joined.insert(joined.end(), c.Bytes.begin(), c.Bytes.end());
        if (!c.Whole)
            continue;
        FuzzCheck(RtuFramePdu(c.Bytes.data(), c.Bytes.size()).has_value(),
                  "a frame cut at once whose CRC does not hold");
        FuzzCheck(c.Bytes.size() ==
                      ExpectedPduLength(c.Bytes[0], std::span(c.Bytes).subspan(1)) + 3,
                  "a frame cut at once that is not the length its head gives");
    }
    FuzzCheck(joined == stream, "the reader's chunks are not the stream");
    // Without a silence inside the stream the frames cut do not depend on how the reads
    // fell: the same bytes read at once are cut the same way.
    const bool silent = std::any_of(pieces.begin(), pieces.end() - (pieces.empty() ? 0 : 1),
                                    [](const TPiece& p) { return p.Gap; });
    if (!silent && stream.size() < TSerialChannel::kChunkLimit) {
        const std::vector<TChunk> once = ReadSerial({{stream, true}}, rules);
        bool same = once.size() == chunks.size();
        for (size_t i = 0; same && i < once.size(); ++i)
            same = once[i].Bytes == chunks[i].Bytes && once[i].Whole == chunks[i].Whole;
        FuzzCheck(same, "the frames cut depend on how the reads fell");
    }

    // The port's answer buffer, fed with the chunks; the recorder asked checks each answer
    // as the driver does, and the first answer taken ends the wait for the request.
    const TZybExpect expect = ZybExpectFor(asked.Request, asked.Version, asked.Chans);
    TRtuAnswerBuffer buffer;
    std::vector<TBytes> offered;
    std::vector<TBytes> taken;
    bool awaiting = true;
    const auto take = [&](uint8_t aAddr, std::span<const uint8_t> aPdu) {
        if (aAddr != kAddr && aAddr != kOtherAddr)
            return TRtuAnswerBuffer::rtNoDevice;
        TBytes frame;
        EncodeRtu(aAddr, aPdu.data(), aPdu.size(), frame);
        offered.push_back(frame);
        if (aAddr == kAddr) {
            if (MatchZybAnswer(expect, aPdu) != zmTaken)
                return TRtuAnswerBuffer::rtRefused;
            CheckDecodes(asked, aPdu);
        }
        if (awaiting)
            taken.emplace_back(aPdu.begin(), aPdu.end());
        awaiting = false;
        return TRtuAnswerBuffer::rtTaken;
    };
    TBytes accepted;
    for (const TChunk& c : chunks) {
        const size_t dropped = buffer.Feed(c.Bytes.data(), c.Bytes.size(), false, rules, take);
        FuzzCheck(dropped <= c.Bytes.size(), "more bytes dropped than a chunk had");
        FuzzCheck(buffer.Len() >= 0 && size_t(buffer.Len()) <= kMbAckSize,
                  "the answer buffer beyond its size");
        accepted.insert(accepted.end(), c.Bytes.begin(), c.Bytes.end() - ptrdiff_t(dropped));
    }
    // Each answer handed to a recorder is a frame of the bytes the buffer took, with a
    // CRC that holds, and no byte is handed over twice.
    FuzzCheck(InOrderWithoutOverlap(accepted, offered),
              "an answer handed over twice, or one that is no frame of the stream");
    FuzzCheck(taken.size() <= 1, "more than one answer taken for one request");
    // A well-framed answer to the request is never lost, however it was cut.
    if (framed && MatchZybAnswer(expect, rest) == zmTaken && stream.size() <= kMbAckSize &&
        !PrefixChecks(stream))
        FuzzCheck(taken.size() == 1 && taken[0] == rest, "a well-framed answer was lost");
}

namespace {

// The linker thread's reading of a TCP answer while the request is outstanding: it peeks
// at what the socket holds, drains a frame whose length is beyond the largest, reads a
// whole frame and hands it on or drops it. Returns the frames read, in order; aDrained
// tells whether the socket was ever drained.
struct TTcpRun {
    std::vector<TBytes> Frames;
    std::vector<TBytes> Taken;
    bool Drained = false;
};
TTcpRun ReadTcp(const std::vector<TPiece>& aPieces, const TAsked& aAsked) {
    const TZybExpect expect = ZybExpectFor(aAsked.Request, aAsked.Version, aAsked.Chans);
    constexpr size_t kDrainLimit = 64 * 1024;
    TTcpRun run;
    TBytes socket;
    bool awaiting = true;
    for (const TPiece& p : aPieces) {
        socket.insert(socket.end(), p.Bytes.begin(), p.Bytes.end());
        while (awaiting) {
            const size_t peek = std::min(socket.size(), kMbAckSize);
            const TMbapScan scan = ScanMbapFrame(std::span(socket.data(), peek));
            if (scan.Cut == mcNeedMore)
                break;
            if (scan.Cut == mcOverlong) {
                run.Drained = true;
                socket.erase(socket.begin(),
                             socket.begin() + ptrdiff_t(std::min(socket.size(), kDrainLimit)));
                continue;
            }
            FuzzCheck(scan.Len >= kMbapPrefixSize && scan.Len <= peek,
                      "a frame read beyond what the socket held");
            const TBytes frame(socket.begin(), socket.begin() + ptrdiff_t(scan.Len));
            socket.erase(socket.begin(), socket.begin() + ptrdiff_t(scan.Len));
            run.Frames.push_back(frame);
            if (UseMbapFrame(frame, kSentTid) != muTake || frame[6] != kAddr)
                continue;
            FuzzCheck(frame.size() > kMbapHeaderSize, "an answer taken without a PDU");
            const std::span<const uint8_t> pdu(frame.data() + kMbapHeaderSize,
                                               frame.size() - kMbapHeaderSize);
            if (MatchZybAnswer(expect, pdu) != zmTaken)
                continue;
            CheckDecodes(aAsked, pdu);
            run.Taken.emplace_back(pdu.begin(), pdu.end());
            awaiting = false;
        }
    }
    return run;
}

} // namespace

void FuzzMbapFrame(const uint8_t* aData, size_t aSize) {
    fuzzutil::TReader in(aData, aSize);
    const TAsked asked = AskFrom(in);
    const bool framed = in.Byte() % 2 == 0;
    fuzzutil::TReader cuts(in.Here(), std::min<size_t>(in.Left(), 17));
    in.Take(17);
    const TBytes rest = in.Rest();
    TBytes stream;
    if (framed)
        EncodeMbap(kSentTid, kAddr, rest.data(), rest.size(), stream);
    else
        stream = rest;

    const TTcpRun run = ReadTcp(Pieces(stream, cuts), asked);
    // Every frame read is one of the stream, its length the one its header gives, and an
    // answer taken answers the request outstanding, not an earlier one.
    FuzzCheck(InOrderWithoutOverlap(stream, run.Frames), "a frame read that is not the stream's");
    for (const TBytes& f : run.Frames)
        FuzzCheck(f.size() == size_t(GetBe16(f.data() + 4)) + kMbapPrefixSize,
                  "a frame read that is not the length its header gives");
    FuzzCheck(run.Taken.size() <= 1, "more than one answer taken for one request");
    if (!run.Taken.empty())
        FuzzCheck(std::any_of(run.Frames.begin(), run.Frames.end(),
                              [&](const TBytes& f) {
                                  return !IsStaleTid(GetBe16(f.data()), kSentTid) &&
                                         f.size() > kMbapHeaderSize && f[6] == kAddr &&
                                         TBytes(f.begin() + kMbapHeaderSize, f.end()) ==
                                             run.Taken[0];
                              }),
                  "an answer taken from a stale or foreign frame");
    // Without a drain, how the stream was cut does not change what was read and taken.
    if (!run.Drained) {
        const TTcpRun once = ReadTcp({{stream, true}}, asked);
        FuzzCheck(once.Frames == run.Frames && once.Taken == run.Taken,
                  "what is read depends on how the stream was cut");
    }
    // A well-framed answer to the request is never lost, however it was cut.
    if (framed && rest.size() + 1 <= size_t(kMbMaxTcpLen) &&
        MatchZybAnswer(ZybExpectFor(asked.Request, asked.Version, asked.Chans), rest) == zmTaken)
        FuzzCheck(run.Taken.size() == 1 && run.Taken[0] == rest, "a well-framed answer was lost");
}
