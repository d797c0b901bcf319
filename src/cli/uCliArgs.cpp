/*
 * Turns a command's argument list into positional arguments, option values and flags, and converts
 * option values to numbers and times, raising ECliUsage with a readable message for bad input.
 * RequireExistingFile and OpenRecording let read commands open a record file read-only and report
 * problems with the file's name in front. OpenRecording checks the size before loading headers, so
 * a truncated file gets a size message instead of a parse error.
 */
#include "uCliArgs.h"

#include "recdata/uRecFile.h"
#include "uCliCommand.h"
#include "units/uExcept.h"

#include <QFileInfo>

int64_t TCliArgs::Int(const QString& aName, int64_t aDef, int64_t aMin, int64_t aMax) const {
    // An absent option yields aDef unchecked. A present but empty or non-numeric value, such as
    // "--step=", fails toLongLong and is reported like an out-of-range one.
    if (!Values.contains(aName))
        return aDef;
    bool ok = false;
    const qlonglong v = Values.value(aName).toLongLong(&ok);
    // With aMin 1, "--step 0" fails here and the message shows the range and the text as given.
    if (!ok || v < aMin || v > aMax)
        throw ECliUsage(QStringLiteral("--%1 must be a whole number in %2..%3, not '%4'")
                            .arg(aName)
                            .arg(aMin)
                            .arg(aMax)
                            .arg(Values.value(aName)));
    return v;
}

QDateTime TCliArgs::Time(const QString& aName) const {
    // Absent gives an invalid QDateTime, which callers can test with isValid.
    if (!Values.contains(aName))
        return QDateTime();
    return ParseCliTime(Values.value(aName), QStringLiteral("--") + aName);
}

TCliArgs ParseCliArgs(const QStringList& aArgs, const QStringList& aValueOptions,
                      const QStringList& aFlags, int aMinPositional, int aMaxPositional) {
    TCliArgs out;
    for (qsizetype i = 0; i < aArgs.size(); ++i) {
        const QString& a = aArgs[i];
        // Anything not starting with "--" is positional, including "-x" and a lone "-", and so is
        // "--" itself.
        if (!a.startsWith(QStringLiteral("--")) || a == QStringLiteral("--")) {
            out.Positional << a;
            continue;
        }
        QString name = a.mid(2);
        QString value;
        bool inlineValue = false;
        // "--name=value" is split at the first '='. For "--from=2024-03-01 08:00:00" the name is
        // "from" and the value is the rest.
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            inlineValue = true;
        }
        // A flag given as "--flag=x" is not taken as the flag. It is accepted only when the same
        // name is also a value option, and otherwise is reported as unknown.
        if (aFlags.contains(name) && !inlineValue) {
            out.Flags << name;
        } else if (aValueOptions.contains(name)) {
            if (!inlineValue) {
                if (i + 1 >= aArgs.size())
                    throw ECliUsage(QStringLiteral("--%1 needs a value").arg(name));
                value = aArgs[++i];
            }
            // A repeated value option keeps its last value, because QMap::insert replaces it. A
            // repeated flag is listed twice.
            out.Values.insert(name, value);
        } else {
            throw ECliUsage(QStringLiteral("unknown option '%1'").arg(a));
        }
    }
    if (out.Positional.size() < aMinPositional)
        throw ECliUsage(QStringLiteral("missing arguments"));
    if (out.Positional.size() > aMaxPositional)
        throw ECliUsage(QStringLiteral("unexpected argument '%1'").arg(out.Positional.last()));
    return out;
}

QDateTime ParseCliTime(const QString& aText, const QString& aWhat) {
    // Date and time are parsed apart: the text is a wall-clock time, never shifted by
    // this machine's zone or daylight-saving rules.
    const QString text = aText.trimmed();
    // Only exactly 19 characters with a space or 'T' at index 10 are tried. QDate and QTime then
    // reject impossible values such as 2024-02-30 or 24:00:00.
    if (text.size() == 19 && (text[10] == QLatin1Char(' ') || text[10] == QLatin1Char('T'))) {
        const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        const QTime t = QTime::fromString(text.mid(11), QStringLiteral("hh:mm:ss"));
        if (d.isValid() && t.isValid())
            return QDateTime(d, t, Qt::UTC);
    }
    throw ECliUsage(
        QStringLiteral("%1: '%2' is not a time like 2024-03-01 08:00:00").arg(aWhat, aText));
}

void RequireExistingFile(const QString& aFileName) {
    const QFileInfo fi(aFileName);
    if (!fi.exists())
        throw EZybError(QStringLiteral("%1: no such file").arg(aFileName));
    if (!fi.isFile())
        throw EZybError(QStringLiteral("%1: not a file").arg(aFileName));
}

std::unique_ptr<TRecFile> OpenRecording(const QString& aFileName, bool aLoadData) {
    RequireExistingFile(aFileName);
    // The commands only read: a file that may not be written is fine.
    auto f = std::make_unique<TRecFile>(aFileName, faReadOnly);
    const int64_t size = f->FileSize();
    // Checked before LoadFileInfo, so a file shorter than the headers gets a message with its byte
    // count, not a header parse error.
    if (size < kRecMinFileSize)
        throw EZybError(
            QStringLiteral("%1 holds no recording (%2 bytes; the headers alone need %3)")
                .arg(aFileName)
                .arg(size)
                .arg(kRecMinFileSize));
    // Only EZybError is rewrapped with the file name in front. Other exceptions pass through
    // unchanged.
    try {
        f->LoadFileInfo(aLoadData);
    } catch (const EZybError& e) {
        // The file's reasons leave its name to the caller.
        throw EZybError(aFileName + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
    return f;
}
