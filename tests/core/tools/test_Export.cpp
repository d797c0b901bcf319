/*
 * Exercises ExportRecFile, which writes an inclusive row range of a recording, stepped by an
 * interval, as an XML spreadsheet (efXls), an xlsx workbook or CSV. It also covers ExportSheets,
 * which plans how that range is cut into worksheets, and WithExportExtension, which picks the
 * output name. Each test writes a small recording with expfix into a temporary directory, opens
 * it, exports with options built by Rows, and reads the result back as raw bytes or through
 * ReadXmlSheets. A failed write must throw EZybError naming the output path; a stop from the
 * progress callback returns eeStopped.
 */
#include "ExportFixture.h"
#include "XmlSheets.h"
#include "tools/uExport.h"
#include "units/uExcept.h"

#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Raw cell code used as a break in these recordings; the CSV test shows such a cell written as
// -.--.
constexpr uint16_t kBreak = 0xFFFF;

// Options for rows aLo..aHi with both ends included, visiting every aStep-th row; callers that
// need SheetRows or VisibleOnly set them on the returned copy.
TExportOptions Rows(int aLo, int aHi, int aStep = 1, TExportFormat aFormat = efXls) {
    TExportOptions o;
    o.Format = aFormat;
    o.LoRow = aLo;
    o.HiRow = aHi;
    o.Interval = aStep;
    return o;
}

// Two channels whose names and units carry XML-special and non-ASCII characters, and three rows,
// one holding kBreak, so escaping, encoding and break text all reach the byte-exact comparison.
QString SmallFile(const TTempDir& aDir) {
    return expfix::Write(aDir, "small.NHD",
                         {expfix::Chan(QStringLiteral("A&B"), QStringLiteral("m<3>"), 2),
                          expfix::Chan(QString::fromUtf8("温度"), QString::fromUtf8("℃"), 0)},
                         {{1250, 7}, {kBreak, 65534}, {0, 123}}, 5);
}

// Text of column aCol in every row but the first, because row 0 of each sheet is the heading row
// (Index, Time, then name(unit) per channel).
std::vector<QString> Column(const TXmlSheet& aSheet, int aCol) {
    std::vector<QString> out;
    for (size_t r = 1; r < aSheet.Rows.size(); ++r)
        out.push_back(aSheet.Rows[r].at(size_t(aCol)).Text);
    return out;
}

} // namespace

TEST(Export, ASmallExportHasTheExactBytesOfTheFixture) {
    TTempDir dir;
    const auto f = expfix::Open(SmallFile(dir));
    const QString out = dir.File("small.xls");
    EXPECT_EQ(ExportRecFile(*f, out, Rows(0, 2)), eeDone);
    const QByteArray expected =
        ReadWholeFile(SourceDir() + "/tests/core/tools/data/small-export.xls");
    // An empty read of the stored reference file stops the test here instead of being compared
    // with the export.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ReadWholeFile(out), expected);
}

// 100,000 rows: Sheet1 holds rows 0..65534 numbered 1..65535, Sheet2 the rest numbered
// from 1 again; every row appears once, in order.
TEST(Export, ALongRangeIsSplitIntoWorksheetsWithoutRepeatingARow) {
    TTempDir dir;
    const int n = 100000;
    const auto f = expfix::Open(expfix::WriteCounting(dir, n, 1));
    const QString out = dir.File("long.xls");
    ASSERT_EQ(ExportRecFile(*f, out, Rows(0, n - 1)), eeDone);
    const std::vector<TXmlSheet> sheets = ReadXmlSheets(out);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].Name, "Sheet1");
    EXPECT_EQ(sheets[1].Name, "Sheet2");
    // One heading row plus rows 0..65534; Sheet2 then holds 100000 − 65535 = 34465 data rows plus
    // its own heading.
    ASSERT_EQ(sheets[0].Rows.size(), 65536u);
    ASSERT_EQ(sheets[1].Rows.size(), size_t(n - 65535 + 1));
    // The row count each sheet declares matches the rows it actually contains.
    EXPECT_EQ(sheets[0].ExpandedRows, 65536);
    EXPECT_EQ(sheets[1].ExpandedRows, n - 65535 + 1);
    // row counts file rows across both sheets, while the Index column restarts at 1 on each sheet.
    int row = 0;
    for (const TXmlSheet& s : sheets) {
        const std::vector<QString> index = Column(s, 0);
        const std::vector<QString> times = Column(s, 1);
        const std::vector<QString> values = Column(s, 2);
        for (size_t i = 0; i < index.size(); ++i, ++row) {
            ASSERT_EQ(index[i], QString::number(i + 1));
            ASSERT_EQ(times[i], f->RowToTime(row).toString("yyyy-MM-ddThh:mm:ss"));
            ASSERT_EQ(values[i], f->GetCellz(row, 0));
        }
    }
    EXPECT_EQ(row, n);
}

TEST(Export, AStepOfTenOverAHundredRowsDeclaresTheRowsItSpans) {
    TTempDir dir;
    const auto f = expfix::Open(expfix::WriteCounting(dir, 200, 2));
    const QString out = dir.File("step.xls");
    ASSERT_EQ(ExportRecFile(*f, out, Rows(0, 99, 10)), eeDone);
    const std::vector<TXmlSheet> sheets = ReadXmlSheets(out);
    ASSERT_EQ(sheets.size(), 1u);
    // The declared count follows the span of the range, 1 heading + (99 − 0 + 1) = 101, not the
    // ten rows 0, 10, ..., 90 actually written; the four columns are Index, Time and two channels.
    EXPECT_EQ(sheets[0].ExpandedRows, 101);
    EXPECT_EQ(sheets[0].ExpandedColumns, 4);
    EXPECT_EQ(Column(sheets[0], 0),
              (std::vector<QString>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // Column 3 is the second channel, read at the visited rows only.
    std::vector<QString> expected;
    for (int r = 0; r <= 90; r += 10)
        expected.push_back(f->GetCellz(r, 1));
    EXPECT_EQ(Column(sheets[0], 3), expected);
}

// With a range that is not a whole number of steps the last visited row still gets its
// place: rows 0..10 by 2 are six rows, which at most 3 rows a sheet is two sheets.
TEST(Export, TheLastVisitedRowIsKeptWhenSheetsSplitAnUnevenRange) {
    TTempDir dir;
    const auto f = expfix::Open(expfix::WriteCounting(dir, 20, 1));
    const QString out = dir.File("split.xls");
    TExportOptions o = Rows(0, 10, 2);
    // Three data rows per sheet: the visited rows 0, 2, 4, 6, 8, 10 go to Sheet1 as 0, 2, 4 and to
    // Sheet2 as 6, 8, 10.
    o.SheetRows = 3;
    ASSERT_EQ(ExportRecFile(*f, out, o), eeDone);
    const std::vector<TXmlSheet> sheets = ReadXmlSheets(out);
    ASSERT_EQ(sheets.size(), 2u);
    std::vector<QString> values = Column(sheets[0], 2);
    const std::vector<QString> more = Column(sheets[1], 2);
    values.insert(values.end(), more.begin(), more.end());
    std::vector<QString> expected;
    for (int r = 0; r <= 10; r += 2)
        expected.push_back(f->GetCellz(r, 0));
    EXPECT_EQ(values, expected);
    // Numbering restarts on the second sheet.
    EXPECT_EQ(Column(sheets[1], 0), (std::vector<QString>{"1", "2", "3"}));
}

TEST(Export, WorksheetPlan) {
    struct TCase {
        int Lo, Hi, Step, Limit;
        std::vector<std::pair<int, int>> Expected;
    };
    // Each case lists the (Lo, Hi) span of every planned sheet. A sheet's Hi reaches to the row
    // before the next sheet's Lo, not just to its last visited row: 0..131070 by 2 visits 65536
    // rows, the first 65535 end at row 131068, yet the first sheet ends at 131069. One row over
    // the limit (0..65535) gets a sheet of its own, and Lo > Hi plans no sheet.
    const TCase cases[] = {
        {0, 99999, 1, 65535, {{0, 65534}, {65535, 99999}}},
        {0, 65534, 1, 65535, {{0, 65534}}},
        {0, 65535, 1, 65535, {{0, 65534}, {65535, 65535}}},
        {0, 99, 10, 65535, {{0, 99}}},
        {5, 5, 3, 65535, {{5, 5}}},
        {0, 131070, 2, 65535, {{0, 131069}, {131070, 131070}}},
        {7, 6, 1, 65535, {}},
    };
    for (const TCase& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const TExportSheet& s : ExportSheets(c.Lo, c.Hi, c.Step, c.Limit))
            got.emplace_back(s.Lo, s.Hi);
        // The streamed range and step identify a failing case.
        EXPECT_EQ(got, c.Expected) << c.Lo << ".." << c.Hi << " step " << c.Step;
    }
}

TEST(Export, NamesAreEscapedAndUnusableCharactersReplaced) {
    TTempDir dir;
    const QString name =
        expfix::Write(dir, "n.NHD",
                      {expfix::Chan(QStringLiteral("<a>\"b\"&c"), QStringLiteral("x\x01y"), 0),
                       expfix::Chan(QString::fromUtf8("压力&流量"), QStringLiteral("'"), 0)},
                      {{1, 2}});
    const auto f = expfix::Open(name);
    const QString out = dir.File("n.xls");
    ASSERT_EQ(ExportRecFile(*f, out, Rows(0, 0)), eeDone);
    const QByteArray bytes = ReadWholeFile(out);
    // A channel heading is name(unit) in one cell: <, > and & become entities, quotes stay as they
    // are, and the control character in the unit becomes U+FFFD, whose UTF-8 bytes are EF BF BD.
    EXPECT_TRUE(bytes.contains(
        "<Cell><Data ss:Type=\"String\">&lt;a&gt;\"b\"&amp;c(x\xEF\xBF\xBDy)</Data></Cell>\n"));
    EXPECT_TRUE(bytes.contains(QString::fromUtf8("压力&amp;流量(')").toUtf8()));
    QString error;
    // Parsing the file back checks that the escaped text reads as XML and decodes to the original
    // characters.
    const std::vector<TXmlSheet> sheets = ReadXmlSheets(out, &error);
    ASSERT_EQ(sheets.size(), 1u) << qPrintable(error);
    EXPECT_EQ(sheets[0].Rows[0][2].Text, QString::fromUtf8("<a>\"b\"&c(x\uFFFDy)"));
}

TEST(Export, TheExtensionIsReplacedByTheFormats) {
    // Only the file name's last suffix is replaced, whatever its case; a dot in a directory name
    // is ignored, and a name starting with a dot keeps it and gets the suffix appended.
    const std::pair<QString, QString> cases[] = {
        {"/d/out.txt", "/d/out.xls"},   {"/d/out", "/d/out.xls"},
        {"/d.v1/out", "/d.v1/out.xls"}, {"/d/a.b.txt", "/d/a.b.xls"},
        {"/d/out.XLS", "/d/out.xls"},   {"/d/.hidden", "/d/.hidden.xls"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(WithExportExtension(in, efXls), out) << qPrintable(in);
    EXPECT_EQ(WithExportExtension("/d/out.xls", efXlsx), "/d/out.xlsx");
    EXPECT_EQ(WithExportExtension("/d/out.xls", efCsv), "/d/out.csv");
}

TEST(Export, OnlyTheVisibleChannels) {
    TTempDir dir;
    std::vector<TChanInfo> chans{expfix::Chan("A", "u", 0), expfix::Chan("B", "u", 0),
                                 expfix::Chan("C", "u", 0)};
    // Display = 0 hides channel B, so with VisibleOnly its column is dropped, leaving Index, Time,
    // A and C.
    chans[1].Display = 0;
    const auto f = expfix::Open(expfix::Write(dir, "v.NHD", chans, {{1, 2, 3}, {4, 5, 6}}));
    TExportOptions o = Rows(0, 1);
    o.VisibleOnly = true;
    ASSERT_EQ(ExportRecFile(*f, dir.File("v.xls"), o), eeDone);
    const std::vector<TXmlSheet> sheets = ReadXmlSheets(dir.File("v.xls"));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].ExpandedColumns, 4);
    EXPECT_EQ(sheets[0].Rows[0][3].Text, "C(u)");
    EXPECT_EQ(Column(sheets[0], 2), (std::vector<QString>{"1", "4"}));
    EXPECT_EQ(Column(sheets[0], 3), (std::vector<QString>{"3", "6"}));
    o.Format = efCsv;
    ASSERT_EQ(ExportRecFile(*f, dir.File("v.csv"), o), eeDone);
    // CSV begins with the UTF-8 byte order mark, separates fields with commas and ends each line
    // with CR LF; the time is the date, a space, then the time.
    EXPECT_EQ(ReadWholeFile(dir.File("v.csv")),
              "\xEF\xBB\xBFIndex,Time,A(u),C(u)\r\n1,2021-01-19 08:05:09,1,3\r\n"
              "2,2021-01-19 08:05:10,4,6\r\n");
}

TEST(Export, CsvQuotesFieldsAsRfc4180AndWritesBreaksAsDashes) {
    TTempDir dir;
    const auto f = expfix::Open(
        expfix::Write(dir, "c.NHD",
                      {expfix::Chan(QStringLiteral("a,\"b\""), QStringLiteral("u"), 1),
                       expfix::Chan(QString::fromUtf8("温度"), QString::fromUtf8("℃"), 0)},
                      {{kBreak, 5}}));
    // A field holding a comma or quote is wrapped in quotes with each inner quote doubled, the
    // kBreak cell becomes -.--, and non-ASCII text is left unquoted.
    ASSERT_EQ(ExportRecFile(*f, dir.File("c.csv"), Rows(0, 0, 1, efCsv)), eeDone);
    EXPECT_EQ(ReadWholeFile(dir.File("c.csv")),
              QByteArray("\xEF\xBB\xBF") +
                  QString::fromUtf8("Index,Time,\"a,\"\"b\"\"(u)\",温度(℃)\r\n"
                                    "1,2021-01-19 08:05:09,-.--,5\r\n")
                      .toUtf8());
}

TEST(Export, AStopLeavesTheRowsWrittenSoFarInAClosedFile) {
    TTempDir dir;
    const auto f = expfix::Open(expfix::WriteCounting(dir, 1000, 1));
    for (TExportFormat fmt : {efXls, efCsv, efXlsx}) {
        const QString out = dir.File("stop" + ExportExtension(fmt));
        int batches = 0;
        // The callback returns true twice and false on its third call; the counts below imply each
        // call follows a batch of 100 rows, so 300 rows are written before the stop.
        EXPECT_EQ(ExportRecFile(*f, out, Rows(0, 999, 1, fmt), [&](int) { return ++batches < 3; }),
                  eeStopped);
        EXPECT_EQ(batches, 3);
        // Whatever the format, a stopped export leaves a file in place.
        ASSERT_TRUE(QFileInfo(out).isFile());
        if (fmt == efXls) {
            const QByteArray bytes = ReadWholeFile(out);
            // The heading row plus 300 data rows, and no closing Workbook tag, so the stopped file
            // does not look complete.
            EXPECT_EQ(bytes.count("<Row>\n"), 1 + 300);
            EXPECT_FALSE(bytes.contains("</Workbook>"));
        } else if (fmt == efCsv) {
            EXPECT_EQ(ReadWholeFile(out).count("\r\n"), 1 + 300);
        }
    }
}

TEST(Export, AFolderThatCannotBeWrittenIsAClearError) {
    TTempDir dir;
    const auto f = expfix::Open(SmallFile(dir));
    // A plain file named plain makes plain/out.* a path whose folder cannot be used.
    WriteWholeFile(dir.File("plain"), "x");
    for (TExportFormat fmt : {efXls, efXlsx, efCsv}) {
        const QString out = dir.File("plain/out" + ExportExtension(fmt));
        try {
            ExportRecFile(*f, out, Rows(0, 2, 1, fmt));
            // ADD_FAILURE rather than FAIL so the remaining formats still run.
            ADD_FAILURE() << "no error for " << qPrintable(out);
        } catch (const EZybError& e) {
            EXPECT_TRUE(e.Message().contains(out)) << e.what();
        }
    }
}

TEST(Export, AFullDiskIsAnErrorNotAFinishedExport) {
    // /dev/full opens but fails every write for lack of space; the test is skipped where it does
    // not exist.
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    TTempDir dir;
    const auto f = expfix::Open(expfix::WriteCounting(dir, 20000, 4));
    for (TExportFormat fmt : {efXls, efXlsx, efCsv}) {
        try {
            ExportRecFile(*f, "/dev/full", Rows(0, 19999, 1, fmt));
            ADD_FAILURE() << "no error for format " << fmt;
        } catch (const EZybError& e) {
            // The message begins with the path, a colon and a space, then the reason.
            EXPECT_TRUE(e.Message().startsWith("/dev/full: ")) << e.what();
        }
    }
    // The failed export must not delete the device it wrote to, although a failed export to a
    // regular file removes its partial output (next test).
    EXPECT_TRUE(QFileInfo::exists("/dev/full"));
}

// A regular file on a disk that fills up (a file size limit in a child process): the
// export fails with the reason and leaves no file that looks finished.
TEST(Export, ADiskFillingDuringTheExportRemovesThePartialFile) {
    TTempDir dir;
    const auto f = expfix::Open(expfix::WriteCounting(dir, 20000, 4));
    for (TExportFormat fmt : {efXls, efCsv}) {
        const QString out = dir.File("full" + ExportExtension(fmt));
        // The file size limit is set in a forked child so it never reaches the test process.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing
            // the child.
            std::signal(SIGXFSZ, SIG_IGN);
            // A 256 KiB limit, below what the 20000-row export needs.
            rlimit lim{256 * 1024, 256 * 1024};
            setrlimit(RLIMIT_FSIZE, &lim);
            // The exit code reports the outcome: 0 for the expected error naming the path, 1 for
            // an export that returned normally, 2 for an error with another message.
            int code = 3;
            try {
                ExportRecFile(*f, out, Rows(0, 19999, 1, fmt));
                code = 1;
            } catch (const EZybError& e) {
                code = e.Message().startsWith(out + ": ") ? 0 : 2;
            }
            // _exit ends the child without atexit handlers or static destructors, leaving the test
            // framework's shutdown to the parent.
            _exit(code);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child killed by a signal fails here rather than reporting an exit code.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "format " << fmt;
        // No partial file is left behind.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

TEST(Export, AnEmptyRangeGivesTheHeadingsAlone) {
    TTempDir dir;
    const auto f = expfix::Open(SmallFile(dir));
    // Rows 2..1 are empty: the sheet still has its heading row and declares exactly one row.
    ASSERT_EQ(ExportRecFile(*f, dir.File("e.xls"), Rows(2, 1)), eeDone);
    const std::vector<TXmlSheet> sheets = ReadXmlSheets(dir.File("e.xls"));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].Rows.size(), 1u);
    EXPECT_EQ(sheets[0].ExpandedRows, 1);
}
