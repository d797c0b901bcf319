// The printed legend's entries: a filled square in the series colour in front of the
// series name, instead of the chart's sample of the line.
#pragma once

#include <qcustomplot.h>

constexpr int kLegendSymbolSize = 13;

// Fills the symbol's square, its top-left corner at aTopLeft.
void DrawLegendSymbol(QPainter* aPainter, QPoint aTopLeft, const QColor& aColor);

class TLegendSymbolItem : public QCPPlottableLegendItem {
public:
    TLegendSymbolItem(QCPLegend* aLegend, QCPAbstractPlottable* aPlottable);

protected:
    void draw(QCPPainter* aPainter) override;
};
