/*
 * Window-free arithmetic of the trend view. Each function works from its arguments alone, except
 * TCurveDecimator::Reset, which sizes the decimator's per-channel arrays.
 */
#include "uTrendCalc.h"

#include <algorithm>

void TCurveDecimator::Reset(int aChans) {
    // There is one slot more than channels. LastX and LastY restart at 0 in every slot, while
    // BreakY and BottomY keep their values and only new slots get 0.
    const size_t n = size_t(std::max(aChans, 0)) + 1;
    LastX.assign(n, 0.0);
    LastY.assign(n, 0.0);
    BreakY.resize(n, 0.0);
    BottomY.resize(n, 0.0);
}

bool ZoomNeedsReread(double aOldZoom, double aNewZoom) {
    if (aOldZoom == 0.0 || aNewZoom == 0.0)
        return true;
    const double ratio = aOldZoom / aNewZoom;
    return ratio >= 1.05 || ratio <= 0.95;
}

int NextCurveGroup(int aShowIdx, int n, bool aPrior) {
    if (n <= 0)
        return aShowIdx;
    if (aShowIdx < 0)
        return aPrior ? std::max(n - 4, 0) : 0;
    if (aPrior)
        return std::max(aShowIdx + n - 4, 0) % n;
    return (aShowIdx + n + 4) % n;
}

std::vector<bool> CurveGroupMask(int aShowIdx, int n) {
    std::vector<bool> mask(size_t(std::max(n, 0)), false);
    if (n <= 0 || aShowIdx < 0)
        return mask;
    for (int k = 0; k < 4; ++k)
        mask[size_t((aShowIdx + k) % n)] = true;
    return mask;
}

TGotoMove GotoWindow(double t, double lo, double hi) {
    const double w = hi - lo;
    // The window keeps its width and puts t 10 % of the width inside the near edge: for 100..200
    // and t = 250 it becomes 160..260.
    const double e = 0.1 * w;
    if (t < lo)
        return {true, t - e, t - e + w};
    if (t > hi)
        return {true, lo + e + (t - hi), t + e};
    return {false, lo, hi};
}

TRulerPlacement PlaceRulers(const std::array<TCfgRuler, kRulerCount>& aRulers) {
    TRulerPlacement p;
    for (size_t i = 0; i < aRulers.size(); ++i) {
        const TCfgRuler& r = aRulers[i];
        if (!r.Enable)
            continue;
        // A hand-edited width outside what the dialog allows must not squeeze the plot.
        const int width = std::clamp(r.Width, kRulerWidthMin, kRulerWidthMax);
        if (r.LocRight) {
            // Right rulers stack outward in array order; left ones also start beyond the main
            // axis's label room.
            p.Position[i] = -p.RightMargin;
            p.RightMargin += width;
        } else {
            p.Position[i] = -(p.LeftMargin + kMainAxisRoom);
            p.LeftMargin += width;
        }
    }
    return p;
}

double RulerTickStep(const TCfgRuler& r) {
    if (r.AutoScale)
        return (r.Max - r.Min) / 10.0;
    if (r.ScaleNum <= 0)
        return 0.0;
    return (r.Max - r.Min) / double(r.ScaleNum);
}

int ReadoutLeft(double x, double aMin, double aMax, int aStartPx, int aEndPx, int aBoxWidth) {
    if (x >= (aMin + aMax) / 2)
        return aStartPx;
    return aEndPx - aBoxWidth;
}

TReadoutSize ReadoutSize(int aVisible, int aTop, int aBottom) {
    TReadoutSize s;
    s.PaintHeight = (aVisible + 2) * 16;
    s.BoxHeight = s.PaintHeight + 4;
    if (aTop + s.BoxHeight > aBottom)
        s.BoxHeight = std::max(aBottom - aTop, 0);
    return s;
}

bool RollingAt(double aPosHi, double aMax) {
    return aMax - aPosHi < 1.5;
}
