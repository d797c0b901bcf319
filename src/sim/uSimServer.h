// The simulated site: several recorders behind one TCP port (MBAP framing) and/or one
// serial line (RTU framing), served by one thread.
#pragma once

#include "comm/uLinkSignal.h"
#include "comm/uMbFrame.h"
#include "uSimConfig.h"
#include "uSimFaults.h"
#include "uSimRecorder.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

class ESimError : public std::runtime_error {
public:
    explicit ESimError(const QString& msg) : std::runtime_error(msg.toStdString()) {}
};

// The length of the RTU request at the start of aBuf (address, PDU, CRC) as far as its
// first bytes tell it: 0 while they do not, -1 for a function the recorder does not know.
int SimRtuRequestLength(const uint8_t* aBuf, size_t aLen);

class TSimServer {
public:
    explicit TSimServer(const TSimConfig& aConfig);
    ~TSimServer();
    TSimServer(const TSimServer&) = delete;
    TSimServer& operator=(const TSimServer&) = delete;

    // Opens what the configuration names and starts serving; raises ESimError.
    void Start();
    void Stop();

    // The TCP port listened on (the free port chosen for port 0); 0 without TCP.
    int TcpPort() const { return FTcpPort; }
    // The serial device to connect to: the pseudo-terminal's path, or the given device.
    const QString& SerialPath() const { return FSerialPath; }
    const TSimConfig& Config() const { return FConfig; }
    // The recorder at aAddr, or null. Its const operations may be used while serving.
    const TSimRecorder* Recorder(int aAddr) const;

    uint64_t Requests() const { return FRequests.load(); }
    uint64_t Answers() const { return FAnswers.load(); }

private:
    // An answer told to come late: it waits for its moment without holding up the
    // other connections (each TCP client stands for a recorder or gateway of its own).
    // Its connection takes no new request until it has gone out, as a recorder busy
    // with a request would.
    struct THeld {
        TByteVec Frame;
        std::chrono::steady_clock::time_point Due;
        bool Waiting() const { return !Frame.empty(); }
    };
    struct TClient {
        int Fd = -1;
        std::vector<uint8_t> In;
        THeld Held;
    };

    void OpenTcp();
    void OpenSerial();
    void Execute();
    void AcceptClient();
    void ReadClient(TClient& aClient);
    // Answers the whole requests aClient.In holds, up to the first held answer.
    void ServeClient(TClient& aClient);
    void ReadSerial();
    void HandleSerialBuffer();
    // The answer PDU to a request for aAddr after the faults; empty: none.
    TSimBytes Serve(int aAddr, std::span<const uint8_t> aPdu, bool aSerial,
                    TSimFaultDecision& aFault);
    double Seconds() const;
    void Verbose(const char* aWhat, const uint8_t* aBytes, size_t aLen) const;
    void Pause(int aMs);
    // Sends the held answers that are due; the poll timeout until the next one (aMax
    // when none waits).
    void SendDueAnswers();
    int HeldTimeoutMs(int aMax) const;

    TSimConfig FConfig;
    std::map<int, std::unique_ptr<TSimRecorder>> FRecorders;
    TSimFaults FFaults;
    std::chrono::steady_clock::time_point FStart;

    int FListenFd = -1;
    int FTcpPort = 0;
    std::vector<TClient> FClients;
    int FSerialFd = -1;
    int FSlaveFd = -1; // keeps the pseudo-terminal open while no client has it open
    QString FSerialPath;
    std::vector<uint8_t> FSerialIn;
    std::chrono::steady_clock::time_point FSerialLast;
    THeld FSerialHeld;

    TLinkSignal FStopSignal;
    std::atomic<bool> FStopping{false};
    std::atomic<uint64_t> FRequests{0};
    std::atomic<uint64_t> FAnswers{0};
    std::thread FThread;
};
