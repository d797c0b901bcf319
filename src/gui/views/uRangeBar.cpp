/*
 * Horizontal or vertical bar selecting a window PosLo..PosHi within Min..Max, with a handle at
 * each end and a body between. The geometry, hit test, pixel-to-value scale and drag step are free
 * functions; the widget stores the range and options and calls them. A press records the part hit;
 * each move turns the pixel delta into a value step for that part and fires OnChange, and a
 * release after a drag fires it once more.
 */
#include "uRangeBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

TRangeBarGeom RangeBarHandles(int aWidth, int aHeight, TRangeBarOptions aOptions,
                              const TRangeBarRange& aRange) {
    const bool vertical = (aOptions & rboVertical) != 0;
    TRangeBarGeom g;
    // L and T are the last pixel indices along and across the bar; S, the handle half-width, is
    // 3/8 of T.
    g.L = (vertical ? aHeight : aWidth) - 1;
    g.T = (vertical ? aWidth : aHeight) - 1;
    g.S = (3 * g.T) / 8;
    const double span = aRange.Max - aRange.Min;
    // A zero or non-finite span leaves the geometry invalid: no handles are drawn or hit.
    if (span == 0.0 || !std::isfinite(span))
        return g;
    // E.g. width 201, height 17: L = 200, T = 16, S = 6, room 176; PosLo = Min gives P = 6 and
    // PosHi = Max gives Q = 194, so the handles end at 0 and 200.
    const double room = double(g.L - 4 * g.S);
    // Halves round to even, as the default floating-point rounding mode does.
    const double p = std::nearbyint(room * (aRange.PosLo - aRange.Min) / span) + g.S;
    const double q = std::nearbyint(room * (aRange.PosHi - aRange.Min) / span) + 3 * g.S;
    if (!std::isfinite(p) || !std::isfinite(q))
        return g;
    // Positions far outside the range are kept within a size a painter can draw.
    const double lim = 1e6;
    g.P = int(std::clamp(p, -lim, lim));
    g.Q = int(std::clamp(q, -lim, lim));
    // Mirroring about L and exchanging the two keeps P the lower pixel.
    if (aOptions & rboReverse) {
        const int p0 = g.P;
        g.P = g.L - g.Q;
        g.Q = g.L - p0;
    }
    g.Valid = true;
    return g;
}

// a is the position along the bar. Later tests override earlier ones, and the open bounds make a
// handle's exact edge hit nothing.
int RangeBarHitTest(const TRangeBarGeom& aGeom, TRangeBarOptions aOptions, int a) {
    if (!aGeom.Valid)
        return rbpNone;
    const bool rev = (aOptions & rboReverse) != 0;
    const int p = aGeom.P, q = aGeom.Q, s = aGeom.S;
    int part = rbpNone;
    // When reversed, the handle at the lower pixel stands for PosHi.
    if (p - s < a && a < p + s)
        part = rev ? rbpHi : rbpLo;
    if (q - s < a && a < q + s)
        part = rev ? rbpLo : rbpHi;
    if ((p < q && p + s < a && a < q - s) || (q < p && q + s < a && a < p - s))
        part = rbpBody;
    return part;
}

double RangeBarPixelsToValue(int aWidth, int aHeight, TRangeBarOptions aOptions,
                             const TRangeBarRange& aRange, int aDx, int aDy) {
    const bool vertical = (aOptions & rboVertical) != 0;
    // room is the bar's length less twice its thickness, in pixel indices; a bar too short for
    // that gives no motion.
    const int room = vertical ? (aHeight - 1) - 2 * (aWidth - 1) : (aWidth - 1) - 2 * (aHeight - 1);
    if (room <= 0)
        return 0.0;
    return (aRange.Max - aRange.Min) * double(vertical ? aDy : aDx) / double(room);
}

// m is the least allowed PosHi - PosLo. Each end is clamped to its bound first and then to the
// gap, so the gap wins over Min or Max. True means the part may move, even when clamped or, for
// the body, refused.
bool RangeBarDragStep(TRangeBarRange& r, TRangeBarOptions aOptions, int aPart, double e, double m) {
    switch (aPart) {
    case rbpLo:
        if (aOptions & rboLoLock)
            return false;
        r.PosLo += e;
        if (r.PosLo < r.Min)
            r.PosLo = r.Min;
        if (r.PosLo > r.PosHi - m)
            r.PosLo = r.PosHi - m;
        return true;
    case rbpHi:
        if (aOptions & rboHiLock)
            return false;
        r.PosHi += e;
        if (r.PosHi > r.Max)
            r.PosHi = r.Max;
        if (r.PosHi < r.PosLo + m)
            r.PosHi = r.PosLo + m;
        return true;
    case rbpBody:
        if (aOptions & rboPanLock)
            return false;
        // A pan that would leave the range is refused, not clamped.
        if (r.PosLo + e >= r.Min && r.PosHi + e <= r.Max) {
            r.PosLo += e;
            r.PosHi += e;
        }
        return true;
    default:
        return false;
    }
}

TRangeBar::TRangeBar(QWidget* aParent) : QWidget(aParent) {
    setMouseTracking(true);
}

void TRangeBar::InitRange(double aMax, double aMin, double aPosHi, double aPosLo) {
    FRange.Max = aMax;
    FRange.Min = aMin;
    FRange.PosHi = aPosHi;
    FRange.PosLo = aPosLo;
    update();
}

TRangeBarGeom TRangeBar::Geom() const {
    return RangeBarHandles(width(), height(), FOptions, FRange);
}

int TRangeBar::HitTest(const QPoint& aPos) const {
    return RangeBarHitTest(Geom(), FOptions, (FOptions & rboVertical) ? aPos.y() : aPos.x());
}

void TRangeBar::SetHitCursor(int aPart) {
    const bool vertical = (FOptions & rboVertical) != 0;
    if ((aPart == rbpLo && !(FOptions & rboLoLock)) || (aPart == rbpHi && !(FOptions & rboHiLock)))
        setCursor(vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    else if (aPart == rbpBody && !(FOptions & rboPanLock))
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void TRangeBar::Change() {
    if (OnChange)
        OnChange(this);
}

void TRangeBar::mousePressEvent(QMouseEvent* aEvent) {
    const QPoint pos = aEvent->position().toPoint();
    FX = pos.x();
    FY = pos.y();
    FIdx = HitTest(pos);
    QWidget::mousePressEvent(aEvent);
}

void TRangeBar::mouseMoveEvent(QMouseEvent* aEvent) {
    const QPoint pos = aEvent->position().toPoint();
    SetHitCursor(HitTest(pos));
    if (FIdx == rbpNone)
        return;
    // The least window width is one bar thickness turned into a value.
    const int thick = ((FOptions & rboVertical) ? width() : height()) - 1;
    const double m = RangeBarPixelsToValue(width(), height(), FOptions, FRange, thick, thick);
    double e =
        RangeBarPixelsToValue(width(), height(), FOptions, FRange, pos.x() - FX, pos.y() - FY);
    // A reversed bar runs against the pixel direction.
    if (FOptions & rboReverse)
        e = -e;
    // For a locked part the reference point stays where it was.
    if (!RangeBarDragStep(FRange, FOptions, FIdx, e, m))
        return;
    // The reference moves to the current point so that the next step counts only new motion.
    FX = pos.x();
    FY = pos.y();
    // A step of zero, e.g. less than one value unit's worth of pixels, sends no change.
    if (e != 0.0) {
        FMoving = true;
        Change();
        update();
    }
    QWidget::mouseMoveEvent(aEvent);
}

void TRangeBar::mouseReleaseEvent(QMouseEvent* aEvent) {
    FIdx = rbpNone;
    if (FMoving) {
        FMoving = false;
        // A drag ends with one more notification after its last step.
        Change();
    }
    QWidget::mouseReleaseEvent(aEvent);
}

void TRangeBar::paintEvent(QPaintEvent*) {
    QPainter pt(this);
    const int w = width(), h = height();
    pt.fillRect(rect(), palette().button());
    pt.setPen(QColor(172, 168, 153));
    pt.drawRect(0, 0, w - 1, h - 1);
    const bool vertical = (FOptions & rboVertical) != 0;
    pt.setPen(Qt::white);
    if (vertical)
        pt.drawLine(1, 1, h - 1, 1);
    else
        pt.drawLine(1, h - 1, w - 1, h - 1);
    const TRangeBarGeom g = Geom();
    if (!g.Valid)
        return;
    // Handle, body and handle boxes along the bar; the body lies between the handles' inner edges.
    const int p = g.P, q = g.Q, s = g.S, t = g.T;
    // (left, top, right, bottom) along a horizontal bar; exchanged when vertical.
    auto box = [&](int a1, int a2) {
        return vertical ? QRect(QPoint(1, a1), QPoint(t, a2)) : QRect(QPoint(a1, 1), QPoint(a2, t));
    };
    const QColor handle(231, 242, 167), body(75, 243, 167);
    const struct {
        QRect R;
        QColor C;
    } parts[] = {{box(p - s, p + s), handle},
                 {box(p + s + 1, q - s - 1), body},
                 {box(q - s, q + s), handle}};
    for (const auto& part : parts) {
        // Empty boxes, such as the body when the handles touch, are skipped.
        if (part.R.width() <= 0 || part.R.height() <= 0)
            continue;
        const QRect& r = part.R;
        pt.fillRect(r, part.C);
        // Light top and left edges with dark bottom and right edges give a raised look.
        pt.setPen(QColor(227, 253, 241));
        pt.drawLine(r.bottomLeft(), r.topLeft());
        pt.drawLine(r.topLeft(), r.topRight());
        pt.setPen(QColor(10, 151, 87));
        pt.drawLine(r.topRight(), r.bottomRight());
        pt.drawLine(r.bottomRight(), r.bottomLeft());
    }
}
