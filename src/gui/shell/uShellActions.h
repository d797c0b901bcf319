// The main window's actions: object name, caption, shortcut, hint and icon of every
// command. Captions and hints are English source texts, translated when applied.
#pragma once

#include "uShellCmds.h"

#include <QKeySequence>
#include <array>

class QAction;
class QObject;

struct TCmdDef {
    TShellCmd Cmd;
    const char* Name;    // the action's object name
    const char* Caption; // English source text
    const char* Hint;    // "short|long", or empty
    int Shortcut;        // key combination; 0 = none
    const char* Icon;    // theme icon name, or ":/..." for an icon of our own
};

// The definition of a command.
const TCmdDef& CmdDef(TShellCmd cmd);

using TShellActions = std::array<QAction*, cmCount>;

// Creates one action per command, owned by `owner`, with its texts applied.
TShellActions CreateShellActions(QObject* owner);
// Applies the translated caption and hints of every action again.
void RetranslateShellActions(const TShellActions& actions);
// The translated caption of a command.
QString CmdCaption(TShellCmd cmd);
// A caption as a tooltip shows it: without its key ("层叠(&C)" gives "层叠", "&Find..."
// gives "Find").
QString PlainCaption(const QString& aCaption);
