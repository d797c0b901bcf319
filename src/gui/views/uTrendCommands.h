// The main window's commands that the trend view and the display settings carry out:
// the curve commands on the active trend view and "&Display Setting...".
#pragma once

class TRecMgrMain;

void InstallTrendCommands(TRecMgrMain& aMain);
