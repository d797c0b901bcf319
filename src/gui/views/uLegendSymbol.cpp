#include "uLegendSymbol.h"

void DrawLegendSymbol(QPainter* aPainter, QPoint aTopLeft, const QColor& aColor) {
    aPainter->fillRect(QRect(aTopLeft, QSize(kLegendSymbolSize, kLegendSymbolSize)), aColor);
}

TLegendSymbolItem::TLegendSymbolItem(QCPLegend* aLegend, QCPAbstractPlottable* aPlottable)
    : QCPPlottableLegendItem(aLegend, aPlottable) {}

void TLegendSymbolItem::draw(QCPPainter* aPainter) {
    // The name as the chart lays it out; the square then covers the line sample.
    QCPPlottableLegendItem::draw(aPainter);
    if (const QCPAbstractPlottable* p = plottable())
        DrawLegendSymbol(aPainter, mRect.topLeft(), p->pen().color());
}
