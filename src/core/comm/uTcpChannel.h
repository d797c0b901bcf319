// A TCP client over BSD sockets: connect and disconnect, readiness tests that also report
// an error condition, a non-blocking peek and read, and the last socket error. The socket
// is non-blocking once connected; waits are explicit and bounded.
#pragma once

#include "uCommChannel.h"
#include "uLinkSignal.h"

#include <QString>
#include <atomic>

class TTcpChannel : public TCommChannel {
public:
    TTcpChannel(const QString& aHost, int aPort);
    ~TTcpChannel() override;

    const QString& Host() const { return FHost; }
    int Port() const { return FPort; }

    // Connects to Host:Port, waiting at most aTimeoutMs. False (with LastError) when the
    // connection is refused, not made in time or aborted.
    bool Connect(int aTimeoutMs);
    void Disconnect() override;
    bool Connected() const override { return FFd >= 0; }
    bool SendBytes(const uint8_t* aData, size_t aLen) override;
    int LastError() const override { return FLastError.load(); }

    // Readiness within aTimeoutMs (0: a test without waiting): 1 ready, 0 not ready,
    // -1 an error condition on the socket (LastError tells which).
    int WaitWritable(int aTimeoutMs);
    // Copies up to aLen received bytes without taking them and without waiting: the
    // count copied, 0 when the peer has closed the connection, -1 with LastError (EAGAIN
    // when nothing has arrived).
    int Peek(uint8_t* aBuf, size_t aLen);
    // Takes up to aLen received bytes without waiting; the same results as Peek.
    int Read(uint8_t* aBuf, size_t aLen);
    // The socket, for waits on readability; -1 when not connected.
    int Fd() const { return FFd; }

    // Ends a Connect in progress and refuses further ones. Any thread.
    void Abort();

private:
    QString FHost;
    int FPort;
    int FFd = -1;
    std::atomic<int> FLastError{0};
    std::atomic<bool> FAborted{false};
    TLinkSignal FAbortSignal;
};
