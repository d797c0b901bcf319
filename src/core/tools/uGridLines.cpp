/*
 * Maps between file rows and the data list's lines. A window starts at FRowLo and shows one line
 * every FInterval rows; the count helpers decide how many lines each mode gives. TGridWindow keeps
 * FRowLo, FRowHi, FInterval and FLineCount. ShowWholeFile and ShowRange use the current FInterval,
 * so the interval must be set first. The file also formats times and headings for the list.
 */
#include "uGridLines.h"

#include "recdata/uRecFile.h"

#include <QCoreApplication>
#include <algorithm>

int WholeFileLineCount(int aRowCount, int aInterval) {
    // Rounds down: 10 rows every 3 give 3 lines, and the partial last step gives none.
    return std::max(aRowCount, 0) / std::max(aInterval, 1);
}

int FilterLineCount(int aRowCount, int aRowLo, int aInterval) {
    // Rounds up: 10 rows from row 0 every 3 give 4 lines, at rows 0, 3, 6 and 9.
    const int64_t rows = int64_t(aRowCount) - aRowLo;
    if (rows <= 0)
        return 0;
    const int64_t step = std::max(aInterval, 1);
    return int((rows + step - 1) / step);
}

int RangeLineCount(int aRowLo, int aRowHi, int aInterval) {
    // Rounds down: rows 0..9 every 3 give 3 lines, where SampledRowCount gives 4.
    const int64_t rows = int64_t(aRowHi) - aRowLo + 1;
    if (rows <= 0)
        return 0;
    return int(rows / std::max(aInterval, 1));
}

int SampledRowCount(int aRowLo, int aRowHi, int aInterval) {
    const int64_t rows = int64_t(aRowHi) - aRowLo + 1;
    if (rows <= 0)
        return 0;
    const int64_t step = std::max(aInterval, 1);
    return int((rows + step - 1) / step);
}

int LiveLineCount(int aRowCount, int aRowLo, int aInterval) {
    // Rounds down, so a growing recording adds a line only once a full interval has arrived.
    const int64_t rows = int64_t(aRowCount) - aRowLo;
    if (rows <= 0)
        return 0;
    return int(rows / std::max(aInterval, 1));
}

int64_t LineToRow(int aRowLo, int aInterval, int aLine) {
    // Computed in int64 so a large line times interval cannot overflow; the caller checks the
    // result against the file.
    return int64_t(aRowLo) + int64_t(aLine) * std::max(aInterval, 1);
}

int RowToLine(int aRowLo, int aInterval, int aRow) {
    // Rows before the window give -1; a row between two steps maps to the line before it.
    if (aRow < aRowLo)
        return -1;
    return int((int64_t(aRow) - aRowLo) / std::max(aInterval, 1));
}

int ReportIndex(int aRow, int aInterval) {
    // Counted from row 0, whatever window is shown.
    return aRow / std::max(aInterval, 1);
}

QString GridTimeText(const QDateTime& aTime, const QLocale& aLocale) {
    const QString date = aLocale.toString(aTime.date(), QLocale::ShortFormat);
    // A time of exactly midnight is shown as the date alone.
    if (aTime.time() == QTime(0, 0))
        return date;
    // The long format of many locales ends in the zone name, which a recording made
    // on another machine does not carry; keep the clock part only.
    QString fmt = aLocale.timeFormat(QLocale::LongFormat);
    // Every 't' is removed: "h:mm:ss AP t" becomes "h:mm:ss AP".
    fmt.remove(QLatin1Char('t'));
    fmt = fmt.trimmed();
    return date + QLatin1Char(' ') + aLocale.toString(aTime.time(), fmt);
}

QString ReportTimeText(const QDateTime& aTime) {
    return aTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString ChannelHeader(const TRecFile& aFile, int aCol) {
    const TRecChan* ch = aFile.GetRecChan(aCol);
    // A missing channel gives an empty heading, keeping the headings aligned with the columns.
    if (!ch)
        return QString();
    return ch->ChName() + QLatin1Char('(') + ch->ChUnit() + QLatin1Char(')');
}

QStringList GridHeaders(const TRecFile& aFile) {
    QStringList result;
    result << QCoreApplication::translate("TGridView", "Index")
           << QCoreApplication::translate("TGridView", "Time");
    for (int c = 0; c < aFile.ColCount(); ++c)
        result << ChannelHeader(aFile, c);
    return result;
}

void TGridWindow::SetInterval(int aInterval) {
    FInterval = std::max(aInterval, 1);
}

void TGridWindow::ShowWholeFile(int aRowCount) {
    FRowLo = 0;
    FRowHi = std::max(aRowCount, 0) - 1;
    FLineCount = WholeFileLineCount(aRowCount, FInterval);
}

void TGridWindow::ShowRange(int aRowLo, int aRowHi, int aRowCount) {
    // A moment past the last row must not give lines the file cannot fill.
    FRowLo = std::max(aRowLo, 0);
    // For an empty file FRowHi becomes -1, and RangeLineCount then gives 0 lines.
    FRowHi = std::min(aRowHi, std::max(aRowCount, 0) - 1);
    FLineCount = RangeLineCount(FRowLo, FRowHi, FInterval);
}

void TGridWindow::ApplyFilter(int aInterval, int aRowCount) {
    SetInterval(aInterval);
    FLineCount = FilterLineCount(aRowCount, FRowLo, FInterval);
}

void TGridWindow::GrowLive(int aRowCount) {
    FLineCount = LiveLineCount(aRowCount, FRowLo, FInterval);
}

int TGridWindow::LineOfRow(int aRow) const {
    const int line = RowToLine(FRowLo, FInterval, aRow);
    // A row past the lines shown gives -1, like a row before the window.
    return line < FLineCount ? line : -1;
}
