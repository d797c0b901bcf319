// A serial line over termios: 8 data bits, parity and stop bits as configured, no flow
// control, and a reader thread that hands over each chunk of received bytes once no
// further byte has arrived for 10 ms, or at once when the bytes make a whole frame whose
// length the frame rules know.
#pragma once

#include "uCommChannel.h"
#include "uFrameAssembly.h"
#include "uLinkSignal.h"

#include <QString>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

struct TSerialParams {
    QString Name; // "COMn" or a device path
    int Baudrate = 9600;
    int Parity = 0;  // 0 none, 1 odd, 2 even
    int StopBit = 0; // 0 one, 1 one and a half, 2 two
};

// Called in the reader thread with each received chunk.
using TSerialReadProc = std::function<void(const uint8_t* aBuf, size_t aLen)>;

// "COMn" (any letter case, n > 0) is the n-th serial device of the system; any other
// name is a device path used as it is.
QString SerialDevicePath(const QString& aName);

class TSerialChannel : public TCommChannel {
public:
    // A chunk ends after this many milliseconds without a byte.
    static constexpr int kReadGapMs = 10;
    // ... or when it has grown to this size, so that a flood cannot grow it without bound.
    static constexpr size_t kChunkLimit = 4096;

    explicit TSerialChannel(const TSerialParams& aParams);
    ~TSerialChannel() override;

    // Set before Start.
    void SetOnRead(TSerialReadProc aProc) { FOnRead = std::move(aProc); }
    // Set before Start: the answers whose length is known from their head; the reader
    // thread reads them as they stand, without a lock.
    void SetFrameRules(TRtuFrameRules aRules) { FChunker.SetRules(std::move(aRules)); }
    // Opens and configures the line and starts the reader. Raises EOSError beginning with
    // "Error opening serial port" and giving the system's reason.
    void Start();
    // Stops and joins the reader and closes the line.
    void Stop();

    bool Connected() const override { return FFd >= 0; }
    bool SendBytes(const uint8_t* aData, size_t aLen) override;
    int LastError() const override { return FLastError.load(); }
    void Disconnect() override { Stop(); }

    const TSerialParams& Params() const { return FParams; }
    const QString& DevicePath() const { return FPath; }

private:
    void Configure();
    void ReaderExecute();
    void Deliver(const uint8_t* aBuf, size_t aLen);

    TSerialParams FParams;
    QString FPath;
    int FFd = -1;
    TSerialReadProc FOnRead;
    // The reader thread's own while it runs.
    TRtuChunker FChunker{kChunkLimit};
    TLinkSignal FStopSignal;
    std::atomic<bool> FStopping{false};
    std::atomic<int> FLastError{0};
    std::thread FReader;
};
