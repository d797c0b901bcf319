// Key letters (mnemonics) of the items of a popup menu. A popup gathers commands from
// several menus of the main window, whose letters were chosen per menu and clash once
// they meet ("&Copy" and "&Curve Setting"). The popup shows stand-ins for the shared
// commands, whose captions it may give another letter without touching the main menus.
#pragma once

#include <QChar>
#include <QString>

class QAction;
class QMenu;

// The key letter of a caption ("&Copy" gives 'C', "层叠(&C)" gives 'C'), upper case; a
// null character when it has none.
QChar MnemonicOf(const QString& aCaption);

// aCaption with aKey as its key letter: the first aKey of a Latin caption is marked;
// otherwise the bracketed letter is replaced or "(&K)" appended.
QString WithMnemonic(const QString& aCaption, QChar aKey);

// Adds to aMenu a stand-in for aSource: its caption, icon, enabled and check state
// follow aSource, and choosing it triggers aSource.
QAction* AddProxyAction(QMenu* aMenu, QAction* aSource);

// Before aMenu shows, gives each of its items a key letter that no earlier item has,
// keeping an item's own letter when it is still free. Stand-ins take their captions
// from their sources; the menu's own items keep theirs apart from the letter.
void KeepMnemonicsUnique(QMenu* aMenu);
