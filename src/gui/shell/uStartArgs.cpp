#include "uStartArgs.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString& StartDirSlot() {
    static QString dir;
    return dir;
}

// Options followed by a value of their own, which is no file to open.
bool TakesValue(const QString& aArg) {
    return aArg == QLatin1String("--screenshot") || aArg == QLatin1String("--delay");
}

} // namespace

TStartArgs ParseStartArgs(const QStringList& aArgs, const QString& aStartDir) {
    TStartArgs result;
    const QDir base(aStartDir.isEmpty() ? QDir::currentPath() : aStartDir);
    for (qsizetype i = 1; i < aArgs.size(); ++i) {
        const QString& a = aArgs[i];
        if (a == QLatin1String("-s")) {
            result.SkipCheck = true;
        } else if (TakesValue(a)) {
            ++i;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            // Other options ("--demo") are read where they matter.
        } else if (result.File.isEmpty() && !a.isEmpty()) {
            result.File = QDir::cleanPath(base.absoluteFilePath(a));
        }
    }
    return result;
}

void NoteStartDir() {
    if (StartDirSlot().isEmpty())
        StartDirSlot() = QDir::currentPath();
}

QString StartDir() {
    return StartDirSlot().isEmpty() ? QDir::currentPath() : StartDirSlot();
}
