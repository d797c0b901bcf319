/*
 * Builds the history file list the download works on and turns user input into the path a download
 * is saved to. MakeFileInfos fills each entry's read range with the file's whole span, and
 * LimitToFile keeps an edited range inside that span. HistoryTargetPath and CleanHistoryName only
 * rework names and folders; QFileInfo is used for the path parts, so the file system is not
 * searched for the file.
 */
#include "uZybHistory.h"

#include "units/uExcept.h"

#include <QDir>
#include <QFileInfo>

std::vector<TDevFileInfo>
MakeFileInfos(const std::vector<std::pair<QDateTime, QDateTime>>& aSpans) {
    std::vector<TDevFileInfo> out;
    out.reserve(aSpans.size());
    // The index i is the entry's place in the list, so three spans give the names HistData0.NHD,
    // HistData1.NHD and HistData2.NHD.
    for (size_t i = 0; i < aSpans.size(); ++i) {
        TDevFileInfo f;
        f.FileBegin = f.ReadBegin = aSpans[i].first;
        f.FileEnd = f.ReadEnd = aSpans[i].second;
        f.SaveFile = QStringLiteral("HistData%1.NHD").arg(i);
        out.push_back(f);
    }
    return out;
}

QDateTime LimitToFile(const TDevFileInfo& aInfo, const QDateTime& aTime) {
    if (aTime < aInfo.FileBegin)
        return aInfo.FileBegin;
    if (aTime > aInfo.FileEnd)
        return aInfo.FileEnd;
    return aTime;
}

QString HistoryTargetPath(const QString& aFolder, const QString& aSaveFile) {
    QString name = aSaveFile.trimmed();
    const QFileInfo info(name);
    QString base = info.fileName();
    // A name ending in a separator, such as "logs/", has an empty file name and is refused here,
    // as are "." and "..".
    if (base.isEmpty() || base == QStringLiteral(".") || base == QStringLiteral(".."))
        throw EZybError(QStringLiteral("No file name in \"%1\"").arg(aSaveFile));
    const QString suffix = info.suffix();
    // QFileInfo::suffix takes what follows the last dot, so "a.tar.gz" becomes "a.tar.NHD" and
    // "data.csv" becomes "data.NHD".
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    base += QStringLiteral(".NHD");
    if (info.isAbsolute())
        return QDir::cleanPath(info.absolutePath() + QLatin1Char('/') + base);
    // Only the file name of a relative input is kept: "../x/data.csv" in folder F gives
    // F/data.NHD.
    return QDir::cleanPath(aFolder + QLatin1Char('/') + base);
}

QString CleanHistoryName(const QString& aName) {
    QString s = aName;
    for (QChar& c : s)
        if (QStringLiteral("/\\:?*\"<>|").contains(c))
            c = QLatin1Char(' ');
    return s.trimmed();
}
