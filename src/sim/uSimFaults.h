// The faults a simulated site can be told to show, decided answer by answer.
#pragma once

#include "uSimConfig.h"

#include <cstdint>

struct TSimFaultDecision {
    bool Drop = false;     // send nothing
    bool BadCrc = false;   // serial: the CRC is wrong
    bool StaleTid = false; // TCP: the answer carries the previous transaction id
    int DelayMs = 0;       // wait before answering
    bool BadCount = false; // a channel-data answer loses its last register
    bool Mismatch = false; // the answer to another request is sent instead
};

class TSimFaults {
public:
    explicit TSimFaults(const TSimFaultConfig& aConfig) : FConfig(aConfig) {}
    // For the next answer, aSeconds after the start, on a serial line or on TCP;
    // aChanData: the answer carries channel data.
    TSimFaultDecision Next(bool aSerial, double aSeconds, bool aChanData = false);

private:
    static bool Every(int aN, uint64_t aCount) { return aN > 0 && aCount % uint64_t(aN) == 0; }

    TSimFaultConfig FConfig;
    uint64_t FAnswers = 0;
    uint64_t FSerialAnswers = 0;
    uint64_t FTcpAnswers = 0;
    uint64_t FDataAnswers = 0;
};
