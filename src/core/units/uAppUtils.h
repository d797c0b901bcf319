// Process-wide helpers: the program folder, the settings file, the application log and
// small utilities used across the program.
#pragma once

#include "uAsyncLog.h"
#include "uIniFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>

// Sink to which every log entry is forwarded whatever the file's level (the event
// view sets it). Called on the logging thread.
using TAppLogHook =
    std::function<void(int aId, const QString& aIdent, TLogKind aKind, const QString& aMsg)>;

// Where the program keeps its own files, fixed at start-up.
struct TAppStartOptions {
    QString ProgramDir;    // empty: the executable's folder, or the per-user data folder
    QString IniName;       // empty: executable base name + ".ini"
    bool CreateLog = true; // false: entries go to the hook only (command-line tool)
    bool ChangeDir = true; // make the program folder the current folder
    QDateTime UtcStamp;    // empty: now; names the log folder and file
};

// Start-up of the utilities: settings file, log folder and log file. Raises when the
// log file cannot be created.
void InitAppUtils(const TAppStartOptions& options = {});
// Releases the log file and the settings object (end of shut-down).
void DoneAppUtils();

// The program folder, with a trailing separator.
QString ProgramDir();
TIniFile& AppIni();
// The log file of this run; null before start-up, after shut-down and without a log.
TAsyncLogFile* AppLogFile();

// ExeSet/DataPath, default program folder + "Data/".
QString GetDataPath();
// The log folder for a UTC moment: GetDataPath() + "Log/YYYYMM".
QString LogFolderFor(const QDateTime& utc);
// The log file name inside that folder: "zybDDHHMM.log".
QString LogFileNameFor(const QDateTime& utc);

void WriteAppLog(int aId, const QString& aIdent, TLogKind aKind, const QString& aMsg);
void SetOnAppLog(TAppLogHook hook);
// Whether an entry of aKind would reach the log file or the hook; callers on hot paths
// skip building the text of an entry nobody takes.
bool AppLogWanted(TLogKind aKind);

// Appends folder + separator + name for every non-folder entry of `folder` whose name
// matches `mask` (wildcards, any letter case), in the order the file system gives them.
// Nothing happens when `list` is null.
void ListFiles(const QString& folder, const QString& mask, QStringList* list);

// Each byte as two upper-case hex digits, separated by one blank, no trailing blank.
QString BytesToHex(const uint8_t* bytes, size_t count);

// CRC-16/MODBUS: polynomial 0xA001 (reflected), initial value 0xFFFF. The frame carries
// the low byte first.
uint16_t ModbusCrc16(const uint8_t* data, size_t count);

// Joins a folder and a name with exactly one platform separator between them.
QString IncludeTrailingSep(const QString& folder);
