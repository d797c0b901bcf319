/*
 * Serves the simulated recorders from one thread, over a TCP listener with MBAP framing and over a
 * serial line or pseudo-terminal with RTU framing. Start opens what the configuration names and
 * runs Execute, a poll loop that accepts clients, sends held answers when due, reads bytes and
 * cuts them into whole requests. Each request goes through Serve, which gets the recorder's answer
 * and then applies the drawn faults: mismatch, bad count, drop, delay, stale transaction id or bad
 * CRC. A delayed answer is parked in THeld, and its connection is not read until the answer has
 * gone out. Stop wakes the thread, joins it and only then closes every descriptor.
 */
#include "uSimServer.h"

#include "comm/uMbFrame.h"
#include "units/uAppUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace {

// A connection beyond this count is accepted and closed at once.
constexpr size_t kMaxClients = 16;
// Unframed bytes a client may leave in its buffer before ServeClient throws them away.
constexpr size_t kClientBufLimit = 8192;
// A partial serial request older than this is garbage.
constexpr int kSerialStaleMs = 50;

QString ErrText(int aErr) {
    return QString::fromLocal8Bit(std::strerror(aErr));
}

// Any rate not listed falls back to 9600; 14400, for example, gives B9600.
speed_t SpeedOf(int aBaud) {
    switch (aBaud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B9600;
    }
}

// Parity 1 is odd, 2 is even, any other value none; a nonzero aStopBit gives two stop bits. If
// tcgetattr fails, for example on something that is not a terminal, nothing is changed.
void MakeRaw(int aFd, int aBaud, int aParity, int aStopBit) {
    termios tio;
    if (::tcgetattr(aFd, &tio) != 0)
        return;
    ::cfmakeraw(&tio);
    // The old parity, stop and flow-control bits are cleared first so that the device's earlier
    // settings do not carry over; hardware flow control stays off.
    tio.c_cflag &= ~tcflag_t(PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    if (aParity == 1)
        tio.c_cflag |= PARENB | PARODD;
    else if (aParity == 2)
        tio.c_cflag |= PARENB;
    if (aStopBit != 0)
        tio.c_cflag |= CSTOPB;
    // With VMIN and VTIME at 0 a read returns at once with whatever is there, which the draining
    // loop in ReadSerial relies on.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, SpeedOf(aBaud));
    ::cfsetospeed(&tio, SpeedOf(aBaud));
    ::tcsetattr(aFd, TCSANOW, &tio);
}

// Writes the whole block, waiting up to a second for a full buffer to drain.
bool WriteAll(int aFd, const uint8_t* aData, size_t aLen, bool aSocket) {
    size_t done = 0;
    while (done < aLen) {
        // MSG_NOSIGNAL makes a peer that has gone away give an EPIPE error instead of raising
        // SIGPIPE.
        const ssize_t n = aSocket ? ::send(aFd, aData + done, aLen - done, MSG_NOSIGNAL)
                                  : ::write(aFd, aData + done, aLen - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // On a full buffer it waits up to 1000 ms for room; a poll timeout or poll error falls
        // through to failure.
        if (n < 0 && errno == EAGAIN) {
            pollfd p{aFd, POLLOUT, 0};
            if (::poll(&p, 1, 1000) > 0)
                continue;
        }
        // A zero-byte write or any other error counts as failure.
        return false;
    }
    return true;
}

} // namespace

// Lengths include the address byte and the two CRC bytes. Functions 3 and 4 are address, function,
// start (2), count (2) and CRC (2), which makes 8. For 0x41 the byte at index 3 decides: 0 gives 6
// bytes, which is the address, three PDU bytes and the CRC.
int SimRtuRequestLength(const uint8_t* aBuf, size_t aLen) {
    if (aLen < 2)
        return 0;
    switch (aBuf[1]) {
    case 3:
    case 4:
        return 8;
    case 0x41: {
        // The byte that decides is not in yet, so the caller must wait.
        if (aLen < 4)
            return 0;
        switch (aBuf[3]) {
        case 0:
            return 6;
        case 6:
            return 16;
        case 7:
            return 8;
        default:
            return 7;
        }
    }
    // -1 makes HandleSerialBuffer skip one byte and look again.
    default:
        return -1;
    }
}

// There is one recorder per configured address; a repeated address replaces the earlier recorder
// in the map.
TSimServer::TSimServer(const TSimConfig& aConfig) : FConfig(aConfig), FFaults(aConfig.Faults) {
    for (int addr : FConfig.Addrs)
        FRecorders[addr] = std::make_unique<TSimRecorder>(addr, FConfig);
}

// Joins the thread before the members go, since destroying a joinable std::thread would terminate
// the program.
TSimServer::~TSimServer() {
    Stop();
}

const TSimRecorder* TSimServer::Recorder(int aAddr) const {
    auto it = FRecorders.find(aAddr);
    return it == FRecorders.end() ? nullptr : it->second.get();
}

// A second Start while the thread runs does nothing.
void TSimServer::Start() {
    if (FThread.joinable())
        return;
    // If the serial side fails after TCP opened, Stop closes what was opened before the error is
    // passed on; no thread runs yet, so Stop only closes.
    try {
        if (FConfig.Tcp)
            OpenTcp();
        if (FConfig.Pty || !FConfig.SerialDevice.isEmpty())
            OpenSerial();
    } catch (...) {
        Stop();
        throw;
    }
    // The clock is set before the thread starts, so Seconds() counts from the start of serving.
    FStart = std::chrono::steady_clock::now();
    FStopping = false;
    FThread = std::thread([this] { Execute(); });
}

// Closing happens only after the join, so the thread never polls a closed descriptor. Each
// descriptor is reset to -1, so repeated calls are harmless.
void TSimServer::Stop() {
    if (FThread.joinable()) {
        FStopping = true;
        FStopSignal.Raise();
        FThread.join();
    }
    for (auto& c : FClients)
        ::close(c.Fd);
    FClients.clear();
    for (int* fd : {&FListenFd, &FSerialFd, &FSlaveFd})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
}

// Tries every resolved address until one both binds and listens; err keeps the errno of the last
// failure for the message.
void TSimServer::OpenTcp() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* list = nullptr;
    const QByteArray host = FConfig.TcpHost.toUtf8();
    const QByteArray port = QByteArray::number(FConfig.TcpPort);
    const int rc = ::getaddrinfo(host.constData(), port.constData(), &hints, &list);
    if (rc != 0 || !list)
        throw ESimError(QStringLiteral("cannot resolve %1: %2")
                            .arg(FConfig.TcpHost, QString::fromLocal8Bit(gai_strerror(rc))));
    int err = 0;
    for (addrinfo* ai = list; ai && FListenFd < 0; ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) {
            err = errno;
            continue;
        }
        // SO_REUSEADDR lets a restart bind a port that still has connections in TIME_WAIT.
        const int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(fd, ai->ai_addr, ai->ai_addrlen) == 0 && ::listen(fd, 8) == 0) {
            FListenFd = fd;
        } else {
            err = errno;
            ::close(fd);
        }
    }
    ::freeaddrinfo(list);
    if (FListenFd < 0)
        throw ESimError(QStringLiteral("cannot listen on %1:%2: %3")
                            .arg(FConfig.TcpHost)
                            .arg(FConfig.TcpPort)
                            .arg(ErrText(err)));
    // Reads back the bound port, so port 0 in the configuration yields the kernel's choice in
    // FTcpPort.
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    ::getsockname(FListenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    FTcpPort = addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                          : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
}

// In pseudo-terminal mode the master side is FSerialFd and clients open the slave path; every
// failure throws, and Start's handler closes what is already open.
void TSimServer::OpenSerial() {
    if (FConfig.Pty) {
        FSerialFd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (FSerialFd < 0 || ::grantpt(FSerialFd) != 0 || ::unlockpt(FSerialFd) != 0)
            throw ESimError(QStringLiteral("cannot create a pseudo-terminal: ") + ErrText(errno));
        char name[128];
        if (::ptsname_r(FSerialFd, name, sizeof name) != 0)
            throw ESimError(QStringLiteral("cannot name the pseudo-terminal: ") + ErrText(errno));
        FSerialPath = QString::fromLocal8Bit(name);
        // Held open so that the line stays up between clients, and raw, so that nothing
        // is echoed or translated.
        FSlaveFd = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (FSlaveFd < 0)
            throw ESimError(QStringLiteral("cannot open %1: %2").arg(FSerialPath, ErrText(errno)));
        // The terminal settings go on the slave side, where the line discipline sits.
        MakeRaw(FSlaveFd, FConfig.Baudrate, FConfig.Parity, FConfig.StopBit);
    } else {
        FSerialPath = FConfig.SerialDevice;
        FSerialFd = ::open(FSerialPath.toLocal8Bit().constData(),
                           O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (FSerialFd < 0)
            throw ESimError(QStringLiteral("cannot open %1: %2").arg(FSerialPath, ErrText(errno)));
        MakeRaw(FSerialFd, FConfig.Baudrate, FConfig.Parity, FConfig.StopBit);
    }
}

// Simulation time for the recorders and the faults, in seconds on the steady clock since Start.
double TSimServer::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
}

// The hex dump is cut at 300 bytes.
void TSimServer::Verbose(const char* aWhat, const uint8_t* aBytes, size_t aLen) const {
    if (!FConfig.Verbose)
        return;
    std::fprintf(stderr, "%9.3f %s %s\n", Seconds(), aWhat,
                 qPrintable(BytesToHex(aBytes, std::min<size_t>(aLen, 300))));
}

// Sleeps aMs but returns early once FStopping is set; the wait gets at least 1 µs, so it is never
// asked for zero time.
void TSimServer::Pause(int aMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(aMs);
    while (!FStopping && std::chrono::steady_clock::now() < until) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            until - std::chrono::steady_clock::now());
        if (FStopSignal.Wait(-1, int(std::max<int64_t>(left.count(), 1))) & 1)
            FStopSignal.Raise(); // keep the stop request for the main loop
    }
}

// fds[0] is always the stop signal and fds[1] the listener when there is one; serialIdx and
// clientBase record the later positions, because the optional entries shift them.
void TSimServer::Execute() {
    while (!FStopping) {
        std::vector<pollfd> fds;
        fds.push_back({FStopSignal.Fd(), POLLIN, 0});
        if (FListenFd >= 0)
            fds.push_back({FListenFd, POLLIN, 0});
        const size_t serialIdx = fds.size();
        // A line with an answer still held is not read: the requests wait in the line
        // as they would in front of a recorder that is late.
        if (FSerialFd >= 0)
            fds.push_back({FSerialFd, short(FSerialHeld.Waiting() ? 0 : POLLIN), 0});
        const size_t clientBase = fds.size();
        for (const auto& c : FClients)
            fds.push_back({c.Fd, short(c.Held.Waiting() ? 0 : POLLIN), 0});
        // The poll waits 200 ms normally and 10 ms while a partial serial request sits in the
        // buffer, so the stale check runs soon; a held answer that falls due earlier shortens it
        // further.
        const int timeout = HeldTimeoutMs(FSerialIn.empty() ? 200 : 10);
        const int n = ::poll(fds.data(), fds.size(), timeout);
        if (FStopping)
            break;
        // Any poll error other than EINTR ends the thread.
        if (n < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN)
            FStopSignal.Clear();
        if (FListenFd >= 0 && (fds[1].revents & POLLIN))
            AcceptClient();
        // Held answers go out before reading, so a connection freed by its answer is read in this
        // same pass.
        SendDueAnswers();
        // A nonzero revents also covers POLLHUP and POLLERR, so ReadSerial sees the error and
        // pauses instead of the loop spinning.
        if (FSerialFd >= 0 && !FSerialHeld.Waiting() && fds[serialIdx].revents != 0)
            ReadSerial();
        // For example, 3 bytes of an 8-byte request followed by more than 50 ms of silence are
        // thrown away.
        if (!FSerialHeld.Waiting() && !FSerialIn.empty() &&
            std::chrono::steady_clock::now() - FSerialLast >
                std::chrono::milliseconds(kSerialStaleMs)) {
            Verbose("rtu drop partial", FSerialIn.data(), FSerialIn.size());
            FSerialIn.clear();
        }
        // Clients are read in the order they were polled; closed ones are removed after.
        for (size_t i = 0; i < FClients.size() && clientBase + i < fds.size(); ++i)
            if (fds[clientBase + i].revents != 0 && !FClients[i].Held.Waiting())
                ReadClient(FClients[i]);
        // Closed clients are marked with Fd -1 and removed only here, so the indices stay aligned
        // with fds during the loop.
        std::erase_if(FClients, [](const TClient& c) { return c.Fd < 0; });
    }
}

// Rounding up keeps poll from waking just before a due time and spinning; an overdue answer gives
// 0. An answer due in 2.3 ms gives 3.
int TSimServer::HeldTimeoutMs(int aMax) const {
    const auto now = std::chrono::steady_clock::now();
    int ms = aMax;
    auto consider = [&](const THeld& h) {
        if (!h.Waiting())
            return;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(h.Due - now).count();
        ms = std::min<int>(ms, int(std::max<int64_t>(left, 0)));
    };
    consider(FSerialHeld);
    for (const auto& c : FClients)
        consider(c.Held);
    return ms;
}

// std::exchange empties Frame, so Waiting() is already false while the frame is written.
void TSimServer::SendDueAnswers() {
    const auto now = std::chrono::steady_clock::now();
    for (auto& c : FClients) {
        if (!c.Held.Waiting() || c.Held.Due > now || c.Fd < 0)
            continue;
        const TByteVec frame = std::exchange(c.Held.Frame, {});
        Verbose("tcp tx", frame.data(), frame.size());
        if (!WriteAll(c.Fd, frame.data(), frame.size(), true)) {
            ::close(c.Fd);
            c.Fd = -1;
            continue;
        }
        // Also reached after a successful send, where ServeClient answers the requests that queued
        // behind the held one.
        ServeClient(c); // requests that came in while the answer was held
    }
    if (FSerialHeld.Waiting() && FSerialHeld.Due <= now) {
        const TByteVec frame = std::exchange(FSerialHeld.Frame, {});
        Verbose("rtu tx", frame.data(), frame.size());
        // The write result is ignored, then ReadSerial takes in the requests that waited in the
        // line.
        WriteAll(FSerialFd, frame.data(), frame.size(), false);
        ReadSerial();
    }
}

// TCP_NODELAY sends the small answer frames at once instead of letting Nagle's algorithm hold
// them.
void TSimServer::AcceptClient() {
    const int fd = ::accept4(FListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    if (FClients.size() >= kMaxClients) {
        ::close(fd);
        return;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    FClients.push_back({fd, {}, {}});
}

// The answer to another request than aPdu: the next channel's description for a channel
// description, the heart beat's answer for anything else.
static TSimBytes MismatchedAnswer(TSimRecorder& aRec, std::span<const uint8_t> aPdu,
                                  const TSimBytes& aAnswer) {
    // For a channel description request it asks for the next channel, or the previous one at the
    // last channel: with 4 channels, channel 3 gives 2. With one channel, other is -1 and the
    // heart beat answer is used.
    if (aPdu.size() >= 4 && aPdu[0] == 0x41 && aPdu[2] == 2) {
        const int other = aPdu[3] + 1 < aRec.Channels() ? aPdu[3] + 1 : aPdu[3] - 1;
        if (other >= 0 && other != aPdu[3]) {
            const uint8_t req[] = {0x41, 0xFD, 2, uint8_t(other)};
            return aRec.Answer(req, 0.0);
        }
    }
    // If the real answer was the heart beat itself, a different beat answer is sent, so the reply
    // still differs from the true one.
    const TSimBytes beat{0x41, 0xFD, 0};
    return aAnswer == beat ? TSimBytes{0x41, 0xFD, 1} : beat;
}

TSimBytes TSimServer::Serve(int aAddr, std::span<const uint8_t> aPdu, bool aSerial,
                            TSimFaultDecision& aFault) {
    // Requests to unknown addresses count too; FAnswers counts only answers actually sent.
    ++FRequests;
    auto it = FRecorders.find(aAddr);
    if (it == FRecorders.end())
        return {};
    TSimBytes answer = it->second->Answer(aPdu, Seconds());
    if (answer.empty())
        return {};
    // A fault is drawn only when an answer exists; the last argument says whether the answer is a
    // register read, function 3 or 4.
    aFault = FFaults.Next(aSerial, Seconds(), answer[0] == 3 || answer[0] == 4);
    if (aFault.Mismatch)
        answer = MismatchedAnswer(*it->second, aPdu, answer);
    // Drops the last two bytes and writes the new size minus 2 into byte 1: a 9-byte answer
    // becomes 7 bytes with 5 in byte 1.
    if (aFault.BadCount && answer.size() > 3) {
        answer.resize(answer.size() - 2);
        answer[1] = uint8_t(answer.size() - 2);
    }
    // Drop is checked after the other faults; the request stays counted but the answer does not.
    if (aFault.Drop) {
        if (FConfig.Verbose)
            std::fprintf(stderr, "%9.3f answer dropped\n", Seconds());
        return {};
    }
    ++FAnswers;
    return answer;
}

void TSimServer::ReadClient(TClient& aClient) {
    uint8_t buf[4096];
    const ssize_t got = ::recv(aClient.Fd, buf, sizeof buf, MSG_DONTWAIT);
    // recv returning 0 means the peer closed; EAGAIN and EINTR leave the connection as it is.
    if (got <= 0) {
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        ::close(aClient.Fd);
        aClient.Fd = -1;
        return;
    }
    aClient.In.insert(aClient.In.end(), buf, buf + got);
    ServeClient(aClient);
}

void TSimServer::ServeClient(TClient& aClient) {
    // The loop stops at a held answer, so later requests stay in In until SendDueAnswers calls
    // here again.
    while (aClient.In.size() >= kMbapPrefixSize && aClient.Fd >= 0 && !aClient.Held.Waiting()) {
        const TMbapHeader h = ParseMbapHeader(aClient.In.data(), aClient.In.size());
        // Len counts the unit id and the PDU, so below 2 there is no function byte.
        if (h.Len < 2 || h.Len > kMbMaxTcpLen) {
            // Not a frame this side can take: the connection is out of step for good.
            Verbose("tcp garbage, closing", aClient.In.data(), aClient.In.size());
            ::close(aClient.Fd);
            aClient.Fd = -1;
            return;
        }
        const size_t frameLen = kMbapPrefixSize + h.Len;
        if (aClient.In.size() < frameLen)
            break;
        Verbose("tcp rx", aClient.In.data(), frameLen);
        TSimFaultDecision fault;
        TSimBytes pdu;
        // A frame with a nonzero protocol id is consumed without an answer; byte 6, the unit id,
        // serves as the recorder address.
        if (h.Proto == 0)
            pdu = Serve(aClient.In[6],
                        std::span<const uint8_t>(aClient.In.data() + kMbapHeaderSize, h.Len - 1),
                        false, fault);
        if (!pdu.empty()) {
            TByteVec frame;
            // StaleTid echoes the previous transaction id instead of the request's.
            EncodeMbap(fault.StaleTid ? uint16_t(h.Tid - 1) : h.Tid, aClient.In[6], pdu.data(),
                       pdu.size(), frame);
            // A delayed answer is parked; the erase below still removes this request, and the loop
            // condition then stops.
            if (fault.DelayMs > 0) {
                aClient.Held = {std::move(frame), std::chrono::steady_clock::now() +
                                                      std::chrono::milliseconds(fault.DelayMs)};
            } else {
                Verbose("tcp tx", frame.data(), frame.size());
                if (!WriteAll(aClient.Fd, frame.data(), frame.size(), true)) {
                    ::close(aClient.Fd);
                    aClient.Fd = -1;
                    return;
                }
            }
        }
        aClient.In.erase(aClient.In.begin(), aClient.In.begin() + ptrdiff_t(frameLen));
    }
    // Whatever remains past the limit is dropped whole, framed or not.
    if (aClient.In.size() > kClientBufLimit)
        aClient.In.clear();
}

// Drains every byte available; when the buffer grows past kMbAckSize only its last kMbAckSize
// bytes are kept. FSerialLast feeds the stale check in Execute.
void TSimServer::ReadSerial() {
    uint8_t buf[1024];
    for (;;) {
        const ssize_t got = ::read(FSerialFd, buf, sizeof buf);
        if (got > 0) {
            FSerialIn.insert(FSerialIn.end(), buf, buf + got);
            FSerialLast = std::chrono::steady_clock::now();
            if (FSerialIn.size() > kMbAckSize)
                FSerialIn.erase(FSerialIn.begin(), FSerialIn.end() - ptrdiff_t(kMbAckSize));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno != EAGAIN) // the line has gone: do not spin on it
            Pause(20);
        break;
    }
    // Runs even when nothing new arrived, to handle bytes already buffered.
    HandleSerialBuffer();
}

void TSimServer::HandleSerialBuffer() {
    while (!FSerialIn.empty() && !FSerialHeld.Waiting()) {
        const int need = SimRtuRequestLength(FSerialIn.data(), FSerialIn.size());
        // Returns to wait for more bytes while the length is unknown or not all of the request has
        // arrived.
        if (need == 0 || size_t(need) > FSerialIn.size())
            return;
        if (need < 0 || !RtuFramePdu(FSerialIn.data(), size_t(need))) {
            // Out of step: skip a byte and look for the next request.
            FSerialIn.erase(FSerialIn.begin());
            continue;
        }
        Verbose("rtu rx", FSerialIn.data(), size_t(need));
        const int addr = FSerialIn[0];
        TSimFaultDecision fault;
        TSimBytes pdu = Serve(
            addr, std::span<const uint8_t>(FSerialIn.data() + 1, size_t(need) - 3), true, fault);
        // The request is removed before any answer decision, so a silent or dropped answer still
        // consumes it.
        FSerialIn.erase(FSerialIn.begin(), FSerialIn.begin() + need);
        if (pdu.empty())
            continue;
        TByteVec frame;
        EncodeRtu(uint8_t(addr), pdu.data(), pdu.size(), frame);
        // Flips every bit of the last CRC byte.
        if (fault.BadCrc)
            frame.back() ^= 0xFF;
        // A held answer ends the pass; the remaining bytes wait until SendDueAnswers sends it and
        // calls ReadSerial.
        if (fault.DelayMs > 0) {
            FSerialHeld = {std::move(frame), std::chrono::steady_clock::now() +
                                                 std::chrono::milliseconds(fault.DelayMs)};
            return;
        }
        Verbose("rtu tx", frame.data(), frame.size());
        WriteAll(FSerialFd, frame.data(), frame.size(), false);
    }
}
