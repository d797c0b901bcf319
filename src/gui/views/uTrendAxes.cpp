/*
 * Helpers for the trend view's axes: ruler ranges, room for the top label, conversion of the
 * pattern to a Qt format, and a tick filter. TEveryGrid is a layerable on the "grid" layer. It
 * draws a line at every n-th tick of its axis that lies in the current range, taking the ticks
 * from EveryNthTick.
 */
#include "uTrendAxes.h"

#include <cmath>

QCPRange RulerRange(double aMin, double aMax, bool aMainAuto) {
    if (!aMainAuto)
        return QCPRange(aMin, aMax);
    // An automatic range widens by 5 % of the span at each end: 0..100 becomes -5..105.
    const double pad = (aMax - aMin) * 0.05;
    return QCPRange(aMin - pad, aMax + pad);
}

int TopLabelRoom(const QFont& aLabelFont) {
    // This is half the label font's height plus 2 pixels, so a font 14 pixels high gives 9.
    return QFontMetrics(aLabelFont).height() / 2 + 2;
}

QString XAxisPatternToQt(const QString& aPattern) {
    QString out;
    bool afterHour = false; // the last specifier was hh
    int i = 0;
    const int n = int(aPattern.size());
    auto two = [&](const char* s) { return aPattern.mid(i, 2) == QLatin1String(s); };
    while (i < n) {
        if (two("hh")) {
            out += QLatin1String("hh");
            afterHour = true;
            i += 2;
        } else if (two("mm")) {
            // Plain characters do not reset afterHour, so "hh:mm" keeps minutes, while "dd.mm.yy"
            // turns mm into month, giving "dd.MM.yy".
            out += afterHour ? QLatin1String("mm") : QLatin1String("MM");
            afterHour = false;
            i += 2;
        } else if (two("MM") || two("ss") || two("yy") || two("dd")) {
            out += aPattern.mid(i, 2);
            afterHour = false;
            i += 2;
        } else {
            // A literal quote is doubled, and a lone letter is quoted so Qt does not read it as a
            // specifier: "hhh" gives "hh'h'".
            const QChar c = aPattern[i];
            if (c == QLatin1Char(' '))
                out += QLatin1Char('\n');
            else if (c == QLatin1Char('\''))
                out += QLatin1String("''");
            else if (c.isLetter())
                out += QLatin1Char('\'') + QString(c) + QLatin1Char('\'');
            else
                out += c;
            ++i;
        }
    }
    return out;
}

QVector<double> EveryNthTick(const QVector<double>& aTicks, int aEvery) {
    if (aEvery <= 1 || aTicks.size() < 2)
        return aTicks;
    // The phase is the first tick's index counted from 0 in steps, modulo aEvery. With ticks 30,
    // 40, 50, 60 and every 2: k = 3, phase 1, so 40 and 60 are kept. The same ticks are kept when
    // the view starts at 40.
    const double step = aTicks[1] - aTicks[0];
    long long phase = 0;
    if (step > 0 && std::isfinite(step)) {
        const double k = std::round(aTicks[0] / step);
        // A non-positive or non-finite step, or a huge k, leaves the phase at 0, so counting
        // starts at the first tick.
        if (std::fabs(k) < 1e15)
            phase = ((static_cast<long long>(k) % aEvery) + aEvery) % aEvery;
    }
    QVector<double> out;
    for (qsizetype i = 0; i < aTicks.size(); ++i)
        if ((phase + i) % aEvery == 0)
            out.append(aTicks[i]);
    return out;
}

TEveryGrid::TEveryGrid(QCPAxis* aAxis)
    : QCPLayerable(aAxis->parentPlot(), QStringLiteral("grid"), aAxis->axisRect()), FAxis(aAxis) {}

void TEveryGrid::applyDefaultAntialiasingHint(QCPPainter* aPainter) const {
    applyAntialiasingHint(aPainter, false, QCP::aeGrid);
}

QRect TEveryGrid::clipRect() const {
    return FAxis->axisRect()->rect();
}

void TEveryGrid::draw(QCPPainter* aPainter) {
    const QRect r = FAxis->axisRect()->rect();
    aPainter->setPen(Pen);
    const QCPRange range = FAxis->range();
    for (double t : EveryNthTick(FAxis->tickVector(), Every)) {
        // A tick outside the current range is skipped rather than drawn on the rect's border.
        if (!range.contains(t))
            continue;
        const double p = FAxis->coordToPixel(t);
        if (FAxis->orientation() == Qt::Horizontal)
            aPainter->drawLine(QLineF(p, r.bottom(), p, r.top()));
        else
            aPainter->drawLine(QLineF(r.left(), p, r.right(), p));
    }
}
