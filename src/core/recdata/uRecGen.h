// A synthetic record file that looks like a real recording: named channels with units,
// ranges and alarm limits, smooth waveforms with noise and steps, and (version 1) a few
// stretches of break rows. Used by the demo, the tests and the benchmarks; the same
// options and seed always give the same bytes.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

struct TRecGenOptions {
    int Chans = 8;
    int64_t Rows = 1000;
    int Interval = 1; // seconds
    int Version = 1;
    QDateTime Start; // invalid: the recording ends now
    bool Breaks = false;
    uint32_t Seed = 1;
};

// Writes the file (replacing what it held). Raises EZybError for options that make no
// record file: no channels, an interval outside 1..65535, breaks without version 1,
// times outside 2000..2099, or a file of 2 GiB or more.
void GenerateRecFile(const QString& aFileName, const TRecGenOptions& aOptions);
