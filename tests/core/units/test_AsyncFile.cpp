/*
 * Tests TAsyncFile, which reads and writes a file at given offsets under a lock section. Opening
 * creates a missing file unless access is read-only. A failed read or write throws and still
 * releases the section, and offsets at or beyond MaxFileSize are refused. Text is written as
 * UTF-16 little-endian. A file opened read-only, whether by request or because it may not be
 * written, throws EReadOnlyFile on every write.
 */
#include "uTestSupport.h"
#include "units/AsyncFile.h"
#include "units/uExcept.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

TEST(AsyncFile, OpeningMissingFileCreatesItEmptyAndExistingFileKeepsContents) {
    TTempDir dir;
    const QString name = dir.File("a.bin");
    {
        TAsyncFile f(name);
        EXPECT_EQ(f.FileSize(), 0);
        // The first object closes at the end of the block, before a second one opens the same
        // file.
        EXPECT_TRUE(f.Write(0, 4, "abcd"));
    }
    TAsyncFile again(name);
    EXPECT_EQ(again.FileSize(), 4);
    char buf[4];
    EXPECT_EQ(again.Read(0, 4, buf), 4u);
    EXPECT_EQ(QByteArray(buf, 4), QByteArray("abcd"));
}

TEST(AsyncFile, OpenFailureNamesTheFile) {
    TTempDir dir;
    const QString name = dir.File("no/such/folder/x.bin");
    try {
        TAsyncFile f(name);
        FAIL() << "expected an error";
    } catch (const EAssertionFailed& e) {
        // The message runs "Open File" straight into the name, with no space between them.
        EXPECT_EQ(e.Message(), "Open File" + name + " Failed!");
    }
}

TEST(AsyncFile, ShortReadRaisesAndReleasesTheLock) {
    TTempDir dir;
    TAsyncFile f(dir.File("a.bin"));
    f.Write(0, 3, "xyz");
    char buf[8];
    try {
        // Only 2 bytes lie past offset 1 in a 3-byte file, so 8 cannot be read.
        f.Read(1, 8, buf);
        FAIL() << "expected an error";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "Readed not equal to ToRead");
    }
    bool free = false;
    // A second thread tries the section, so a lock left held by the thread that threw would make
    // TryEnter fail.
    std::thread([&] {
        free = f.Section().TryEnter();
        if (free)
            f.Section().Leave();
    }).join();
    EXPECT_TRUE(free);
}

TEST(AsyncFile, RejectedWriteRaisesTheSystemErrorAndReleasesTheLock) {
    // Every write to /dev/full fails with "no space left".
    TAsyncFile f("/dev/full");
    EXPECT_THROW(f.Write(0, 4, "abcd"), EOSError);
    bool free = false;
    std::thread([&] {
        free = f.Section().TryEnter();
        if (free)
            f.Section().Leave();
    }).join();
    EXPECT_TRUE(free);
}

TEST(AsyncFile, OffsetsAtOrPastTwoGibAreRefused) {
    TTempDir dir;
    TAsyncFile f(dir.File("a.bin"));
    char buf[4] = {};
    // Writing 4 bytes at MaxFileSize - 2 would end past the limit, so the end of the range is
    // checked, not only its start; negative offsets are refused as well.
    EXPECT_THROW(f.Write(TAsyncFile::MaxFileSize - 2, 4, buf), EZybError);
    EXPECT_THROW(f.Read(TAsyncFile::MaxFileSize, 1, buf), EZybError);
    EXPECT_THROW(f.Write(-1, 1, buf), EZybError);
    EXPECT_EQ(f.FileSize(), 0) << "a refused write must not touch the file";
}

TEST(AsyncFile, TextWriteIsUtf16LittleEndian) {
    TTempDir dir;
    TAsyncFile f(dir.File("t.txt"));
    // A text write returns the offset just after the text. With no text that is the offset given,
    // and nothing is written, not even to extend the file.
    EXPECT_EQ(f.Write(10, QString()), 10) << "empty text writes nothing";
    EXPECT_EQ(f.FileSize(), 0);
    // Two characters of two bytes each, starting at offset 2, end at 6. 'A' is 41 00 and U+4E2D is
    // 2D 4E, low byte first.
    EXPECT_EQ(f.Write(2, QStringLiteral("A中")), 6);
    char buf[4];
    f.Read(2, 4, buf);
    EXPECT_EQ(QByteArray(buf, 4), QByteArray("\x41\x00\x2D\x4E", 4));
}

TEST(AsyncFile, ClearTruncates) {
    TTempDir dir;
    TAsyncFile f(dir.File("a.bin"));
    f.Write(0, 4, "abcd");
    f.Clear();
    EXPECT_EQ(f.FileSize(), 0);
}

TEST(AsyncFile, ReadOnlyAccessReadsAndRefusesEveryWrite) {
    TTempDir dir;
    const QString name = dir.File("a.bin");
    WriteWholeFile(name, "abcd");
    TAsyncFile f(name, faReadOnly);
    EXPECT_TRUE(f.ReadOnly());
    char buf[4];
    EXPECT_EQ(f.Read(0, 4, buf), 4u);
    EXPECT_EQ(QByteArray(buf, 4), QByteArray("abcd"));
    // One of each kind of write: bytes, text and Clear.
    const std::function<void()> writes[] = {
        [&] { f.Write(0, 2, "xy"); },
        [&] { f.Write(4, QStringLiteral("t")); },
        [&] { f.Clear(); },
    };
    for (const auto& w : writes) {
        try {
            w();
            ADD_FAILURE() << "a write on a read-only file was accepted";
        } catch (const EReadOnlyFile& e) {
            EXPECT_EQ(e.Message(), name + " is open read-only: it cannot be written");
        }
    }
    // The refused writes leave the file's bytes and size as they were.
    EXPECT_EQ(ReadWholeFile(name), QByteArray("abcd"));
    EXPECT_EQ(f.FileSize(), 4);
}

TEST(AsyncFile, ReadOnlyAccessNeverCreatesTheFile) {
    TTempDir dir;
    const QString name = dir.File("missing.bin");
    try {
        TAsyncFile f(name, faReadOnly);
        FAIL() << "expected an error";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "Open File" + name + " Failed!");
    }
    EXPECT_FALSE(QFile::exists(name));
}

TEST(AsyncFile, AFileThatMayNotBeWrittenIsOpenedForReading) {
    // The superuser can write regardless of permission bits, so the read-only fallback could not
    // be seen.
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: file permissions do not refuse writing";
    TTempDir dir;
    const QString name = dir.File("theirs.bin");
    WriteWholeFile(name, "abcd");
    ASSERT_TRUE(
        QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // No access mode is asked for, yet a file without write permission opens read-only instead of
    // failing.
    TAsyncFile f(name);
    EXPECT_TRUE(f.ReadOnly());
    char buf[4];
    EXPECT_EQ(f.Read(0, 4, buf), 4u);
    EXPECT_THROW(f.Write(0, 2, "xy"), EReadOnlyFile);
    EXPECT_EQ(ReadWholeFile(name), QByteArray("abcd"));
    // A file the test may write opens for writing as usual.
    TAsyncFile mine(dir.File("mine.bin"));
    EXPECT_FALSE(mine.ReadOnly());
}
