// Small pieces the find, replace, go-to and file information dialogs share: the view a
// search or a jump acts on, reading a number as the user typed it, the texts of a
// refused change, and refreshing the views of a document after its file changed.
#pragma once

#include "tools/uRecEdit.h"

#include <QCoreApplication>
#include <QString>

class TDocView;
class TRecDocMgr;

// The view of aDoc a search or a jump is shown in: the active one, else the first of
// trend, data list, polar and bar view it has; null without a view.
TDocView* DocTargetView(TRecDocMgr* aDoc);

// aText (trimmed) as a number with the locale's decimal separator, or the C locale's
// point; false when it is neither or not finite.
bool ParseToolFloat(const QString& aText, double& aValue);

// Why a change to a file was refused, for the user.
QString EditRefusalText(TEditRefusal aReason);

// Every view of aDoc rebuilds itself from the file.
void UpdateDocViews(TRecDocMgr* aDoc);

// Qt Linguist reads the texts of EditRefusalText under this context.
class TToolFields {
    Q_DECLARE_TR_FUNCTIONS(TToolFields)
};
