// zybtool gen, info, dump and merge on real record files.
#include "recdata/uRecFile.h"
#include "uTestSupport.h"
#include "uToolRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

using TRun = TToolRun;

TRun Tool(const QStringList& args) {
    return RunTool(args);
}

// A failed run says why in one line on stderr and prints nothing else.
void ExpectFailure(const TRun& r, const QString& aPart) {
    EXPECT_NE(r.Code, 0);
    EXPECT_NE(r.Code, -1) << "crashed";
    EXPECT_TRUE(r.Err.contains(aPart)) << qPrintable(r.Err);
    EXPECT_EQ(r.Err.count('\n'), 1) << qPrintable(r.Err);
    EXPECT_TRUE(r.Out.isEmpty()) << qPrintable(r.Out);
}

TRun Gen(const QString& aFile, const QStringList& aMore) {
    const TRun r = Tool(QStringList{"gen", aFile} + aMore);
    EXPECT_EQ(r.Code, 0) << qPrintable(r.Err);
    return r;
}

} // namespace

TEST(CmdRecFiles, InfoShowsHeadersAndChannels) {
    TTempDir dir;
    const QString f = dir.File("a.NHD");
    // End time: 99 steps of 5 seconds are 495 s, so 08:00:00 + 8:15 = 08:08:15.
    Gen(f, {"--chans", "3", "--rows", "100", "--interval", "5", "--start", "2021-01-19 08:00:00"});
    const TRun r = Tool({"info", f});
    ASSERT_EQ(r.Code, 0) << qPrintable(r.Err);
    const QStringList lines = r.Out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.mid(0, 10),
              (QStringList{"Product: ZYB-SIM", QString::fromUtf8("Unit: 1#记录仪"),
                           "UnitType: 0x0301", "Channels: 3", "Interval: 5", "Version: 1",
                           "Start: 2021-01-19 08:00:00", "End: 2021-01-19 08:08:15", "Rows: 100",
                           "Range: 21-01-19 08:00:00 ==> 21-01-19 08:08:15"}));
    // Ten header lines and three channel lines, as empty pieces are skipped.
    ASSERT_EQ(lines.size(), 13);
    // The fourth field matches the decimal places shown: one for channel 0, three for channel 1.
    EXPECT_EQ(lines[10],
              QString::fromUtf8(
                  "Channel 0: 温度1 | ℃ | -50.0..150.0 | 1 | alarm 0.0/120.0 | 0 | visible"));
    EXPECT_EQ(lines[11], "Channel 1: " + QString::fromUtf8("压力1") +
                             " | MPa | 0.000..1.600 | 3 | alarm 0.100/1.400 | 0 | visible");
}

TEST(CmdRecFiles, InfoTellsWhenTheHeaderPromisesMoreRows) {
    TTempDir dir;
    const QString f = dir.File("a.NHD");
    Gen(f, {"--chans", "2", "--rows", "10", "--start", "2021-01-19T08:00:00"});
    QByteArray bytes = ReadWholeFile(f);
    // RecCount becomes 0x03E8 = 1000 while the file still holds 10 rows. Info must report the 10
    // and name the header's figure.
    bytes[128 + 12] = char(0xE8); // RecCount 1000
    bytes[128 + 13] = char(0x03);
    // Offset 0x10 is the device name. A "%1" there must print literally and not be filled in as a
    // format placeholder.
    bytes[0x10] = '%'; // a unit name that looks like a placeholder
    bytes[0x11] = '1';
    WriteWholeFile(f, bytes);
    const TRun r = Tool({"info", f});
    ASSERT_EQ(r.Code, 0) << qPrintable(r.Err);
    EXPECT_TRUE(
        r.Out.contains("\nRows: 10 (the header says 1000; the file holds only 10 whole rows)\n"))
        << qPrintable(r.Out);
    EXPECT_TRUE(r.Out.contains(QString::fromUtf8("\nUnit: %1记录仪\n"))) << qPrintable(r.Out);
}

TEST(CmdRecFiles, DumpPrintsRowsAsTabSeparatedText) {
    TTempDir dir;
    const QString f = dir.File("a.NHD");
    Gen(f, {"--chans", "2", "--rows", "3000", "--interval", "10", "--start", "2021-01-19 08:00:00",
            "--breaks"});
    // The file is opened directly so expected cells and times come from TRecFile itself.
    TRecFile file(f);
    file.LoadFileInfo(true);

    const TRun all = Tool({"dump", f});
    ASSERT_EQ(all.Code, 0) << qPrintable(all.Err);
    const QStringList lines = all.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3001);
    EXPECT_EQ(lines[0], QString::fromUtf8("Index\tTime\t温度1(℃)\t压力1(MPa)"));
    int breaks = 0;
    for (int r = 0; r < 3000; ++r) {
        const QStringList cells = lines[r + 1].split('\t');
        ASSERT_EQ(cells.size(), 4) << r;
        ASSERT_EQ(cells[0], QString::number(r));
        ASSERT_EQ(cells[1], FormatRecTime(file.RowToTime(r)));
        ASSERT_EQ(cells[2], file.GetCellz(r, 0)) << r;
        ASSERT_EQ(cells[3], file.GetCellz(r, 1)) << r;
        // Counts break marks in channel 0. --breaks must have produced at least one.
        breaks += cells[2] == "-.--";
    }
    EXPECT_GT(breaks, 0);
    EXPECT_EQ(lines[1].section('\t', 1, 1), "2021-01-19 08:00:00");
    // 2999 steps of 10 s are 29990 s, or 8:19:50, after 08:00:00.
    EXPECT_EQ(lines[3000].section('\t', 1, 1), "2021-01-19 16:19:50");

    const TRun some = Tool({"dump", f, "--from", "1020", "--to", "1030", "--step", "4"});
    ASSERT_EQ(some.Code, 0) << qPrintable(some.Err);
    const QStringList picked = some.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(picked.size(), 4);
    EXPECT_EQ(picked[1], lines[1021]);
    EXPECT_EQ(picked[2], lines[1025]);
    EXPECT_EQ(picked[3], lines[1029]);
}

TEST(CmdRecFiles, MergeJoinsAFolder) {
    TTempDir dir;
    Gen(dir.File("a.NHD"),
        {"--chans", "2", "--rows", "10", "--interval", "10", "--start", "2021-01-19 08:00:00"});
    Gen(dir.File("b.nhd"), {"--chans", "2", "--rows", "5", "--interval", "10", "--start",
                            "2021-01-19 08:02:17", "--seed", "2"});
    // The merged file goes into a subfolder, created first, apart from the source files in the
    // merged folder.
    const QString out = dir.File("out/m.NHD");
    QDir(dir.Path()).mkdir("out");
    const TRun r = Tool({"merge", dir.Path(), out});
    ASSERT_EQ(r.Code, 0) << qPrintable(r.Err);
    TRecFile m(out);
    m.LoadFileInfo(true);
    // a: 08:00:00..08:01:30; b snapped from 08:02:17 to 08:02:20; breaks 08:01:40..08:02:10.
    ASSERT_EQ(m.RowCount(), 10 + 4 + 5);
    EXPECT_EQ(m.EndTime(), MakeRecTime(2021, 1, 19, 8, 3, 0));
    for (int row = 10; row < 14; ++row)
        EXPECT_EQ(m.GetCellz(row, 0), "-.--");
    TRecFile b(dir.File("b.nhd"));
    b.LoadFileInfo(true);
    // Row 14 is b's first row, copied unchanged.
    EXPECT_EQ(m.GetRow(14), b.GetRow(0));

    const TRun before =
        Tool({"merge", dir.Path(), dir.File("out/before.NHD"), "--before", "2021-01-19 08:00:42"});
    ASSERT_EQ(before.Code, 0) << qPrintable(before.Err);
    TRecFile bf(dir.File("out/before.NHD"));
    bf.LoadFileInfo(false);
    // Rows before 08:00:42 are 08:00:00 to 08:00:40, five rows.
    EXPECT_EQ(bf.RowCount(), 5); // rows 0..4 of a, b starts later

    const TRun after =
        Tool({"merge", dir.Path(), dir.File("out/after.NHD"), "--after", "2021-01-19T08:02:40"});
    ASSERT_EQ(after.Code, 0) << qPrintable(after.Err);
    TRecFile af(dir.File("out/after.NHD"));
    af.LoadFileInfo(false);
    // b's rows are 08:02:17, 27, 37, 47 and 57. The result starts at 08:02:37, three seconds
    // before the bound, and has three rows.
    EXPECT_EQ(af.RowCount(), 3);
    // b alone is left, so its own grid counts: 08:02:17 + 2 rows.
    EXPECT_EQ(af.StartTime(), MakeRecTime(2021, 1, 19, 8, 2, 37));
}

TEST(CmdRecFiles, MergeWarnsOfAHeaderEndThatDisagreesWithTheRows) {
    TTempDir dir;
    Gen(dir.File("a.NHD"),
        {"--chans", "2", "--rows", "10", "--interval", "10", "--start", "2021-01-19 08:00:00"});
    Gen(dir.File("b.NHD"),
        {"--chans", "2", "--rows", "3", "--interval", "10", "--start", "2021-01-19 08:01:40"});
    Gen(dir.File("c.NHD"),
        {"--chans", "2", "--rows", "2", "--interval", "10", "--start", "2021-01-19 08:03:20"});
    {
        // b's rows end at 08:02:00, but its header claims 08:10:00, past c's start.
        TRecFile b(dir.File("b.NHD"));
        b.LoadFileInfo(false);
        TRecInfo info = b.RecInfo();
        info.EndTime = DateTimeToTimeMark(MakeRecTime(2021, 1, 19, 8, 10, 0));
        b.SetRecInfo(info);
    }
    const QString out = dir.File("out/m.NHD");
    QDir(dir.Path()).mkdir("out");
    const TRun r = Tool({"merge", dir.Path(), out});
    ASSERT_EQ(r.Code, 0) << qPrintable(r.Err);
    // The only output on stderr is this one warning, naming b, and the merge still succeeds.
    EXPECT_EQ(r.Err, "zybtool merge: warning: The end time in the file header does not match its "
                     "record count, the records are placed by their count! (" +
                         dir.File("b.NHD") + ")\n");
    TRecFile m(out);
    m.LoadFileInfo(false);
    // a runs 08:00:00 to 08:01:30, then b's three rows, then seven breaks from 08:02:10 to
    // 08:03:10, then c's two rows at 08:03:20 and 08:03:30.
    EXPECT_EQ(m.RowCount(), 10 + 3 + 7 + 2); // b's rows at 08:01:40..08:02:00, then breaks
    EXPECT_EQ(m.EndTime(), MakeRecTime(2021, 1, 19, 8, 3, 30));
}

TEST(CmdRecFiles, MergeStopsAreErrors) {
    TTempDir dir;
    Gen(dir.File("a.NHD"), {"--chans", "2", "--rows", "10", "--start", "2021-01-19 08:00:00"});
    // A folder holding a single file has nothing to merge with, and every refused merge leaves no
    // output file.
    ExpectFailure(Tool({"merge", dir.Path(), dir.File("m.NHD")}), "No more than one history");
    EXPECT_FALSE(QFile::exists(dir.File("m.NHD")));
    // b.NHD is generated again for each case, replacing the previous one, first with a different
    // channel count.
    Gen(dir.File("b.NHD"), {"--chans", "3", "--rows", "10", "--start", "2021-01-19 09:00:00"});
    ExpectFailure(Tool({"merge", dir.Path(), dir.File("m.NHD")}), "The UnitInfo is different");
    EXPECT_FALSE(QFile::exists(dir.File("m.NHD")));
    // a has 10 rows at the default one second, 08:00:00 to 08:00:09, so a b starting at 08:00:05
    // overlaps it. The message ends with both paths, a first.
    Gen(dir.File("b.NHD"), {"--chans", "2", "--rows", "10", "--start", "2021-01-19 08:00:05"});
    const TRun overlap = Tool({"merge", dir.Path(), dir.File("m.NHD")});
    ExpectFailure(overlap, "overlapped");
    EXPECT_TRUE(overlap.Err.endsWith("(" + dir.File("a.NHD") + ", " + dir.File("b.NHD") + ")\n"))
        << qPrintable(overlap.Err);
    ExpectFailure(Tool({"merge", dir.Path(), dir.File("m.NHD"), "--before", "2020-01-01 00:00:00"}),
                  "nothing to merge");
    // The output path is an existing source file, which merge must refuse to overwrite.
    ExpectFailure(Tool({"merge", dir.Path(), dir.File("a.NHD")}), "already exists");
    ExpectFailure(Tool({"merge", dir.File("nope"), dir.File("m.NHD")}), "no such folder");
    ExpectFailure(Tool({"merge", dir.Path(), dir.File("m.NHD"), "--before", "2021-01-19 08:00:00",
                        "--after", "2021-01-19 08:00:00"}),
                  "exclude each other");
    EXPECT_FALSE(QFile::exists(dir.File("m.NHD")));
}

TEST(CmdRecFiles, BadInputGivesOneLineAndNonZeroExit) {
    TTempDir dir;
    const QString f = dir.File("a.NHD");
    Gen(f, {"--chans", "2", "--rows", "10", "--start", "2021-01-19 08:00:00"});
    ExpectFailure(Tool({"info", dir.File("missing.NHD")}), "no such file");
    EXPECT_FALSE(QFile::exists(dir.File("missing.NHD"))); // reading never creates files
    ExpectFailure(Tool({"dump", dir.Path()}), "not a file");
    ExpectFailure(Tool({"dump", f, "--from", "10"}), "rows run from 0 to 9");
    ExpectFailure(Tool({"dump", f, "--step", "0"}), "--step");
    ExpectFailure(Tool({"dump", f, "--frm", "1"}), "unknown option");
    ExpectFailure(Tool({"info"}), "missing arguments");
    ExpectFailure(Tool({"gen", dir.File("g.NHD"), "--chans", "2"}), "--rows");
    ExpectFailure(Tool({"gen", dir.File("g.NHD"), "--chans", "2", "--rows", "5", "--start",
                        "2021-02-30 00:00:00"}),
                  "not a time");
    ExpectFailure(Tool({"gen", dir.File("g.NHD"), "--chans", "2", "--rows", "5", "--version", "0",
                        "--breaks"}),
                  "--breaks");

    // A file of 927 zero bytes, too short to hold any recording.
    WriteWholeFile(dir.File("short.NHD"), QByteArray(927, '\0'));
    ExpectFailure(Tool({"info", dir.File("short.NHD")}), "holds no recording");

    QByteArray bytes = ReadWholeFile(f);
    // Bytes 34 and 35 hold the channel count, set here to 65535.
    bytes[34] = char(0xFF); // 65535 channels in a file of a few hundred bytes
    bytes[35] = char(0xFF);
    WriteWholeFile(dir.File("chans.NHD"), bytes);
    ExpectFailure(Tool({"dump", dir.File("chans.NHD")}), "65535 channels");

    bytes = ReadWholeFile(f);
    // Zeroing the first two StartTime bytes gives month 0. Dump refuses the file, while info still
    // runs and shows the raw fields marked invalid.
    bytes[128] = 0; // StartTime 00-01-19 ...: month 0
    bytes[129] = 0;
    WriteWholeFile(dir.File("time.NHD"), bytes);
    ExpectFailure(Tool({"dump", dir.File("time.NHD")}), "StartTime");
    const TRun info = Tool({"info", dir.File("time.NHD")});
    EXPECT_EQ(info.Code, 0) << qPrintable(info.Err);
    EXPECT_TRUE(info.Out.contains("\nStart: invalid (00-00-19 08:00:00)\n"))
        << qPrintable(info.Out);
}

TEST(CmdRecFiles, EveryCommandHasHelp) {
    for (const char* cmd : {"info", "dump", "merge", "gen"}) {
        const TRun r = Tool({cmd, "--help"});
        EXPECT_EQ(r.Code, 0) << cmd;
        // Each command's help goes to stdout, exits 0 and opens with its own usage line.
        EXPECT_TRUE(r.Out.startsWith(QStringLiteral("usage: zybtool ") + cmd)) << qPrintable(r.Out);
    }
    const TRun list = Tool({"--help"});
    for (const char* cmd : {"info", "dump", "merge", "gen"})
        EXPECT_TRUE(list.Out.contains(QStringLiteral("  ") + cmd + " ")) << cmd;
}
