/*
 * Computes the figures shown between two cursors in a record file. Both cursor rows are clamped
 * into the file, and the values at each end are read row by row. The count, minimum, maximum and
 * average over the rows between them come from CalcStatData. Missing values travel as NaN and
 * print as -.--, and CursorStatLine turns one channel's figures into the texts of one table line.
 */
#include "uCursorStat.h"

#include "recdata/uRecFile.h"
#include "uStatData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Reads the whole row into aBuf to get one channel's value, so aBuf must hold ColCount values.
double ValueAt(const TRecFile& aFile, int aRow, int aChan, std::vector<double>& aBuf) {
    try {
        aFile.ReadRowTo(aRow, aBuf.data(), int(aBuf.size()));
    } catch (const std::exception&) {
        // A row whose block is missing holds no value.
        return kNaN;
    }
    const double v = aBuf[size_t(aChan)];
    // A break code is a missing value, so it becomes NaN.
    return aFile.IsBreak(aChan, v) ? kNaN : v;
}

QString ValueText(const TRecFile& aFile, int aChan, double v) {
    if (!std::isfinite(v))
        return QStringLiteral("-.--");
    const TRecChan* ch = aFile.GetRecChan(aChan);
    // A channel index without a TRecChan is printed with no decimals.
    return ch ? ch->FormatValue(v) : FormatDecimals(0, v);
}

} // namespace

int CursorRow(const TRecFile& aFile, int aRow) {
    const int rows = aFile.RowCount();
    if (rows <= 0)
        return -1;
    return std::clamp(aRow, 0, rows - 1);
}

TCursorStats CalcCursorStats(const TRecFile& aFile, int aRowA, int aRowB) {
    TCursorStats s;
    const int a = CursorRow(aFile, aRowA);
    const int b = CursorRow(aFile, aRowB);
    const int n = aFile.ColCount();
    if (a < 0 || b < 0 || n <= 0)
        return s;
    s.RowA = a;
    s.RowB = b;
    // DeltaT is signed: with A at row 40, B at row 10 and a 5 s interval, DeltaT is -150.
    s.DeltaT = double(b - a) * double(aFile.RecInterval());
    TStatResult stat;
    // The bounds are plus and minus infinity, so no value is left out by range. The rows are taken
    // in ascending order whichever cursor comes first.
    CalcStatData(aFile, std::min(a, b), std::max(a, b), 1, -std::numeric_limits<double>::infinity(),
                 std::numeric_limits<double>::infinity(), stat);
    std::vector<double> buf(static_cast<size_t>(n));
    s.Chans.resize(size_t(n));
    for (int c = 0; c < n; ++c) {
        TCursorChanStat& d = s.Chans[size_t(c)];
        d.AtA = ValueAt(aFile, a, c, buf);
        d.AtB = ValueAt(aFile, b, c, buf);
        // NaN when either end is missing.
        d.DeltaV = d.AtB - d.AtA;
        // A channel with no counted values gets NaN for its minimum, maximum and average.
        const bool any = c < int(stat.Nums.size()) && stat.Nums[size_t(c)] > 0;
        d.Count = any ? stat.Nums[size_t(c)] : 0;
        d.Min = any ? stat.Data[size_t(c)][sfMin] : kNaN;
        d.Max = any ? stat.Data[size_t(c)][sfMax] : kNaN;
        d.Avg = any ? stat.Data[size_t(c)][sfAvg] : kNaN;
        // Both cursors on one row give DeltaT 0 and a NaN rate.
        d.Rate = s.DeltaT != 0.0 ? d.DeltaV / s.DeltaT : kNaN;
    }
    return s;
}

QString SpanText(double aSeconds) {
    const bool neg = aSeconds < 0;
    // For example, -93784.4 s rounds to 93784, which is 1 day and 7384 s, giving -1 02:03:04.
    qint64 t = qint64(std::llround(std::fabs(aSeconds)));
    const qint64 days = t / 86400;
    t %= 86400;
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(t / 3600, 2, 10, QLatin1Char('0'))
                       .arg((t / 60) % 60, 2, 10, QLatin1Char('0'))
                       .arg(t % 60, 2, 10, QLatin1Char('0'));
    if (days > 0)
        text = QString::number(days) + QLatin1Char(' ') + text;
    return neg ? QLatin1Char('-') + text : text;
}

QStringList CursorStatLine(const TRecFile& aFile, const TCursorStats& aStats, int aChan) {
    // at throws for a channel index outside the computed figures.
    const TCursorChanStat& d = aStats.Chans.at(size_t(aChan));
    const TRecChan* ch = aFile.GetRecChan(aChan);
    QStringList line;
    // Ten texts: the number from 1, the name, the values at A and B, the time span, the change,
    // the minimum, maximum and average, and the rate to four significant digits.
    line << QString::number(aChan + 1) << (ch ? ch->ChName() : QString())
         << ValueText(aFile, aChan, d.AtA) << ValueText(aFile, aChan, d.AtB)
         << SpanText(aStats.DeltaT) << ValueText(aFile, aChan, d.DeltaV)
         << ValueText(aFile, aChan, d.Min) << ValueText(aFile, aChan, d.Max)
         << ValueText(aFile, aChan, d.Avg)
         << (std::isfinite(d.Rate) ? QString::number(d.Rate, 'g', 4) : QStringLiteral("-.--"));
    return line;
}
