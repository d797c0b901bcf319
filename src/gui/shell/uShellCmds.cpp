/*
 * Works out, from one snapshot of the main window's state, which shell commands are enabled, which
 * are checked and which are visible, plus whether the curve and language menus are enabled. The
 * result depends only on the inputs it is given and changes nothing else, so it can be recomputed
 * whenever the state may have changed. FormatDuration turns a count of seconds into an
 * hours-minutes-seconds text.
 */
#include "uShellCmds.h"

TShellState ComputeShellState(const TShellInputs& in) {
    TShellState s;
    auto enable = [&s](std::initializer_list<TShellCmd> cmds, bool value) {
        for (TShellCmd c : cmds)
            s.Cmd[c].Enabled = value;
    };
    const bool doc = in.HasDoc;
    // These commands all act on the active document, so they follow whether one exists.
    enable({cmFileExport, cmFilePrint, cmFilePreview, cmFileClose, cmEditCopy, cmEditFind,
            cmEditRangeSet, cmEditGoto, cmEditReplace, cmViewTrend, cmViewDataGrid, cmViewPolar,
            cmViewSumData, cmViewFileInfo, cmToolStatData},
           doc);
    s.Cmd[cmFileNew].Enabled = !in.MultiDevice;
    // History acquisition is blocked only while the current device is active; with no current
    // device it is enabled.
    s.Cmd[cmFileHis].Enabled = !(in.Acq.HasCurrentDevice && in.Acq.CurrentDeviceActive);
    s.Cmd[cmFileSave].Enabled = in.Acq.HasCurrentDevice && in.Acq.CurrentDeviceCanSave;
    s.Cmd[cmEditSelectAll].Enabled = doc && in.ViewKind == cvkGrid;
    s.Cmd[cmEditFindNext].Enabled = doc && in.DocCanFindNext;
    s.Cmd[cmEditUndo].Enabled = doc && in.DocCanUndoReplace;
    s.Cmd[cmViewBar].Enabled = doc && in.DocHasDevice;
    s.Cmd[cmViewDigit].Enabled = in.Acq.Active;
    s.Cmd[cmOnlineStart].Enabled = !in.Acq.Active;
    s.Cmd[cmOnlineStop].Enabled = in.Acq.Active;
    s.Cmd[cmOnlineRoll].Enabled = doc && in.DocIsReal;
    s.Cmd[cmOnlineRoll].Checked = doc && in.DocIsRoll;

    // One flag serves both the curve menu itself and its five commands, and only a trend view of a
    // document turns it on.
    s.CurveMenuEnabled = doc && in.ViewKind == cvkTrend;
    enable({cmCurveSetting, cmCurveShowAll, cmCurveHideAll, cmCurvePriorX, cmCurveNextX},
           s.CurveMenuEnabled);
    // The language cannot be switched while acquisition runs in multi-device mode.
    s.LanguageMenuEnabled = !(in.MultiDevice && in.Acq.Active);

    s.Cmd[cmViewEvent].Checked = in.EventViewVisible;
    s.Cmd[cmViewTooBar].Checked = in.ToolbarVisible;
    s.Cmd[cmViewStatusBar].Checked = in.StatusBarVisible;
    s.Cmd[cmLangChinese].Checked = in.Chinese;
    s.Cmd[cmLangEnglish].Checked = !in.Chinese;
    s.Cmd[cmModeSingle].Checked = !in.MultiDevice;
    s.Cmd[cmModeMulti].Checked = in.MultiDevice;
    // The communication settings are shown only in single-device mode, and the digit view only in
    // multi-device mode.
    s.Cmd[cmToolComSet].Visible = !in.MultiDevice;
    s.Cmd[cmViewDigit].Visible = in.MultiDevice;
    // Shown and hidden by its own gesture, never by the rules.
    s.Cmd[cmRecSim].Visible = false;
    return s;
}

QString FormatDuration(long long seconds) {
    // 3725 gives "1H2M5S"; hours do not wrap at a day, so 90000 gives "25H0M0S".
    return QString::asprintf("%lldH%lldM%lldS", seconds / 3600, (seconds % 3600) / 60,
                             seconds % 60);
}
