// What the history dialog does to the recorder's file list, without a window: the texts
// of a line, the read range kept inside the file, names given by the user, and the
// folder downloads go to.
#pragma once

#include "comm/uZybHistory.h"

#include <QStringList>
#include <vector>

// Columns of the file list, in order.
enum THisColumn : int {
    hcIndex = 0,
    hcFileBegin,
    hcFileEnd,
    hcReadBegin,
    hcReadEnd,
    hcSaveFile,
    hcCount
};

// The texts of the line of entry aIndex (0-based): its 1-based number, the four times
// as "yyyy-mm-dd hh:nn:ss" and the name it is saved under.
QStringList HisLineTexts(const TDevFileInfo& aInfo, int aIndex);

// Sets the start (aStart true) or the end of the range to read, limited to the file's
// own range; returns the value taken. A start after the end is left to the user.
QDateTime SetHisReadTime(TDevFileInfo& aInfo, bool aStart, const QDateTime& aTime);

// A name the user typed, cleaned; with aPrefixAll every entry i is named
// "<name><i>.NHD", otherwise entry aSelected (when it is one) gets the name with its
// extension made ".NHD". Returns false when the name leaves nothing once cleaned, and
// then changes nothing.
bool RenameHisFiles(std::vector<TDevFileInfo>& aFiles, const QString& aName, bool aPrefixAll,
                    int aSelected);

// The name with its extension (what follows the last dot of the file name) replaced by
// ".NHD", or ".NHD" appended when it has none.
QString WithNhdExtension(const QString& aName);

// The folder downloads go to when the settings name none: the program folder + "Data".
QString DefaultHisDir();
// The "Save To" folder kept in the settings (ExeSet/HisDir), or the default.
QString ReadHisDir();
void WriteHisDir(const QString& aFolder);

// Why downloads cannot be written into aFolder, after creating it when missing; empty
// when they can.
QString HisDirProblem(const QString& aFolder);

// Whether any entry is chosen for download.
bool AnyHisFileChecked(const std::vector<TDevFileInfo>& aFiles);
