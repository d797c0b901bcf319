// The axes of the trend view: the time labels in the display settings' pattern, and
// tickers whose number of minor ticks the settings choose.
#pragma once

#include <qcustomplot.h>

// A time-axis pattern of the display settings as a Qt date-time format: hh hours, mm
// minutes after hh and month elsewhere, MM month, ss seconds, yy year, dd day; other
// letters are quoted, other characters copied, and each blank starts a new label line.
QString XAxisPatternToQt(const QString& aPattern);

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
