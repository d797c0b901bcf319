/*
 * Works on the history file list without a window: it builds a line's texts, clamps read times to
 * the file's range, applies the names the user types and checks and stores the download folder.
 * Messages are translated under the THisData context, so they share the dialog's translations. The
 * folder is kept in the settings under ExeSet/HisDir, and an empty value falls back to the
 * program's Data folder.
 */
#include "uHisList.h"

#include "recdata/uRecTypes.h"
#include "units/uAppUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// The settings section and key under which the download folder is stored.
const QString kExeSet = QStringLiteral("ExeSet");
const QString kHisDir = QStringLiteral("HisDir");

// QT_TRANSLATE_NOOP below only marks the strings for extraction under THisData; the lookup happens
// here.
QString Tr(const char* aText) {
    return QCoreApplication::translate("THisData", aText);
}

} // namespace

QStringList HisLineTexts(const TDevFileInfo& aInfo, int aIndex) {
    QStringList texts;
    texts.reserve(hcCount);
    texts << QString::number(aIndex + 1) << FormatRecTime(aInfo.FileBegin)
          << FormatRecTime(aInfo.FileEnd) << FormatRecTime(aInfo.ReadBegin)
          << FormatRecTime(aInfo.ReadEnd) << aInfo.SaveFile;
    return texts;
}

QDateTime SetHisReadTime(TDevFileInfo& aInfo, bool aStart, const QDateTime& aTime) {
    // The clamped value is returned so that the caller can show what was actually taken.
    const QDateTime t = LimitToFile(aInfo, AsRecTime(aTime));
    (aStart ? aInfo.ReadBegin : aInfo.ReadEnd) = t;
    return t;
}

QString WithNhdExtension(const QString& aName) {
    QString name = aName;
    // Comparing with the last separator keeps a dot in a folder name from counting as an
    // extension. Example: "run.1/data" has its dot at 3 and its slash at 5, so it gives
    // "run.1/data.NHD"; "a.txt" gives "a.NHD".
    const qsizetype slash =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > slash)
        name.truncate(dot);
    return name + QStringLiteral(".NHD");
}

bool RenameHisFiles(std::vector<TDevFileInfo>& aFiles, const QString& aName, bool aPrefixAll,
                    int aSelected) {
    const QString name = CleanHistoryName(aName);
    if (name.isEmpty())
        return false;
    if (aPrefixAll) {
        // Numbering starts at 0. Example: the name "run" with three entries gives run0.NHD,
        // run1.NHD and run2.NHD.
        for (size_t i = 0; i < aFiles.size(); ++i)
            aFiles[i].SaveFile = QStringLiteral("%1%2.NHD").arg(name).arg(i);
    } else if (aSelected >= 0 && size_t(aSelected) < aFiles.size()) {
        aFiles[size_t(aSelected)].SaveFile = WithNhdExtension(name);
    }
    return true;
}

QString DefaultHisDir() {
    return ProgramDir() + QStringLiteral("Data");
}

QString ReadHisDir() {
    const QString dir = AppIni().ReadString(kExeSet, kHisDir, QString());
    return dir.isEmpty() ? DefaultHisDir() : dir;
}

void WriteHisDir(const QString& aFolder) {
    AppIni().WriteString(kExeSet, kHisDir, aFolder);
}

QString HisDirProblem(const QString& aFolder) {
    if (aFolder.trimmed().isEmpty())
        return Tr(
            QT_TRANSLATE_NOOP("THisData", "No folder is given to save the history files in."));
    const QFileInfo info(aFolder);
    if (info.exists() && !info.isDir())
        return Tr(QT_TRANSLATE_NOOP("THisData", "%1 is not a folder."))
            .arg(QDir::toNativeSeparators(aFolder));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(aFolder))
        return Tr(QT_TRANSLATE_NOOP("THisData", "The folder %1 cannot be created."))
            .arg(QDir::toNativeSeparators(aFolder));
    // Permission bits do not tell everything (a read-only mount, another owner's ACL):
    // writing a file does.
    QTemporaryFile probe(aFolder + QStringLiteral("/.zybXXXXXX"));
    // The probe file is removed when it goes out of scope.
    if (!probe.open())
        return Tr(QT_TRANSLATE_NOOP("THisData", "The folder %1 cannot be written."))
            .arg(QDir::toNativeSeparators(aFolder));
    return QString();
}

bool AnyHisFileChecked(const std::vector<TDevFileInfo>& aFiles) {
    return std::any_of(aFiles.begin(), aFiles.end(),
                       [](const TDevFileInfo& f) { return f.Checked; });
}
