// The main window's commands that the data list and the range dialog carry out:
// "Select All" on the active data list; Copy, Print, Print Preview and "&Range
// Setting..." on the active view.
#pragma once

class TRecMgrMain;
class TChildView;

void InstallGridCommands(TRecMgrMain& aMain);
// The view in the main window's active child window, or null.
TChildView* ActiveViewOf(TRecMgrMain& aMain);
