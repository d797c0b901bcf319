// The axes of the trend view: the time labels in the display settings' pattern, and
// tickers whose number of minor ticks the settings choose.
#pragma once

#include <qcustomplot.h>

// A time-axis pattern of the display settings as a Qt date-time format: hh hours, mm
// minutes after hh and month elsewhere, MM month, ss seconds, yy year, dd day; other
// letters are quoted, other characters copied, and each blank starts a new label line.
QString XAxisPatternToQt(const QString& aPattern);

// The scale an auxiliary ruler shows for its Min..Max: widened at each end as the main
// axis is widened (an automatic range keeps 5 % of its span free at each end), so that a
// ruler with the main axis's range lies on it tick for tick.
QCPRange RulerRange(double aMin, double aMax, bool aMainAuto);
// Room above the plot, in pixels, for the top label of a value axis: the chart leaves
// out a label that would stick out of its widget.
int TopLabelRoom(const QFont& aLabelFont);

class TTimeTicker : public QCPAxisTickerDateTime {
public:
    int SubTicks = 0;

protected:
    int getSubTickCount(double) override { return SubTicks; }
};

class TValueTicker : public QCPAxisTicker {
public:
    int SubTicks = 0;

protected:
    int getSubTickCount(double) override { return SubTicks; }
};

// Which of an axis's ticks get a grid line when only every n-th label has one. The count
// is anchored to whole multiples of the tick step rather than to the first tick in view,
// so that panning does not make the lines jump from one label to the next.
QVector<double> EveryNthTick(const QVector<double>& aTicks, int aEvery);

// The main grid lines of one axis at every n-th label; the axis's own grid keeps only its
// minor lines.
class TEveryGrid : public QCPLayerable {
public:
    explicit TEveryGrid(QCPAxis* aAxis);

    int Every = 1;
    QPen Pen;

protected:
    void applyDefaultAntialiasingHint(QCPPainter* aPainter) const override;
    QRect clipRect() const override;
    void draw(QCPPainter* aPainter) override;

private:
    QCPAxis* FAxis;
};
