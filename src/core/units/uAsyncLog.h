// Text and log files on top of TAsyncFile. The log writes one UTF-16LE line per entry:
// local time stamp, system thread id, entry id in hex, ident and message.
#pragma once

#include "AsyncFile.h"

#include <QDateTime>
#include <cstdint>

// Importance of a log entry; a smaller value is more important. Stored as a byte.
enum TLogKind : uint8_t {
    lkExcept = 0,
    lkError = 1,
    lkAlarm = 2,
    lkWarn = 3,
    lkUser = 4,
    lkInfo = 5,
    lkDebug = 6,
    lkLife = 7,
};

class TAsyncTextFile : public TAsyncFile {
public:
    TAsyncTextFile(const QString& fileName, uint32_t bufferSize);

    // Writes text + CR LF at the write position and advances it, all under the lock,
    // so lines of different threads never interleave.
    bool WriteLn(const QString& text);

    int64_t Offset() const { return FOffset; }
    void SetOffset(int64_t offset) { FOffset = offset; }

protected:
    uint32_t FBufferSize;
    int64_t FOffset = 0;
};

class TAsyncLogFile : public TAsyncTextFile {
public:
    TAsyncLogFile(const QString& fileName, uint32_t bufferSize);

    // Writes the byte order mark at 0 and places the write position for new lines.
    // A file that already holds lines (a restart within the same minute) keeps them:
    // new lines go after them.
    void StartFile();

    void Log(int aId, const QString& aIdent, const QString& aMsg, TLogKind aKind);
    // Handler for exceptions that reach the message loop: logged, never shown.
    void AppException(const QString& senderClass, const QString& message);

    TLogKind LogLevel() const { return FLogLevel; }
    void SetLogLevel(TLogKind level) { FLogLevel = level; }

    // The line exactly as written (without CR LF); a pure function for tests.
    static QString FormatLine(const QDateTime& stamp, uint32_t threadId, int id,
                              const QString& ident, const QString& msg);

private:
    TLogKind FLogLevel = lkInfo;
};
