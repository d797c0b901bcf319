/*
 * Draws a chart for paper or a file without changing its look on screen. TPaperDecor works as a
 * scope guard. Its constructor adds a title row, white backgrounds and a legend row to the chart's
 * layout; its destructor takes them out again and queues a screen replot. Each render function
 * creates the guard before its QCPPainter, so the painter finishes first and the layout is
 * restored afterwards. RenderChartPaper scales the on-screen layout into a page, RenderChartSized
 * lays the chart out at a given size, and RenderChartPrinter passes the printer's printable area
 * to RenderChartPaper.
 */
#include "uChartPrint.h"

#include "shell/uFonts.h"
#include "uLegendSymbol.h"

#include <QFontMetrics>
#include <QPrinter>
#include <qcustomplot.h>

#include <algorithm>

namespace {

// Puts the paper's elements into the chart for the time of one drawing.
class TPaperDecor {
public:
    // FPaper is held by reference, so the TChartPaper must outlive the guard; in the render
    // functions below both live in the same scope.
    TPaperDecor(QCustomPlot* aChart, const TChartPaper& aPaper) : FChart(aChart), FPaper(aPaper) {
        QCPLayoutGrid* layout = FChart->plotLayout();
        if (QCPAxisRect* ar = FChart->axisRect()) {
            // The plot's own background brush is saved so the destructor can put it back.
            FPlotBack = ar->backgroundBrush();
            ar->setBackground(QBrush(Qt::white));
        }
        FChart->setBackground(QBrush(Qt::white));
        if (FPaper.PaperLook)
            FPaper.PaperLook(true);
        if (!aPaper.Title.isEmpty()) {
            // Inserting row 0 pushes the plot down one row so the title sits above it.
            layout->insertRow(0);
            // A title wider than the chart (a narrow polar chart) would lose both ends.
            QFont font = UiFont(kPaperTitlePixels, QFont::Bold);
            // Shrinking example: in a chart 200 px wide, room is 184; a title 368 px wide at 16 px
            // gets 16*184/368 = 8 px, and 8 is also the floor.
            const int room = std::max(FChart->width() - 16, 1);
            const int wide = QFontMetrics(font).horizontalAdvance(aPaper.Title);
            if (wide > room)
                font.setPixelSize(std::max(8, kPaperTitlePixels * room / wide));
            FTitle = new QCPTextElement(FChart, aPaper.Title, font);
            FTitle->setTextColor(Qt::black);
            layout->addElement(0, 0, FTitle);
            // With a tiny stretch factor the title row keeps only its minimum height.
            layout->setRowStretchFactor(0, 0.001);
        }
        if (aPaper.Legend && FChart->axisRect())
            AddLegend();
    }

    ~TPaperDecor() {
        QCPLayoutGrid* layout = FChart->plotLayout();
        // The legend goes back into the axis rect's inset at the top right, hidden and without
        // items.
        if (FLegendShown && FChart->axisRect()) {
            QCPLegend* legend = FChart->legend;
            legend->setVisible(false);
            legend->clearItems();
            layout->take(legend);
            FChart->axisRect()->insetLayout()->addElement(legend, Qt::AlignRight | Qt::AlignTop);
        }
        if (FTitle)
            layout->remove(FTitle);
        // simplify drops the rows left empty by take and remove; after that every remaining row
        // gets stretch factor 1 again.
        layout->simplify();
        for (int r = 0; r < layout->rowCount(); ++r)
            layout->setRowStretchFactor(r, 1);
        if (QCPAxisRect* ar = FChart->axisRect())
            ar->setBackground(FPlotBack);
        FChart->setBackground(QBrush(FPaper.ScreenFace));
        if (FPaper.PaperLook)
            FPaper.PaperLook(false);
        // The layout drawn last was the paper's; the screen's comes back with the next
        // drawing, which shows what the screen showed before.
        FChart->replot(QCustomPlot::rpQueuedReplot);
    }

    TPaperDecor(const TPaperDecor&) = delete;
    TPaperDecor& operator=(const TPaperDecor&) = delete;

private:
    void AddLegend() {
        QCPLayoutGrid* layout = FChart->plotLayout();
        QCPLegend* legend = FChart->legend;
        // Only visible graphs get entries. With none, nothing is changed and FLegendShown stays
        // false, so the destructor leaves the legend alone.
        std::vector<QCPGraph*> shown;
        for (int i = 0; i < FChart->graphCount(); ++i)
            if (FChart->graph(i)->visible())
                shown.push_back(FChart->graph(i));
        if (shown.empty())
            return;
        FChart->axisRect()->insetLayout()->take(legend);
        // The legend becomes a new bottom row below the plot.
        const int row = layout->rowCount();
        layout->addElement(row, 0, legend);
        // Only as high as its entries: an equal share of the page left the plot half.
        layout->setRowStretchFactor(row, 0.001);
        legend->setFont(UiFont(kPaperTextPixels));
        legend->setBrush(QBrush(Qt::white));
        legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        // A LegendWrap of zero or less is treated as one entry per row.
        const int wrap = std::max(1, FPaper.LegendWrap);
        legend->setWrap(wrap);
        legend->setIconSize(kLegendSymbolSize, kLegendSymbolSize);
        legend->clearItems();
        // Placed at their cells rather than appended: appending looks for the first free
        // cell from the start every time.
        for (size_t i = 0; i < shown.size(); ++i) {
            auto* it = new TLegendSymbolItem(legend, shown[i]);
            it->setTextColor(shown[i]->pen().color());
            it->setFont(UiFont(kPaperTextPixels));
            // Entry i goes to row i/wrap and column i%wrap: with wrap 8, the tenth graph (i = 9)
            // lands at row 1, column 1.
            legend->addElement(int(i) / wrap, int(i) % wrap, it);
        }
        legend->setVisible(true);
        FLegendShown = true;
    }

    QCustomPlot* FChart;
    const TChartPaper& FPaper;
    QBrush FPlotBack;
    QCPTextElement* FTitle = nullptr;
    bool FLegendShown = false;
};

} // namespace

// The chart is laid out at its screen size w x h and scaled uniformly by the smaller ratio:
// 800x400 into a 1600x1200 page gives min(2, 3) = 2, a 1600x800 drawing at the page's top left.
// Sizes are floored at 1 so the division never uses zero.
void RenderChartPaper(QCustomPlot* aChart, const TChartPaper& aPaper, QPaintDevice* aDevice,
                      const QRect& aPage) {
    const int w = std::max(aChart->width(), 1);
    const int h = std::max(aChart->height(), 1);
    const TPaperDecor decor(aChart, aPaper);
    QCPPainter painter(aDevice);
    const double scale = std::min(aPage.width() / double(w), aPage.height() / double(h));
    // Both modes are switched on, so the chart draws straight onto the device rather than through
    // cached pixmaps.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.translate(aPage.topLeft());
    painter.scale(scale, scale);
    aChart->toPainter(&painter, w, h);
}

void RenderChartSized(QCustomPlot* aChart, const TChartPaper& aPaper, QPaintDevice* aDevice,
                      const QSize& aSize) {
    const TPaperDecor decor(aChart, aPaper);
    QCPPainter painter(aDevice);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    // No scaling here: toPainter lays the chart out for aSize itself, starting at the device's top
    // left.
    aChart->toPainter(&painter, std::max(aSize.width(), 1), std::max(aSize.height(), 1));
}

void RenderChartPrinter(QCustomPlot* aChart, const TChartPaper& aPaper, QPrinter* aPrinter) {
    // The page in the printer's own pixels, from the printable area's corner.
    const QRect page = aPrinter->pageLayout().paintRectPixels(aPrinter->resolution());
    // Only the size is taken; the rectangle starts at 0,0.
    RenderChartPaper(aChart, aPaper, aPrinter, QRect(QPoint(0, 0), page.size()));
}
