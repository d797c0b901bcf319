#include "uFuzzTargets.h"

#include "comm/uMbLinker.h"
#include "comm/uTcpChannel.h"
#include "comm/uZybProto.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using TBytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr int kAddr = 1;
constexpr int kSendStep = 1000;

// A recorder of the port that checks answers as the driver does and keeps what it took.
class TFrameDevice : public TModbusDevice {
public:
    explicit TFrameDevice(TRecNode* aParent) : TModbusDevice(aParent) {}

    // Makes aRequest the next request; with aPost the port's thread sends it.
    void Prepare(const TBytes& aRequest, int aVersion, int aChans) {
        std::lock_guard g(FLock);
        FRequest = aRequest;
        FExpect = ZybExpectFor(aRequest, aVersion, aChans);
        FTaken.clear();
        FTimedOut = false;
        FSent = false;
    }
    void ExecCmd(int aStep) override {
        if (aStep == kLinkTimeoutCmd) {
            std::lock_guard g(FLock);
            FTimedOut = true;
            FWake.notify_all();
            return;
        }
        if (aStep != kSendStep)
            return;
        TBytes req;
        {
            std::lock_guard g(FLock);
            req = FRequest;
        }
        Linker()->SetRcvDev(this);
        Linker()->Send(uint8_t(Addr()), req.data(), int(req.size()), QStringLiteral("Fuzz"));
        std::lock_guard g(FLock);
        FSent = true;
        FWake.notify_all();
    }
    bool TakesPDU(std::span<const uint8_t> aPDU) const override {
        std::lock_guard g(FLock);
        return MatchZybAnswer(FExpect, aPDU) == zmTaken;
    }
    size_t AnswerPduLength(std::span<const uint8_t> aHead) const override {
        return ZybAnswerPduLength(aHead);
    }
    void DoRcvPDU(TModbusLinker*, std::span<const uint8_t> aPDU) override {
        std::lock_guard g(FLock);
        FTaken.emplace_back(aPDU.begin(), aPDU.end());
        FWake.notify_all();
    }
    std::vector<TBytes> Taken() const {
        std::lock_guard g(FLock);
        return FTaken;
    }
    // Waits until aPred holds (under the lock) or aMs have passed.
    template <typename P>
    bool WaitFor(P aPred, int aMs) {
        std::unique_lock g(FLock);
        return FWake.wait_for(g, std::chrono::milliseconds(aMs), [&] { return aPred(*this); });
    }
    bool Sent() const { return FSent; }
    bool TimedOut() const { return FTimedOut; }
    size_t TakenCount() const { return FTaken.size(); }

private:
    mutable std::mutex FLock;
    std::condition_variable FWake;
    TBytes FRequest;
    TZybExpect FExpect;
    std::vector<TBytes> FTaken;
    bool FTimedOut = false;
    bool FSent = false;
};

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

// The stream split into chunks at points the input chooses.
std::vector<TBytes> Chunks(const TBytes& aStream, fuzzutil::TReader& aCuts) {
    std::vector<size_t> cuts;
    const int n = aCuts.Byte() % 8;
    for (int i = 0; i < n && !aStream.empty(); ++i)
        cuts.push_back(aCuts.Word() % aStream.size());
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(aStream.size());
    std::vector<TBytes> out;
    size_t from = 0;
    for (size_t c : cuts) {
        if (c > from)
            out.emplace_back(aStream.begin() + ptrdiff_t(from), aStream.begin() + ptrdiff_t(c));
        from = std::max(from, c);
    }
    return out;
}

bool Contains(const TBytes& aHay, const TBytes& aNeedle) {
    return std::search(aHay.begin(), aHay.end(), aNeedle.begin(), aNeedle.end()) != aHay.end();
}

// Whether some proper prefix of aFrame already checks as a whole RTU frame: the stream
// may then legitimately end early.
bool PrefixChecks(const TBytes& aFrame) {
    for (size_t len = 4; len < aFrame.size(); ++len)
        if (RtuFramePdu(aFrame.data(), len))
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Serial: the port reads a pseudo-terminal; its chunks are handed to DoCommRead, the
// entry the serial reader thread calls.

struct TRtuRig {
    int Master = -1;
    int Keep = -1;
    std::unique_ptr<TModbusLinker> Port;
    TFrameDevice* Dev = nullptr;

    TRtuRig() {
        Master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ::grantpt(Master);
        ::unlockpt(Master);
        char name[128] = {};
        ::ptsname_r(Master, name, sizeof name);
        Keep = ::open(name, O_RDWR | O_NOCTTY);
        termios tio;
        ::tcgetattr(Keep, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(Keep, TCSANOW, &tio);
        ::fcntl(Master, F_SETFL, ::fcntl(Master, F_GETFL) | O_NONBLOCK);
        Port = std::make_unique<TModbusLinker>();
        Port->SetName(QStringLiteral("F1"));
        Port->SetUseTcp(false);
        Port->SetComName(QString::fromLocal8Bit(name));
        Port->SetTimeout(600000); // no request times out while an input is fed
        auto dev = std::make_unique<TFrameDevice>(Port.get());
        dev->SetAddr(kAddr);
        Dev = dev.get();
        Port->Add(std::move(dev));
        Port->SetActive(true);
    }
    ~TRtuRig() {
        Port->SetActive(false);
        Port.reset();
        ::close(Keep);
        ::close(Master);
    }
    // Throws away the requests the port wrote.
    void Drain() {
        uint8_t buf[512];
        while (::read(Master, buf, sizeof buf) > 0) {
        }
    }
};

// ---------------------------------------------------------------------------------------
// TCP: the port connects to a socket of ours and reads its answers there itself, in its
// own thread. Each input has a connection of its own, and the port is closed (its thread
// joined) before the checks, so that everything sent has been dealt with and nothing of
// one input is left for the next.

struct TTcpRig {
    int Listen = -1;
    int Peer = -1;
    std::unique_ptr<TModbusLinker> Port;
    TFrameDevice* Dev = nullptr;

    TTcpRig() {
        Listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(Listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(Listen, 4);
        socklen_t len = sizeof a;
        ::getsockname(Listen, reinterpret_cast<sockaddr*>(&a), &len);
        Port = std::make_unique<TModbusLinker>();
        Port->SetName(QStringLiteral("F2"));
        Port->SetUseTcp(true);
        Port->DevHost = QStringLiteral("127.0.0.1");
        Port->DevPort = ntohs(a.sin_port);
        // No request times out while an input is fed.
        Port->SetTimeout(60000);
        auto dev = std::make_unique<TFrameDevice>(Port.get());
        dev->SetAddr(kAddr);
        Dev = dev.get();
        Port->Add(std::move(dev));
    }
    ~TTcpRig() {
        Close();
        Port.reset();
        ::close(Listen);
    }
    bool Open() {
        Port->SetActive(true);
        pollfd p{Listen, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0)
            return false;
        Peer = ::accept4(Listen, nullptr, nullptr, SOCK_CLOEXEC);
        return Peer >= 0;
    }
    void Close() {
        Port->SetActive(false);
        if (Peer >= 0)
            ::close(Peer);
        Peer = -1;
    }
    // The request the port sent, read whole.
    TBytes ReadRequest() {
        TBytes out;
        const auto until = Clock::now() + std::chrono::milliseconds(1000);
        while (Clock::now() < until) {
            pollfd p{Peer, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0)
                continue;
            uint8_t buf[512];
            const ssize_t n = ::recv(Peer, buf, sizeof buf, MSG_DONTWAIT);
            if (n <= 0)
                break;
            out.insert(out.end(), buf, buf + n);
            if (out.size() >= kMbapPrefixSize && out.size() >= kMbapPrefixSize + GetBe16(&out[4]))
                break;
        }
        return out;
    }
    // Bytes the port has not taken yet.
    int Pending() const {
        int n = 0;
        const TTcpChannel* c = Port->Client();
        if (c && c->Fd() >= 0)
            ::ioctl(c->Fd(), FIONREAD, &n);
        return n;
    }
};

} // namespace

// Input: the request (kind, version, channels, argument), the form of the stream (0: the
// rest is an answer PDU framed correctly; otherwise the rest is the raw stream), the
// chunk cuts, then the PDU or stream.
void FuzzRtuFrame(const uint8_t* aData, size_t aSize) {
    fuzzutil::Setup();
    static TRtuRig rig;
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

    rig.Dev->Prepare(asked.Request, asked.Version, asked.Chans);
    rig.Dev->ExecCmd(kSendStep);
    rig.Drain();
    const std::vector<TBytes> chunks = Chunks(stream, cuts);
    for (const TBytes& c : chunks)
        rig.Port->DoCommRead(c.data(), c.size());
    QCoreApplication::processEvents();

    // Every answer taken was a whole frame of the stream, and a request has one answer.
    const std::vector<TBytes> taken = rig.Dev->Taken();
    FuzzCheck(taken.size() <= 1, "more than one answer taken for one request");
    for (const TBytes& pdu : taken) {
        TBytes frame;
        EncodeRtu(kAddr, pdu.data(), pdu.size(), frame);
        FuzzCheck(Contains(stream, frame), "an answer taken that is no frame of the stream");
    }
    // A well-framed answer to the request is never lost, whatever the chunks.
    if (framed &&
        MatchZybAnswer(ZybExpectFor(asked.Request, asked.Version, asked.Chans), rest) == zmTaken &&
        stream.size() <= kMbAckSize && !PrefixChecks(stream))
        FuzzCheck(taken.size() == 1 && taken[0] == rest, "a well-framed answer was lost");
}

void FuzzMbapFrame(const uint8_t* aData, size_t aSize) {
    fuzzutil::Setup();
    static TTcpRig rig;
    fuzzutil::TReader in(aData, aSize);
    const TAsked asked = AskFrom(in);
    const bool framed = in.Byte() % 2 == 0;
    fuzzutil::TReader cuts(in.Here(), std::min<size_t>(in.Left(), 17));
    in.Take(17);
    const TBytes rest = in.Rest();

    rig.Dev->Prepare(asked.Request, asked.Version, asked.Chans);
    FuzzCheck(rig.Open(), "the port did not connect");
    rig.Dev->PostCmd(kSendStep);
    const TBytes request = rig.ReadRequest();
    FuzzCheck(request.size() >= kMbapHeaderSize, "the port sent no request");
    const uint16_t tid = GetBe16(request.data());
    TBytes stream;
    if (framed)
        EncodeMbap(tid, kAddr, rest.data(), rest.size(), stream);
    else
        stream = rest;
    for (const TBytes& c : Chunks(stream, cuts)) {
        [[maybe_unused]] ssize_t n = ::send(rig.Peer, c.data(), c.size(), MSG_NOSIGNAL);
        std::this_thread::yield();
    }
    // Until the answer is taken, or the port has stopped taking bytes for a while; an
    // answer that must be taken is waited for longer, as the machine may be loaded.
    const bool mustTake =
        framed && rest.size() + 1 <= size_t(kMbMaxTcpLen) &&
        MatchZybAnswer(ZybExpectFor(asked.Request, asked.Version, asked.Chans), rest) == zmTaken;
    const auto until = Clock::now() + std::chrono::milliseconds(mustTake ? 3000 : 300);
    int last = -1;
    auto changed = Clock::now();
    while (Clock::now() < until && rig.Dev->Taken().empty()) {
        const int pending = rig.Pending();
        if (pending != last) {
            last = pending;
            changed = Clock::now();
        } else if (!mustTake && Clock::now() - changed > std::chrono::milliseconds(3)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    rig.Close();
    QCoreApplication::processEvents();

    const std::vector<TBytes> taken = rig.Dev->Taken();
    FuzzCheck(taken.size() <= 1, "more than one answer taken for one request");
    for (const TBytes& pdu : taken) {
        TBytes frame;
        EncodeMbap(tid, kAddr, pdu.data(), pdu.size(), frame);
        FuzzCheck(Contains(stream, TBytes(frame.begin() + 4, frame.end())),
                  "an answer taken that is no frame of the stream");
    }
    if (mustTake)
        FuzzCheck(taken.size() == 1 && taken[0] == rest, "a well-framed answer was lost");
}
