/*
 * Tests TAsyncLogFile, which writes log lines to a UTF-16 little-endian file after a byte order
 * mark. The tests cover the line format of FormatLine, the exception entry, reopening an existing
 * or damaged file, two log objects appending to one file, and two threads writing at once.
 * LogLines reads a log back, checks the mark and the CR LF after the last line, and returns the
 * lines.
 */
#include "uTestSupport.h"
#include "units/uAppUtils.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

QStringList LogLines(const QString& fileName) {
    const QByteArray bytes = ReadWholeFile(fileName);
    EXPECT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    // Decoding starts after the two mark bytes; the division drops a stray odd byte at the end.
    const QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Splitting on CR LF leaves an empty last piece exactly when the text ends with CR LF.
    EXPECT_EQ(lines.takeLast(), QString()) << "every line ends with CR LF";
    return lines;
}

// One FormatLine case: thread number, entry id and the whole line expected.
struct TLineCase {
    uint32_t Thread;
    int Id;
    const char* Expected;
};

} // namespace

TEST(AsyncLog, LineFormat) {
    const QDateTime stamp(QDate(2021, 1, 19), QTime(8, 5, 3, 12));
    // Milliseconds follow the seconds after a colon, as three digits. The thread number is padded
    // to five digits, but a longer one is kept whole. The id is upper-case hex padded to four
    // digits, so 18 = 0x12 gives 0012 and 0x12345 keeps all five digits.
    const TLineCase cases[] = {
        {1234567, 18, "2021-01-19 08:05:03:012 1234567 0012 Ident the message"},
        {7, 0x2345, "2021-01-19 08:05:03:012 00007 2345 Ident the message"},
        {42, 0x12345, "2021-01-19 08:05:03:012 00042 12345 Ident the message"},
        {99999, 0xABC, "2021-01-19 08:05:03:012 99999 0ABC Ident the message"},
    };
    for (const TLineCase& c : cases)
        EXPECT_EQ(TAsyncLogFile::FormatLine(stamp, c.Thread, c.Id, "Ident", "the message"),
                  QString::fromLatin1(c.Expected));
}

TEST(AsyncLog, AppExceptionWritesTheChineseMarker) {
    TTempDir dir;
    TAsyncLogFile log(dir.File("x.log"), 1024);
    log.StartFile();
    // An exception entry uses the id 9999 and puts a fixed marker before the message.
    log.AppException("TTrendView", "boom");
    const QStringList lines = LogLines(dir.File("x.log"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(" 9999 TTrendView 捕获到异常：boom")) << qPrintable(lines[0]);
}

TEST(AsyncLog, ExistingFileKeepsItsLinesAndGetsTheMark) {
    TTempDir dir;
    const QString name = dir.File("x.log");
    {
        TAsyncLogFile log(name, 1024);
        log.StartFile();
        log.Log(1, "A", "first run", lkInfo);
    }
    // A file whose first bytes were damaged still gets its mark back.
    QByteArray bytes = ReadWholeFile(name);
    // The first mark byte is overwritten before the second run opens the file.
    bytes[0] = 'x';
    WriteWholeFile(name, bytes);
    {
        TAsyncLogFile log(name, 1024);
        // StartFile on the damaged file restores the mark and keeps the first run's line.
        log.StartFile();
        log.Log(2, "B", "second run", lkInfo);
    }
    const QStringList lines = LogLines(name);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith("0001 A first run"));
    EXPECT_TRUE(lines[1].endsWith("0002 B second run"));
}

TEST(AsyncLog, TwoRunsSharingTheFileKeepEachOthersLines) {
    // Two program runs started within the same UTC minute open the same file.
    TTempDir dir;
    const QString name = dir.File("x.log");
    TAsyncLogFile first(name, 1024);
    first.StartFile();
    first.Log(1, "A", "first", lkInfo);
    // The second object opens the file while the first one still holds it.
    TAsyncLogFile second(name, 1024);
    second.StartFile();
    second.Log(2, "B", "second", lkInfo);
    // Each line lands after whatever the other object wrote, so neither object overwrites the
    // other's lines and all four stay in order.
    first.Log(3, "A", "third", lkInfo);
    second.Log(4, "B", "fourth", lkInfo);
    const QStringList lines = LogLines(name);
    ASSERT_EQ(lines.size(), 4);
    const char* expected[] = {"0001 A first", "0002 B second", "0003 A third", "0004 B fourth"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(lines[i].endsWith(expected[i])) << qPrintable(lines[i]);
}

TEST(AsyncLog, TwoThreadsWriteWholeLines) {
    TTempDir dir;
    const QString name = dir.File("x.log");
    TAsyncLogFile log(name, 1024);
    // The level is set to lkLife, the last kind, so every entry written is kept.
    log.SetLogLevel(lkLife);
    log.StartFile();
    constexpr int perThread = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < perThread; ++i)
                log.Log(i, QString("T%1").arg(t), QString(50, QChar('a' + t)), lkInfo);
        });
    for (auto& th : threads)
        th.join();
    const QStringList lines = LogLines(name);
    ASSERT_EQ(lines.size(), 2 * perThread);
    // Every line must be whole: stamp, a thread number of at least five digits, a hex id of at
    // least four digits, the thread's ident and 50 of its own letter. A line torn by the other
    // thread would not match.
    const QRegularExpression re(
        R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3} \d{5,} [0-9A-F]{4,} T([01]) (a{50}|b{50})$)");
    int counts[2] = {0, 0};
    for (const QString& line : lines) {
        const auto m = re.match(line);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(line);
        const int t = m.captured(1).toInt();
        // The letters must belong to the thread named in the same line.
        EXPECT_EQ(m.captured(2).at(0), QChar('a' + t));
        ++counts[t];
    }
    EXPECT_EQ(counts[0], perThread);
    EXPECT_EQ(counts[1], perThread);
}
