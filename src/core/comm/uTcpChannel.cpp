/*
 * Implements the TCP client on non-blocking POSIX sockets. Connect resolves the host and tries
 * each address in turn with a non-blocking connect, waiting in poll for writability or for the
 * abort signal, and keeps the first socket that connects, with TCP_NODELAY set. SendBytes loops
 * over send and waits up to one second via WaitWritable whenever the kernel buffer is full, while
 * Peek and Read never wait. Every failure leaves an errno-style code in FLastError for LastError.
 */
#include "uTcpChannel.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

TTcpChannel::TTcpChannel(const QString& aHost, int aPort) : FHost(aHost), FPort(aPort) {}

TTcpChannel::~TTcpChannel() {
    Disconnect();
}

void TTcpChannel::Abort() {
    FAborted = true;
    FAbortSignal.Raise();
}

// Closing any earlier socket first means a repeated Connect never leaks a descriptor.
bool TTcpChannel::Connect(int aTimeoutMs) {
    Disconnect();
    if (FAborted) {
        FLastError = ECANCELED;
        return false;
    }
    if (FPort <= 0 || FPort > 65535 || FHost.isEmpty()) {
        FLastError = EINVAL;
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const QByteArray host = FHost.toUtf8();
    const QByteArray port = QByteArray::number(FPort);
    // Every resolver failure is reported as EHOSTUNREACH rather than as the getaddrinfo code.
    if (::getaddrinfo(host.constData(), port.constData(), &hints, &list) != 0 || !list) {
        FLastError = EHOSTUNREACH;
        return false;
    }
    int err = ECONNREFUSED;
    // The loop ends at the first connected address or on abort; err keeps the errno of the last
    // address that failed.
    for (addrinfo* ai = list; ai && FFd < 0 && !FAborted; ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                ai->ai_protocol);
        if (fd < 0) {
            err = errno;
            continue;
        }
        int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            // aTimeoutMs applies to each address, so two addresses that both time out take up to
            // twice as long. Polling the abort signal too lets Abort from another thread end the
            // wait at once.
            pollfd fds[2] = {{fd, POLLOUT, 0}, {FAbortSignal.Fd(), POLLIN, 0}};
            const int n = ::poll(fds, 2, aTimeoutMs);
            if (n > 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
                int soErr = 0;
                socklen_t len = sizeof soErr;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soErr, &len);
                // SO_ERROR carries the result of the finished connect; 0 means it succeeded.
                rc = soErr == 0 ? 0 : -1;
                errno = soErr;
            } else {
                // When the abort signal fires, poll itself fails, or the socket is not ready, the
                // attempt counts as ECANCELED; only a true timeout counts as ETIMEDOUT.
                errno = n == 0 ? ETIMEDOUT : ECANCELED;
                rc = -1;
            }
        }
        if (rc == 0) {
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            FFd = fd;
        } else {
            err = errno;
            ::close(fd);
        }
    }
    ::freeaddrinfo(list);
    if (FFd < 0) {
        // An abort outranks the error of the last address tried.
        FLastError = FAborted ? ECANCELED : err;
        return false;
    }
    FLastError = 0;
    return true;
}

void TTcpChannel::Disconnect() {
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
}

int TTcpChannel::WaitWritable(int aTimeoutMs) {
    if (FFd < 0) {
        FLastError = ENOTCONN;
        return -1;
    }
    pollfd p{FFd, POLLOUT, 0};
    const int n = ::poll(&p, 1, aTimeoutMs);
    if (n < 0) {
        FLastError = errno;
        return -1;
    }
    if (n == 0)
        return 0;
    // An error or hang-up reports the socket's pending error, or ECONNRESET when none is pending.
    // A timeout returns 0 and sets nothing.
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
        int soErr = 0;
        socklen_t len = sizeof soErr;
        ::getsockopt(FFd, SOL_SOCKET, SO_ERROR, &soErr, &len);
        FLastError = soErr != 0 ? soErr : ECONNRESET;
        return -1;
    }
    return 1;
}

bool TTcpChannel::SendBytes(const uint8_t* aData, size_t aLen) {
    if (FFd < 0) {
        FLastError = ENOTCONN;
        return false;
    }
    size_t done = 0;
    while (done < aLen) {
        // MSG_NOSIGNAL makes a closed peer give EPIPE instead of raising SIGPIPE. A send that
        // returns 0 is recorded as EIO further down.
        const ssize_t n = ::send(FFd, aData + done, aLen - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            if (WaitWritable(1000) == 1)
                continue;
            // A one-second wait that ends without writability sets no error, so EAGAIN is recorded
            // only when no earlier error is still held.
            if (FLastError == 0)
                FLastError = EAGAIN;
            return false;
        }
        FLastError = n < 0 ? errno : EIO;
        return false;
    }
    return true;
}

int TTcpChannel::Peek(uint8_t* aBuf, size_t aLen) {
    if (FFd < 0) {
        FLastError = ENOTCONN;
        return -1;
    }
    const ssize_t n = ::recv(FFd, aBuf, aLen, MSG_PEEK | MSG_DONTWAIT);
    if (n < 0) {
        // EWOULDBLOCK is folded into EAGAIN, so callers test a single code for "nothing yet".
        FLastError = errno == EWOULDBLOCK ? EAGAIN : errno;
        return -1;
    }
    return int(n);
}

int TTcpChannel::Read(uint8_t* aBuf, size_t aLen) {
    if (FFd < 0) {
        FLastError = ENOTCONN;
        return -1;
    }
    size_t done = 0;
    while (done < aLen) {
        const ssize_t n = ::recv(FFd, aBuf + done, aLen - done, MSG_DONTWAIT);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Bytes already taken win over a later EAGAIN or close. For example, asking for 10 when 6
        // are queued returns 6 with no error, and the close is seen as 0 on the next call.
        if (done > 0)
            break;
        if (n == 0)
            return 0;
        FLastError = errno == EWOULDBLOCK ? EAGAIN : errno;
        return -1;
    }
    return int(done);
}
