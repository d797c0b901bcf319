// Reference lines drawn across the plot at given values of one axis, each with its own
// visibility, pen style and colour; the user may drag them when dragging is allowed.
#pragma once

#include "docs/uZybConfig.h"

#include <qcustomplot.h>

#include <functional>
#include <vector>

struct TRulerLine {
    bool Visible = false;
    double Value = 0.0;
    uint8_t Style = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    TCfgColor Color = 0;
};

// The pen style of a stored style number; unknown numbers draw solid.
Qt::PenStyle RulerPenStyle(int aStyle);
// aPixel clamped into the pixel extent [a, b] (either order).
double ClampToExtent(double aPixel, double a, double b);

class TRulerLineTool : public QCPLayerable {
public:
    // Bound to aAxis of aPlot; drawn in front of the whole chart until SetDrawBehind.
    TRulerLineTool(QCustomPlot* aPlot, QCPAxis* aAxis);

    static QString Description();

    QCPAxis* Axis() const { return FAxis; }
    void SetAxis(QCPAxis* aAxis) { FAxis = aAxis; }

    int LineCount() const { return int(FLines.size()); }
    void SetLineCount(int aVal);
    // An index outside the lines is ignored.
    void SetLine(int aIdx, bool aVisible, double aValue, uint8_t aStyle, TCfgColor aColor);
    void SetLine(int aIdx, const TRulerLine& aLine);
    // Copies line aIdx into aLine; outside the lines aLine is left as it was and the
    // result is false.
    bool GetLine(int aIdx, TRulerLine& aLine) const;

    // Whether a line lies under the point; sets Idx to that line or -1.
    bool Clicked(int x, int y);
    int Idx() const { return FIdx; }
    // aValue clamped to the axis's visible range.
    double LimitValue(double aValue) const;
    // The pixel of a value on the bound axis, along the axis.
    double ValueToPixel(double aValue) const;

    bool AllowDrag = true;
    int ClickTolerance = 3;
    bool NoLimitDrag = false;
    bool ShowOutsideAxis = false;
    bool Dragging() const { return FDragging; }
    void SetDrawBehind(bool aValue);
    bool DrawBehind() const { return FDrawBehind; }

    std::function<void(TRulerLineTool*)> OnBeginDragLine;
    std::function<void(TRulerLineTool*)> OnDragLine;
    std::function<void(TRulerLineTool*)> OnEndDragLine;

    // Copies every setting and all lines from another tool.
    void Assign(const TRulerLineTool& aSource);

protected:
    void applyDefaultAntialiasingHint(QCPPainter* aPainter) const override;
    void draw(QCPPainter* aPainter) override;
    QRect clipRect() const override;
    double selectTest(const QPointF& aPos, bool aOnlySelectable,
                      QVariant* aDetails = nullptr) const override;
    void mousePressEvent(QMouseEvent* aEvent, const QVariant& aDetails) override;
    void mouseMoveEvent(QMouseEvent* aEvent, const QPointF& aStartPos) override;
    void mouseReleaseEvent(QMouseEvent* aEvent, const QPointF& aStartPos) override;

private:
    bool Vertical() const;
    QRect PlotRect() const;
    // The pixel extent of the axis along its direction.
    void Extent(double& a, double& b) const;
    void HoverCursor(const QPoint& aPos);

    QCPAxis* FAxis;
    std::vector<TRulerLine> FLines;
    int FIdx = -1;
    bool FDragging = false;
    bool FDrawBehind = false;
};
