// The commands of the main window and the rules that enable, check and show them. The
// rules are a plain function of the program's state so that they can be checked
// without windows.
#pragma once

#include "docs/uActiveDoc.h"

#include <array>

enum TShellCmd : int {
    cmFileOpen,
    cmFileExport,
    cmFileNew,
    cmFileHis,
    cmFileSave,
    cmFileMerge,
    cmFilePrint,
    cmFilePreview,
    cmFileClose,
    cmFileExit,
    cmEditCopy,
    cmEditSelectAll,
    cmEditFind,
    cmEditFindNext,
    cmEditRangeSet,
    cmEditGoto,
    cmEditReplace,
    cmViewTrend,
    cmViewDataGrid,
    cmViewPolar,
    cmViewBar,
    cmViewDigit,
    cmViewSumData,
    cmViewFileInfo,
    cmViewEvent,
    cmViewTooBar,
    cmViewStatusBar,
    cmOnlineStart,
    cmOnlineStop,
    cmOnlineRoll,
    cmCurveSetting,
    cmCurveShowAll,
    cmCurveHideAll,
    cmCurvePriorX,
    cmCurveNextX,
    cmToolStatData,
    cmToolComSet,
    cmToolViewSet,
    cmHelpContent,
    cmHelpAbout,
    cmWindowCascade,
    cmWindowTileHorz,
    cmWindowTileVert,
    cmWindowMinimizeAll,
    cmWindowArrange,
    cmLangChinese,
    cmLangEnglish,
    cmRecSim,
    cmModeSingle,
    cmModeMulti,
    cmEditUndo,
    cmCount
};

// Everything the rules look at.
struct TShellInputs {
    bool MultiDevice = false;
    bool HasDoc = false;
    TChildViewKind ViewKind = cvkUnknown; // kind of the active child window
    bool DocHasDevice = false;
    bool DocIsReal = false;
    bool DocIsRoll = false;
    bool DocCanFindNext = false;
    bool DocCanUndoReplace = false;
    TAcqState Acq;
    bool Chinese = true; // the current language is "zh_CN"
    bool EventViewVisible = false;
    bool ToolbarVisible = true;
    bool StatusBarVisible = true;
};

struct TCmdState {
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
};

struct TShellState {
    std::array<TCmdState, cmCount> Cmd{};
    bool CurveMenuEnabled = false;
    bool LanguageMenuEnabled = true;
};

TShellState ComputeShellState(const TShellInputs& in);

// "%dH%dM%dS" of a number of seconds.
QString FormatDuration(long long seconds);
