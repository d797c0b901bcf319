/*
 * Keeps a list of the last record files opened in the settings file and shows it as a submenu of
 * the File menu. AddRecentFile and RemoveRecentFile read the whole list, edit it in memory and
 * write the section back from scratch. The menu rebuilds its entries from the stored list each
 * time it opens. A chosen entry either opens the file through the main window or, when the file is
 * gone, drops it from the list and warns. Every file the main window reports through FileOpened is
 * added to the list.
 */
#include "uRecentFiles.h"

#include "frmRecMgrMain.h"
#include "units/uAppUtils.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>

namespace {

const QString kSection = QStringLiteral("RecentFiles");

// Zero-based index to a one-based key: 0 gives "File1", 9 gives "File10".
QString Key(int aIdx) {
    return QStringLiteral("File%1").arg(aIdx + 1);
}

// cleanPath removes "." parts and doubled separators before the case-blind compare, so
// "C:/data/./a.nhd" and "c:/DATA/a.NHD" count as the same file.
bool SameFile(const QString& a, const QString& b) {
    // Record file names are compared as the documents compare them.
    return QString::compare(QDir::cleanPath(a), QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

void WriteRecentFiles(const QStringList& aFiles) {
    TIniFile& ini = AppIni();
    // Erasing the whole section first removes keys a longer earlier list left behind; without it a
    // stale "File9" could outlive a shorter write.
    ini.EraseSection(kSection);
    for (int i = 0; i < aFiles.size() && i < kRecentFileCount; ++i)
        ini.WriteString(kSection, Key(i), aFiles[i]);
}

} // namespace

QStringList ReadRecentFiles() {
    QStringList files;
    // Blank or missing keys are skipped, so gaps close up: File1 empty and File2 "a" read as
    // ["a"], which the next write stores as File1.
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString f = AppIni().ReadString(kSection, Key(i), QString()).trimmed();
        if (!f.isEmpty())
            files << f;
    }
    return files;
}

void AddRecentFile(const QString& aFile) {
    if (aFile.isEmpty())
        return;
    // Stored as an absolute, cleaned path, so the same file opened through a relative name does
    // not make a second entry.
    const QString file = QDir::cleanPath(QFileInfo(aFile).absoluteFilePath());
    QStringList files = ReadRecentFiles();
    // Any earlier entry for the file is removed before it is put first, so it appears once and
    // moves to the top: [b, A, c] plus "a" gives [a, b, c].
    files.removeIf([&file](const QString& f) { return SameFile(f, file); });
    files.prepend(file);
    // With ten entries already stored, the eleventh (the oldest) is cut here.
    WriteRecentFiles(files.mid(0, kRecentFileCount));
}

void RemoveRecentFile(const QString& aFile) {
    QStringList files = ReadRecentFiles();
    // The settings are rewritten only when an entry actually matched.
    if (files.removeIf([&aFile](const QString& f) { return SameFile(f, aFile); }) > 0)
        WriteRecentFiles(files);
}

TRecentFilesMenu::TRecentFilesMenu(TRecMgrMain& aMain)
    : QObject(&aMain), FMain(aMain), FMenu(new QMenu(&aMain)) {
    FMenu->setObjectName(QStringLiteral("RecentFilesMenu"));
    FMenu->setTitle(tr("Recent &Files"));
    // The title is set through tr once, so the filter below sets it again on each language change.
    FMenu->installEventFilter(this);
    connect(FMenu, &QMenu::aboutToShow, this, &TRecentFilesMenu::Refill);
    // The entries are rebuilt when the menu opens, never while one of them is being
    // chosen (choosing it is what opens the file).
    connect(&aMain, &TRecMgrMain::FileOpened, this, [this](const QString& aFile) {
        AddRecentFile(aFile);
        // The menu may have been disabled while the list was empty; the new entry makes it usable
        // again.
        FMenu->setEnabled(true);
    });
    // The first fill sets the enabled state before the menu is ever opened.
    Refill();
}

void TRecentFilesMenu::Refill() {
    FMenu->clear();
    const QStringList files = ReadRecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        // "&1".."&9", then "1&0": each entry has its key.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
        QAction* a = FMenu->addAction(
            number + QLatin1Char(' ') +
            QDir::toNativeSeparators(files[i]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setData(files[i]);
        const QString file = files[i];
        // The name is captured by value, so each action opens its own file even after the list
        // changes.
        connect(a, &QAction::triggered, this, [this, file] { Open(file); });
    }
    FMenu->setEnabled(!files.isEmpty());
}

void TRecentFilesMenu::Open(const QString& aFile) {
    if (!QFileInfo(aFile).isFile()) {
        // A file gone since: it leaves the list, and the user hears why nothing opened.
        RemoveRecentFile(aFile);
        // Removing the last entry disables the menu.
        FMenu->setEnabled(!ReadRecentFiles().isEmpty());
        AppMessageBox(tr("The file %1 no longer exists.").arg(QDir::toNativeSeparators(aFile)),
                      mbOK | mbIconWarning);
        return;
    }
    FMain.OpenRecordFile(aFile);
}

bool TRecentFilesMenu::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == FMenu && aEvent->type() == QEvent::LanguageChange)
        FMenu->setTitle(tr("Recent &Files"));
    // The event always passes on; the filter only retitles the menu.
    return QObject::eventFilter(aWatched, aEvent);
}

TRecentFilesMenu* InstallRecentFiles(TRecMgrMain& aMain) {
    // Parented to the main window through its QObject base, so the caller does not delete it.
    auto* recent = new TRecentFilesMenu(aMain);
    QMenu* file = aMain.FileMenu();
    QAction* exit = aMain.Action(cmFileExit);
    // Above the separator that precedes Exit, below the window commands.
    QAction* before = exit;
    const QList<QAction*> items = file->actions();
    const qsizetype at = items.indexOf(exit);
    // When Exit is preceded by a separator, the submenu and its own separator go in ahead of that
    // separator; otherwise they go straight in ahead of Exit.
    if (at > 0 && items[at - 1]->isSeparator())
        before = items[at - 1];
    file->insertMenu(before, recent->Menu());
    file->insertSeparator(before);
    return recent;
}
