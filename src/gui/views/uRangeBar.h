// A slim scroll-bar-like control selecting a window [PosLo, PosHi] inside a full range
// [Min, Max]: two handles move the ends, the body between them pans the window. The
// geometry and drag rules are plain functions so that they can be checked without a
// window.
#pragma once

#include <QWidget>
#include <functional>

enum TRangeBarOption : int {
    rboVertical = 1 << 0, // runs top to bottom
    rboReverse = 1 << 1,  // the minimum is at the far end (right, or bottom)
    rboLoLock = 1 << 2,   // the low handle cannot be dragged
    rboHiLock = 1 << 3,   // the high handle cannot be dragged
    rboPanLock = 1 << 4,  // the body cannot be dragged
};
using TRangeBarOptions = int;

// The parts under the mouse.
enum TRangeBarPart : int { rbpNone = 0, rbpLo = 1, rbpHi = 2, rbpBody = 3 };

struct TRangeBarRange {
    double Max = 100.0;
    double Min = 0.0;
    double PosHi = 100.0;
    double PosLo = 0.0;
};

// Handle centres in pixels along the bar. L is the length - 1, T the thickness - 1 and s
// the half width of a handle. Valid is false when the range is empty (Min == Max): then
// there are no handles.
struct TRangeBarGeom {
    int L = 0;
    int T = 0;
    int S = 0;
    int P = 0;
    int Q = 0;
    bool Valid = false;
};

TRangeBarGeom RangeBarHandles(int aWidth, int aHeight, TRangeBarOptions aOptions,
                              const TRangeBarRange& aRange);
// The part under coordinate a (y for a vertical bar, x otherwise).
int RangeBarHitTest(const TRangeBarGeom& aGeom, TRangeBarOptions aOptions, int a);
// A distance in pixels along the bar as a distance in range units; 0 when the bar is
// too small to carry its handles.
double RangeBarPixelsToValue(int aWidth, int aHeight, TRangeBarOptions aOptions,
                             const TRangeBarRange& aRange, int aDx, int aDy);
// One drag step of aPart by e range units with m the smallest window. Returns false when
// the part is locked (the step is dropped); a pan that would leave the range moves
// nothing but still counts as a step.
bool RangeBarDragStep(TRangeBarRange& aRange, TRangeBarOptions aOptions, int aPart, double e,
                      double m);

class TRangeBar : public QWidget {
public:
    explicit TRangeBar(QWidget* aParent = nullptr);

    // Stores all four and repaints; raises no change.
    void InitRange(double aMax, double aMin, double aPosHi, double aPosLo);

    TRangeBarOptions Options() const { return FOptions; }
    void SetOptions(TRangeBarOptions aValue) { FOptions = aValue; }
    double Max() const { return FRange.Max; }
    void SetMax(double aValue) { FRange.Max = aValue; }
    double Min() const { return FRange.Min; }
    void SetMin(double aValue) { FRange.Min = aValue; }
    double PosHi() const { return FRange.PosHi; }
    void SetPosHi(double aValue) { FRange.PosHi = aValue; }
    double PosLo() const { return FRange.PosLo; }
    void SetPosLo(double aValue) { FRange.PosLo = aValue; }
    const TRangeBarRange& Range() const { return FRange; }
    // A drag has moved the window and has not ended yet.
    bool Moving() const { return FMoving; }
    // Raised on every drag step that moves and once more when such a drag ends.
    std::function<void(TRangeBar*)> OnChange;

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void paintEvent(QPaintEvent* aEvent) override;

private:
    TRangeBarGeom Geom() const;
    int HitTest(const QPoint& aPos) const;
    void SetHitCursor(int aPart);
    void Change();

    TRangeBarOptions FOptions = 0;
    TRangeBarRange FRange;
    int FX = 0;
    int FY = 0;
    int FIdx = rbpNone;
    bool FMoving = false;
};
