// The line window of the data list: which file rows its lines show, and the texts of
// its header and cells. Line i shows file row RowLo + i * Interval; nothing here holds a
// cell, so a list over a million rows costs no more than one over ten.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>

class TRecFile;

// Printing stops at this many sampled rows; the range dialog is offered beyond it.
constexpr int kMaxPrintRows = 1350;

// Lines of a whole file after a rebuild: the rows after the last full step get none.
int WholeFileLineCount(int aRowCount, int aInterval);
// Lines after the filter command: every row from aRowLo to the end of the file taken
// every aInterval-th row has one (rounded up).
int FilterLineCount(int aRowCount, int aRowLo, int aInterval);
// Lines of the window aRowLo..aRowHi (rounded down); 0 for an empty window.
int RangeLineCount(int aRowLo, int aRowHi, int aInterval);
// Rows the report of the window aRowLo..aRowHi visits: every aInterval-th row from
// aRowLo up to and including aRowHi (rounded up, one more than the list shows when the
// window is not a multiple of the step).
int SampledRowCount(int aRowLo, int aRowHi, int aInterval);
// Lines while live rows arrive: (RowCount - RowLo) div Interval, never below 0.
int LiveLineCount(int aRowCount, int aRowLo, int aInterval);
// The file row a line shows.
int64_t LineToRow(int aRowLo, int aInterval, int aLine);
// The line showing aRow (rounded down to its step); -1 for a row before aRowLo.
int RowToLine(int aRowLo, int aInterval, int aRow);
// The Index cell of a row in the printed report: the row divided by the step.
int ReportIndex(int aRow, int aInterval);
// More sampled rows than a report may hold.
inline bool TooManyToPrint(int aRows) {
    return aRows > kMaxPrintRows;
}

// The list's time text: the locale's short date, a blank and its long time (without a
// zone name), the time left out when the moment is exactly midnight.
QString GridTimeText(const QDateTime& aTime, const QLocale& aLocale = QLocale());
// "yyyy-MM-dd hh:mm:ss", the report's time text.
QString ReportTimeText(const QDateTime& aTime);

// Header of a channel column: name + "(" + unit + ")".
QString ChannelHeader(const TRecFile& aFile, int aCol);
// Every header: translated "Index", "Time", then one per channel.
QStringList GridHeaders(const TRecFile& aFile);

class TGridWindow {
public:
    int RowLo() const { return FRowLo; }
    int RowHi() const { return FRowHi; }
    int Interval() const { return FInterval; }
    int LineCount() const { return FLineCount; }
    // A step below 1 is taken as 1.
    void SetInterval(int aInterval);

    // The whole file, rounded down (a rebuild).
    void ShowWholeFile(int aRowCount);
    // aRowLo..aRowHi, cut to the rows the file has.
    void ShowRange(int aRowLo, int aRowHi, int aRowCount);
    // The filter command: from RowLo to the end of the file, rounded up.
    void ApplyFilter(int aInterval, int aRowCount);
    // Live rows arrived: the count grows (RowHi stays).
    void GrowLive(int aRowCount);

    int LineRow(int aLine) const { return int(LineToRow(FRowLo, FInterval, aLine)); }
    // The line of a file row, -1 when no line shows it.
    int LineOfRow(int aRow) const;
    // Sampled rows a report of this window holds.
    int PrintRowCount() const { return SampledRowCount(FRowLo, FRowHi, FInterval); }

private:
    int FRowLo = 0;
    int FRowHi = -1;
    int FInterval = 1;
    int FLineCount = 0;
};
