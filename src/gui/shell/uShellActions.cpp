/*
 * Turns a fixed table of shell commands into the main window's actions, one QAction per row. Each
 * row gives the object name, the English caption, a "short|long" hint, a shortcut and an icon
 * name. CreateShellActions first sets what does not depend on the language (name, checkability,
 * shortcut, icon), then calls RetranslateShellActions for caption, tooltip and status tip.
 * RetranslateShellActions can be called again after a language switch. An icon comes from the
 * program's resources, the desktop icon theme, or the style's standard pixmaps, tried in that
 * order.
 */
#include "uShellActions.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QRegularExpression>
#include <QStyle>

namespace {

// Qt::CTRL as a plain int so it can be OR-ed with a Qt::Key value into the int shortcut field;
// QKeySequence(int) reads the combination back.
constexpr int Ctrl = int(Qt::CTRL);

// The order is that of TShellCmd.
const TCmdDef kCmdDefs[cmCount] = {
    {cmFileOpen, "FileOpen", QT_TRANSLATE_NOOP("TRecMgrMain", "&Open"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Open|Open a file"), Ctrl | Qt::Key_O, "document-open"},
    {cmFileExport, "FileExport", QT_TRANSLATE_NOOP("TRecMgrMain", "&Excel Export"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Excel Export|Export data to Excel"), 0,
     ":/icons/export.svg"},
    {cmFileNew, "FileNew", QT_TRANSLATE_NOOP("TRecMgrMain", "Acquire &Real-time Data..."),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Real-time Curve|Open real-time trend view"),
     Ctrl | Qt::Key_R, ":/icons/trend.svg"},
    {cmFileHis, "FileHis", QT_TRANSLATE_NOOP("TRecMgrMain", "Acquire &History Data..."), "", 0,
     "go-down"},
    {cmFileSave, "FileSave", QT_TRANSLATE_NOOP("TRecMgrMain", "&Save File"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Save|Save realtime data"), Ctrl | Qt::Key_S,
     "document-save"},
    {cmFileMerge, "FileMerge", QT_TRANSLATE_NOOP("TRecMgrMain", "&Merge History File"), "", 0, ""},
    {cmFilePrint, "FilePrint", QT_TRANSLATE_NOOP("TRecMgrMain", "&Print"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Print|Print curve or data grid"), Ctrl | Qt::Key_P,
     "document-print"},
    {cmFilePreview, "FilePreview", QT_TRANSLATE_NOOP("TRecMgrMain", "Print Pre&view"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Print Preview|Show print preview window"), 0,
     "document-print-preview"},
    {cmFileClose, "FileClose", QT_TRANSLATE_NOOP("TRecMgrMain", "Close &Window"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Close|Close current file"), Ctrl | Qt::Key_W,
     "window-close"},
    {cmFileExit, "FileExit", QT_TRANSLATE_NOOP("TRecMgrMain", "E&xit"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Exit|Exit application"), Ctrl | Qt::Key_Q,
     "application-exit"},
    {cmEditCopy, "EditCopy", QT_TRANSLATE_NOOP("TRecMgrMain", "&Copy"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Copy|Copies the selection and puts it on the Clipboard"),
     Ctrl | Qt::Key_C, "edit-copy"},
    {cmEditSelectAll, "EditSelectAll", QT_TRANSLATE_NOOP("TRecMgrMain", "Select All"), "",
     Ctrl | Qt::Key_A, "edit-select-all"},
    {cmEditFind, "EditFind", QT_TRANSLATE_NOOP("TRecMgrMain", "&Find..."),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Find|Find record"), Ctrl | Qt::Key_F, "edit-find"},
    {cmEditFindNext, "EditFindNext", QT_TRANSLATE_NOOP("TRecMgrMain", "Find &Next..."),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Find Next|Find next record"), int(Qt::Key_F3), "go-next"},
    {cmEditRangeSet, "EditRangeSet", QT_TRANSLATE_NOOP("TRecMgrMain", "&Range Setting..."), "", 0,
     "zoom-fit-best"},
    {cmEditGoto, "EditGoto", QT_TRANSLATE_NOOP("TRecMgrMain", "&Goto..."), "", 0, "go-jump"},
    {cmEditReplace, "EditReplace", QT_TRANSLATE_NOOP("TRecMgrMain", "Replace"), "", 0,
     "edit-find-replace"},
    {cmViewTrend, "ViewTrend", QT_TRANSLATE_NOOP("TRecMgrMain", "Trend View"), "", 0,
     ":/icons/trend.svg"},
    {cmViewDataGrid, "ViewDataGrid", QT_TRANSLATE_NOOP("TRecMgrMain", "Data List"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Data List|Show data grid view"), 0, ":/icons/grid.svg"},
    {cmViewPolar, "ViewPolar", QT_TRANSLATE_NOOP("TRecMgrMain", "Polar Chart"), "", 0, ""},
    {cmViewBar, "ViewBar", QT_TRANSLATE_NOOP("TRecMgrMain", "Bar View"), "", 0, ""},
    {cmViewDigit, "ViewDigit", QT_TRANSLATE_NOOP("TRecMgrMain", "Digit View"), "", 0, ""},
    {cmViewSumData, "ViewSumData", QT_TRANSLATE_NOOP("TRecMgrMain", "Accumulation &Report"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Accumulation Report|Show accumulation report dialog"), 0,
     "accessories-calculator"},
    {cmViewFileInfo, "ViewFileInfo", QT_TRANSLATE_NOOP("TRecMgrMain", "&File Info..."),
     QT_TRANSLATE_NOOP("TRecMgrMain", "File Info|Show file info dialog"), 0, "document-properties"},
    {cmViewEvent, "ViewEvent", QT_TRANSLATE_NOOP("TRecMgrMain", "Event View"), "", 0, ""},
    {cmViewTooBar, "ViewTooBar", QT_TRANSLATE_NOOP("TRecMgrMain", "&Toolbar"), "", 0, ""},
    {cmViewStatusBar, "ViewStatusBar", QT_TRANSLATE_NOOP("TRecMgrMain", "&Status Bar"), "", 0, ""},
    {cmOnlineStart, "OnlineStart", QT_TRANSLATE_NOOP("TRecMgrMain", "&Start Real-time Record"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Start|Start real-time record"), 0, ":/icons/record.svg"},
    {cmOnlineStop, "OnlineStop", QT_TRANSLATE_NOOP("TRecMgrMain", "S&top Real-time Record"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Stop|Stop real-time record"), 0, ":/icons/stop.svg"},
    {cmOnlineRoll, "OnlineRoll", QT_TRANSLATE_NOOP("TRecMgrMain", "&Roll Screen"), "", 0, ""},
    {cmCurveSetting, "CurveSetting", QT_TRANSLATE_NOOP("TRecMgrMain", "&Curve Setting"), "", 0, ""},
    {cmCurveShowAll, "CurveShowAll", QT_TRANSLATE_NOOP("TRecMgrMain", "&Show All"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Show all|Show all curves"), 0, ""},
    {cmCurveHideAll, "CurveHideAll", QT_TRANSLATE_NOOP("TRecMgrMain", "&Hide All"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Hide all|Hide all curves"), 0, ""},
    {cmCurvePriorX, "CurvePriorX", QT_TRANSLATE_NOOP("TRecMgrMain", "&Prior 4 Curve"), "", 0,
     "go-previous"},
    {cmCurveNextX, "CurveNextX", QT_TRANSLATE_NOOP("TRecMgrMain", "&Next 4 Curve"), "", 0,
     "go-next"},
    {cmToolStatData, "ToolStatData", QT_TRANSLATE_NOOP("TRecMgrMain", "&Statistic Data"),
     QT_TRANSLATE_NOOP("TRecMgrMain", "Statistic Data|Show statistic data dialog"), 0,
     ":/icons/stat.svg"},
    {cmToolComSet, "ToolComSet", QT_TRANSLATE_NOOP("TRecMgrMain", "&Comm Setting..."), "", 0,
     "preferences-system-network"},
    {cmToolViewSet, "ToolViewSet", QT_TRANSLATE_NOOP("TRecMgrMain", "&Display Setting..."), "", 0,
     "preferences-desktop"},
    {cmHelpContent, "HelpContent", QT_TRANSLATE_NOOP("TRecMgrMain", "&Help"), "", int(Qt::Key_F1),
     "help-browser"},
    {cmHelpAbout, "HelpAbout", QT_TRANSLATE_NOOP("TRecMgrMain", "&About..."), "", 0, "help-about"},
    {cmWindowCascade, "WindowCascade", QT_TRANSLATE_NOOP("TRecMgrMain", "&Cascade"), "", 0,
     ":/icons/cascade.svg"},
    {cmWindowTileHorz, "WindowTileHorizontal",
     QT_TRANSLATE_NOOP("TRecMgrMain", "Tile &Horizontally"), "", 0, ":/icons/tile-h.svg"},
    {cmWindowTileVert, "WindowTileVertical", QT_TRANSLATE_NOOP("TRecMgrMain", "Tile &Vertically"),
     "", 0, ":/icons/tile-v.svg"},
    {cmWindowMinimizeAll, "WindowMinimizeAll", QT_TRANSLATE_NOOP("TRecMgrMain", "&Minimize All"),
     "", 0, ""},
    {cmWindowArrange, "WindowArrange", QT_TRANSLATE_NOOP("TRecMgrMain", "&Arrange All"), "", 0, ""},
    {cmLangChinese, "LangChinese", QT_TRANSLATE_NOOP("TRecMgrMain", "&Chinese"), "", 0, ""},
    {cmLangEnglish, "LangEnglish", QT_TRANSLATE_NOOP("TRecMgrMain", "&English"), "", 0, ""},
    {cmRecSim, "RecSim", "RecSim", "", 0, ""},
    {cmModeSingle, "ModeSingle", QT_TRANSLATE_NOOP("TRecMgrMain", "Single Device"), "", 0, ""},
    {cmModeMulti, "ModeMulti", QT_TRANSLATE_NOOP("TRecMgrMain", "Multi Device"), "", 0, ""},
    {cmEditUndo, "EditUndo", QT_TRANSLATE_NOOP("TRecMgrMain", "Undo Replace"), "", Ctrl | Qt::Key_Z,
     "edit-undo"},
};

// These commands are toggles whose Checked state ComputeShellState sets; every other command is a
// plain trigger.
bool IsCheckable(TShellCmd cmd) {
    switch (cmd) {
    case cmViewEvent:
    case cmViewTooBar:
    case cmViewStatusBar:
    case cmOnlineRoll:
    case cmLangChinese:
    case cmLangEnglish:
    case cmModeSingle:
    case cmModeMulti:
        return true;
    default:
        return false;
    }
}

// The toolkit's own icon where the desktop's icon theme lacks one.
QStyle::StandardPixmap StandardFallback(const QString& name) {
    // A linear search over fifteen pairs; a theme name not listed gets no fallback.
    static const std::pair<const char*, QStyle::StandardPixmap> map[] = {
        {"document-open", QStyle::SP_DialogOpenButton},
        {"document-save", QStyle::SP_DialogSaveButton},
        {"window-close", QStyle::SP_DialogCloseButton},
        {"application-exit", QStyle::SP_DialogCloseButton},
        {"help-browser", QStyle::SP_DialogHelpButton},
        {"help-about", QStyle::SP_MessageBoxInformation},
        {"go-next", QStyle::SP_ArrowForward},
        {"go-previous", QStyle::SP_ArrowBack},
        {"go-down", QStyle::SP_ArrowDown},
        {"go-jump", QStyle::SP_ArrowRight},
        {"document-properties", QStyle::SP_FileDialogInfoView},
        {"edit-find", QStyle::SP_FileDialogContentsView},
        {"document-print", QStyle::SP_DriveFDIcon},
        {"preferences-desktop", QStyle::SP_DesktopIcon},
        {"preferences-system-network", QStyle::SP_DriveNetIcon},
    };
    for (const auto& [theme, pixmap] : map)
        if (name == QLatin1String(theme))
            return pixmap;
    // SP_CustomBase serves as the "no fallback" answer, which IconFor checks before asking the
    // style.
    return QStyle::SP_CustomBase;
}

QIcon IconFor(const char* name) {
    const QString icon = QString::fromLatin1(name);
    // A command with an empty icon name gets no icon at all.
    if (icon.isEmpty())
        return {};
    // A ":" prefix is a Qt resource path and is loaded directly, without consulting the theme.
    if (icon.startsWith(QLatin1Char(':')))
        return QIcon(icon);
    if (QIcon::hasThemeIcon(icon))
        return QIcon::fromTheme(icon);
    // Example: "go-next" missing from the theme falls back to SP_ArrowForward, while
    // "document-print-preview", which has no entry in the map, ends with no icon.
    const QStyle::StandardPixmap fallback = StandardFallback(icon);
    // Also returns no icon when there is no application style to ask.
    if (fallback == QStyle::SP_CustomBase || !QApplication::style())
        return {};
    return QApplication::style()->standardIcon(fallback);
}

} // namespace

const TCmdDef& CmdDef(TShellCmd cmd) {
    // Indexes the table directly, so it relies on the rows being in TShellCmd order, which
    // CreateShellActions asserts.
    return kCmdDefs[cmd];
}

QString CmdCaption(TShellCmd cmd) {
    const char* caption = kCmdDefs[cmd].Caption;
    // The hidden simulator item keeps its internal name in every language.
    if (cmd == cmRecSim)
        return QString::fromLatin1(caption);
    // A language is named in its own language, so that a reader of either finds it.
    if (cmd == cmLangChinese)
        return QStringLiteral("中文(&C)");
    if (cmd == cmLangEnglish)
        return QStringLiteral("&English");
    // The context "TRecMgrMain" matches the QT_TRANSLATE_NOOP marks in the table, so the captions
    // extracted from it find their translations.
    return QCoreApplication::translate("TRecMgrMain", caption);
}

QString PlainCaption(const QString& aCaption) {
    QString s = aCaption;
    // "层叠(&C)": the bracketed letter is the key, not part of the name.
    static const QRegularExpression key(QStringLiteral("\\s*\\(&[^)]\\)"));
    s.remove(key);
    s.remove(QStringLiteral("..."));
    // U+2026 is the single-character ellipsis that a translation may use in place of three dots.
    s.remove(QChar(0x2026));
    // Literal ampersands survive: "&&" is parked as \x01, single "&" key markers are removed, then
    // the placeholder comes back as one "&", so "R&&D" gives "R&D".
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // Trimming removes spaces left where a bracketed key was cut; "&Find..." ends as "Find", "Tile
    // &Horizontally" as "Tile Horizontally".
    return s.trimmed();
}

TShellActions CreateShellActions(QObject* owner) {
    // Value-initialised, so every slot is null until its action is made.
    TShellActions actions{};
    for (int i = 0; i < cmCount; ++i) {
        const TCmdDef& def = kCmdDefs[i];
        // Checks in debug builds that each row sits at the index of its own command.
        Q_ASSERT(def.Cmd == i);
        // The owner is the action's parent and deletes it.
        auto* a = new QAction(owner);
        a->setObjectName(QString::fromLatin1(def.Name));
        a->setCheckable(IsCheckable(def.Cmd));
        // A shortcut of 0 means the command has none.
        if (def.Shortcut)
            a->setShortcut(QKeySequence(def.Shortcut));
        a->setIcon(IconFor(def.Icon));
        // Icons are shown in menus even where the platform hides menu icons by default.
        a->setIconVisibleInMenu(true);
        actions[i] = a;
    }
    // The texts go through the same routine that a language switch uses.
    RetranslateShellActions(actions);
    return actions;
}

void RetranslateShellActions(const TShellActions& actions) {
    for (int i = 0; i < cmCount; ++i) {
        const TCmdDef& def = kCmdDefs[i];
        QAction* a = actions[i];
        a->setText(CmdCaption(def.Cmd));
        // An empty hint string has a zero first character, which means the command has no hint.
        if (def.Hint[0]) {
            // The whole "short|long" pair is translated as one text and only then split, so a
            // translation must keep the bar.
            const QString hint = QCoreApplication::translate("TRecMgrMain", def.Hint);
            // "Open|Open a file" gives the tooltip "Open" and the status tip "Open a file"; the
            // status tip takes everything after the first bar.
            a->setToolTip(PlainCaption(hint.section(QLatin1Char('|'), 0, 0)));
            a->setStatusTip(hint.section(QLatin1Char('|'), 1));
        } else {
            // Without a hint, the tooltip is the caption without its key ("&Goto..." gives
            // "Goto"), and any previous status tip is cleared.
            a->setToolTip(PlainCaption(a->text()));
            a->setStatusTip({});
        }
    }
}
