// zybtool export and stats on real record files: what they write and print, and the
// clear one-line errors for bad ranges, steps, limits, empty files and unwritable places.
#include "../core/tools/ExportFixture.h"
#include "uToolRun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

using TRun = TToolRun;

// Every case runs the tool as a separate process and captures its exit code and output.
TRun Tool(const QStringList& args) {
    return RunTool(args);
}

// Ten rows, 10 s apart from 2021-01-19 08:05:09; channel A holds 0..9, B only breaks.
QString TenRows(const TTempDir& aDir) {
    // Row r holds code r on the first channel and 0xFFFF on the second.
    std::vector<std::vector<uint16_t>> rows;
    for (int r = 0; r < 10; ++r)
        rows.push_back({uint16_t(r), 0xFFFF});
    return expfix::Write(
        aDir, "ten.NHD",
        {expfix::Chan("A", "u", 0), expfix::Chan(QString::fromUtf8("温度"), "C", 1)}, rows, 10);
}

} // namespace

TEST(CmdExport, StatsPrintsTheTableWithTheChosenLimits) {
    TTempDir dir;
    const QString f = TenRows(dir);
    // With --step 2 only every second row counts, 20 s apart, which gives the 40 and 20 seconds of
    // limit time.
    const TRun r = Tool({"stats", f, "--low", "3", "--high", "7.5", "--step", "2"});
    ASSERT_EQ(r.Code, 0) << qPrintable(r.Err);
    // Rows 0, 2, 4, 6, 8 every 20 s: 0 and 2 are below 3, 8 above 7.5.
    EXPECT_EQ(r.Out, QString::fromUtf8("Index\tChannel\tMin Value\tMax Value\tAvg Value\t"
                                       "Lo Limit(s)\tHi Limit(s)\n"
                                       "1\tA\t0\t8\t4\t40\t20\n"
                                       "2\t温度\t-.--\t-.--\t-.--\t0\t0\n"));
    // 08:05:29 to 08:05:59 covers rows 2 to 5 inclusive, so min 2 and max 5, and the mean 3.5 is
    // expected as 4. The T between date and time is accepted too.
    const TRun part =
        Tool({"stats", f, "--from", "2021-01-19 08:05:29", "--to", "2021-01-19T08:05:59"});
    ASSERT_EQ(part.Code, 0) << qPrintable(part.Err);
    EXPECT_TRUE(part.Out.contains("\n1\tA\t2\t5\t4\n")) << qPrintable(part.Out);
}

TEST(CmdExport, ExportWritesTheFormatOfTheExtensionOrOfTheOption) {
    TTempDir dir;
    const QString f = TenRows(dir);
    // Step 3 takes rows 0, 3, 6 and 9, which is 4 rows 30 s apart.
    const TRun csv = Tool({"export", f, dir.File("a.csv"), "--step", "3"});
    ASSERT_EQ(csv.Code, 0) << qPrintable(csv.Err);
    EXPECT_EQ(csv.Out, "4 rows exported to " + dir.File("a.csv") + "\n");
    // The CSV starts with a UTF-8 byte order mark, ends lines with CRLF and puts the unit in
    // parentheses after each name.
    EXPECT_EQ(
        ReadWholeFile(dir.File("a.csv")),
        QByteArray("\xEF\xBB\xBF") +
            QString::fromUtf8("Index,Time,A(u),温度(C)\r\n1,2021-01-19 08:05:09,0,-.--\r\n"
                              "2,2021-01-19 08:05:39,3,-.--\r\n3,2021-01-19 08:06:09,6,-.--\r\n"
                              "4,2021-01-19 08:06:39,9,-.--\r\n")
                .toUtf8());
    // The option overrides the .out extension and is accepted in capitals; PK is the start of a
    // zip archive.
    ASSERT_EQ(Tool({"export", f, dir.File("b.out"), "--format", "XLSX"}).Code, 0);
    EXPECT_TRUE(ReadWholeFile(dir.File("b.out")).startsWith("PK"));
    // The .dat extension, not a known one, gives the XML spreadsheet.
    ASSERT_EQ(Tool({"export", f, dir.File("c.dat")}).Code, 0);
    EXPECT_TRUE(ReadWholeFile(dir.File("c.dat")).startsWith("<?xml version=\"1.0\"?>\n"));
}

TEST(CmdExport, BadInputIsOneClearLineAndWritesNothing) {
    TTempDir dir;
    const QString f = TenRows(dir);
    const QString empty = expfix::Write(dir, "empty.NHD", {expfix::Chan("A", "u", 0)}, {});
    // A plain file named plain makes the path plain/o.xls impossible to create, and the error must
    // name that path.
    WriteWholeFile(dir.File("plain"), "x");
    const QString out = dir.File("o.xls");
    struct TCase {
        QStringList Args;
        int Code;
        QString Part;
    };
    // Exit code 1 is for times and data, 2 for malformed options. The first row is at 08:05:09 and
    // the last at 08:06:39, so each of the first two cases is one second outside; equal start and
    // end are rejected as well.
    const TCase cases[] = {
        {{"export", f, out, "--from", "2021-01-19 08:05:08"}, 1, "Out of start time!"},
        {{"export", f, out, "--to", "2021-01-19 08:06:40"}, 1, "Out of end time!"},
        {{"export", f, out, "--from", "2021-01-19 08:05:19", "--to", "2021-01-19 08:05:19"},
         1,
         "Be sure start time less than end time!"},
        {{"stats", f, "--from", "2021-01-19 08:05:30", "--to", "2021-01-19 08:05:20"},
         1,
         "Be sure start time less than end time!"},
        {{"export", f, out, "--step", "0"}, 2, "--step must be a whole number"},
        {{"stats", f, "--step", "two"}, 2, "--step must be a whole number"},
        {{"export", f, out, "--format", "ods"}, 2, "--format must be xls, xlsx or csv"},
        {{"export", f, out, "--from", "yesterday"}, 2, "is not a time"},
        {{"stats", f, "--low", "abc"}, 2, "--low must be a number"},
        {{"export", empty, out}, 1, "holds no rows"},
        {{"stats", empty}, 1, "holds no rows"},
        {{"export", f, dir.File("plain/o.xls")}, 1, dir.File("plain/o.xls")},
    };
    // Every failure gives exactly one error line and nothing on standard output.
    for (const TCase& c : cases) {
        const TRun r = Tool(c.Args);
        EXPECT_EQ(r.Code, c.Code) << qPrintable(c.Args.join(' '));
        EXPECT_TRUE(r.Err.contains(c.Part)) << qPrintable(r.Err);
        EXPECT_EQ(r.Err.count('\n'), 1) << qPrintable(r.Err);
        EXPECT_TRUE(r.Out.isEmpty()) << qPrintable(r.Out);
    }
    // None of the failing exports leaves the output file behind.
    EXPECT_FALSE(QFileInfo::exists(out));
}
