// Positioned, lock-protected file access: the one way the program reads and writes its
// own record and log files. Each transfer is atomic with respect to the other threads
// that use the same object; nothing locks a sequence of transfers except a caller that
// holds Section() itself (the lock is re-entrant).
#pragma once

#include "SyncObject.h"

#include <QString>
#include <cstdint>

class TAsyncFile {
public:
    // Files of 2 GiB or more are not supported: offsets and sizes stay below this.
    static constexpr int64_t MaxFileSize = int64_t(1) << 31;

    // Opens for reading and writing, created when missing, never truncated.
    // Raises EAssertionFailed "Open File<name> Failed!" when that is impossible.
    explicit TAsyncFile(const QString& fileName);
    virtual ~TAsyncFile();
    TAsyncFile(const TAsyncFile&) = delete;
    TAsyncFile& operator=(const TAsyncFile&) = delete;

    // Reads exactly `length` bytes at `offset`; a short read raises
    // "Readed not equal to ToRead". Returns the bytes read.
    uint32_t Read(int64_t offset, uint32_t length, void* buffer);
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
    TCriticalSection& Section() { return FSection; }

private:
    static void CheckRange(int64_t offset, uint32_t length);

    TCriticalSection FSection;
    int FFile = -1;
    QString FFileName;
};
