// The kinds of view window the program can create for a document. A view class makes
// itself known with ZYB_REGISTER_VIEW in its own source file; the main window creates
// views only through this registry, and a view command stays disabled until its kind
// is registered.
#pragma once

#include "docs/uActiveDoc.h"

#include <functional>

class TChildView;
class TRecDocMgr;

using TViewFactory = std::function<TChildView*(TRecDocMgr* aDoc)>;

// Registers (or, with an empty factory, removes) the factory of a view kind.
// cvkUnknown cannot be registered.
void RegisterViewKind(TChildViewKind aKind, TViewFactory aFactory);
bool ViewKindRegistered(TChildViewKind aKind);
// A new, not yet shown view window of aKind on aDoc; null when the kind has no factory.
TChildView* CreateViewWindow(TRecDocMgr* aDoc, TChildViewKind aKind);

// Registration at start-up from the view's own source file, e.g.
//   ZYB_REGISTER_VIEW(cvkTrend, TTrendView)
// The class needs a constructor taking (TRecDocMgr*). The program links the GUI library
// whole, so the registration runs even though nothing else names the class.
#define ZYB_REGISTER_VIEW(kind, Class)                                                             \
    namespace {                                                                                    \
    const bool kZybViewRegistered_##Class = [] {                                                   \
        RegisterViewKind(kind, [](TRecDocMgr* aDoc) -> TChildView* { return new Class(aDoc); });   \
        return true;                                                                               \
    }();                                                                                           \
    }
