// A chart on paper (a printer, a PDF file, the print preview): a title above the plot,
// for the trend a legend of the curves shown, white behind the plot. The chart on the
// screen keeps its look: the paper's elements exist only while a page is drawn, and the
// screen's buffers are not drawn meanwhile.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QCustomPlot;
class QPaintDevice;
class QPrinter;

struct TChartPaper {
    QString Title;
    // One entry for each visible graph, in rows of LegendWrap entries.
    bool Legend = false;
    int LegendWrap = 8;
    // The colour of the chart around the plot on the screen, put back after drawing.
    QColor ScreenFace;
    // Called with true before drawing and false after, for the chart's own parts that
    // take the paper's look (a polar circle's background).
    std::function<void(bool aPaper)> PaperLook;
};

// The pixel size of the title and of the legend's names: pixels, not points, so that
// they scale with the page as the rest of the chart does.
constexpr int kPaperTitlePixels = 16;
constexpr int kPaperTextPixels = 12;

// Draws aChart scaled into aPage of aDevice, keeping its proportions.
void RenderChartPaper(QCustomPlot* aChart, const TChartPaper& aPaper, QPaintDevice* aDevice,
                      const QRect& aPage);
// Draws aChart laid out at aSize (not scaled from the screen) from aDevice's top-left.
void RenderChartSized(QCustomPlot* aChart, const TChartPaper& aPaper, QPaintDevice* aDevice,
                      const QSize& aSize);
// The same on the printable area of a printer's page.
void RenderChartPrinter(QCustomPlot* aChart, const TChartPaper& aPaper, QPrinter* aPrinter);
