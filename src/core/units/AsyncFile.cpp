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

TAsyncFile::TAsyncFile(const QString& fileName) : FFileName(fileName) {
    const QByteArray path = fileName.toLocal8Bit();
    do {
        FFile = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (FFile < 0 && errno == EINTR);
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

bool TAsyncFile::Write(int64_t offset, uint32_t length, const void* buffer) {
    CheckRange(offset, length);
    std::lock_guard guard(FSection);
    const auto* p = static_cast<const char*>(buffer);
    uint32_t done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(FFile, p + done, length - done, offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            RaiseLastOSError(QStringLiteral("write ") + FFileName);
        }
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
