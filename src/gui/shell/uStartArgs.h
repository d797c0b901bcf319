// The program's command line: "-s" (no single-instance check), a record file to open,
// and the options of the demo and of the screenshot, in any order. A relative file name
// means the folder the user started the program from, not the program folder that the
// start-up makes current.
#pragma once

#include <QString>
#include <QStringList>

struct TStartArgs {
    bool SkipCheck = false; // "-s"
    QString File;           // absolute; empty when no file was named
};

// aArgs as QCoreApplication::arguments() gives them (the program first).
TStartArgs ParseStartArgs(const QStringList& aArgs, const QString& aStartDir);

// The folder the program was started from: noted by NoteStartDir before the start-up
// changes the current folder; the current folder when it was never noted.
void NoteStartDir();
QString StartDir();
