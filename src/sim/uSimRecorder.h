// One simulated recorder: it answers the request PDUs of the real-time and history
// request sets (function 4 for channel values, the private function 0x41 for the rest)
// from its configuration, its waveforms and the clock.
#pragma once

#include "recdata/uRecTypes.h"
#include "uSimConfig.h"

#include <QDateTime>
#include <cstdint>
#include <span>
#include <vector>

using TSimBytes = std::vector<uint8_t>;

// One history file held by the recorder.
struct TSimHistFile {
    QDateTime Begin; // time of row 0
    int Rows = 0;
    int Interval = 1; // seconds between rows
    QDateTime End() const { return Begin.addSecs(qint64(Rows - 1) * Interval); }
};

class TSimRecorder {
public:
    // Raw data bytes per history data block at most (whole rows).
    static constexpr int kBlockBytes = 1024;
    // Register of the first raw code for data version 1.
    static constexpr int kRawRegBase = 0x0100;

    TSimRecorder(int aAddr, const TSimConfig& aConfig);

    int Addr() const { return FAddr; }
    int Channels() const { return FChannels; }

    // The answer PDU to aPdu at aSeconds after the simulation started; empty when the
    // recorder stays silent.
    TSimBytes Answer(std::span<const uint8_t> aPdu, double aSeconds);

    // What the recorder holds, for checks.
    TUnitInfo UnitInfo() const;
    TChanInfo ChanInfo(int aChan) const;
    double LiveValue(int aChan, double aSeconds) const;
    uint16_t LiveRaw(int aChan, double aSeconds) const;
    const std::vector<TSimHistFile>& HistFiles() const { return FHist; }
    uint16_t HistRaw(int aFile, int aRow, int aChan) const;

    // Engineering range of every channel (Low and Range of its description).
    static constexpr double kLow = 0.0;
    static constexpr double kHigh = 100.0;

private:
    TSimBytes AnswerRegisters(std::span<const uint8_t> aPdu, double aSeconds) const;
    TSimBytes AnswerPrivate(std::span<const uint8_t> aPdu, double aSeconds);
    TSimBytes AnswerRecInfo(std::span<const uint8_t> aPdu);
    TSimBytes AnswerDataBlock(bool aRepeat);
    uint16_t EuToRaw(double aValue) const;

    int FAddr;
    int FChannels;
    int FVersion;
    int FInterval;
    TSimWave FWave;
    double FWavePeriod;
    std::vector<TSimHistFile> FHist;

    // The history download under way: file, next row, rows left, last block sent.
    int FDlFile = -1;
    int FDlRow = 0;
    int FDlLeft = 0;
    TSimBytes FDlLast;
    bool FEndless = false;
};

// The float as the recorder sends it: each register big-endian, low half first.
void SimPutFloat(uint8_t* aDst, float aValue);
