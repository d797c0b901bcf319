#include "uAsyncLog.h"

#include "uPlatform.h"

#include <mutex>

TAsyncTextFile::TAsyncTextFile(const QString& fileName, uint32_t bufferSize)
    : TAsyncFile(fileName), FBufferSize(bufferSize) {}

bool TAsyncTextFile::WriteLn(const QString& text) {
    std::lock_guard guard(Section());
    FOffset = Write(FOffset, text + QStringLiteral("\r\n"));
    return true;
}

TAsyncLogFile::TAsyncLogFile(const QString& fileName, uint32_t bufferSize)
    : TAsyncTextFile(fileName, bufferSize) {}

void TAsyncLogFile::StartFile() {
    std::lock_guard guard(Section());
    const int64_t size = FileSize();
    static const unsigned char bom[2] = {0xFF, 0xFE};
    Write(0, 2, bom);
    // Keep UTF-16 alignment after a torn last write: the odd byte becomes part of one
    // unreadable character, and everything after it reads correctly.
    FOffset = size <= 2 ? 2 : size + (size & 1);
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
    WriteLn(FormatLine(now, CurrentThreadId(), aId, aIdent, aMsg));
}

void TAsyncLogFile::AppException(const QString& senderClass, const QString& message) {
    Log(0x9999, senderClass, QStringLiteral("捕获到异常：") + message, lkError);
}
