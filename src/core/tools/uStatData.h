// The statistic of a record file over a row range: per channel the minimum, maximum and
// average of the recorded values and the time spent below a low and above a high limit,
// and the texts of the statistics table and its clipboard copy.
#pragma once

#include "uRowBatches.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class TRecFile;

// The five numbers kept per channel: minimum, maximum, sum (the average once the
// statistic is finished), samples (then seconds) below and above the limits.
enum TStatField { sfMin = 0, sfMax = 1, sfAvg = 2, sfBelow = 3, sfAbove = 4 };
using TStatValues = std::array<double, 5>;

struct TStatResult {
    std::vector<TStatValues> Data;
    // Values counted per channel; breaks are not counted.
    std::vector<int> Nums;
};

// Visits aLo..aHi every aInterval rows. A value below aLoLimit counts as a sample below,
// one above aHiLimit as a sample above; at the end each such sample stands for
// aInterval x the record interval seconds. aDone runs after each batch of rows; when it
// stops the statistic, false is returned and aOut is left as it was.
bool CalcStatData(const TRecFile& aFile, int aLo, int aHi, int aInterval, double aLoLimit,
                  double aHiLimit, TStatResult& aOut, const TBatchDone& aDone = {});

// The optional columns of the statistics table, in their order.
enum TStatColumn { scMin = 0, scMax, scAvg, scLoLimit, scHiLimit };

// The cell of channel aChan in column aColumn: minimum, maximum and average with the
// channel's decimals, or "-.--" when it counted no value; the limit times in whole
// seconds.
QString StatCellText(const TRecFile& aFile, const TStatResult& aStat, int aChan,
                     TStatColumn aColumn);

// The table's lines: channel number from 1, channel name, then the cells of aColumns.
std::vector<QStringList> StatLines(const TRecFile& aFile, const TStatResult& aStat,
                                   const std::vector<TStatColumn>& aColumns);

// A table as clipboard text: the header line, then the lines; fields separated by TAB,
// lines joined by CR LF.
QString TableCopyText(const QStringList& aHeaders, const std::vector<QStringList>& aLines);
