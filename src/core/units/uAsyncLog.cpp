#include "uAsyncLog.h"

#include "uPlatform.h"

#include <algorithm>
#include <mutex>

TAsyncTextFile::TAsyncTextFile(const QString& fileName, uint32_t bufferSize)
    : TAsyncFile(fileName), FBufferSize(bufferSize) {}

bool TAsyncTextFile::WriteLn(const QString& text) {
    std::lock_guard guard(Section());
    FOffset = Write(FOffset, text + QStringLiteral("\r\n"));
    return true;
}

namespace {

// Holds the whole-file lock for one step; released on every path.
class TWholeFileLock {
public:
    explicit TWholeFileLock(TAsyncFile& f) : FFile(f) { FFile.LockWholeFile(); }
    ~TWholeFileLock() { FFile.UnlockWholeFile(); }
    TWholeFileLock(const TWholeFileLock&) = delete;
    TWholeFileLock& operator=(const TWholeFileLock&) = delete;

private:
    TAsyncFile& FFile;
};

// The next even offset at or after the end of a file of `size` bytes (never inside the
// mark): an odd byte left by a torn write becomes part of one unreadable character and
// everything after it stays UTF-16 aligned.
int64_t AlignedEnd(int64_t size) {
    return size <= 2 ? 2 : size + (size & 1);
}

} // namespace

TAsyncLogFile::TAsyncLogFile(const QString& fileName, uint32_t bufferSize)
    : TAsyncTextFile(fileName, bufferSize) {}

void TAsyncLogFile::StartFile() {
    std::lock_guard guard(Section());
    TWholeFileLock fileLock(*this);
    const int64_t size = FileSize();
    static const unsigned char bom[2] = {0xFF, 0xFE};
    Write(0, 2, bom);
    FOffset = AlignedEnd(size);
}

QString TAsyncLogFile::FormatLine(const QDateTime& stamp, uint32_t threadId, int id,
                                  const QString& ident, const QString& msg) {
    const QDate d = stamp.date();
    const QTime t = stamp.time();
    const QString time = QString::asprintf("%d-%.2d-%.2d %.2d:%.2d:%.2d:%.3d", d.year(), d.month(),
                                           d.day(), t.hour(), t.minute(), t.second(), t.msec());
    return QString::asprintf("%s %.5u %.4X ", qUtf8Printable(time), threadId, unsigned(id)) +
           ident + QLatin1Char(' ') + msg;
}

void TAsyncLogFile::Log(int aId, const QString& aIdent, const QString& aMsg, TLogKind aKind) {
    const QDateTime now = QDateTime::currentDateTime();
    if (uint8_t(aKind) > uint8_t(FLogLevel))
        return;
    const QString line = FormatLine(now, CurrentThreadId(), aId, aIdent, aMsg);
    // Two runs started within the same minute share the file: each line goes after
    // whatever the other run wrote, never over it.
    std::lock_guard guard(Section());
    TWholeFileLock fileLock(*this);
    FOffset = std::max(FOffset, AlignedEnd(FileSize()));
    WriteLn(line);
}

void TAsyncLogFile::AppException(const QString& senderClass, const QString& message) {
    Log(0x9999, senderClass, QStringLiteral("捕获到异常：") + message, lkError);
}
