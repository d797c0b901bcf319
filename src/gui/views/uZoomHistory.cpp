#include "uZoomHistory.h"

void TZoomHistory::Record(const TZoomState& aState) {
    if (!FItems.empty() && FItems[FPos] == aState)
        return;
    if (!FItems.empty())
        FItems.resize(FPos + 1);
    FItems.push_back(aState);
    if (FItems.size() > kMaxEntries)
        FItems.erase(FItems.begin());
    FPos = FItems.size() - 1;
}

bool TZoomHistory::Back(const TZoomState& aCurrent, TZoomState& aOut) {
    // The view may have moved since the last record (the range bar dragged by hand).
    Record(aCurrent);
    if (!CanBack())
        return false;
    aOut = FItems[--FPos];
    return true;
}

bool TZoomHistory::Forward(const TZoomState& aCurrent, TZoomState& aOut) {
    // Moved by hand since going back: that is a new branch with nothing ahead.
    if (FItems.empty() || !(FItems[FPos] == aCurrent)) {
        Record(aCurrent);
        return false;
    }
    if (!CanForward())
        return false;
    aOut = FItems[++FPos];
    return true;
}

void TZoomHistory::Clear() {
    FItems.clear();
    FPos = 0;
}
