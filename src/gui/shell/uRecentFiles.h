// The last ten record files opened, kept in the settings file (section "RecentFiles",
// keys "File1".."File10", the newest first) and offered on the File menu.
#pragma once

#include <QObject>
#include <QStringList>

class QMenu;
class TRecMgrMain;

constexpr int kRecentFileCount = 10;

// The list as stored; names of files that no longer exist stay until opened in vain.
QStringList ReadRecentFiles();
// aFile becomes the newest entry (once, whatever its letter case on a file system that
// ignores it); the oldest beyond ten go.
void AddRecentFile(const QString& aFile);
void RemoveRecentFile(const QString& aFile);

// The "Recent Files" submenu of the main window's File menu, refilled each time it
// opens; every file the main window opens joins the list.
class TRecentFilesMenu : public QObject {
    Q_OBJECT
public:
    explicit TRecentFilesMenu(TRecMgrMain& aMain);
    QMenu* Menu() const { return FMenu; }
    // Fills the menu from the settings file (also done whenever the menu opens).
    void Refill();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void Open(const QString& aFile);

    TRecMgrMain& FMain;
    QMenu* FMenu;
};

// Adds the submenu to the main window's File menu, above Exit.
TRecentFilesMenu* InstallRecentFiles(TRecMgrMain& aMain);
