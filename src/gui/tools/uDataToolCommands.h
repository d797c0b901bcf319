// The main window's "&Excel Export", "Accumulation &Report" and "&Statistic Data"
// commands on the active document.
#pragma once

class TRecMgrMain;

void InstallDataToolCommands(TRecMgrMain& aMain);
