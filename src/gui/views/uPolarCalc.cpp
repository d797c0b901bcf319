/*
 * Pure arithmetic for the polar view: the rows one turn covers, a row's angle and an angle's time,
 * a value's pixel, duplicate-pixel skipping, the radius scale, the cursor text and the curve
 * colour. The turn from CalcPolarTurn feeds the angle functions.
 */
#include "uPolarCalc.h"

#include "devices/uDevGuiUtils.h"
#include "shell/uRecView.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

TPolarTurn CalcPolarTurn(bool aIsReal, int aRowCount, int aInterval, int aSpan) {
    TPolarTurn t;
    const int interval = std::max(aInterval, 1);
    const int rows = std::max(aRowCount, 0);
    t.Span = std::max(aSpan, interval);
    const qint64 recorded = qint64(rows) * interval;
    if (aIsReal) {
        // E.g. 1000 rows 10 s apart, span 3600: 10000 s exceed it, so StartRow = 1000 - 360 - 1 =
        // 639 and MaxRows = 360.
        if (t.Span < recorded)
            t.StartRow = std::max(0, rows - t.Span / interval - 1);
    } else {
        t.Span = int(std::clamp<qint64>(recorded, interval, INT32_MAX));
    }
    t.MaxRows = t.Span / interval;
    return t;
}

double PolarAngleOfRow(int aRow, int aStartRow, int aInterval, int aSpan) {
    // Row 729 with start 639, interval 10, span 3600: 900 s, a quarter turn, 90 degrees.
    const qint64 secs = (qint64(aRow) - aStartRow) * aInterval;
    return double(secs) / std::max(aSpan, 1) * 360.0;
}

qint64 PolarAngleToSecs(double aAngle, int aSpan) {
    // A non-finite angle and exactly 360 both map to the start.
    if (!std::isfinite(aAngle) || aAngle == 360.0)
        return 0;
    return qRound64(double(aSpan) * aAngle / 360.0);
}

QDateTime PolarAngleToTime(const QDateTime& aStart, double aAngle, int aSpan) {
    return aStart.addSecs(PolarAngleToSecs(aAngle, aSpan));
}

QString PolarTimeText(const QDateTime& aTime) {
    return aTime.toString(QStringLiteral("yy-MM-dd\nhh:mm:ss"));
}

QPoint PolarPixel(double aValue, double aAngle, int aMaxRadius, double aLo, double aHi) {
    const double span = aHi - aLo;
    const double r = span > 0 ? (aValue - aLo) / span * aMaxRadius : 0.0;
    const double rad = qDegreesToRadians(aAngle);
    // x uses sine and y minus cosine because screen y grows downward; 0 degrees is the top and
    // angles go clockwise.
    return {int(std::lround(r * std::sin(rad))), int(std::lround(-r * std::cos(rad)))};
}

bool TPolarPixelSkip::Accept(int aRow, QPoint aPixel) {
    if (aRow > kAlwaysKept && FHas && aPixel == FLast)
        return false;
    FHas = true;
    FLast = aPixel;
    return true;
}

TPolarRadius CalcPolarRadius(double aMin, double aMax) {
    TPolarRadius r;
    // The 5% margin is rounded to whole units: a range 0..33 gives 1.65, so 2.
    const double m = double(std::lround((aMax - aMin) * 0.05));
    r.Lo = aMin - m;
    r.Hi = aMax + m;
    r.Step = (aMax - aMin) / 10.0;
    // A channel whose range is a single value still needs a circle with a scale.
    if (!(r.Hi > r.Lo)) {
        r.Lo = aMin - 1;
        r.Hi = aMin + 1;
    }
    if (!(r.Step > 0))
        r.Step = (r.Hi - r.Lo) / 10.0;
    return r;
}

double PolarPlotValue(bool aIsBreak, double aValue, double aBottom) {
    return aIsBreak ? aBottom : aValue;
}

QString PolarCursorText(const QDateTime& aTime, int aRow, int aRowCount, const QString& aChName,
                        const std::function<QString(int)>& aCell) {
    const QString value = (aRow < 0 || aRow >= aRowCount)
                              ? QStringLiteral("---")
                              : aChName + QStringLiteral(": ") + aCell(aRow);
    return PolarTimeText(aTime) + QLatin1Char('\n') + value;
}

QColor PolarLineColor(uint32_t aLineColor, uint32_t aBackground, int aChan) {
    if (aLineColor == aBackground)
        return PaletteColor(((aChan % kPaletteSize) + kPaletteSize) % kPaletteSize);
    return BgrToColor(aLineColor);
}
