// The accumulation (totaliser) block of a record file as the report shows it: its time
// stamp, one line per accumulator with the flow and heat totals, and the clipboard text.
#pragma once

#include "recdata/uRecTypes.h"

#include <QString>
#include <vector>

struct TSumLine {
    int Index; // from 1
    double Flow;
    double Therm;
};

// SumNum counts the entries in use, but the block holds only 60: a larger count (a
// damaged file) never reads past them.
int SumLineCount(const TSumData& aData);
std::vector<TSumLine> SumDataLines(const TSumData& aData);
// "yy-mm-dd hh:nn:ss" of SumTime.
QString SumTimeText(const TSumData& aData);
// A total as the report shows it: fixed, two decimals.
QString SumValueText(double aValue);
// "index TAB flow TAB therm" per entry, lines joined by CR LF, no header.
QString SumDataCopyText(const TSumData& aData);
