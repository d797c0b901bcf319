// The arithmetic of the trend view, free of windows: the per-channel decimation of rows
// into curve points, the re-read rule, the stepping through groups of four curves, the
// window move of a go-to, the placement of the auxiliary rulers and of the readout box.
#pragma once

#include "docs/uZybConfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// Decimation state of the curves: a row reaches a curve only when it moves that curve
// by at least one pixel, and a jump of more than three pixels is drawn as a step.
struct TCurveDecimator {
    double TolX = 0.0; // days per pixel
    double TolY = 0.0; // value per pixel of the main axis
    std::vector<double> LastX, LastY;
    std::vector<double> BreakY;  // the value that marks a break row, per channel
    std::vector<double> BottomY; // where a break row is drawn (raw 0), per channel

    // Sizes the arrays to aChans + 1 and restarts every curve at (0, 0).
    void Reset(int aChans);

    // Adds one row at time t: aAdd(channel, x, y) receives each point to append.
    template <class TAdd>
    void AddRow(double t, int aCount, const double* aValues, TAdd&& aAdd) {
        // Locals: aAdd could, for all the compiler knows, change the members, which would
        // have them loaded again for every channel of every row.
        const int n = std::min({aCount, int(LastY.size()), int(LastX.size()), int(BreakY.size()),
                                int(BottomY.size())});
        const double tolX = TolX, tolY = TolY;
        double* lastX = LastX.data();
        double* lastY = LastY.data();
        const double* breakY = BreakY.data();
        const double* bottomY = BottomY.data();
        for (int i = 0; i < n; ++i) {
            const double v = aValues[i];
            const double dY = std::fabs(lastY[i] - v);
            const double dX = std::fabs(lastX[i] - t);
            if (dY < tolY && dX < tolX)
                continue;
            const double prev = lastY[i];
            const double next = std::fabs(v - breakY[i]) < 1e-5 ? bottomY[i] : v;
            lastY[i] = next;
            lastX[i] = t;
            if (dY > 3 * tolY || dX > 3 * tolX)
                aAdd(i, t, prev);
            aAdd(i, t, next);
        }
    }
};

// The window must be read again: the zoom changed by 5 % or more, or aOldZoom is 0.
bool ZoomNeedsReread(double aOldZoom, double aNewZoom);

// The first curve of the next group of four; aShowIdx < 0 when no group is shown.
int NextCurveGroup(int aShowIdx, int aCount, bool aPrior);
// Which curves the group starting at aShowIdx shows.
std::vector<bool> CurveGroupMask(int aShowIdx, int aCount);

// How a go-to moves the time window [aLo, aHi] to show moment t.
struct TGotoMove {
    bool Move = false; // false: t is inside, only the cursor moves
    double Lo = 0.0;
    double Hi = 0.0;
};
TGotoMove GotoWindow(double t, double aLo, double aHi);

// Where the auxiliary rulers stand: each enabled ruler's distance in pixels outside the
// plot (negative, as measured from the plot edge) and the chart's margins afterwards.
struct TRulerPlacement {
    std::array<int, kRulerCount> Position{};
    int LeftMargin = 3;
    int RightMargin = 3;
};
// Room the main value axis's labels take on the left of the plot.
constexpr int kMainAxisRoom = 45;
TRulerPlacement PlaceRulers(const std::array<TCfgRuler, kRulerCount>& aRulers);
// The label step of a ruler; 0 when its division count gives none.
double RulerTickStep(const TCfgRuler& aRuler);

// The left edge of the readout box for a cursor at x: at the start of the axis when x is
// in the right half of the range, else at its end less the box width.
int ReadoutLeft(double x, double aMin, double aMax, int aStartPx, int aEndPx, int aBoxWidth);
// The readout's paint height and box height for aVisible curves, the box starting at
// aTop and not reaching past aBottom.
struct TReadoutSize {
    int PaintHeight = 0;
    int BoxHeight = 0;
};
TReadoutSize ReadoutSize(int aVisible, int aTop, int aBottom);

// The window a live row moves a rolling view to: the newest 61 rows.
struct TRollWindow {
    double Lo = 0.0;
    double Hi = 0.0;
};
// aRowTime(r) gives the time of row r; aCurMin the axis's current minimum.
template <class TRowTime>
TRollWindow RollWindow(int aRow, double aCurMin, TRowTime&& aRowTime) {
    return {aRow > 60 ? aRowTime(aRow - 60) : aCurMin, aRowTime(aRow)};
}

// Rolling is on when the window's high end is within 1.5 seconds of the newest time.
bool RollingAt(double aPosHi, double aMax);

// Date-time values of the view: days as a floating number, as QCustomPlot's seconds.
constexpr double kSecsPerDay = 86400.0;
