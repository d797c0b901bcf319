// Decimation of a window of rows by pixel column, free of windows: each column of the
// plot keeps the first, lowest, highest and last value of every curve, which draws the
// same envelope as every row would; a min/max summary of the rows in groups of 2^k rows
// lets a window of any width be read at the cost of its columns, not of its rows.
#pragma once

#include "uTrendCalc.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Per-channel minimum and maximum of the rows in aligned groups of 64, 128, 256, ...
// rows. Rows are added in order, as a file loads or live rows arrive; a group counts once
// it is whole, so a range query never mixes in rows that are not there yet.
class TMinMaxSummary {
public:
    // The smallest group: 2^6 rows. Rows of a column outside whole groups are read one
    // by one; smaller groups would cost more memory than they save in reads.
    static constexpr int kBaseShift = 6;
    static constexpr int kBaseRows = 1 << kBaseShift;

    void Reset(int aChans);
    int Chans() const { return FChans; }
    int Rows() const { return FRows; }
    // Adds the next row: aValues holds Chans() values as the curves show them.
    void AddRow(const double* aValues);
    // Widens aMin/aMax (Chans() values each) by the rows of the whole base groups
    // [aFirstGroup, aEndGroup), each of which must be whole.
    void CoverGroups(int aFirstGroup, int aEndGroup, double* aMin, double* aMax) const;
    // Whole base groups.
    int Groups() const { return FLevels.empty() ? 0 : int(FLevels[0].size() / Stride()); }
    size_t MemoryBytes() const;

private:
    size_t Stride() const { return 2 * size_t(FChans); }
    void Take(size_t aLevel, size_t aNode, double* aMin, double* aMax) const;

    int FChans = 0;
    int FRows = 0;
    // Level L holds, per whole group of kBaseRows << L rows, Chans() minima then Chans()
    // maxima.
    std::vector<std::vector<double>> FLevels;
    std::vector<double> FPendMin, FPendMax; // the group being filled
};

// The columns of one window read. Column c covers the times [X0 + c·Px, X0 + (c+1)·Px);
// rows before the first boundary belong to column 0, rows after the last to the last.
struct TColumnGrid {
    double X0 = 0.0;
    double Px = 1.0;
    int Cols = 1;
};

// The first row of column c of rows [aLo, aHi] whose times are aT0 + (r − aLo)·aStep.
int ColumnFirstRow(const TColumnGrid& aGrid, int c, int aLo, int aHi, double aT0, double aStep);

// Reads rows [aLo, aHi] (times aT0 + (r − aLo)·aStep) into curve points, a few per column
// and channel. aRow(r, out) writes the Chans values of row r as the curves show them.
// aSummary, when it covers rows, spares the reads of its whole groups. The step rule and
// the last point of each curve carry over in aDec, as with one point per row.
// aAdd(channel, x, y) receives the points in order.
template <class TRowFn, class TAdd>
void DecimateColumns(const TColumnGrid& aGrid, int aLo, int aHi, double aT0, double aStep,
                     int aChans, const TMinMaxSummary* aSummary, TCurveDecimator& aDec,
                     TRowFn&& aRow, TAdd&& aAdd) {
    if (aHi < aLo || aChans <= 0)
        return;
    const int n = std::min({aChans, int(aDec.LastX.size()), int(aDec.LastY.size())});
    if (n <= 0)
        return;
    const size_t nc = size_t(aChans);
    std::vector<double> row(nc), first(nc), last(nc), mn(nc), mx(nc);
    const bool useSummary = aSummary && aSummary->Chans() == aChans;
    const int summaryRows = useSummary ? aSummary->Groups() * TMinMaxSummary::kBaseRows : 0;
    const double tolX = aDec.TolX, tolY = aDec.TolY;
    // Widens mn/mx by rows [a, e); the loop has no branch that depends on the data.
    auto scan = [&](int a, int e) {
        double* lo = mn.data();
        double* hi = mx.data();
        const double* v = row.data();
        for (int r = a; r < e; ++r) {
            aRow(r, row.data());
            for (size_t c = 0; c < nc; ++c) {
                lo[c] = std::min(lo[c], v[c]);
                hi[c] = std::max(hi[c], v[c]);
            }
        }
    };
    int a = ColumnFirstRow(aGrid, 0, aLo, aHi, aT0, aStep);
    for (int col = 0; col < aGrid.Cols && a <= aHi; ++col) {
        const int e = col + 1 == aGrid.Cols
                          ? aHi + 1
                          : std::max(ColumnFirstRow(aGrid, col + 1, aLo, aHi, aT0, aStep), a);
        if (e <= a)
            continue;
        aRow(e - 1, row.data());
        last = row;
        aRow(a, row.data());
        first = row;
        mn = row;
        mx = row;
        if (e - a > 2) {
            constexpr int g = TMinMaxSummary::kBaseRows;
            // Whole groups inside the column come from the summary, the rest row by row.
            const int ga = (a + 1 + g - 1) / g, gb = std::min(e - 1, summaryRows) / g;
            if (useSummary && gb > ga) {
                scan(a + 1, ga * g);
                aSummary->CoverGroups(ga, gb, mn.data(), mx.data());
                scan(gb * g, e - 1);
            } else {
                scan(a + 1, e - 1);
            }
        }
        const double tF = aT0 + double(a - aLo) * aStep;
        const double tL = aT0 + double(e - 1 - aLo) * aStep;
        const double tM = (tF + tL) / 2;
        for (int c = 0; c < n; ++c) {
            const size_t i = size_t(c);
            const double prev = aDec.LastY[i];
            const double dY = std::fabs(prev - first[i]);
            const double dX = std::fabs(aDec.LastX[i] - tF);
            if (dY > 3 * tolY || dX > 3 * tolX)
                aAdd(c, tF, prev);
            aAdd(c, tF, first[i]);
            if (e - a > 2) {
                // Down then up when the column ends higher than it starts, else the other
                // way, so that the line does not zig-zag more than the rows do.
                const bool rising = last[i] >= first[i];
                aAdd(c, tM, rising ? mn[i] : mx[i]);
                aAdd(c, tM, rising ? mx[i] : mn[i]);
            }
            if (e - a > 1)
                aAdd(c, tL, last[i]);
            aDec.LastY[i] = last[i];
            aDec.LastX[i] = tL;
        }
        a = e;
    }
}
