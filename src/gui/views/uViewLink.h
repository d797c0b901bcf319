// Linked views: while "Link views" is on, moving the cursor or the time window in one
// view of a file (trend, data list, polar) moves it in the file's other views. The
// switch is one for the whole program and is kept in the settings file.
//
// A view reports its own moves with LinkCursor / LinkWindow; the others follow without
// reporting back (a move made while following is not passed on again).
#pragma once

#include <QDateTime>

class QAction;
class QMenu;
class TChildView;

bool ViewLinksOn();
void SetViewLinksOn(bool aValue);

// aFrom's cursor is at file row aRow now.
void LinkCursor(TChildView* aFrom, int aRow);
// aFrom's window starts at aLo now; the other views keep their own width.
void LinkWindow(TChildView* aFrom, const QDateTime& aLo);
// True while views are following a move (so their own moves are not passed on).
bool ViewLinkBusy();

// Wires the data list and the polar view to the links (the trend reports its moves
// itself); other kinds are left alone.
void AttachViewLink(TChildView* aView);

// Appends to aMenu a checkable "Link views" item showing and switching the switch.
QAction* AddViewLinkItem(QMenu* aMenu);
