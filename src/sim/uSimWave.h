// The signals a simulated recorder measures: a waveform per channel, shifted in phase
// from channel to channel, always inside the channel's range.
#pragma once

#include "uSimConfig.h"

// The value at aSeconds of channel aChan, between aLow and aHigh.
double SimWaveValue(TSimWave aWave, double aPeriod, double aSeconds, int aChan, double aLow,
                    double aHigh);
