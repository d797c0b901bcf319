// Positioned, lock-protected file access: the one way the program reads and writes its
// own record and log files. Each transfer is atomic with respect to the other threads
// that use the same object; nothing locks a sequence of transfers except a caller that
// holds Section() itself (the lock is re-entrant).
#pragma once

#include "SyncObject.h"
#include "uExcept.h"

#include <QString>
#include <cstdint>

// How a file is opened. faReadWrite falls back to reading only when the system refuses
// writing (a file of another user, a read-only medium), so that a recording can still be
// viewed; faReadOnly never writes and never creates the file.
enum TFileAccess { faReadWrite = 0, faReadOnly = 1 };

// A write was asked of a file that is open for reading only.
class EReadOnlyFile : public EZybError {
public:
    using EZybError::EZybError;
};

class TAsyncFile {
public:
    // Files of 2 GiB or more are not supported: offsets and sizes stay below this.
    static constexpr int64_t MaxFileSize = int64_t(1) << 31;

    // faReadWrite opens for reading and writing, created when missing, never truncated;
    // when writing is refused (EACCES, EROFS) it opens the existing file read-only.
    // Raises EAssertionFailed "Open File<name> Failed!" when the file cannot be opened.
    explicit TAsyncFile(const QString& fileName, TFileAccess aAccess = faReadWrite);
    virtual ~TAsyncFile();
    TAsyncFile(const TAsyncFile&) = delete;
    TAsyncFile& operator=(const TAsyncFile&) = delete;

    // Reads exactly `length` bytes at `offset`; a short read raises
    // "Readed not equal to ToRead". Returns the bytes read.
    uint32_t Read(int64_t offset, uint32_t length, void* buffer);
    // Writes all `length` bytes or raises: EReadOnlyFile on a file open read-only, the
    // system error (disk full, file too large) naming the file when the write stops short.
    bool Write(int64_t offset, uint32_t length, const void* buffer);
    // Writes the text as UTF-16LE code units; returns offset + 2 * length.
    int64_t Write(int64_t offset, const QString& text);
    int64_t FileSize();
    void Clear();

    // An exclusive lock on the whole file against other processes (and other objects on
    // the same file), for writers that append to a file shared between program runs.
    void LockWholeFile();
    void UnlockWholeFile();

    const QString& FileName() const { return FFileName; }
    // True when the file could only be opened for reading: every write raises.
    bool ReadOnly() const { return FReadOnly; }
    TCriticalSection& Section() { return FSection; }

private:
    static void CheckRange(int64_t offset, uint32_t length);
    void CheckWritable() const;

    TCriticalSection FSection;
    int FFile = -1;
    QString FFileName;
    bool FReadOnly = false;
};
