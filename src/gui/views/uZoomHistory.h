// The windows a trend has shown, for going back and forward through them like the pages
// of a browser. A new window recorded after going back drops the windows ahead.
#pragma once

#include "uTrendNav.h"

#include <cstddef>
#include <vector>

// One state of the view: the time window and the main value axis's window.
struct TZoomState {
    TNavWindow Time;
    TNavWindow Value;
    bool operator==(const TZoomState& o) const { return Time == o.Time && Value == o.Value; }
};

class TZoomHistory {
public:
    // The oldest entries go once more than this many are held.
    static constexpr size_t kMaxEntries = 100;

    // Records aState as the newest, after the current entry; equal to the current one it
    // records nothing.
    void Record(const TZoomState& aState);
    bool CanBack() const { return FPos > 0; }
    bool CanForward() const { return FPos + 1 < FItems.size(); }
    // The state before (after) the current one, which becomes current; aCurrent (what
    // the view shows now) is recorded first so that Forward comes back to it.
    bool Back(const TZoomState& aCurrent, TZoomState& aOut);
    bool Forward(const TZoomState& aCurrent, TZoomState& aOut);
    void Clear();
    size_t Count() const { return FItems.size(); }

private:
    std::vector<TZoomState> FItems;
    size_t FPos = 0; // index of the current entry; 0 also when empty
};
