// Helpers for the link-layer tests: a device that records what the port tells it, a
// log catcher, a scripted TCP peer and a pseudo-terminal, all real, nothing mocked.
#pragma once

#include "comm/uMbFrame.h"
#include "comm/uMbLinker.h"
#include "uLogCatcher.h"
#include "units/uAppUtils.h"
#include "units/uPlatform.h"

#include <QCoreApplication>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace linktest {

using TBytes = std::vector<uint8_t>;

// Events reach the main thread through its event loop: the tests need an application.
inline void EnsureApp() {
    static int argc = 1;
    static char name[] = "linktest";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Pumps the main thread's events until aPred holds or aTimeoutMs has passed.
inline bool WaitFor(const std::function<bool()>& aPred, int aTimeoutMs = 3000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(aTimeoutMs);
    while (!aPred()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A device that sends the request it is given and records answers, timeouts, commands
// and events, with the thread each ran in.
class TTestDevice : public TModbusDevice {
public:
    static constexpr int kSendStep = 1000;
    static constexpr int kFloodStep = 1001; // sends FloodCount requests in one command

    explicit TTestDevice(TRecNode* aParent) : TModbusDevice(aParent) {}

    void SetRequest(const TBytes& aPdu) {
        std::lock_guard g(Lock);
        Request = aPdu;
    }
    // Queues the request; it is sent by the linker thread.
    void Ask(const TBytes& aPdu) {
        SetRequest(aPdu);
        PostCmd(kSendStep);
    }

    void ExecCmd(int aStep) override {
        const bool main = std::this_thread::get_id() == MainThread;
        {
            std::lock_guard g(Lock);
            (main ? Events : Cmds).push_back(aStep);
        }
        if (main)
            return;
        if (aStep == kLinkTimeoutCmd) {
            ++Timeouts;
            return;
        }
        if (aStep == kSendStep || aStep == kFloodStep) {
            TBytes req;
            {
                std::lock_guard g(Lock);
                req = Request;
            }
            const int times = aStep == kFloodStep ? FloodCount : 1;
            for (int i = 0; i < times; ++i) {
                Linker()->SetRcvDev(this);
                SendResults.push_back(
                    Linker()->Send(uint8_t(Addr()), req.data(), int(req.size()), "Test"));
            }
            ++Sent;
        }
    }
    void DoRcvPDU(TModbusLinker* Sender, std::span<const uint8_t> aPDU) override {
        (void)Sender;
        std::lock_guard g(Lock);
        Pdus.emplace_back(aPDU.begin(), aPDU.end());
        // The port is still waiting while the device takes its answer.
        StateDuringPdu.push_back(Linker()->State());
    }
    bool TakesPDU(std::span<const uint8_t> aPDU) const override {
        (void)aPDU;
        return !Decline;
    }
    void CheckThreadMessage() override {
        ++Checks;
        if (Repeat > 0) {
            --Repeat;
            PostCmd(kSendStep);
        }
    }
    void ExecThreadScan() override { ++Scans; }

    void SetTryForTest(int aTry) { FTry = aTry; }

    size_t PduCount() {
        std::lock_guard g(Lock);
        return Pdus.size();
    }
    TBytes Pdu(size_t i) {
        std::lock_guard g(Lock);
        return i < Pdus.size() ? Pdus[i] : TBytes{};
    }
    std::vector<int> EventList() {
        std::lock_guard g(Lock);
        return Events;
    }

    std::mutex Lock;
    TBytes Request;
    std::vector<TBytes> Pdus;
    std::vector<TMdlkState> StateDuringPdu;
    std::vector<int> Cmds;
    std::vector<int> Events;
    std::vector<bool> SendResults; // linker thread only, read after the port closed
    std::atomic<int> Timeouts{0};
    std::atomic<int> Sent{0};
    std::atomic<int> Checks{0};
    std::atomic<int> Scans{0};
    std::atomic<int> Repeat{0};
    std::atomic<bool> Decline{false}; // answers are not taken: requests time out
    int FloodCount = 0;
    std::thread::id MainThread = std::this_thread::get_id();
};

// A port that counts the actions it announces.
class TTestLinker : public TModbusLinker {
public:
    using TModbusLinker::TModbusLinker;
    void DoAction(TMdlkAction aAction) override {
        TModbusLinker::DoAction(aAction);
        ++Actions[aAction];
    }
    std::atomic<int> Actions[6] = {};
};

// A TCP peer on loopback that plays a recorder from a script: for each request frame it
// gets, the script returns the bytes to send back (any bytes, well-formed or not).
class TScriptPeer {
public:
    using TScript = std::function<TBytes(const TBytes& aRequest, int aIndex)>;

    explicit TScriptPeer(TScript aScript) : FScript(std::move(aScript)) {
        FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FListen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(FListen, 4);
        socklen_t len = sizeof a;
        ::getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &len);
        FPort = ntohs(a.sin_port);
        FThread = std::thread([this] { Run(); });
    }
    ~TScriptPeer() {
        FStop = true;
        FThread.join();
        ::close(FListen);
    }
    int Port() const { return FPort; }
    int Requests() const { return FCount.load(); }
    int Connections() const { return FConnections.load(); }
    // Ends the current connection after the next request (the recorder drops out).
    void CloseAfterNext() { FCloseAfterNext = true; }
    TBytes Request(int i) {
        std::lock_guard g(FLock);
        return i < int(FRequests.size()) ? FRequests[size_t(i)] : TBytes{};
    }

private:
    void Run() {
        int conn = -1;
        TBytes in;
        while (!FStop) {
            pollfd p{conn >= 0 ? conn : FListen, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            if (conn < 0) {
                conn = ::accept(FListen, nullptr, nullptr);
                ++FConnections;
                in.clear();
                continue;
            }
            uint8_t buf[4096];
            const ssize_t n = ::recv(conn, buf, sizeof buf, 0);
            if (n <= 0) {
                ::close(conn);
                conn = -1;
                continue;
            }
            in.insert(in.end(), buf, buf + n);
            while (in.size() >= 6) {
                const size_t len = 6 + GetBe16(&in[4]);
                if (in.size() < len)
                    break;
                TBytes req(in.begin(), in.begin() + ptrdiff_t(len));
                in.erase(in.begin(), in.begin() + ptrdiff_t(len));
                {
                    std::lock_guard g(FLock);
                    FRequests.push_back(req);
                }
                const TBytes out = FScript(req, FCount++);
                if (!out.empty())
                    ::send(conn, out.data(), out.size(), MSG_NOSIGNAL);
                if (FCloseAfterNext.exchange(false)) {
                    ::close(conn);
                    conn = -1;
                    break;
                }
            }
        }
        if (conn >= 0)
            ::close(conn);
    }

    TScript FScript;
    int FListen = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FCloseAfterNext{false};
    std::atomic<int> FCount{0};
    std::atomic<int> FConnections{0};
    std::mutex FLock;
    std::vector<TBytes> FRequests;
    std::thread FThread;
};

// The answer frame to an MBAP request: same transaction id (or aTid), unit, the PDU.
inline TBytes MbapAnswer(const TBytes& aRequest, const TBytes& aPdu, int aTid = -1) {
    TByteVec f;
    EncodeMbap(aTid < 0 ? GetBe16(aRequest.data()) : uint16_t(aTid), aRequest[6], aPdu.data(),
               aPdu.size(), f);
    return f;
}

inline TBytes RtuFrame(uint8_t aAddr, const TBytes& aPdu) {
    TByteVec f;
    EncodeRtu(aAddr, aPdu.data(), aPdu.size(), f);
    return f;
}

// A pseudo-terminal: the test plays the recorder on the master side; the port opens
// the slave path.
class TPty {
public:
    TPty() {
        FMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ::grantpt(FMaster);
        ::unlockpt(FMaster);
        char name[128] = {};
        ::ptsname_r(FMaster, name, sizeof name);
        FPath = QString::fromLocal8Bit(name);
        // Raw from the start, so that nothing written before the port opens is echoed.
        const int slave = ::open(name, O_RDWR | O_NOCTTY);
        termios tio;
        ::tcgetattr(slave, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
        FKeep = slave;
    }
    ~TPty() {
        ::close(FKeep);
        ::close(FMaster);
    }
    const QString& Path() const { return FPath; }
    void Write(const TBytes& aBytes) {
        [[maybe_unused]] ssize_t n = ::write(FMaster, aBytes.data(), aBytes.size());
    }
    // Reads what the port wrote until aCount bytes came or aTimeoutMs passed.
    TBytes Read(size_t aCount, int aTimeoutMs = 2000) {
        TBytes out;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(aTimeoutMs);
        while (out.size() < aCount && std::chrono::steady_clock::now() < until) {
            pollfd p{FMaster, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0)
                continue;
            uint8_t buf[512];
            const ssize_t n = ::read(FMaster, buf, std::min(sizeof buf, aCount - out.size()));
            if (n > 0)
                out.insert(out.end(), buf, buf + n);
        }
        return out;
    }

private:
    int FMaster = -1;
    int FKeep = -1;
    QString FPath;
};

} // namespace linktest
