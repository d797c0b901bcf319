// The main window's find, replace, go-to, undo and file information commands, on the
// active document and its active view.
#pragma once

class TRecMgrMain;

void InstallToolCommands(TRecMgrMain& aMain);
