/*
 * Keeps a per-channel min/max pyramid over rows. AddRow fills the pending group, appends each
 * whole group of kBaseRows to level 0 and merges pairs upward. CoverGroups answers a range of base
 * groups from at most two nodes per level. ColumnFirstRow finds where a pixel column starts among
 * evenly spaced rows, and DecimateColumns combines the two.
 */
#include "uTrendDecim.h"

#include <limits>

void TMinMaxSummary::Reset(int aChans) {
    FChans = std::max(aChans, 0);
    FRows = 0;
    FLevels.clear();
    // Minima start at +infinity and maxima at -infinity, so the first row sets them.
    FPendMin.assign(size_t(FChans), std::numeric_limits<double>::infinity());
    FPendMax.assign(size_t(FChans), -std::numeric_limits<double>::infinity());
}

void TMinMaxSummary::AddRow(const double* aValues) {
    const size_t n = size_t(FChans);
    double* lo = FPendMin.data();
    double* hi = FPendMax.data();
    for (size_t c = 0; c < n; ++c) {
        lo[c] = std::min(lo[c], aValues[c]);
        hi[c] = std::max(hi[c], aValues[c]);
    }
    ++FRows;
    // With no channels, rows are only counted and no level is built.
    if (FRows % kBaseRows != 0 || n == 0)
        return;
    // A whole group: to the base level, and up while a level has a pair to merge.
    if (FLevels.empty())
        FLevels.emplace_back();
    FLevels[0].insert(FLevels[0].end(), FPendMin.begin(), FPendMin.end());
    FLevels[0].insert(FLevels[0].end(), FPendMax.begin(), FPendMax.end());
    FPendMin.assign(n, std::numeric_limits<double>::infinity());
    FPendMax.assign(n, -std::numeric_limits<double>::infinity());
    const size_t s = Stride();
    for (size_t l = 0; l < FLevels.size(); ++l) {
        const size_t nodes = FLevels[l].size() / s;
        // An odd node count stops the merge, because the last node has no partner yet. At the
        // fourth group, level 0 has four nodes: nodes 2 and 3 form level-1 node 1, which then
        // pairs with node 0 into level-2 node 0.
        if (nodes % 2 != 0)
            break;
        if (l + 1 == FLevels.size())
            FLevels.emplace_back();
        // Only the newest pair is merged; earlier pairs were merged when they were completed.
        const double* p = FLevels[l].data() + (nodes - 2) * s;
        std::vector<double>& up = FLevels[l + 1];
        const size_t at = up.size();
        up.resize(at + s);
        for (size_t c = 0; c < n; ++c) {
            up[at + c] = std::min(p[c], p[s + c]);
            up[at + n + c] = std::max(p[n + c], p[s + n + c]);
        }
    }
}

void TMinMaxSummary::Take(size_t aLevel, size_t aNode, double* aMin, double* aMax) const {
    const size_t n = size_t(FChans);
    const double* p = FLevels[aLevel].data() + aNode * Stride();
    for (size_t c = 0; c < n; ++c) {
        aMin[c] = std::min(aMin[c], p[c]);
        aMax[c] = std::max(aMax[c], p[n + c]);
    }
}

void TMinMaxSummary::CoverGroups(int aFirstGroup, int aEndGroup, double* aMin, double* aMax) const {
    size_t a = size_t(std::max(aFirstGroup, 0));
    // This is a bottom-up walk over the half-open range: an odd a takes its node and moves right,
    // and an odd b takes the node left of it. For [1, 6), level 0 takes group 1, then level 1
    // takes nodes 1 and 2 (groups 2–3 and 4–5).
    size_t b = size_t(std::clamp(aEndGroup, 0, Groups()));
    // The nodes of a segment tree over the groups: at most two per level.
    for (size_t l = 0; a < b && l < FLevels.size(); ++l) {
        if (a & 1)
            Take(l, a++, aMin, aMax);
        if (b & 1)
            Take(l, --b, aMin, aMax);
        a >>= 1;
        b >>= 1;
    }
}

size_t TMinMaxSummary::MemoryBytes() const {
    // The count covers the capacity of the levels only; the pending buffers are not included.
    size_t s = 0;
    for (const auto& l : FLevels)
        s += l.capacity() * sizeof(double);
    return s;
}

int ColumnFirstRow(const TColumnGrid& aGrid, int c, int aLo, int aHi, double aT0, double aStep) {
    if (c <= 0)
        return aLo;
    // A column past the grid, or a non-positive or NaN step, makes the column empty by returning
    // aHi + 1.
    if (c >= aGrid.Cols || !(aStep > 0))
        return aHi + 1;
    // The first row whose time reaches the column's left edge.
    const double edge = aGrid.X0 + double(c) * aGrid.Px;
    const double k = std::ceil((edge - aT0) / aStep);
    if (!(k > 0))
        return aLo;
    // A k of at least the row count means no row reaches this edge.
    if (k >= double(aHi - aLo) + 1)
        return aHi + 1;
    int r = aLo + int(k);
    // The division may round across the edge; the row's own time decides.
    while (r > aLo && aT0 + double(r - 1 - aLo) * aStep >= edge)
        --r;
    while (r <= aHi && aT0 + double(r - aLo) * aStep < edge)
        ++r;
    return r;
}
