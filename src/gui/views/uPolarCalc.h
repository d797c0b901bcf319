// The polar view's arithmetic without a window: which rows one turn holds, where a row
// lies on the circle, which time an angle stands for, which points can be left out
// because they land on the pixel of the point before, the cursor's text and the colour
// a curve is drawn in.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>

// The rows one turn of the circle covers.
struct TPolarTurn {
    int StartRow = 0; // the row at 0 degrees
    int Span = 3600;  // seconds of one turn
    int MaxRows = 0;  // rows one turn holds
};

// One turn for a document of aRowCount rows aInterval seconds apart. A live document
// keeps the chosen aSpan and starts at its last turn's worth of rows; a file from disk
// makes the whole recording one turn. The span is never below one interval, so that
// angles stay finite for a file of no row.
TPolarTurn CalcPolarTurn(bool aIsReal, int aRowCount, int aInterval, int aSpan);

// Degrees clockwise from the top at which aRow lies.
double PolarAngleOfRow(int aRow, int aStartRow, int aInterval, int aSpan);
// Seconds after the turn's start that an angle (degrees clockwise from the top) stands
// for; a full turn counts as the start.
qint64 PolarAngleToSecs(double aAngle, int aSpan);
QDateTime PolarAngleToTime(const QDateTime& aStart, double aAngle, int aSpan);
// Angle and cursor labels: date above time.
QString PolarTimeText(const QDateTime& aTime);

// The pixel of a value at an angle, relative to the circle's centre, on a circle of
// aMaxRadius pixels whose centre stands for aLo and whose rim for aHi.
QPoint PolarPixel(double aValue, double aAngle, int aMaxRadius, double aLo, double aHi);

// Leaves out a row whose point lands on the pixel of the point added before it. The
// first rows are always kept so that a short recording still draws.
class TPolarPixelSkip {
public:
    static constexpr int kAlwaysKept = 11;
    void Reset() { FHas = false; }
    // True when the row is to be added; then its pixel becomes the last one.
    bool Accept(int aRow, QPoint aPixel);

private:
    bool FHas = false;
    QPoint FLast;
};

// The radius axis: the channel's range widened by 5% (whole units) on both sides, and a
// label every tenth of the range.
struct TPolarRadius {
    double Lo = 0;
    double Hi = 100;
    double Step = 10;
};
TPolarRadius CalcPolarRadius(double aMin, double aMax);

// The value drawn for a row: a break of a version-1 file sits at the bottom of the range.
double PolarPlotValue(bool aIsBreak, double aValue, double aBottom);

// The cursor's text: date, time, then the channel's value at that time or "---" when
// no row is recorded there.
QString PolarCursorText(const QDateTime& aTime, int aRow, int aRowCount, const QString& aChName,
                        const std::function<QString(int)>& aCell);

// A line colour equal to the circle's background would vanish: palette entry
// (channel mod 12) stands in for it.
// Colours as stored in files (0x00BBGGRR).
QColor PolarLineColor(uint32_t aLineColor, uint32_t aBackground, int aChan);
