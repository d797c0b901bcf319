// Option parsing shared by zybtool's commands: positional arguments, "--name value"
// (or "--name=value") options and "--flag" switches, with clear usage errors.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class TRecFile;

struct TCliArgs {
    QStringList Positional;
    QMap<QString, QString> Values;
    QStringList Flags;

    bool Has(const QString& aName) const { return Values.contains(aName) || Flags.contains(aName); }
    // The option as a whole number in aMin..aMax, aDef when absent; ECliUsage otherwise.
    int64_t Int(const QString& aName, int64_t aDef, int64_t aMin, int64_t aMax) const;
    // The option as a record time (see ParseCliTime); invalid when absent.
    QDateTime Time(const QString& aName) const;
};

// Raises ECliUsage for an option not named in aValueOptions or aFlags, a value option
// without its value, or a wrong number of positional arguments.
TCliArgs ParseCliArgs(const QStringList& aArgs, const QStringList& aValueOptions,
                      const QStringList& aFlags, int aMinPositional, int aMaxPositional);

// "yyyy-MM-dd hh:mm:ss" or "yyyy-MM-ddThh:mm:ss", a wall-clock time as record files
// keep it. Raises ECliUsage naming aWhat when the text is no such time.
QDateTime ParseCliTime(const QString& aText, const QString& aWhat);

// Raises an error unless aFileName is an existing file (read commands never create one).
void RequireExistingFile(const QString& aFileName);

// Opens an existing record file for reading only and loads its headers (and rows when
// aLoadData).
// Raises an error for a missing file and for one too short to hold a recording.
std::unique_ptr<TRecFile> OpenRecording(const QString& aFileName, bool aLoadData);
