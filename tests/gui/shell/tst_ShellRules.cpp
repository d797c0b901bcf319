// The enable, check and visibility rules of the main window's commands.
#include "shell/uShellCmds.h"

#include <QtTest>

namespace {

// Commands that need an open document. With default inputs, each must be disabled in both modes.
const QList<TShellCmd> kDocCommands = {
    cmFileExport,    cmFilePrint,    cmFilePreview,  cmFileClose,    cmEditCopy,
    cmEditSelectAll, cmEditFind,     cmEditFindNext, cmEditRangeSet, cmEditGoto,
    cmEditReplace,   cmViewTrend,    cmViewDataGrid, cmViewPolar,    cmViewBar,
    cmViewSumData,   cmViewFileInfo, cmToolStatData, cmEditUndo,     cmOnlineRoll,
    cmCurveSetting,  cmCurveShowAll, cmCurveHideAll, cmCurvePriorX,  cmCurveNextX};

// Commands enabled in noDocument in both modes. cmToolComSet is among them even though it is
// hidden in multi-device mode.
const QList<TShellCmd> kAlwaysOn = {
    cmFileOpen,      cmFileMerge,      cmFileExit,       cmViewEvent,         cmViewTooBar,
    cmViewStatusBar, cmToolComSet,     cmToolViewSet,    cmHelpContent,       cmHelpAbout,
    cmWindowCascade, cmWindowTileHorz, cmWindowTileVert, cmWindowMinimizeAll, cmWindowArrange,
    cmLangChinese,   cmLangEnglish,    cmModeSingle,     cmModeMulti};

} // namespace

// Exercises ComputeShellState alone, with no window. Each case starts from default TShellInputs,
// changes a few fields and reads back the enabled, checked and visible flags per command.
class TShellRulesTest : public QObject {
    Q_OBJECT
private slots:
    void noDocument_data() {
        QTest::addColumn<bool>("multi");
        QTest::newRow("single device") << false;
        QTest::newRow("multi device") << true;
    }
    // Default inputs mean no document and no acquisition. Start is enabled while Stop and the
    // digit view are not, New is enabled only in single mode, the digit view is visible only in
    // multi mode, and the simulator command is hidden in both.
    void noDocument() {
        QFETCH(bool, multi);
        TShellInputs in;
        in.MultiDevice = multi;
        const TShellState s = ComputeShellState(in);
        // QVERIFY2 puts the failing command's integer value in the message; otherwise the loop
        // would not say which command failed.
        for (TShellCmd c : kDocCommands)
            QVERIFY2(!s.Cmd[c].Enabled, qPrintable(QString::number(c)));
        for (TShellCmd c : kAlwaysOn)
            QVERIFY2(s.Cmd[c].Enabled, qPrintable(QString::number(c)));
        QVERIFY(!s.CurveMenuEnabled);
        QVERIFY(s.LanguageMenuEnabled);
        QVERIFY(!s.Cmd[cmFileSave].Enabled);
        QVERIFY(!s.Cmd[cmViewDigit].Enabled);
        QVERIFY(!s.Cmd[cmOnlineStop].Enabled);
        QVERIFY(s.Cmd[cmOnlineStart].Enabled);
        QVERIFY(s.Cmd[cmFileHis].Enabled);
        QCOMPARE(s.Cmd[cmFileNew].Enabled, !multi);
        QCOMPARE(s.Cmd[cmToolComSet].Visible, !multi);
        QCOMPARE(s.Cmd[cmViewDigit].Visible, multi);
        QCOMPARE(s.Cmd[cmModeMulti].Checked, multi);
        QCOMPARE(s.Cmd[cmModeSingle].Checked, !multi);
        QVERIFY(!s.Cmd[cmRecSim].Visible);
    }

    // Only the trend view enables the curve menu and its commands, and only the grid enables
    // Select All. The view and export commands depend on having a document, not on its kind.
    void activeViewDecidesCurveMenuAndSelectAll_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("curves");
        QTest::addColumn<bool>("selectAll");
        QTest::newRow("trend") << int(cvkTrend) << true << false;
        QTest::newRow("grid") << int(cvkGrid) << false << true;
        QTest::newRow("polar") << int(cvkPolar) << false << false;
        QTest::newRow("bar") << int(cvkChBar) << false << false;
    }
    void activeViewDecidesCurveMenuAndSelectAll() {
        QFETCH(int, kind);
        QFETCH(bool, curves);
        QFETCH(bool, selectAll);
        TShellInputs in;
        in.HasDoc = true;
        // The kind passes through the data table as an int and is cast back here.
        in.ViewKind = TChildViewKind(kind);
        const TShellState s = ComputeShellState(in);
        QCOMPARE(s.CurveMenuEnabled, curves);
        QCOMPARE(s.Cmd[cmCurveNextX].Enabled, curves);
        QCOMPARE(s.Cmd[cmEditSelectAll].Enabled, selectAll);
        QVERIFY(s.Cmd[cmViewTrend].Enabled);
        QVERIFY(s.Cmd[cmFileExport].Enabled);
    }

    // A document alone does not enable Roll, the bar view, Find Next or Undo; each needs its own
    // input flag.
    void liveDocumentAndFileDocument() {
        TShellInputs in;
        in.HasDoc = true;
        TShellState s = ComputeShellState(in);
        QVERIFY(!s.Cmd[cmOnlineRoll].Enabled);
        QVERIFY(!s.Cmd[cmViewBar].Enabled);
        QVERIFY(!s.Cmd[cmEditFindNext].Enabled);
        QVERIFY(!s.Cmd[cmEditUndo].Enabled);

        // One chained assignment sets all four flags to true. With DocIsRoll set, Roll also
        // becomes checked.
        in.DocHasDevice = in.DocIsReal = in.DocIsRoll = in.DocCanFindNext = true;
        in.DocCanUndoReplace = true;
        s = ComputeShellState(in);
        QVERIFY(s.Cmd[cmEditUndo].Enabled);
        QVERIFY(s.Cmd[cmOnlineRoll].Enabled);
        QVERIFY(s.Cmd[cmOnlineRoll].Checked);
        QVERIFY(s.Cmd[cmViewBar].Enabled);
        QVERIFY(s.Cmd[cmEditFindNext].Enabled);
    }

    void acquisitionRules_data() {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("language");
        QTest::newRow("single idle") << false << false << true;
        QTest::newRow("single acquiring") << false << true << true;
        QTest::newRow("multi idle") << true << false << true;
        QTest::newRow("multi acquiring") << true << true << false;
    }
    // The language menu is disabled only when multi-device mode and acquisition coincide. Start,
    // Stop and the digit view follow Acq.Active in both modes.
    void acquisitionRules() {
        QFETCH(bool, multi);
        QFETCH(bool, active);
        QFETCH(bool, language);
        TShellInputs in;
        in.MultiDevice = multi;
        in.Acq.Active = active;
        const TShellState s = ComputeShellState(in);
        QCOMPARE(s.LanguageMenuEnabled, language);
        QCOMPARE(s.Cmd[cmOnlineStart].Enabled, !active);
        QCOMPARE(s.Cmd[cmOnlineStop].Enabled, active);
        QCOMPARE(s.Cmd[cmViewDigit].Enabled, active);
    }

    // History needs a current device that is not acquiring. Save stays disabled until the current
    // device can save, independent of whether it is acquiring.
    void currentDeviceRules() {
        TShellInputs in;
        in.Acq.HasCurrentDevice = true;
        QVERIFY(ComputeShellState(in).Cmd[cmFileHis].Enabled);
        QVERIFY(!ComputeShellState(in).Cmd[cmFileSave].Enabled);
        in.Acq.CurrentDeviceActive = true;
        QVERIFY(!ComputeShellState(in).Cmd[cmFileHis].Enabled);
        in.Acq.CurrentDeviceCanSave = true;
        QVERIFY(ComputeShellState(in).Cmd[cmFileSave].Enabled);
    }

    // Each check mark mirrors its input flag. The status bar is checked with its input left at the
    // default.
    void checkMarksFollowState() {
        TShellInputs in;
        in.Chinese = false;
        in.EventViewVisible = true;
        in.ToolbarVisible = false;
        const TShellState s = ComputeShellState(in);
        QVERIFY(!s.Cmd[cmLangChinese].Checked);
        QVERIFY(s.Cmd[cmLangEnglish].Checked);
        QVERIFY(s.Cmd[cmViewEvent].Checked);
        QVERIFY(!s.Cmd[cmViewTooBar].Checked);
        QVERIFY(s.Cmd[cmViewStatusBar].Checked);
    }

    void durationText_data() {
        QTest::addColumn<qlonglong>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << "0H0M0S";
        QTest::newRow("3600 rows of 1 s") << 3600LL << "1H0M0S";
        QTest::newRow("mixed") << 3725LL << "1H2M5S";
        QTest::newRow("days stay hours") << 90061LL << "25H1M1S";
    }
    // Seconds are split into hours, minutes and seconds without rolling hours into days. For
    // example, 3725 = 3600 + 120 + 5 gives 1H2M5S, and 90061 = 25×3600 + 60 + 1 gives 25H1M1S.
    void durationText() {
        QFETCH(qlonglong, seconds);
        QFETCH(QString, text);
        QCOMPARE(FormatDuration(seconds), text);
    }
};

QTEST_MAIN(TShellRulesTest)
#include "tst_ShellRules.moc"
