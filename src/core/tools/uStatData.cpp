/*
 * CalcStatData feeds each visited row to a lambda that keeps per-channel min, max, sum and limit
 * counts in local vectors. These are moved into aOut only when the walk finishes. StatCellText
 * formats one cell from that result, StatLines builds the table's rows from it, and TableCopyText
 * joins the lines for the clipboard.
 */
#include "uStatData.h"

#include "recdata/uRecFile.h"

namespace {
// Rows between two progress reports.
constexpr int kStatBatch = 100;
} // namespace

bool CalcStatData(const TRecFile& aFile, int aLo, int aHi, int aInterval, double aLoLimit,
                  double aHiLimit, TStatResult& aOut, const TBatchDone& aDone) {
    const int n = aFile.ColCount();
    std::vector<TStatValues> data(size_t(n), TStatValues{0, 0, 0, 0, 0});
    std::vector<int> nums(size_t(n), 0);
    const auto add = [&](int, int aLen, const QDateTime&, const double* aYs) {
        for (int c = 0; c < aLen && c < n; ++c) {
            const double v = aYs[c];
            // Breaks count neither as values nor as samples below or above the limits.
            if (aFile.IsBreak(c, v))
                continue;
            TStatValues& d = data[size_t(c)];
            // The limit counts come before the first-value branch, so the first value is counted
            // against the limits too.
            if (v < aLoLimit)
                d[sfBelow] += 1;
            if (v > aHiLimit)
                d[sfAbove] += 1;
            // The first value seeds the minimum, maximum and sum alike.
            if (nums[size_t(c)] == 0) {
                d[sfMin] = d[sfMax] = d[sfAvg] = v;
                nums[size_t(c)] = 1;
                continue;
            }
            if (v < d[sfMin])
                d[sfMin] = v;
            else if (v > d[sfMax])
                d[sfMax] = v;
            d[sfAvg] += v;
            ++nums[size_t(c)];
        }
    };
    // On a stop the local vectors are dropped, so aOut keeps its old contents.
    if (!IterateBatches(aFile, aLo, aHi, aInterval, kStatBatch, add, aDone))
        return false;
    // For example, with a step of 5 and a record interval of 2 s, each sample stands for 10 s, so
    // 3 samples below become 30 s.
    const double perSample = double(std::max(aInterval, 1)) * aFile.RecInterval();
    for (int c = 0; c < n; ++c) {
        TStatValues& d = data[size_t(c)];
        if (nums[size_t(c)] > 0)
            d[sfAvg] /= nums[size_t(c)];
        d[sfBelow] *= perSample;
        d[sfAbove] *= perSample;
    }
    aOut.Data = std::move(data);
    aOut.Nums = std::move(nums);
    return true;
}

QString StatCellText(const TRecFile& aFile, const TStatResult& aStat, int aChan,
                     TStatColumn aColumn) {
    const TStatValues& d = aStat.Data.at(size_t(aChan));
    switch (aColumn) {
    case scLoLimit:
        // The limit times are printed even for a channel that counted no value; they are then 0.
        return QString::asprintf("%.0f", d[sfBelow]);
    case scHiLimit:
        return QString::asprintf("%.0f", d[sfAbove]);
    default:
        break;
    }
    if (aStat.Nums.at(size_t(aChan)) <= 0)
        return QStringLiteral("-.--");
    const double v = aColumn == scMin ? d[sfMin] : aColumn == scMax ? d[sfMax] : d[sfAvg];
    const TRecChan* ch = aFile.GetRecChan(aChan);
    // Without a channel object the value is printed with no decimals.
    return ch ? ch->FormatValue(v) : FormatDecimals(0, v);
}

std::vector<QStringList> StatLines(const TRecFile& aFile, const TStatResult& aStat,
                                   const std::vector<TStatColumn>& aColumns) {
    std::vector<QStringList> lines;
    // Only channels present in both vectors get a line.
    const int n = std::min<int>(int(aStat.Data.size()), int(aStat.Nums.size()));
    for (int c = 0; c < n; ++c) {
        QStringList line;
        const TRecChan* ch = aFile.GetRecChan(c);
        line << QString::number(c + 1) << (ch ? ch->ChName() : QString());
        for (TStatColumn col : aColumns)
            line << StatCellText(aFile, aStat, c, col);
        lines.push_back(line);
    }
    return lines;
}

QString TableCopyText(const QStringList& aHeaders, const std::vector<QStringList>& aLines) {
    QStringList text;
    text << aHeaders.join(QLatin1Char('\t'));
    for (const QStringList& l : aLines)
        text << l.join(QLatin1Char('\t'));
    // The lines are joined without a CR LF after the last one.
    return text.join(QStringLiteral("\r\n"));
}
