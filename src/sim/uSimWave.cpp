#include "uSimWave.h"

#include <cmath>
#include <cstdint>
#include <numbers>

double SimWaveValue(TSimWave aWave, double aPeriod, double aSeconds, int aChan, double aLow,
                    double aHigh) {
    const double span = aHigh - aLow;
    const double period = aPeriod > 0 ? aPeriod : 1.0;
    // Channels are spread over the cycle, so that curves of one recorder differ.
    double phase = aSeconds / period + aChan / 8.0;
    phase -= std::floor(phase);
    double unit = 0.5; // position in the range, 0..1
    switch (aWave) {
    case swSine:
        unit = 0.5 + 0.4 * std::sin(2 * std::numbers::pi * phase);
        break;
    case swRamp:
        unit = 0.05 + 0.9 * phase;
        break;
    case swSquare:
        unit = phase < 0.5 ? 0.2 : 0.8;
        break;
    case swConst:
        unit = 0.1 + 0.8 * ((aChan % 9) / 8.0);
        break;
    case swNoise: {
        // A repeatable hash of the whole second and the channel.
        uint32_t x =
            uint32_t(int64_t(std::floor(aSeconds))) * 2654435761u ^ uint32_t(aChan) * 40503u;
        x ^= x >> 13;
        x *= 0x5bd1e995u;
        x ^= x >> 15;
        unit = 0.1 + 0.8 * (x % 10000) / 10000.0;
        break;
    }
    }
    return aLow + span * unit;
}
