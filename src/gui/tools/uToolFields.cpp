/*
 * Free helpers for the tool dialogs: picking the view to act on, reading a typed number, wording
 * an edit refusal and refreshing a document's views. None keeps state between calls.
 */
#include "uToolFields.h"

#include "docs/uRecDocMgr.h"

#include <QLocale>
#include <cmath>

TDocView* DocTargetView(TRecDocMgr* aDoc) {
    if (!aDoc)
        return nullptr;
    if (TDocView* v = aDoc->ActiveView())
        return v;
    // The fallback order is fixed: trend first, bar view last.
    for (TChildViewKind k : {cvkTrend, cvkGrid, cvkPolar, cvkChBar})
        if (TDocView* v = aDoc->View(k))
            return v;
    return nullptr;
}

bool ParseToolFloat(const QString& aText, double& aValue) {
    const QString t = aText.trimmed();
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    // The C locale is tried only after the user's locale fails, so the user's own decimal
    // separator takes priority.
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    aValue = v;
    return true;
}

QString EditRefusalText(TEditRefusal aReason) {
    // Every reason other than erReadOnly gets the changed-by-another-program text.
    if (aReason == erReadOnly)
        return TToolFields::tr("This file is open read-only, so it cannot be changed. "
                               "Nothing was written.");
    return TToolFields::tr("This file was changed by another program after it was opened. "
                           "Nothing was written; open the file again to change it.");
}

void UpdateDocViews(TRecDocMgr* aDoc) {
    if (!aDoc)
        return;
    for (TChildViewKind k : {cvkTrend, cvkGrid, cvkPolar, cvkChBar})
        if (TDocView* v = aDoc->View(k))
            v->UpdateView();
}
