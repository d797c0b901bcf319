/*
 * Runs the main window of the record manager: an MDI frame holding document views, the shell
 * actions with their menus and toolbar, and the run mode (single or multi device) read from the
 * ini file. Every action goes through RunCommand, which handles built-in commands itself and
 * passes the rest to handlers registered with SetCommandHandler. After commands, setter calls and
 * every 250 ms, Update_Actions recomputes enabled, checked and visible flags from CurrentInputs.
 * The constructor posts a texts-changed event, the first show sets up the run mode and posts the
 * start-up file event, and shutdown goes through closeEvent and then BeforeDestroy, which saves
 * the tree, pumps posted events and frees the tree. The window pointer and the run-mode flag are
 * shared through MainForm() and MultiDeviceMode().
 */
#include "frmRecMgrMain.h"

#include "comm/frmRecComm.h"
#include "comm/uMbLinker.h"
#include "comm/uZybDevice.h"
#include "devices/frmDevTree.h"
#include "devices/uDevTree.h"
#include "docs/uRecDocMgr.h"
#include "frmAboutBox.h"
#include "frmSysEvent.h"
#include "uGuiUtils.h"
#include "uHelpWindow.h"
#include "uLanguage.h"
#include "uMdiFrame.h"
#include "uRecView.h"
#include "uStartArgs.h"
#include "uStatusPanels.h"
#include "uViewKinds.h"
#include "uZybEvents.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"
#include "units/uPlatform.h"
#include "views/frmDigitView.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {

// Set by the constructor; the destructor clears it only while it still points to that window.
TRecMgrMain* GMainForm = nullptr;
// Run mode of this process: false at construction until the ExeSet/Mode ini key is read.
// SetRunMode changes it, but the port class chosen in SetUpRunMode stays until restart.
bool GMultiDevice = false;

// Relative name; the device tree is loaded from it in multi-device mode and saved to it by
// OnlineStart and BeforeDestroy when modified.
const QString kTreeFile = QStringLiteral("ZybTree.xml");

// Acquisition as the device tree of the process knows it.
class TTreeAcq : public TAcqSource {
public:
    // Default acquisition source; it reads the current device from the window it is given, and
    // FAcq falls back to it whenever SetAcqSource gets null.
    explicit TTreeAcq(const TRecMgrMain* main) : FMain(main) {}
    TAcqState AcqState() const override {
        TAcqState s;
        // Activity of the whole tree, whether or not a current device exists.
        s.Active = RecTree().Active();
        if (const TRecDevice* dev = FMain->CurrentDevice()) {
            s.HasCurrentDevice = true;
            s.CurrentDeviceActive = dev->Active();
            // Only a ZYB device reports whether it can save; any other device leaves the default.
            if (const auto* zyb = dynamic_cast<const TZybDevice*>(dev))
                s.CurrentDeviceCanSave = zyb->CanSave();
        }
        return s;
    }
    // Stopping means deactivating every port of the tree.
    void StopAcquisition() override { RecTree().SetPortsActive(false); }

private:
    const TRecMgrMain* FMain;
};

} // namespace

// The view kind a view command shows.
static TChildViewKind CmdViewKind(TShellCmd cmd) {
    // Only the four view commands map to a kind; anything else yields cvkUnknown.
    switch (cmd) {
    case cmViewTrend:
        return cvkTrend;
    case cmViewDataGrid:
        return cvkGrid;
    case cmViewPolar:
        return cvkPolar;
    case cmViewBar:
        return cvkChBar;
    default:
        return cvkUnknown;
    }
}

// Turns a "text|masks|text|masks" filter into Qt's ";;" form. Example: "Text|*.txt;*.csv|All|*"
// splits into four parts; pair 0 becomes "Text (*.txt *.csv)", pair 2 "All (*)", joined as "Text
// (*.txt *.csv);;All (*)".
QString QtFileFilter(const QString& aFilter) {
    const QStringList parts = aFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString text = parts[i].trimmed();
        const QString masks =
            parts.value(i + 1).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        // Empty pairs, such as those from a trailing "||", are dropped.
        if (text.isEmpty() && masks.isEmpty())
            continue;
        // A description that already shows its masks in parentheses is kept as written.
        if (!masks.isEmpty() && !text.contains(QLatin1Char('(')))
            text += QStringLiteral(" (") + masks + QLatin1Char(')');
        filters << text;
    }
    return filters.join(QStringLiteral(";;"));
}

TRecMgrMain* MainForm() {
    return GMainForm;
}

bool MultiDeviceMode() {
    return GMultiDevice;
}

TRecMgrMain::TRecMgrMain(QWidget* parent)
    : QMainWindow(parent), FFrame(new TMdiFrame(this)), FTreeAcq(std::make_unique<TTreeAcq>(this)),
      FAcq(FTreeAcq.get()) {
    GMainForm = this;
    // Until the ini is read below, everything built here sees single-device mode.
    GMultiDevice = false;
    setObjectName(QStringLiteral("RecMgrMain"));
    setMinimumSize(700, 400);
    setCentralWidget(FFrame);
    resize(1024, 700);
    SetCurrentThreadName(QStringLiteral("ZYB.Main"));

    // FActions is indexed by command value for all cmCount commands; the toolbar and status bar
    // start visible, so their toggles start checked.
    FActions = CreateShellActions(this);
    FActions[cmViewTooBar]->setChecked(true);
    FActions[cmViewStatusBar]->setChecked(true);
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    ConnectCommands();
    // Initial folder for open and save dialogs; DoFileOpen moves it to the folder of the last file
    // opened.
    FOpenDir = ProgramDir() + QStringLiteral("Data");
    // Stays off until Update_Actions enables it from the computed state.
    FCurveMenu->setEnabled(false);
    SetAppHost(this);

    // Delivered once the event loop runs, through event() to TextsChanged.
    QCoreApplication::postEvent(this, new QEvent(evTextsChanged));
    GMultiDevice = AppIni().ReadBool(QStringLiteral("ExeSet"), QStringLiteral("Mode"), false);
    if (GMultiDevice) {
        // Downloading and merging history are single-device work; the choice made here
        // stays for the whole run.
        FActions[cmFileHis]->setVisible(false);
        FActions[cmFileMerge]->setVisible(false);
    }
    // Menus were created with empty titles; this gives them their texts.
    RetranslateUi();

    // Parts of the program change state without telling the window (a recorder starts
    // sampling, a search finds its end), so the command state is refreshed regularly too.
    auto* idle = new QTimer(this);
    idle->setInterval(250);
    connect(idle, &QTimer::timeout, this, &TRecMgrMain::Update_Actions);
    idle->start();
    connect(FFrame, &QMdiArea::subWindowActivated, this, &TRecMgrMain::SubWindowActivated);
    // The watermark click toggles the simulation command's visibility, which Update_Actions leaves
    // alone for that reason.
    connect(FFrame, &TMdiFrame::WatermarkSecretClick, this, [this] {
        QAction* sim = FActions[cmRecSim];
        sim->setVisible(!sim->isVisible());
    });
    connect(FFrame, &TMdiFrame::EmptyAreaDoubleClicked, this, &TRecMgrMain::PlaceEventView);
    // Gives every action its state before the first timer tick.
    Update_Actions();
}

TRecMgrMain::~TRecMgrMain() {
    // Child windows going away below must not call back into a half-destroyed window.
    FFrame->disconnect(this);
    if (FEventView)
        FEventView->disconnect(this);
    if (AppHost() == this)
        SetAppHost(nullptr);
    if (GMainForm == this)
        GMainForm = nullptr;
    // Written last, after the global pointers are released.
    WriteAppLog(0x2345, QStringLiteral("ZybMain"), lkInfo, QStringLiteral("main destroy"));
}

QMdiArea* TRecMgrMain::MdiArea() const {
    return FFrame;
}

int TRecMgrMain::MessageBox(const QString& text, int flags) {
    return ShowAppMessageBox(this, text, flags);
}

// ---------------------------------------------------------------- documents and views

TDocView* TRecMgrMain::NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) {
    // Returns null when no view window is made for the kind; otherwise the view is wrapped in a
    // sub-window deleted on close and learns its frame, which ShowView and DevTreeFocusChanged use
    // to raise it.
    TChildView* view = CreateViewWindow(aDoc, aKind);
    if (!view)
        return nullptr;
    QMdiSubWindow* sub = FFrame->addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    view->SetFrame(sub);
    view->UpdateCaption();
    return view;
}

TRecFile* TRecMgrMain::OpenedRecFile(const QString& aFileName) {
    TRecDocMgr* doc = FindDocument(aFileName);
    // Null when no document is open under that name.
    return doc ? doc->Data() : nullptr;
}

TDocView* TRecMgrMain::ShowView(TRecDocMgr* aDoc, TChildViewKind aKind) {
    if (!aDoc)
        return nullptr;
    // A view that is not a child view is returned as it is, without being updated or raised.
    TDocView* v = aDoc->GetView(aKind);
    auto* view = dynamic_cast<TChildView*>(v);
    if (!view)
        return v;
    view->UpdateView();
    if (QMdiSubWindow* sub = view->Frame()) {
        sub->showMaximized();
        FFrame->setActiveSubWindow(sub);
    }
    return view;
}

// The three view classes drop references to the document before the active document is cleared, so
// the status panels stop describing it.
void TRecMgrMain::DocDestroyed(TRecDocMgr* aDoc) {
    TDocForm::DocumentGone(aDoc);
    TDigitView::DocumentGone(aDoc);
    TChildView::DocumentGone(aDoc);
    if (FActiveDoc == aDoc)
        SetActiveDoc(nullptr);
}

bool TRecMgrMain::MultiDeviceMode() const {
    return GMultiDevice;
}

void TRecMgrMain::ShowDocStatus(TRecDocMgr* aDoc) {
    // Status for any document other than the active one is not shown.
    if (aDoc && aDoc == FActiveDoc)
        ShowDocStatus();
}

QString TRecMgrMain::SaveFileDialog(const QString& aFilter) {
    const QString filter = QtFileFilter(aFilter);
    // A hook, when set, replaces the dialog and receives the same converted filter.
    if (FSaveDialogHook)
        return FSaveDialogHook(filter);
    return QFileDialog::getSaveFileName(this, tr("Save"), FOpenDir, filter);
}

void TRecMgrMain::SetSaveDialogHook(std::function<QString(const QString& filter)> hook) {
    FSaveDialogHook = std::move(hook);
}

std::unique_ptr<TProgressSink> TRecMgrMain::NewCommWindow(TRecDevice* aDev) {
    // The caller owns the returned communication window.
    return std::make_unique<TRecComm>(aDev);
}

void TRecMgrMain::OnlineStart() {
    // In multi-device mode unsaved tree edits are written before ports open; a save failure is
    // only logged and the start goes on.
    if (GMultiDevice && RecTree().Modified()) {
        try {
            RecTree().SaveToFile(kTreeFile);
        } catch (const std::exception& e) {
            WriteAppLog(0x2462, QStringLiteral("ZybMain"), lkError, QString::fromUtf8(e.what()));
        }
    }
    // The recorders post their first data to it as soon as their ports run.
    if (GMultiDevice && !RecTree().ChList())
        RecTree().SetChList(new TDigitView(this));
    try {
        // FStarting keeps OnlineStop from undoing the start while SetPortsActive runs.
        FStarting = true;
        RecTree().SetPortsActive(true);
        FStarting = false;
    } catch (const std::exception& e) {
        FStarting = false;
        // The ports that opened run on; the user learns which did not.
        Update_Actions();
        AppMessageBox(QString::fromUtf8(e.what()), mbOK | mbIconError);
    }
    Update_Actions();
}

void TRecMgrMain::OnlineStop() {
    // The recorders of a port that fails to open are stopped while the start goes on,
    // and each stop asks for this command: it must not stop the ports started already.
    if (FStarting)
        return;
    RecTree().SetPortsActive(false);
    if (QObject* digits = RecTree().ChList()) {
        // The tree forgets the view before it is deleted later from the event loop, so it never
        // hands out a view being destroyed.
        RecTree().SetChList(nullptr);
        digits->deleteLater();
    }
    Update_Actions();
}

void TRecMgrMain::SubWindowActivated(QMdiSubWindow* sub) {
    // sub is null when no sub-window is active; the active document is then kept.
    auto* view = sub ? qobject_cast<TChildView*>(sub->widget()) : nullptr;
    if (view && view->DocMgr()) {
        SetActiveDoc(view->DocMgr());
        view->DocMgr()->SetActiveView(view);
    }
    Update_Actions();
}

// ---------------------------------------------------------------- construction

void TRecMgrMain::CreateMenus() {
    QMenuBar* bar = menuBar();
    // Negative entries in a list stand for separators.
    auto add = [this](QMenu* menu, std::initializer_list<int> cmds) {
        for (int c : cmds) {
            if (c < 0)
                menu->addSeparator();
            else
                menu->addAction(FActions[c]);
        }
    };
    constexpr int Sep = -1;

    FFileMenu = bar->addMenu(QString());
    add(FFileMenu, {cmFileOpen, cmFileExport, Sep, cmFileNew, cmFileHis, cmFileSave, cmFileMerge,
                    Sep, cmFilePrint, cmFilePreview, Sep});
    // The menu item carries its own hint; it runs the close command.
    FCloseWindowItem = new QAction(this);
    FCloseWindowItem->setObjectName(QStringLiteral("miCloseWindow"));
    FCloseWindowItem->setIcon(FActions[cmFileClose]->icon());
    connect(FCloseWindowItem, &QAction::triggered, FActions[cmFileClose], &QAction::trigger);
    FFileMenu->addAction(FCloseWindowItem);
    add(FFileMenu, {cmFileExit});

    FEditMenu = bar->addMenu(QString());
    add(FEditMenu, {cmEditUndo, Sep, cmEditCopy, cmEditSelectAll, Sep, cmEditFind, cmEditFindNext,
                    cmEditRangeSet, cmEditGoto, cmEditReplace});

    FViewMenu = bar->addMenu(QString());
    add(FViewMenu, {cmViewDigit, cmViewTrend, cmViewDataGrid, cmViewPolar, cmViewBar, cmViewSumData,
                    cmViewFileInfo, Sep, cmViewTooBar, cmViewStatusBar, cmViewEvent});

    FOnlineMenu = bar->addMenu(QString());
    add(FOnlineMenu, {cmOnlineStart, cmOnlineStop, Sep, cmOnlineRoll});

    FCurveMenu = bar->addMenu(QString());
    add(FCurveMenu,
        {cmCurveSetting, cmCurveShowAll, cmCurveHideAll, Sep, cmCurvePriorX, cmCurveNextX});

    FToolMenu = bar->addMenu(QString());
    add(FToolMenu, {cmToolStatData, Sep, cmToolComSet, cmToolViewSet});
    FLangMenu = FToolMenu->addMenu(QString());
    add(FLangMenu, {cmLangChinese, cmLangEnglish});
    // Action groups make the language choices, and below the run-mode choices, mutually exclusive.
    auto* langGroup = new QActionGroup(this);
    langGroup->addAction(FActions[cmLangChinese]);
    langGroup->addAction(FActions[cmLangEnglish]);
    add(FToolMenu, {cmRecSim, Sep});
    // Hidden at start; only the watermark click shows it.
    FActions[cmRecSim]->setVisible(false);
    FModeMenu = FToolMenu->addMenu(QString());
    add(FModeMenu, {cmModeSingle, cmModeMulti});
    auto* modeGroup = new QActionGroup(this);
    modeGroup->addAction(FActions[cmModeSingle]);
    modeGroup->addAction(FActions[cmModeMulti]);

    FWindowMenu = bar->addMenu(QString());
    add(FWindowMenu, {cmWindowCascade, cmWindowTileHorz, cmWindowTileVert, cmWindowMinimizeAll,
                      cmWindowArrange});
    // FillWindowList regenerates every entry after this separator each time the menu opens.
    FWindowListSep = FWindowMenu->addSeparator();
    connect(FWindowMenu, &QMenu::aboutToShow, this, &TRecMgrMain::FillWindowList);

    FHelpMenu = bar->addMenu(QString());
    add(FHelpMenu, {cmHelpContent, cmHelpAbout});

    FFileMenu->setObjectName(QStringLiteral("mnFile"));
    FEditMenu->setObjectName(QStringLiteral("mnEdit"));
    FViewMenu->setObjectName(QStringLiteral("mnView"));
    FOnlineMenu->setObjectName(QStringLiteral("mnOnline"));
    FCurveMenu->setObjectName(QStringLiteral("mnCurve"));
    FToolMenu->setObjectName(QStringLiteral("mnTool"));
    FLangMenu->setObjectName(QStringLiteral("mnLanguage"));
    FModeMenu->setObjectName(QStringLiteral("mnRunMode"));
    FWindowMenu->setObjectName(QStringLiteral("mnWindow"));
    FHelpMenu->setObjectName(QStringLiteral("mnHelp"));
}

void TRecMgrMain::CreateToolBar() {
    FToolBar = addToolBar(QString());
    FToolBar->setObjectName(QStringLiteral("MainToolBar"));
    FToolBar->setMovable(false);
    FToolBar->setIconSize(QSize(24, 24));
    FToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Entries are cast to int so -1 can mark a separator in the same list.
    for (int c : {int(cmFileOpen),
                  int(cmFileNew),
                  int(cmOnlineStart),
                  int(cmOnlineStop),
                  int(cmFileSave),
                  -1,
                  int(cmViewDataGrid),
                  int(cmViewSumData),
                  int(cmViewFileInfo),
                  int(cmToolStatData),
                  -1,
                  int(cmFileExport),
                  int(cmFilePrint),
                  int(cmFilePreview),
                  -1,
                  int(cmEditCopy),
                  int(cmEditFind),
                  int(cmEditFindNext),
                  -1,
                  int(cmWindowCascade),
                  int(cmWindowTileHorz),
                  int(cmWindowTileVert)}) {
        if (c < 0)
            FToolBar->addSeparator();
        else
            FToolBar->addAction(FActions[c]);
    }
}

void TRecMgrMain::CreateStatusBar() {
    FPanels = std::make_unique<TStatusPanels>(statusBar());
}

QLabel* TRecMgrMain::StatusPanel(int index) const {
    return FPanels->Panel(index);
}

void TRecMgrMain::ConnectCommands() {
    // Each action index is taken as its command value, so FActions must follow the TShellCmd
    // order.
    for (int i = 0; i < cmCount; ++i) {
        const auto cmd = TShellCmd(i);
        connect(FActions[i], &QAction::triggered, this, [this, cmd] { RunCommand(cmd); });
    }
}

// ---------------------------------------------------------------- texts

void TRecMgrMain::RetranslateUi() {
    RetranslateShellActions(FActions);
    FFileMenu->setTitle(tr("&File"));
    FEditMenu->setTitle(tr("&Edit"));
    FViewMenu->setTitle(tr("&View"));
    FOnlineMenu->setTitle(tr("&Online"));
    FCurveMenu->setTitle(tr("&Curve"));
    FToolMenu->setTitle(tr("&Tool"));
    FLangMenu->setTitle(tr("&Language"));
    FModeMenu->setTitle(tr("Run Mode"));
    FWindowMenu->setTitle(tr("&Window"));
    FHelpMenu->setTitle(tr("&Help"));
    FToolBar->setWindowTitle(PlainCaption(tr("&Toolbar")));
    // The text before "|" becomes the tooltip and the rest the status tip, here "Close" and "Close
    // current window".
    const QString hint = tr("Close|Close current window");
    FCloseWindowItem->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    FCloseWindowItem->setStatusTip(hint.section(QLatin1Char('|'), 1));
    SyncMenuCaptions();
    ShowDocStatus();
}

void TRecMgrMain::SyncMenuCaptions() {
    // The close item shares the caption of the close command.
    FCloseWindowItem->setText(CmdCaption(cmFileClose));
}

// Handles the texts-changed event; in multi-device mode the tree is refreshed only once its window
// exists.
void TRecMgrMain::TextsChanged() {
    ShowDocStatus();
    Update_Actions();
    FFrame->viewport()->update();
    SyncMenuCaptions();
    if (GMultiDevice && FDevTree)
        RecTree().Update();
}

QString TRecMgrMain::ShortCaption() const {
    return AppTitle() + QLatin1Char(' ') + AppVersionText();
}

// Panels show the active document's summary or are cleared; the title becomes "caption [file
// name]" with a document, else the caption alone.
void TRecMgrMain::ShowDocStatus() {
    if (FActiveDoc) {
        const TDocSummary summary = FActiveDoc->Summary();
        FPanels->ShowSummary(&summary);
    } else {
        FPanels->ShowSummary(nullptr);
    }
    const QString caption = ShortCaption();
    FFrame->SetWatermark(caption);
    setWindowTitle(FActiveDoc ? caption + QStringLiteral(" [") + FActiveDoc->DocFileName() +
                                    QLatin1Char(']')
                              : caption);
}

void TRecMgrMain::Notify(const QString& aText) {
    // Every notice is also logged.
    FPanels->Notify(aText);
    WriteAppLog(0x2456, QStringLiteral("main"), lkInfo, aText);
}

// ---------------------------------------------------------------- command state

void TRecMgrMain::SetCommandHandler(TShellCmd cmd, std::function<void()> handler) {
    // Each setter below ends with Update_Actions so availability follows the change at once.
    FHandlers[cmd] = std::move(handler);
    Update_Actions();
}

void TRecMgrMain::SetDocOpener(TDocOpener opener) {
    FOpener = std::move(opener);
    Update_Actions();
}

void TRecMgrMain::SetAcqSource(TAcqSource* source) {
    // Null restores the tree's own acquisition source.
    FAcq = source ? source : FTreeAcq.get();
    Update_Actions();
}

void TRecMgrMain::SetEventView(TSysEvent* view) {
    FEventView = view;
    if (view)
        connect(view, &TSysEvent::VisibilityChanged, this, [this] { Update_Actions(); });
    Update_Actions();
}

void TRecMgrMain::SetActiveDoc(TActiveDocIntf* doc) {
    // Setting the same document again changes nothing and skips the refresh.
    if (doc == FActiveDoc)
        return;
    FActiveDoc = doc;
    // Also when the document goes: the panels must not keep describing a closed file.
    ShowDocStatus();
    Update_Actions();
}

// Gathers everything ComputeShellState needs: run mode, active document flags, acquisition state,
// language, event view and bar visibility.
TShellInputs TRecMgrMain::CurrentInputs() const {
    TShellInputs in;
    in.MultiDevice = GMultiDevice;
    if (FActiveDoc) {
        in.HasDoc = true;
        in.ViewKind = FActiveDoc->ActiveViewKind();
        in.DocHasDevice = FActiveDoc->HasDevice();
        in.DocIsReal = FActiveDoc->IsReal();
        in.DocIsRoll = FActiveDoc->IsRoll();
        in.DocCanFindNext = FActiveDoc->CanFindNext();
        in.DocCanUndoReplace = FActiveDoc->CanUndoReplace();
    }
    in.Acq = FAcq->AcqState();
    in.Chinese = CurrentLanguage() == QLatin1String(kLangChinese);
    in.EventViewVisible = FEventView && FEventView->isVisible();
    in.ToolbarVisible = FActions[cmViewTooBar]->isChecked();
    in.StatusBarVisible = FActions[cmViewStatusBar]->isChecked();
    return in;
}

// A second gate on top of the computed state: built-in commands are always available, view
// commands only when their view kind is registered, and all others only while a handler is set.
bool TRecMgrMain::CommandAvailable(TShellCmd cmd) const {
    switch (cmd) {
    case cmFileOpen:
        return bool(FOpener);
    case cmViewEvent:
        return FEventView != nullptr;
    case cmViewTrend:
    case cmViewDataGrid:
    case cmViewPolar:
    case cmViewBar:
        return ViewKindRegistered(CmdViewKind(cmd));
    case cmViewDigit:
    case cmFileExit:
    case cmViewTooBar:
    case cmViewStatusBar:
    case cmOnlineRoll:
    case cmHelpContent:
    case cmHelpAbout:
    case cmWindowCascade:
    case cmWindowTileHorz:
    case cmWindowTileVert:
    case cmWindowMinimizeAll:
    case cmWindowArrange:
    case cmLangChinese:
    case cmLangEnglish:
    case cmRecSim:
    case cmModeSingle:
    case cmModeMulti:
        return true;
    default:
        return bool(FHandlers[cmd]);
    }
}

void TRecMgrMain::Update_Actions() {
    const TShellState s = ComputeShellState(CurrentInputs());
    for (int i = 0; i < cmCount; ++i) {
        const auto cmd = TShellCmd(i);
        QAction* a = FActions[i];
        // Enabled only when both the computed state and CommandAvailable allow it.
        a->setEnabled(s.Cmd[i].Enabled && CommandAvailable(cmd));
        // Check marks are set only on checkable actions.
        if (a->isCheckable())
            a->setChecked(s.Cmd[i].Checked);
        // Hidden at start-up for the whole run, or shown by their own gesture.
        if (cmd == cmRecSim || cmd == cmFileHis || cmd == cmFileMerge)
            continue;
        a->setVisible(s.Cmd[i].Visible);
    }
    FCloseWindowItem->setEnabled(FActions[cmFileClose]->isEnabled());
    FCurveMenu->menuAction()->setEnabled(s.CurveMenuEnabled);
    FCurveMenu->setEnabled(s.CurveMenuEnabled);
    // Only the menu's own item is disabled; its title below is reset on every update, overriding
    // the title RetranslateUi gives.
    FLangMenu->menuAction()->setEnabled(s.LanguageMenuEnabled);
    // A menu that cannot be opened says why.
    FLangMenu->setTitle(s.LanguageMenuEnabled ? tr("&Language")
                                              : tr("&Language (stop recording to switch)"));
}

// ---------------------------------------------------------------- commands

void TRecMgrMain::RunCommand(TShellCmd cmd) {
    // Cases that return skip the closing Update_Actions; those that break, and the handler
    // default, end with it.
    switch (cmd) {
    case cmFileOpen:
        DoFileOpen();
        return;
    case cmFileExit:
        close();
        return;
    case cmViewEvent:
        ToggleEventView();
        return;
    case cmViewTrend:
    case cmViewDataGrid:
    case cmViewPolar:
    case cmViewBar:
        // A document that is not a record document manager gives null, and ShowView then does
        // nothing.
        ShowView(dynamic_cast<TRecDocMgr*>(FActiveDoc), CmdViewKind(cmd));
        break;
    case cmViewDigit:
        // No digit view exists until OnlineStart makes one in multi-device mode.
        if (auto* digits = qobject_cast<TDigitView*>(RecTree().ChList()))
            digits->ShowIn(FFrame);
        break;
    case cmViewTooBar:
        // The action is already toggled when triggered, so the bar follows the new check mark.
        FToolBar->setVisible(FActions[cmViewTooBar]->isChecked());
        break;
    case cmViewStatusBar:
        statusBar()->setVisible(FActions[cmViewStatusBar]->isChecked());
        break;
    case cmOnlineRoll:
        if (FActiveDoc)
            FActiveDoc->SetIsRoll(!FActiveDoc->IsRoll());
        break;
    case cmHelpContent:
        DoHelpContent();
        return;
    case cmHelpAbout:
        DoAbout();
        return;
    case cmWindowCascade:
        FFrame->Cascade();
        return;
    case cmWindowTileHorz:
        TileSubWindows(true);
        return;
    case cmWindowTileVert:
        TileSubWindows(false);
        return;
    case cmWindowMinimizeAll:
        for (QMdiSubWindow* w : FFrame->subWindowList())
            w->showMinimized();
        return;
    case cmWindowArrange:
        ArrangeMinimized();
        return;
    case cmLangChinese:
        SetLanguage(QString::fromLatin1(kLangChinese));
        break;
    case cmLangEnglish:
        SetLanguage(QString::fromLatin1(kLangEnglish));
        break;
    case cmRecSim:
        PlaceEventView();
        return;
    case cmModeSingle:
        SetRunMode(false);
        break;
    case cmModeMulti:
        SetRunMode(true);
        break;
    // File info refuses a document with no columns or no rows: with 3 columns and 0 rows the
    // message shows and no handler runs; otherwise, or with no document, the registered handler
    // runs.
    case cmViewFileInfo:
        if (FActiveDoc) {
            const TDocSummary s = FActiveDoc->Summary();
            if (s.ColCount < 1 || s.RowCount < 1) {
                AppMessageBox(tr("Empty data file!"), mbOK);
                return;
            }
        }
        [[fallthrough]];
    default:
        if (FHandlers[cmd])
            FHandlers[cmd]();
        break;
    }
    Update_Actions();
}

void TRecMgrMain::DoFileOpen() {
    const QString name = QFileDialog::getOpenFileName(
        this, tr("Open"), FOpenDir, tr("Record files (*.NHD *.nhd);;All files (*)"));
    if (name.isEmpty())
        return;
    // Later open and save dialogs start in this folder.
    FOpenDir = QFileInfo(name).absolutePath();
    OpenRecordFile(name);
}

void TRecMgrMain::OpenRecordFile(const QString& fileName) {
    QElapsedTimer timer;
    timer.start();
    // An empty name, a missing file or no opener returns silently, as for a start without a file
    // argument.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || !FOpener)
        return;
    const TOpenResult result = FOpener(fileName);
    if (!result.Doc)
        return;
    SetActiveDoc(result.Doc);
    emit FileOpened(fileName);
    // An already open document is only activated and announced; the status refresh and the
    // elapsed-time log are skipped.
    if (result.AlreadyOpen)
        return;
    ShowDocStatus();
    Update_Actions();
    WriteAppLog(0x0012, QStringLiteral("TRecMgrMain"), lkInfo,
                QStringLiteral("Open elapsed ") + QString::number(timer.elapsed()));
}

void TRecMgrMain::DoHelpContent() {
    // Shown inside the program: a machine without a web browser has help too.
    const auto page = [] { return FindSharedFile(tr("eHelp.html")); };
    if (!ShowHelpWindow(this, page))
        AppMessageBox(tr("Cannot open the help file %1.").arg(tr("eHelp.html")),
                      mbOK | mbIconWarning);
}

// Takes ownership of the dialog, centres it on the window frame and deletes it when exec returns
// with its result.
int TRecMgrMain::ShowModalDialog(QDialog* dlg) {
    std::unique_ptr<QDialog> owned(dlg);
    dlg->adjustSize();
    dlg->move(frameGeometry().center() - QPoint(dlg->width() / 2, dlg->height() / 2));
    return dlg->exec();
}

void TRecMgrMain::DoAbout() {
    ShowModalDialog(new TAboutBox(this));
}

void TRecMgrMain::ToggleEventView() {
    if (!FEventView)
        return;
    FEventView->setVisible(!FEventView->isVisible());
    Update_Actions();
}

void TRecMgrMain::PlaceEventView() {
    if (!FEventView)
        return;
    // The event view is placed beside the MDI frame, given in screen coordinates.
    FEventView->PlaceAtRightOf(QRect(FFrame->mapToGlobal(QPoint(0, 0)), FFrame->size()));
}

void TRecMgrMain::SetRunMode(bool multiDevice) {
    // Choosing the current mode does nothing; otherwise the flag and ini change now, while the
    // port class stays until restart.
    if (multiDevice == GMultiDevice)
        return;
    GMultiDevice = multiDevice;
    AppIni().WriteBool(QStringLiteral("ExeSet"), QStringLiteral("Mode"), multiDevice);
    FActions[cmModeSingle]->setChecked(!multiDevice);
    FActions[cmModeMulti]->setChecked(multiDevice);
    AppMessageBox(tr("Run mode changed, please restart this program!"), mbOK | mbIconInformation);
    Update_Actions();
}

// ---------------------------------------------------------------- window list

void TRecMgrMain::FillWindowList() {
    // Entries from the last opening are removed and rebuilt from the current sub-windows; they are
    // deleted later because the menu is about to show.
    const QList<QAction*> items = FWindowMenu->actions();
    const qsizetype sep = items.indexOf(FWindowListSep);
    for (qsizetype i = sep + 1; i < items.size(); ++i) {
        FWindowMenu->removeAction(items[i]);
        items[i]->deleteLater();
    }
    const QList<QMdiSubWindow*> windows = FFrame->subWindowList();
    FWindowListSep->setVisible(!windows.isEmpty());
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        ++n;
        // The first nine entries get a keyboard accelerator: the third window titled Trend reads
        // "&3 Trend", the tenth "10 Trend".
        const QString text =
            (n < 10 ? QStringLiteral("&%1 ").arg(n) : QStringLiteral("%1 ").arg(n)) +
            w->windowTitle();
        QAction* item = FWindowMenu->addAction(text);
        item->setCheckable(true);
        item->setChecked(w == FFrame->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, w] {
            // The window may have closed since the list was built.
            if (FFrame->subWindowList().contains(w)) {
                if (w->isMinimized())
                    w->showNormal();
                FFrame->setActiveSubWindow(w);
            }
        });
    }
}

// Minimized windows keep their place; maximized ones are restored first so setGeometry can size
// them into their tile.
void TRecMgrMain::TileSubWindows(bool horizontal) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : FFrame->subWindowList())
        if (!w->isMinimized())
            windows.append(w);
    const QList<QRect> rects =
        TileRects(int(windows.size()), FFrame->viewport()->size(), horizontal);
    for (int i = 0; i < windows.size(); ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
    }
}

// Minimized windows line up left to right along the bottom: two 160 wide and 30 high in a 600-high
// viewport go to (0, 570) and (160, 570). No wrapping is done.
void TRecMgrMain::ArrangeMinimized() {
    int x = 0;
    const int bottom = FFrame->viewport()->height();
    for (QMdiSubWindow* w : FFrame->subWindowList()) {
        if (!w->isMinimized())
            continue;
        w->move(x, bottom - w->height());
        x += w->width();
    }
}

// Switches to a compact look: menus, main toolbar and watermark hidden, and a text-beside-icon bar
// with four commands made once and shown again on later calls.
void TRecMgrMain::ChangeViewAsZybTool() {
    menuBar()->hide();
    FToolBar->hide();
    // Unchecked so the computed state treats the main toolbar as hidden.
    FActions[cmViewTooBar]->setChecked(false);
    FFrame->SetWatermarkVisible(false);
    if (!FCompactBar) {
        FCompactBar = addToolBar(QString());
        FCompactBar->setObjectName(QStringLiteral("CompactToolBar"));
        FCompactBar->setMovable(false);
        FCompactBar->setIconSize(QSize(24, 24));
        FCompactBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        for (TShellCmd c : {cmFileOpen, cmFileSave, cmViewDataGrid, cmEditReplace})
            FCompactBar->addAction(FActions[c]);
    }
    FCompactBar->show();
}

// ---------------------------------------------------------------- life

bool TRecMgrMain::event(QEvent* e) {
    if (e->type() == evTextsChanged) {
        TextsChanged();
        return true;
    }
    if (e->type() == evStartupFile) {
        // The command line is read only when this event arrives, after the run mode is set up.
        const TStartArgs args = ParseStartArgs(QCoreApplication::arguments(), StartDir());
        if (args.SkipCheck)
            PlaceEventView();
        // An empty file argument is ignored by OpenRecordFile.
        OpenRecordFile(args.File);
        return true;
    }
    return QMainWindow::event(e);
}

void TRecMgrMain::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    QMainWindow::changeEvent(e);
}

void TRecMgrMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // The rest runs on the first show only.
    if (FShown)
        return;
    FShown = true;
    ShowDocStatus();
    Update_Actions();
    // Run-mode setup runs with the window visible, so the tree dock and any load error box appear
    // over it; Update_Actions runs again after it.
    SetUpRunMode();
    Update_Actions();
    QCoreApplication::postEvent(this, new QEvent(evStartupFile));
}

// The run mode read at creation decides, for the whole run, which port class the tree
// makes and whether the device tree window is shown.
void TRecMgrMain::SetUpRunMode() {
    TRecTree& tree = RecTree();
    // Devices are ZYB devices in both modes.
    tree.SetDeviceCls([](TRecNode* parent) -> std::unique_ptr<TRecDevice> {
        return std::make_unique<TZybDevice>(parent);
    });
    if (GMultiDevice) {
        // Multi-device ports are Modbus linkers; a failing tree load is logged and shown, and the
        // program runs on with whatever loaded.
        tree.SetPortCls([](TRecNode* parent) -> std::unique_ptr<TRecPort> {
            return std::make_unique<TModbusLinker>(parent);
        });
        ShowDevTree();
        try {
            tree.LoadFromFile(kTreeFile);
        } catch (const std::exception& e) {
            const QString msg = QString::fromUtf8(e.what());
            WriteAppLog(0x2461, QStringLiteral("ZybMain"), lkError,
                        kTreeFile + QStringLiteral(": ") + msg);
            AppMessageBox(msg, mbOK | mbIconError);
        }
        return;
    }
    tree.SetPortCls([](TRecNode* parent) -> std::unique_ptr<TRecPort> {
        return std::make_unique<TSimpleLinker>(parent);
    });
    TRecPort* port = tree.SinglePort();
    // Single-device mode takes the first item of the single port as the current device, or none.
    FCurrentDevice =
        port && port->Count() > 0 ? dynamic_cast<TRecDevice*>(port->getItem(0)) : nullptr;
    // Marked unmodified so BeforeDestroy does not save the single-device tree.
    tree.SetModified(false);
}

void TRecMgrMain::ShowDevTree() {
    FDevDock = new QDockWidget(this);
    FDevDock->setObjectName(QStringLiteral("DevTreeDock"));
    // An empty title widget hides the title bar; with no features the dock cannot be moved,
    // floated or closed.
    FDevDock->setTitleBarWidget(new QWidget(FDevDock));
    FDevDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    FDevTree = new TDevTreeForm(&RecTree(), FDevDock);
    FDevDock->setWidget(FDevTree);
    FDevTree->SetOnFocusNodeChanged([this] { DevTreeFocusChanged(); });
    addDockWidget(Qt::LeftDockWidgetArea, FDevDock);
    resizeDocks({FDevDock}, {240}, Qt::Horizontal);
    FDevDock->show();
}

void TRecMgrMain::DevTreeFocusChanged() {
    // Focus changes act only while the tree is active, and only for a ZYB device past dsSync with
    // a real document.
    if (!FDevTree || !RecTree().Active())
        return;
    auto* dev = dynamic_cast<TZybDevice*>(FDevTree->FocusNode());
    if (!dev || dev->State() <= dsSync || !dev->RealDoc())
        return;
    TRecDocMgr* doc = dev->RealDoc();
    SetActiveDoc(doc);
    // Without a window of its own the document would become active unseen: bring the
    // view it has to the front, or open its trend view.
    for (TChildViewKind kind : {cvkTrend, cvkGrid, cvkPolar, cvkChBar}) {
        // Existing views are tried in the order trend, grid, polar, bar; the first with a
        // sub-window is raised.
        auto* view = dynamic_cast<TChildView*>(doc->View(kind));
        if (view && view->Frame()) {
            view->Frame()->showMaximized();
            FFrame->setActiveSubWindow(view->Frame());
            return;
        }
    }
    ShowView(doc, cvkTrend);
}

void TRecMgrMain::closeEvent(QCloseEvent* e) {
    // Active acquisition needs consent to quit, unless the quit came from a signal; any answer but
    // Yes keeps the window open.
    if (FAcq->AcqState().Active) {
        if (!FQuitting && AppMessageBox(tr("Online running, Stop and Quit?"),
                                        mbYesNo | mbIconQuestion) != idYes) {
            e->ignore();
            return;
        }
        FAcq->StopAcquisition();
    }
    if (FEventView)
        FEventView->hide();
    e->accept();
}

void TRecMgrMain::QuitBySignal() {
    // Skips the stop-and-quit question in closeEvent.
    FQuitting = true;
    close();
}

namespace {

// Counts the posted events and queued calls delivered, so that the pump sees when a round
// brings none.
class TPostedCounter : public QObject {
public:
    int Count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        // Adds 1 for each user-type event or queued call and 0 for the rest; events are never
        // filtered out.
        Count += e->type() >= QEvent::User || e->type() == QEvent::MetaCall;
        return false;
    }
};

} // namespace

void PumpPostedEvents(int aMaxMs) {
    // Stopped threads have posted their last messages; delivering them may post more.
    // Rounds go on until one delivers nothing, and never past aMaxMs.
    TPostedCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    do {
        counter.Count = 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (counter.Count > 0 && clock.elapsed() < aMaxMs);
    QCoreApplication::instance()->removeEventFilter(&counter);
}

// Order matters: the tree is saved, late messages are delivered while objects still exist, the
// device pointer is dropped, the digit view is detached and deleted at once, and only then is the
// tree freed.
void TRecMgrMain::BeforeDestroy(int pumpMs) {
    if (RecTree().Modified()) {
        try {
            RecTree().SaveToFile(kTreeFile);
        } catch (const std::exception& e) {
            WriteAppLog(0x2462, QStringLiteral("ZybMain"), lkError, QString::fromUtf8(e.what()));
        }
    }
    PumpPostedEvents(pumpMs);
    FCurrentDevice = nullptr;
    if (QObject* digits = RecTree().ChList()) {
        RecTree().SetChList(nullptr);
        delete digits;
    }
    FreeRecTree();
}
