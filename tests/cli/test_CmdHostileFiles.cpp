// zybtool info and dump on record files that are damaged, hostile or not ours to write:
// the output keeps its shape and size, and reading needs no more than reading.
#include "recdata/uRecFile.h"
#include "uTestSupport.h"
#include "uToolRun.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TRun = TToolRun;

TRun Tool(const QStringList& args) {
    return RunTool(args);
}

// Generates a record file through the tool with a fixed start time and returns its path. A failed
// gen is only recorded as a failure, so the calling test still runs on and fails at its own
// checks.
QString Gen(const TTempDir& aDir, const QString& aName, int aChans, int aRows) {
    const QString f = aDir.File(aName);
    const TRun r = Tool({"gen", f, "--chans", QString::number(aChans), "--rows",
                         QString::number(aRows), "--start", "2021-01-19 08:00:00"});
    EXPECT_EQ(r.Code, 0) << qPrintable(r.Err);
    return f;
}

// Overwrites exactly aSize bytes at aOffset. leftJustified with truncate set pads the text with
// NULs, or cuts it, to aSize, so the file keeps its length. For example, "P\x1bQ" into a 16-byte
// field becomes those 3 bytes and 13 NULs.
void Put(QByteArray& aFile, qsizetype aOffset, qsizetype aSize, const QByteArray& aText) {
    aFile.replace(aOffset, aSize, aText.leftJustified(aSize, '\0', true));
}

// The most memory a run of zybtool held, in kilobytes, with its output in aOut.
long PeakKilobytes(const QStringList& args, const QString& aOut) {
    // Runs the tool directly through fork, execv and wait4 instead of QProcess, because wait4
    // returns the child's rusage. Its ru_maxrss is read here as kilobytes. The result is -1 when
    // the fork fails or wait4 does not reap that child.
    const QByteArray tool = (BinDir() + "/zybtool").toLocal8Bit();
    // store is fully built before argv takes pointers into it, so later growth of the vector
    // cannot move the buffers that argv points to.
    std::vector<QByteArray> store{tool};
    for (const QString& a : args)
        store.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : store)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray out = aOut.toLocal8Bit();
    const pid_t pid = fork();
    // In the child, stdout is redirected into aOut before the exec. Exit status 126 means the
    // output file could not be set up, and 127 means execv itself failed.
    if (pid == 0) {
        const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 1) < 0)
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage ru{};
    if (pid < 0 || wait4(pid, &status, 0, &ru) != pid)
        return -1;
    // A non-zero exit, including 126 or 127 from the child, fails the test here, but the peak is
    // still returned.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return ru.ru_maxrss;
}

} // namespace

TEST(CmdHostileFiles, ControlCharactersFromTheFileAreShownEscaped) {
    TTempDir dir;
    const QString f = Gen(dir, "a.NHD", 2, 3);
    QByteArray bytes = ReadWholeFile(f);
    // Product and device names sit at offsets 0 and 16, each 16 bytes wide. Channel 0's name and
    // unit start at 256 and 288, each 32 bytes wide.
    Put(bytes, 0, 16, "P\x1bQ");                     // product name
    Put(bytes, 16, 16, "U\x01\tV\\W");               // device name
    Put(bytes, 256, 32, "a\tb\nc");                  // channel 0 name
    Put(bytes, 256 + 32, 32, QByteArray("m\r\x7f")); // channel 0 unit
    WriteWholeFile(f, bytes);

    const TRun info = Tool({"info", f});
    ASSERT_EQ(info.Code, 0) << qPrintable(info.Err);
    const QList<QByteArray> lines = info.OutBytes.split('\n');
    // Ten header lines, two channel lines, and the empty piece that split leaves after the final
    // newline.
    ASSERT_EQ(lines.size(), 10 + 2 + 1) << info.OutBytes.constData();
    EXPECT_EQ(lines[0], "Product: P\\x1BQ");
    EXPECT_EQ(lines[1], "Unit: U\\x01\\tV\\\\W");
    // Control bytes appear as uppercase \xNN, tab, newline and carriage return as \t, \n and \r,
    // and a backslash as a doubled backslash. A newline from the name therefore cannot start a new
    // output line.
    EXPECT_TRUE(lines[10].startsWith("Channel 0: a\\tb\\nc | m\\r\\x7F | -50.0..150.0 | 1 |"))
        << lines[10].constData();
    EXPECT_TRUE(lines[11].startsWith("Channel 1: ")) << lines[11].constData();

    const TRun dump = Tool({"dump", f});
    ASSERT_EQ(dump.Code, 0) << qPrintable(dump.Err);
    const QList<QByteArray> rows = dump.OutBytes.split('\n');
    ASSERT_EQ(rows.size(), 1 + 3 + 1) << dump.OutBytes.constData();
    // The dump header joins each escaped name with its escaped unit in parentheses. Channel 1
    // keeps the names gen gave it.
    EXPECT_EQ(rows[0], QString::fromUtf8("Index\tTime\ta\\tb\\nc(m\\r\\x7F)\t压力1(MPa)").toUtf8());
    // Three tabs give four cells (Index, Time and two channels), so escaped tabs in the name never
    // add a column.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(rows[r].count('\t'), 3) << rows[r].constData();
    EXPECT_EQ(ReadWholeFile(f), bytes) << "the file keeps its bytes";
}

TEST(CmdHostileFiles, DecimalsBeyondWhatASampleCarriesAreBounded) {
    TTempDir dir;
    const QString f = Gen(dir, "a.NHD", 2, 3);
    QByteArray bytes = ReadWholeFile(f);
    // Bytes 66 and 67 of channel 0's block form its Point field, here set to 65535. The four
    // decimals fields are set to 255.
    bytes[256 + 66] = char(0xFF); // Point 65535
    bytes[256 + 67] = char(0xFF);
    for (int field : {108, 109, 111, 112}) // Low, Range, AlmL and AlmH decimals: 255
        bytes[256 + field] = char(0xFF);
    WriteWholeFile(f, bytes);

    const TRun dump = Tool({"dump", f});
    ASSERT_EQ(dump.Code, 0) << qPrintable(dump.Err);
    // Unbounded decimals would make each cell huge. A small total shows the places were capped.
    EXPECT_LT(dump.OutBytes.size(), 400) << "a few rows of two channels";
    const QList<QByteArray> rows = dump.OutBytes.split('\n');
    ASSERT_EQ(rows.size(), 1 + 3 + 1);
    for (int r = 1; r <= 3; ++r) {
        const QByteArray cell = rows[r].split('\t')[2];
        // Column 2 is channel 0. Each of its cells is either the break mark or a number with
        // exactly five digits after the point.
        EXPECT_TRUE(cell == "-.--" || cell.split('.').value(1).size() == 5) << cell.constData();
    }

    const TRun info = Tool({"info", f});
    ASSERT_EQ(info.Code, 0) << qPrintable(info.Err);
    const QByteArray line = info.OutBytes.split('\n').value(10);
    // -500 and 1500 at five decimals; the alarm limits 0 and 1200 likewise.
    EXPECT_EQ(QString::fromUtf8(line),
              QString::fromUtf8("Channel 0: 温度1 | ℃ | -0.00500..0.01500 | "
                                "5 (65535 in the file) | alarm "
                                "0.00000/0.01200 | 0 | visible"));
    EXPECT_EQ(ReadWholeFile(f), bytes);
}

TEST(CmdHostileFiles, AFileThatMayNotBeWrittenCanBeInspected) {
    // Root can write a file even without write permission, so the read-only state would test
    // nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: file permissions do not refuse writing";
    TTempDir dir;
    const QString f = Gen(dir, "a.NHD", 2, 5);
    const QByteArray bytes = ReadWholeFile(f);
    // The file is made read-only for everyone. Info and dump must still succeed, which shows they
    // open it for reading only.
    ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const TRun info = Tool({"info", f});
    EXPECT_EQ(info.Code, 0) << qPrintable(info.Err);
    EXPECT_TRUE(info.OutBytes.contains("\nRows: 5\n")) << info.OutBytes.constData();
    const TRun dump = Tool({"dump", f});
    EXPECT_EQ(dump.Code, 0) << qPrintable(dump.Err);
    // Header line plus five rows.
    EXPECT_EQ(dump.OutBytes.count('\n'), 6);
    EXPECT_EQ(ReadWholeFile(f), bytes);
}

TEST(CmdHostileFiles, DumpReadsOnlyTheRowsItPrints) {
    // A header that promises 50 million rows over a sparse data area: printing three of
    // them must not take the memory that all of them would as numbers (400 MB).
    TTempDir dir;
    const QString f = Gen(dir, "a.NHD", 1, 3);
    constexpr uint32_t kRows = 50000000;
    QByteArray head = ReadWholeFile(f);
    // RecCount is four little-endian bytes at 140..143, written byte by byte. 50000000 is
    // 0x02FAF080, giving 0x80, 0xF0, 0xFA, 0x02.
    head[128 + 12] = char(kRows & 0xFF);
    head[128 + 13] = char((kRows >> 8) & 0xFF);
    head[128 + 14] = char((kRows >> 16) & 0xFF);
    head[128 + 15] = char(kRows >> 24);
    WriteWholeFile(f, head);
    QFile q(f);
    ASSERT_TRUE(q.open(QIODevice::ReadWrite));
    // Growing the file to where row 50000000 would end leaves a hole that reads as zeros without
    // using disk. If the file system refuses that size, the test is skipped.
    if (!q.resize(RowOffset(1, kRows)))
        GTEST_SKIP() << "no sparse file on this file system";
    q.close();

    const QString out = dir.File("out.txt");
    // --to 2 asks for rows 0 to 2: three rows after the header line.
    const long peak = PeakKilobytes({"dump", f, "--to", "2"}, out);
    ASSERT_GT(peak, 0);
    // 200 MB is half of the 400 MB that 50 million rows at eight bytes each would need.
    EXPECT_LT(peak, 200 * 1024) << "kilobytes";
    const QList<QByteArray> lines = ReadWholeFile(out).split('\n');
    ASSERT_EQ(lines.size(), 1 + 3 + 1);
    // With no --interval given to gen, row 2 is two seconds after the start.
    EXPECT_TRUE(lines[3].startsWith("2\t2021-01-19 08:00:02\t")) << lines[3].constData();
}
