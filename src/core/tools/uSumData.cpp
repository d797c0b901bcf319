/*
 * SumDataLines turns each accumulator in use into a numbered line. SumTimeText and SumValueText
 * give the report's texts, and SumDataCopyText builds the clipboard text from those same lines.
 */
#include "uSumData.h"

#include <algorithm>
#include <iterator>

int SumLineCount(const TSumData& aData) {
    // A SumNum above the array's length is cut to that length, so the loops never index past the
    // array.
    return std::min<int>(aData.SumNum.Get(), int(std::size(aData.Accums)));
}

std::vector<TSumLine> SumDataLines(const TSumData& aData) {
    std::vector<TSumLine> lines;
    const int n = SumLineCount(aData);
    lines.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        lines.push_back(
            {i + 1, double(aData.Accums[i].Flow.Get()), double(aData.Accums[i].Heat.Get())});
    return lines;
}

QString SumTimeText(const TSumData& aData) {
    const TRecTimeMark& t = aData.SumTime;
    // Each field is padded to at least two digits with leading zeros.
    return QString::asprintf("%.2d-%.2d-%.2d %.2d:%.2d:%.2d", t.Year, t.Month, t.Day, t.Hour,
                             t.Minute, t.Second);
}

QString SumValueText(double aValue) {
    return QString::number(aValue, 'f', 2);
}

QString SumDataCopyText(const TSumData& aData) {
    QStringList lines;
    for (const TSumLine& l : SumDataLines(aData))
        lines << QString::number(l.Index) + QLatin1Char('\t') + SumValueText(l.Flow) +
                     QLatin1Char('\t') + SumValueText(l.Therm);
    // There is no line break after the last entry. With no entries the text is empty.
    return lines.join(QStringLiteral("\r\n"));
}
