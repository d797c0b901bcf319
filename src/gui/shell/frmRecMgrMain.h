// The main window: a multi-document frame holding the open documents' views, with the
// menus, the toolbar and the status bar of every command of the program.
#pragma once

#include "docs/uAppHost.h"
#include "frmSysEvent.h"
#include "uShellActions.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QDialog;
class QDockWidget;
class TDevTreeForm;
class TMdiFrame;
class TRecDevice;
class TSysEvent;

// What opening a record file gave: the document, and whether it was open already.
struct TOpenResult {
    TActiveDocIntf* Doc = nullptr;
    bool AlreadyOpen = false;
};
using TDocOpener = std::function<TOpenResult(const QString& fileName)>;

// Delivers posted events and queued calls until a round brings none, for at most aMaxMs.
void PumpPostedEvents(int aMaxMs);

class TStatusPanels;
class TRecMgrMain : public QMainWindow, public TAppHost {
    Q_OBJECT
public:
    explicit TRecMgrMain(QWidget* parent = nullptr);
    ~TRecMgrMain() override;

    // TAppHost: a message box captioned with the application title.
    int MessageBox(const QString& text, int flags) override;
    // TAppHost: a view window of a document, in a child window of the frame.
    TDocView* NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) override;
    // TAppHost: a document is going away.
    void DocDestroyed(TRecDocMgr* aDoc) override;
    // TAppHost: the record file of the open document of that name (any letter case),
    // which the merge borrows rather than opening the file a second time.
    TRecFile* OpenedRecFile(const QString& aFileName) override;
    bool MultiDeviceMode() const override;
    void UpdateActions() override { Update_Actions(); }
    // TAppHost: the status bar follows a document whose rows changed, if it is active.
    void ShowDocStatus(TRecDocMgr* aDoc) override;
    // TAppHost: the save dialog for a record file ("text|mask|..." filter).
    QString SaveFileDialog(const QString& aFilter) override;
    // TAppHost: the communication window of a single-device recorder.
    std::unique_ptr<TProgressSink> NewCommWindow(TRecDevice* aDev) override;
    // The stop command of acquisition: every port deactivated, the digital view of
    // multi-device acquisition closed.
    void OnlineStop() override;
    // The start command: in multi-device mode the modified tree is saved first; every
    // port is activated.
    void OnlineStart();
    // Stands in for the save dialog (tests): gets the Qt filter, returns the name.
    void SetSaveDialogHook(std::function<QString(const QString& filter)> hook);

    // The view of aKind of aDoc, created when missing, rebuilt, brought to the front and
    // maximised. Null when the kind has no view class.
    TDocView* ShowView(TRecDocMgr* aDoc, TChildViewKind aKind);

    QMdiArea* MdiArea() const;
    TMdiFrame* Frame() const { return FFrame; }
    QAction* Action(TShellCmd cmd) const { return FActions[cmd]; }
    QMenu* CurveMenu() const { return FCurveMenu; }
    QMenu* LanguageMenu() const { return FLangMenu; }
    QMenu* WindowMenu() const { return FWindowMenu; }
    QMenu* FileMenu() const { return FFileMenu; }
    QToolBar* MainToolBar() const { return FToolBar; }
    QLabel* StatusPanel(int index) const;

    // --- Plugging in the parts that do the work of a command ---
    // The work of a command that the main window does not do itself. A command without
    // its handler stays disabled.
    void SetCommandHandler(TShellCmd cmd, std::function<void()> handler);
    // Opens (or finds) the document of a record file; without it "Open" is disabled.
    void SetDocOpener(TDocOpener opener);
    // Where acquisition state comes from; by default the device tree of the process.
    void SetAcqSource(TAcqSource* source);
    void SetEventView(TSysEvent* view);
    TSysEvent* EventView() const { return FEventView; }

    // Multi-device mode: the device tree window docked on the left (after the first show).
    TDevTreeForm* DevTreeForm() const { return FDevTree; }
    // Single-device mode: the one recorder the single-device commands act on.
    TRecDevice* CurrentDevice() const { return FCurrentDevice; }

    TActiveDocIntf* ActiveDoc() const { return FActiveDoc; }
    void SetActiveDoc(TActiveDocIntf* doc);

    // Recomputes the enable, check and visibility state of every command.
    void Update_Actions();
    // The status bar panels and the caption for the active document.
    void ShowDocStatus();
    // A notice in the last status bar panel, also written to the log.
    void Notify(const QString& aText);
    void OpenRecordFile(const QString& fileName);
    // Shows a dialog modally, centred on the main window, and destroys it afterwards.
    // Returns the dialog's result.
    int ShowModalDialog(QDialog* dlg);
    void SetRunMode(bool multiDevice);
    // Ends the program through the normal shut-down without asking (termination
    // signals): acquisition is stopped first.
    void QuitBySignal();
    // The compact layout: no menu bar, no main toolbar, no watermark; a small toolbar
    // with Open, Save File, Data List and Replace instead.
    void ChangeViewAsZybTool();
    QToolBar* CompactToolBar() const { return FCompactBar; }
    // Saves a modified device tree, delivers the last messages of stopping threads (until
    // none remain, at most pumpMs), then frees the tree. Runs once, before the window goes.
    void BeforeDestroy(int pumpMs = 500);

    // The short caption: translated title and version.
    QString ShortCaption() const;
    // The state the rules were computed from last, and what they gave.
    TShellInputs CurrentInputs() const;
    bool CommandAvailable(TShellCmd cmd) const;

signals:
    // A record file was opened, or brought forward when it was open already.
    void FileOpened(const QString& fileName);

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void SetUpRunMode();
    void ShowDevTree();
    // A recorder focused in the device tree while it samples: its live document becomes
    // the active one and is shown.
    void DevTreeFocusChanged();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void ConnectCommands();
    void RetranslateUi();
    void TextsChanged();
    void SyncMenuCaptions();
    void RunCommand(TShellCmd cmd);
    void DoFileOpen();
    void DoHelpContent();
    void DoAbout();
    void ToggleEventView();
    void SubWindowActivated(QMdiSubWindow* sub);
    void PlaceEventView();
    void FillWindowList();
    void TileSubWindows(bool horizontal);
    void ArrangeMinimized();

    TMdiFrame* FFrame;
    TShellActions FActions{};
    std::array<std::function<void()>, cmCount> FHandlers{};
    TDocOpener FOpener;
    std::unique_ptr<TAcqSource> FTreeAcq;
    TAcqSource* FAcq = nullptr;
    TDevTreeForm* FDevTree = nullptr;
    QDockWidget* FDevDock = nullptr;
    TRecDevice* FCurrentDevice = nullptr;
    TActiveDocIntf* FActiveDoc = nullptr;
    QPointer<TSysEvent> FEventView;
    std::function<QString(const QString&)> FSaveDialogHook;
    bool FShown = false;
    bool FQuitting = false;
    bool FStarting = false; // OnlineStart is activating the ports

    QMenu* FFileMenu = nullptr;
    QMenu* FEditMenu = nullptr;
    QMenu* FViewMenu = nullptr;
    QMenu* FOnlineMenu = nullptr;
    QMenu* FCurveMenu = nullptr;
    QMenu* FToolMenu = nullptr;
    QMenu* FLangMenu = nullptr;
    QMenu* FModeMenu = nullptr;
    QMenu* FWindowMenu = nullptr;
    QMenu* FHelpMenu = nullptr;
    QAction* FWindowListSep = nullptr;
    QAction* FCloseWindowItem = nullptr;
    QToolBar* FToolBar = nullptr;
    QToolBar* FCompactBar = nullptr;
    std::unique_ptr<TStatusPanels> FPanels;
    QString FOpenDir;
};

// A "text|mask|text|mask" file filter as Qt's file dialogs take it ("text (mask);;...").
QString QtFileFilter(const QString& aFilter);

// The main window of this process, or null.
TRecMgrMain* MainForm();
bool MultiDeviceMode();
