/*
 * Walks the range in spans of aInterval × aBatch rows, one IterateData call per span, and tells
 * aDone the last row actually visited.
 */
#include "uRowBatches.h"

#include <algorithm>

int64_t VisitedRows(int aLo, int aHi, int aInterval) {
    if (aHi < aLo)
        return 0;
    // For example, rows 10..29 with step 3 give 19/3 + 1 = 7 rows.
    return (int64_t(aHi) - aLo) / std::max(aInterval, 1) + 1;
}

bool IterateBatches(const TRecFile& aFile, int aLo, int aHi, int aInterval, int aBatch,
                    const TDataCallback& aFunc, const TBatchDone& aDone) {
    const int64_t step = std::max(aInterval, 1);
    const int64_t span = step * std::max(aBatch, 1);
    for (int64_t lo = aLo; lo <= aHi; lo += span) {
        const int64_t hi = std::min<int64_t>(aHi, lo + span - 1);
        aFile.IterateData(aFunc, int(lo), int(hi), int(step), true);
        // With lo = 10, hi = 29 and step 3, last is 10 + 6*3 = 28, not 29.
        const int64_t last = lo + (hi - lo) / step * step;
        if (aDone && !aDone(int(last)))
            return false;
    }
    return true;
}
