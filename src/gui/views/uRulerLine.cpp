/*
 * Keeps reference lines, each at a value of one bound axis, draws the visible ones across the axis
 * rect as one-pixel pens, and lets the user drag one with the left mouse button. Clicked is the
 * shared hit test: it maps each line's value to a pixel, compares it along the axis with
 * ClickTolerance and records the hit in FIdx. selectTest and HoverCursor also call it, but they
 * restore FIdx afterwards, so only the press chooses the line that later moves change. A drag runs
 * press, moves, release, with FDragging set between them, and each stage calls its optional
 * callback.
 */
#include "uRulerLine.h"

#include "devices/uDevGuiUtils.h"

#include <algorithm>

namespace {
// The layer is looked up by name before it is added, so every tool on the same plot shares one
// layer below "main".
const QString kBehindLayer = QStringLiteral("rulerBehind");
}

// Style numbers 1 to 4 select Qt's dashed pens; 0 and any other number, negative ones included,
// draw solid.
Qt::PenStyle RulerPenStyle(int aStyle) {
    switch (aStyle) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// The bounds are ordered first because std::clamp needs lo not above hi: (5, 10, 2) gives 5 and
// (12, 2, 10) gives 10.
double ClampToExtent(double aPixel, double a, double b) {
    return std::clamp(aPixel, std::min(a, b), std::max(a, b));
}

TRulerLineTool::TRulerLineTool(QCustomPlot* aPlot, QCPAxis* aAxis)
    : QCPLayerable(aPlot, QStringLiteral("overlay")), FAxis(aAxis) {
    // Hover feedback comes from the plot's mouseMove signal, because mouseMoveEvent reaches a
    // layerable only after it has accepted a press.
    QObject::connect(aPlot, &QCustomPlot::mouseMove, this,
                     [this](QMouseEvent* e) { HoverCursor(e->pos()); });
}

QString TRulerLineTool::Description() {
    return QStringLiteral("Axis Assistant Lines");
}

void TRulerLineTool::SetLineCount(int aVal) {
    // A negative count gives no lines. Growing adds hidden lines at value 0 with a solid style,
    // and shrinking drops lines from the end.
    FLines.resize(size_t(std::max(aVal, 0)));
}

void TRulerLineTool::SetLine(int aIdx, bool aVisible, double aValue, uint8_t aStyle,
                             TCfgColor aColor) {
    SetLine(aIdx, TRulerLine{aVisible, aValue, aStyle, aColor});
}

void TRulerLineTool::SetLine(int aIdx, const TRulerLine& aLine) {
    if (aIdx >= 0 && aIdx < LineCount())
        FLines[size_t(aIdx)] = aLine;
}

bool TRulerLineTool::GetLine(int aIdx, TRulerLine& aLine) const {
    if (aIdx < 0 || aIdx >= LineCount())
        return false;
    aLine = FLines[size_t(aIdx)];
    return true;
}

bool TRulerLineTool::Vertical() const {
    return FAxis && (FAxis->orientation() == Qt::Vertical);
}

QRect TRulerLineTool::PlotRect() const {
    return FAxis ? FAxis->axisRect()->rect() : QRect();
}

void TRulerLineTool::Extent(double& a, double& b) const {
    const QRect r = PlotRect();
    if (Vertical()) {
        a = r.top();
        b = r.bottom();
    } else {
        a = r.left();
        b = r.right();
    }
}

double TRulerLineTool::ValueToPixel(double aValue) const {
    return FAxis ? FAxis->coordToPixel(aValue) : 0.0;
}

double TRulerLineTool::LimitValue(double aValue) const {
    if (!FAxis)
        return aValue;
    double a = 0, b = 0;
    Extent(a, b);
    const double px = ValueToPixel(aValue);
    const double clamped = ClampToExtent(px, a, b);
    // When the pixel was already inside the extent, aValue is returned as it is, so no
    // pixel-to-coordinate round trip shifts it. With an extent of 50..450, a value at pixel 470
    // becomes the value at pixel 450.
    return clamped == px ? aValue : FAxis->pixelToCoord(clamped);
}

bool TRulerLineTool::Clicked(int x, int y) {
    // FIdx is reset before any early return, so a miss leaves -1.
    FIdx = -1;
    if (!FAxis)
        return false;
    // A vertical axis has horizontal lines, so the distance is measured in y; a horizontal axis
    // measures it in x.
    const int along = Vertical() ? y : x;
    for (int i = 0; i < LineCount(); ++i) {
        // The first line in index order within the tolerance wins. The test is strict: with
        // tolerance 3, a line at pixel 100.0 is hit from 97 exclusive to 103 exclusive.
        if (std::abs(ValueToPixel(FLines[size_t(i)].Value) - along) < ClickTolerance) {
            FIdx = i;
            break;
        }
    }
    if (FIdx < 0)
        return false;
    const QRect r = PlotRect();
    // A hit along the axis must also lie inside the plot rect across it; otherwise the result is
    // false while FIdx stays set.
    return Vertical() ? (x >= r.left() && x <= r.right()) : (y >= r.top() && y <= r.bottom());
}

void TRulerLineTool::SetDrawBehind(bool aValue) {
    FDrawBehind = aValue;
    QCustomPlot* plot = parentPlot();
    if (aValue) {
        if (!plot->layer(kBehindLayer))
            plot->addLayer(kBehindLayer, plot->layer(QStringLiteral("main")),
                           QCustomPlot::limBelow);
        setLayer(kBehindLayer);
    } else {
        setLayer(QStringLiteral("overlay"));
    }
}

void TRulerLineTool::Assign(const TRulerLineTool& aSource) {
    AllowDrag = aSource.AllowDrag;
    ClickTolerance = aSource.ClickTolerance;
    NoLimitDrag = aSource.NoLimitDrag;
    ShowOutsideAxis = aSource.ShowOutsideAxis;
    FLines = aSource.FLines;
    // This goes through SetDrawBehind rather than copying the flag, so the layer follows the flag
    // too.
    SetDrawBehind(aSource.FDrawBehind);
    FAxis = aSource.FAxis;
    setVisible(aSource.visible());
}

void TRulerLineTool::applyDefaultAntialiasingHint(QCPPainter* aPainter) const {
    aPainter->setAntialiasing(false);
}

// Lines shown outside the axis (ShowOutsideAxis) may leave the plot rectangle.
QRect TRulerLineTool::clipRect() const {
    return ShowOutsideAxis ? parentPlot()->viewport() : PlotRect();
}

void TRulerLineTool::draw(QCPPainter* aPainter) {
    if (!FAxis)
        return;
    const QRect r = PlotRect();
    double a = 0, b = 0;
    Extent(a, b);
    for (TRulerLine& line : FLines) {
        if (!line.Visible)
            continue;
        // With limited dragging, draw writes the clamped value back into the stored line. A line
        // left outside the range by a zoom therefore moves to the edge, and GetLine reports the
        // new value.
        if (AllowDrag && !NoLimitDrag)
            line.Value = LimitValue(line.Value);
        const double pos = ValueToPixel(line.Value);
        // Without ShowOutsideAxis, a line outside the extent is skipped rather than drawn at the
        // edge.
        if (!ShowOutsideAxis && ClampToExtent(pos, a, b) != pos)
            continue;
        QPen pen(BgrToColor(line.Color), 1, RulerPenStyle(line.Style), Qt::FlatCap);
        aPainter->setPen(pen);
        // A vertical axis gets horizontal lines spanning the rect's width, and a horizontal axis
        // gets vertical lines spanning its height.
        if (Vertical())
            aPainter->drawLine(QLineF(r.left(), pos, r.right(), pos));
        else
            aPainter->drawLine(QLineF(pos, r.top(), pos, r.bottom()));
    }
}

// The plot treats a negative result as no hit, so a press reaches mousePressEvent only when a line
// lies under the cursor.
double TRulerLineTool::selectTest(const QPointF& aPos, bool, QVariant*) const {
    if (!AllowDrag || !FAxis)
        return -1;
    auto* self = const_cast<TRulerLineTool*>(this);
    // Clicked sets FIdx, so the index is saved and restored; a hit test must not change which line
    // a running drag moves.
    const int idx = FIdx;
    const bool hit = self->Clicked(int(aPos.x()), int(aPos.y()));
    self->FIdx = idx;
    return hit ? 0.0 : -1.0;
}

void TRulerLineTool::mousePressEvent(QMouseEvent* aEvent, const QVariant&) {
    if (!AllowDrag || !FAxis || aEvent->button() != Qt::LeftButton) {
        aEvent->ignore();
        return;
    }
    // Clicked also picks FIdx, the line the following moves will change.
    FDragging = Clicked(aEvent->pos().x(), aEvent->pos().y());
    if (!FDragging) {
        aEvent->ignore();
        return;
    }
    aEvent->accept();
    if (OnBeginDragLine)
        OnBeginDragLine(this);
}

void TRulerLineTool::mouseMoveEvent(QMouseEvent* aEvent, const QPointF&) {
    // The range check covers a SetLineCount that shrinks the list during a drag.
    if (!FDragging || FIdx < 0 || FIdx >= LineCount())
        return;
    const double px = Vertical() ? aEvent->pos().y() : aEvent->pos().x();
    // The cursor pixel along the axis becomes the new value directly, not an offset from the press
    // point.
    double v = FAxis->pixelToCoord(px);
    if (!NoLimitDrag)
        v = LimitValue(v);
    FLines[size_t(FIdx)].Value = v;
    // During a drag only this layer is redrawn; the release replots the whole plot.
    layer()->replot();
    if (OnDragLine)
        OnDragLine(this);
}

void TRulerLineTool::mouseReleaseEvent(QMouseEvent*, const QPointF&) {
    if (!FDragging)
        return;
    parentPlot()->replot();
    FDragging = false;
    if (OnEndDragLine)
        OnEndDragLine(this);
}

void TRulerLineTool::HoverCursor(const QPoint& aPos) {
    if (!AllowDrag || !FAxis || FDragging)
        return;
    // FIdx is restored after the test, so hovering never changes the line a later press would
    // drag.
    const int idx = FIdx;
    if (Clicked(aPos.x(), aPos.y()))
        parentPlot()->setCursor(Vertical() ? Qt::SplitVCursor : Qt::SplitHCursor);
    else if (parentPlot()->cursor().shape() == Qt::SplitVCursor ||
             parentPlot()->cursor().shape() == Qt::SplitHCursor)
        parentPlot()->unsetCursor();
    FIdx = idx;
}
