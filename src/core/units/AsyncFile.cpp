#include "AsyncFile.h"

#include "uExcept.h"

#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Within one process the object's lock already serialises every transfer; byte-range
// locks of the system would add nothing for the threads sharing the object, so plain
// positioned reads and writes carry each transfer.

static int OpenRetrying(const QByteArray& aPath, int aFlags) {
    int fd;
    do {
        fd = ::open(aPath.constData(), aFlags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

TAsyncFile::TAsyncFile(const QString& fileName, TFileAccess aAccess) : FFileName(fileName) {
    const QByteArray path = fileName.toLocal8Bit();
    if (aAccess == faReadWrite) {
        FFile = OpenRetrying(path, O_RDWR | O_CREAT);
        // Someone else's recording, or one on a read-only medium, can still be read.
        if (FFile < 0 && (errno == EACCES || errno == EROFS))
            FReadOnly = (FFile = OpenRetrying(path, O_RDONLY)) >= 0;
    } else {
        FFile = OpenRetrying(path, O_RDONLY);
        FReadOnly = true;
    }
    if (FFile < 0)
        throw EAssertionFailed(QStringLiteral("Open File") + fileName + QStringLiteral(" Failed!"));
}

TAsyncFile::~TAsyncFile() {
    if (FFile >= 0)
        ::close(FFile);
}

void TAsyncFile::CheckRange(int64_t offset, uint32_t length) {
    if (offset < 0 || offset + int64_t(length) > MaxFileSize)
        throw EZybError(QStringLiteral("File offset %1 + %2 is beyond the 2 GiB limit")
                            .arg(offset)
                            .arg(length));
}

uint32_t TAsyncFile::Read(int64_t offset, uint32_t length, void* buffer) {
    CheckRange(offset, length);
    uint32_t done = 0;
    {
        std::lock_guard guard(FSection);
        auto* p = static_cast<char*>(buffer);
        while (done < length) {
            const ssize_t n = ::pread(FFile, p + done, length - done, offset + done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                RaiseLastOSError(QStringLiteral("read ") + FFileName);
            }
            if (n == 0)
                break;
            done += uint32_t(n);
        }
    }
    if (done != length)
        throw EAssertionFailed(QStringLiteral("Readed not equal to ToRead"));
    return done;
}

void TAsyncFile::CheckWritable() const {
    if (FReadOnly)
        throw EReadOnlyFile(
            QStringLiteral("%1 is open read-only: it cannot be written").arg(FFileName));
}

bool TAsyncFile::Write(int64_t offset, uint32_t length, const void* buffer) {
    CheckRange(offset, length);
    CheckWritable();
    std::lock_guard guard(FSection);
    const auto* p = static_cast<const char*>(buffer);
    uint32_t done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(FFile, p + done, length - done, offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that stops short (disk full, file size limit) either fails on the next
        // try with the reason, or makes no progress at all: both are errors, never a
        // silent loss of the rest of the bytes.
        if (n <= 0)
            RaiseOSError(n < 0 ? errno : ENOSPC,
                         QStringLiteral("write %1 of %2 bytes at offset %3 of %4")
                             .arg(length - done)
                             .arg(length)
                             .arg(offset + done)
                             .arg(FFileName));
        done += uint32_t(n);
    }
    return true;
}

int64_t TAsyncFile::Write(int64_t offset, const QString& text) {
    if (text.isEmpty())
        return offset;
    std::vector<char16_t> units(size_t(text.size()));
    qToLittleEndian<char16_t>(text.utf16(), text.size(), units.data());
    const uint32_t bytes = uint32_t(units.size() * 2);
    Write(offset, bytes, units.data());
    return offset + bytes;
}

int64_t TAsyncFile::FileSize() {
    std::lock_guard guard(FSection);
    struct stat st {};
    if (::fstat(FFile, &st) != 0)
        RaiseLastOSError(QStringLiteral("stat ") + FFileName);
    return int64_t(st.st_size);
}

void TAsyncFile::Clear() {
    CheckWritable();
    std::lock_guard guard(FSection);
    if (::ftruncate(FFile, 0) != 0)
        RaiseLastOSError(QStringLiteral("truncate ") + FFileName);
}

void TAsyncFile::LockWholeFile() {
    while (::flock(FFile, LOCK_EX) != 0)
        if (errno != EINTR)
            RaiseLastOSError(QStringLiteral("lock ") + FFileName);
}

void TAsyncFile::UnlockWholeFile() {
    ::flock(FFile, LOCK_UN);
}
