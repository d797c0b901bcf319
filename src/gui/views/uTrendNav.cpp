/*
 * Window arithmetic for trend navigation. Each operation builds a candidate window from the
 * current one and hands it to ClampWindow, which is the only place the limits are enforced. Zoom,
 * pan, jump and box therefore differ only in how they form the candidate. The wheel factor, value
 * fitting and row stepping are separate helpers with no shared state.
 */
#include "uTrendNav.h"

#include <algorithm>
#include <cmath>

// Example: with limits 0..100 and MinSpan 1, window {10.2, 10.4} widens to span 1 about 10.3,
// giving {9.8, 10.8}. Window {-5, 20} keeps its span of 25 and shifts to {0, 25}.
TNavWindow ClampWindow(TNavWindow aWin, const TNavLimits& aLim) {
    const double full = aLim.Max - aLim.Min;
    if (!(full > aLim.MinSpan) || !(full > 0))
        return {aLim.Min, aLim.Max};
    if (aWin.Lo > aWin.Hi)
        std::swap(aWin.Lo, aWin.Hi);
    double span = std::clamp(aWin.Span(), aLim.MinSpan, full);
    // A NaN span passes through std::clamp unchanged, so it is replaced by the full range here.
    if (!std::isfinite(span))
        span = full;
    // Narrowed or widened about its middle, so that a clamped zoom stays where it aimed.
    if (span != aWin.Span()) {
        const double mid = (aWin.Lo + aWin.Hi) / 2;
        aWin = {mid - span / 2, mid + span / 2};
    }
    if (aWin.Lo < aLim.Min)
        aWin = {aLim.Min, aLim.Min + span};
    else if (aWin.Hi > aLim.Max)
        aWin = {aLim.Max - span, aLim.Max};
    return aWin;
}

TNavWindow ZoomWindow(const TNavWindow& aWin, double aAnchor, double aFactor,
                      const TNavLimits& aLim) {
    if (!(aFactor > 0) || !std::isfinite(aFactor))
        return ClampWindow(aWin, aLim);
    const double span = aWin.Span();
    const double full = aLim.Max - aLim.Min;
    const double newSpan = std::clamp(span * aFactor, std::min(aLim.MinSpan, full), full);
    // The anchor keeps its share of the window on either side.
    const double share = span > 0 ? std::clamp((aAnchor - aWin.Lo) / span, 0.0, 1.0) : 0.5;
    // Example: window 0..100, anchor 25, factor 0.5 gives share 0.25 and new span 50, so the
    // result is {12.5, 62.5} with the anchor still a quarter of the way in.
    const double lo = aAnchor - share * newSpan;
    return ClampWindow({lo, lo + newSpan}, aLim);
}

TNavWindow PanWindow(const TNavWindow& aWin, double aDelta, const TNavLimits& aLim) {
    return ClampWindow({aWin.Lo + aDelta, aWin.Hi + aDelta}, aLim);
}

TNavWindow WindowAtStart(const TNavWindow& aWin, const TNavLimits& aLim) {
    return ClampWindow({aLim.Min, aLim.Min + aWin.Span()}, aLim);
}

TNavWindow WindowAtEnd(const TNavWindow& aWin, const TNavLimits& aLim) {
    return ClampWindow({aLim.Max - aWin.Span(), aLim.Max}, aLim);
}

TNavWindow BoxWindow(double aA, double aB, const TNavLimits& aLim) {
    return ClampWindow({std::min(aA, aB), std::max(aA, aB)}, aLim);
}

double WheelZoomFactor(int aAngleDelta) {
    // A delta of 120 gives 0.8, -120 gives 1.25 and 240 gives 0.64.
    return std::pow(0.8, double(aAngleDelta) / 120.0);
}

TNavWindow FitValueWindow(double aLo, double aHi) {
    if (aLo > aHi)
        std::swap(aLo, aHi);
    double margin = (aHi - aLo) * 0.05;
    if (!(margin > 0)) {
        const double size = std::fabs(aLo) > 0 ? std::fabs(aLo) : 1.0;
        margin = size / 2;
    }
    return {aLo - margin, aHi + margin};
}

int StepRow(int aRow, int aDelta, int aRows) {
    if (aRows <= 0)
        return -1;
    const long long r = (long long)aRow + aDelta;
    return int(std::clamp<long long>(r, 0, aRows - 1));
}
