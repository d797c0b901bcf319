// Walking a row range of a record file in batches, so that a long statistic or export
// can report progress, let the user interface breathe and stop between two batches
// without touching the file again.
#pragma once

#include "recdata/uRecFile.h"

#include <functional>

// Told after each batch with the last file row visited; false stops the walk.
using TBatchDone = std::function<bool(int aLastRow)>;

// The rows of aLo..aHi with (row - aLo) divisible by aInterval, as IterateData visits
// them with engineering values, aBatch rows per batch. Returns false when aDone stopped
// it; the rows after that are not visited.
bool IterateBatches(const TRecFile& aFile, int aLo, int aHi, int aInterval, int aBatch,
                    const TDataCallback& aFunc, const TBatchDone& aDone);

// The rows of aLo..aHi that a step of aInterval visits.
int64_t VisitedRows(int aLo, int aHi, int aInterval);
