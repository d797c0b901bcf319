// The recorder's history file list as the download sees it, and where a download is
// written.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

struct TDevFileInfo {
    bool Checked = false;
    QDateTime FileBegin;
    QDateTime FileEnd;
    QDateTime ReadBegin; // start of the range to download
    QDateTime ReadEnd;
    QString SaveFile; // name, or full path, to save the download under
};

// Fresh entries for a file list: unchecked, whole file, "HistData<i>.NHD".
std::vector<TDevFileInfo> MakeFileInfos(const std::vector<std::pair<QDateTime, QDateTime>>& aSpans);

// aTime limited to the file's own range (a start before the file begins is raised, an
// end after it ends is lowered).
QDateTime LimitToFile(const TDevFileInfo& aInfo, const QDateTime& aTime);

// The file a download of aSaveFile goes to: its extension becomes ".NHD"; an absolute
// path is used as it stands, any other name is placed in aFolder by its file name
// alone, so that a name never leads out of the folder. Raises EZybError for a name that
// leaves no file name.
QString HistoryTargetPath(const QString& aFolder, const QString& aSaveFile);

// A user's name made fit for a file name: the nine characters / \ : ? * " < > | become
// blanks and the result is trimmed.
QString CleanHistoryName(const QString& aName);
