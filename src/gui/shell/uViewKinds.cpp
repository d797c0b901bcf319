/*
 * Keeps one view factory per kind in a static array indexed by the kind; only kinds from cvkTrend
 * up to, but not including, cvkUnknown are accepted.
 */
#include "uViewKinds.h"

#include "uRecView.h"

#include <array>

namespace {

std::array<TViewFactory, cvkUnknown>& Factories() {
    static std::array<TViewFactory, cvkUnknown> factories;
    return factories;
}

bool ValidKind(TChildViewKind aKind) {
    return aKind >= cvkTrend && aKind < cvkUnknown;
}

} // namespace

void RegisterViewKind(TChildViewKind aKind, TViewFactory aFactory) {
    if (ValidKind(aKind))
        Factories()[size_t(aKind)] = std::move(aFactory);
}

bool ViewKindRegistered(TChildViewKind aKind) {
    return ValidKind(aKind) && bool(Factories()[size_t(aKind)]);
}

TChildView* CreateViewWindow(TRecDocMgr* aDoc, TChildViewKind aKind) {
    if (!aDoc || !ViewKindRegistered(aKind))
        return nullptr;
    // A null aDoc or an unregistered kind gives null before any factory runs.
    return Factories()[size_t(aKind)](aDoc);
}
