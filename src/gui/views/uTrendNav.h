// The arithmetic of moving about a trend: zooming a window around a point, panning it,
// jumping to either end, a rubber-band box, and the limits every result is held to
// (never narrower than one row, never wider than the recording, never outside it).
// Plain functions on numbers so that each rule can be checked without a window.
#pragma once

#include <vector>

// A window on one axis: seconds on the time axis, engineering values on a value axis.
struct TNavWindow {
    double Lo = 0.0;
    double Hi = 0.0;
    double Span() const { return Hi - Lo; }
    bool operator==(const TNavWindow& o) const { return Lo == o.Lo && Hi == o.Hi; }
};

// Where a window may go: inside [Min, Max] and at least MinSpan wide. A range narrower
// than MinSpan (a one-row recording) leaves the whole range as the only window.
struct TNavLimits {
    double Min = 0.0;
    double Max = 0.0;
    double MinSpan = 0.0;
};

// The window held to the limits: its width clamped first, then shifted inside whole.
TNavWindow ClampWindow(TNavWindow aWin, const TNavLimits& aLim);
// The window scaled by aFactor (below 1 zooms in) so that aAnchor stays where it was
// relative to the window, then clamped.
TNavWindow ZoomWindow(const TNavWindow& aWin, double aAnchor, double aFactor,
                      const TNavLimits& aLim);
// The window moved by aDelta keeping its width; stops at either end of the limits.
TNavWindow PanWindow(const TNavWindow& aWin, double aDelta, const TNavLimits& aLim);
// The window's width put at the start or the end of the limits.
TNavWindow WindowAtStart(const TNavWindow& aWin, const TNavLimits& aLim);
TNavWindow WindowAtEnd(const TNavWindow& aWin, const TNavLimits& aLim);
// The window between two points in either order (a rubber-band box), clamped.
TNavWindow BoxWindow(double aA, double aB, const TNavLimits& aLim);
// The zoom factor of a wheel turn: each notch (120 units) away from the user narrows the
// window by a fifth, each notch towards the user widens it back.
double WheelZoomFactor(int aAngleDelta);
// A value window around [aLo, aHi] with a margin of 5 % of the spread on either side; a
// flat spread gets a window of its own size (or of 1 around 0) so that it stays visible.
TNavWindow FitValueWindow(double aLo, double aHi);
// aRow moved by aDelta rows and held to 0..aRows-1; -1 for an empty recording.
int StepRow(int aRow, int aDelta, int aRows);
