// What two measurement cursors A and B say about a record file: per channel the value
// at each cursor, the difference, and the minimum, maximum, average and rate of change
// over the rows from A to B; and the texts of the cursor table.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TRecFile;

struct TCursorChanStat {
    // NaN where the row is a break or the channel counted no value.
    double AtA;
    double AtB;
    double DeltaV; // AtB - AtA
    double Min;
    double Max;
    double Avg;
    double Rate; // DeltaV per second; NaN when A and B are one moment
    int Count;   // values between the cursors, breaks not counted
};

struct TCursorStats {
    // The cursors' rows inside the file; A may lie after B.
    int RowA = 0;
    int RowB = 0;
    double DeltaT = 0.0; // seconds from A to B
    std::vector<TCursorChanStat> Chans;
};

// A cursor's row inside the rows there are: a moment before the recording is its first
// row, one after it the last. -1 for a file without rows.
int CursorRow(const TRecFile& aFile, int aRow);

// The statistic between rows aRowA and aRowB (in either order, each brought inside the
// file); the minimum, maximum and average are those of the statistics over the rows from
// the lower to the higher. A file without rows gives no channels.
TCursorStats CalcCursorStats(const TRecFile& aFile, int aRowA, int aRowB);

// A time span as "[-][d ]hh:mm:ss".
QString SpanText(double aSeconds);

// The table's line of channel aChan: number from 1, name, value at A, at B, delta t,
// delta value, minimum, maximum, average (with the channel's decimals, "-.--" where
// there is none) and the rate of change per second.
QStringList CursorStatLine(const TRecFile& aFile, const TCursorStats& aStats, int aChan);
