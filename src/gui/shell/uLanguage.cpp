/*
 * Keeps the interface language and its translators in one function-local static, and installs our
 * catalogue and Qt's base catalogue for a language. SelectLanguage removes the previous
 * translators before installing new ones, so it never leaves two languages installed. SetLanguage
 * also stores the choice in the settings file and posts the texts-changed event to windows and MDI
 * child widgets. Shared read-only files are found by searching a fixed list of folders in order.
 */
#include "uLanguage.h"

#include "uZybEvents.h"
#include "units/uAppUtils.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMdiSubWindow>
#include <QTranslator>
#include <QWidget>
#include <memory>

namespace {

// The translators are owned here, while the application keeps only raw pointers to installed ones.
// So each must be removed from the application before it is reset.
struct TTranslators {
    QString Lang = QString::fromLatin1(kLangChinese);
    std::unique_ptr<QTranslator> Own;
    std::unique_ptr<QTranslator> Toolkit;
};

TTranslators& T() {
    static TTranslators t;
    return t;
}

// Removing the translator before reset keeps the application from holding a deleted translator.
void Drop(std::unique_ptr<QTranslator>& tr) {
    if (tr) {
        QCoreApplication::removeTranslator(tr.get());
        tr.reset();
    }
}

} // namespace

QStringList SharedFileFolders() {
    QStringList dirs;
    // Without an application object the executable's folders are unknown, and only the program
    // folder and the system folders are searched.
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        dirs << exeDir;
        // Installed under any prefix (or unpacked from the package): bin/ and share/zyb/.
        dirs << QDir::cleanPath(exeDir + QStringLiteral("/../share/zyb"));
    }
    dirs << ProgramDir();
    dirs << QStringLiteral("/usr/local/share/zyb") << QStringLiteral("/usr/share/zyb");
    // removeDuplicates keeps the first occurrence, so the search order stays as built.
    dirs.removeDuplicates();
    return dirs;
}

QString FindSharedFile(const QString& fileName) {
    for (const QString& dir : SharedFileFolders()) {
        const QString path = QDir(dir).filePath(fileName);
        // The first existing path in folder order wins; empty when no folder has the file.
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString CurrentLanguage() {
    return T().Lang;
}

QLocale InterfaceLocale() {
    const QLocale language(CurrentLanguage());
    const QLocale system = QLocale::system();
    // The system locale is used only when both language and script match. With zh_CN chosen, a
    // zh_TW system differs in script, so the zh_CN locale is returned.
    if (system.language() == language.language() && system.script() == language.script())
        return system;
    return language;
}

bool SelectLanguage(const QString& name) {
    TTranslators& t = T();
    Drop(t.Own);
    Drop(t.Toolkit);
    // The name is recorded even when its catalogue turns out to be missing.
    t.Lang = name;

    bool found = false;
    auto own = std::make_unique<QTranslator>();
    const QString ownFile = FindSharedFile(QStringLiteral("ZYB_%1.qm").arg(name));
    // A catalogue that is not found or fails to load is discarded with its translator, and a
    // warning is logged.
    if (!ownFile.isEmpty() && own->load(ownFile)) {
        QCoreApplication::installTranslator(own.get());
        t.Own = std::move(own);
        found = true;
    } else {
        WriteAppLog(0x2460, QStringLiteral("ZybMain"), lkWarn,
                    QStringLiteral("message catalogue not found: ZYB_") + name);
    }
    // The toolkit's own texts (standard buttons, dialogs) come in English already.
    if (name != QLatin1String(kLangEnglish)) {
        auto toolkit = std::make_unique<QTranslator>();
        // A missing toolkit catalogue is neither logged nor reflected in the result.
        if (toolkit->load(QStringLiteral("qtbase_") + name,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(toolkit.get());
            t.Toolkit = std::move(toolkit);
        }
    }
    return found;
}

void SetLanguage(const QString& name) {
    // Written before selecting, so a language whose catalogue is missing is still remembered.
    AppIni().WriteString(QStringLiteral("ExeSet"), QStringLiteral("Lang"), name);
    SelectLanguage(name);
    // Top-level windows and the child windows of the frame both compute texts of their
    // own (captions filled with names, status texts).
    const QWidgetList all = QApplication::allWidgets();
    for (QWidget* w : all) {
        const bool mdiChild = qobject_cast<QMdiSubWindow*>(w->parentWidget()) != nullptr;
        if (w->isWindow() || mdiChild) {
            w->update();
            // The event is posted rather than sent, so each widget handles it later from the event
            // loop.
            QCoreApplication::postEvent(w, new QEvent(evTextsChanged));
        }
    }
}
