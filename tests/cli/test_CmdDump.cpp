// zybtool dump's own formatting of times and values against the file object's: across a
// leap day and a new year, with decimals from none to five.
#include "recdata/uRecFile.h"
#include "uTestSupport.h"
#include "uToolRun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

QByteArray Tool(const QStringList& args, int* aCode) {
    const TToolRun r = RunTool(args);
    *aCode = r.Code;
    return r.OutBytes;
}

} // namespace

TEST(CmdDump, TimesAndValuesAsTheFileObjectGivesThem) {
    TTempDir dir;
    const QString f = dir.File("y.NHD");
    int code = 0;
    // Hourly rows from the last days of 2023 past the leap day of 2024.
    Tool({"gen", f, "--chans", "6", "--rows", "1600", "--interval", "3600", "--start",
          "2023-12-29 22:00:00", "--breaks"},
         &code);
    ASSERT_EQ(code, 0);
    TRecFile file(f);
    file.LoadFileInfo(true);
    const QList<QByteArray> lines = Tool({"dump", f}, &code).split('\n');
    ASSERT_EQ(code, 0);
    ASSERT_EQ(lines.size(), 1 + 1600 + 1);
    bool leapDay = false, newYear = false;
    for (int r = 0; r < 1600; ++r) {
        const QList<QByteArray> cells = lines[r + 1].split('\t');
        ASSERT_EQ(cells.size(), 2 + 6);
        const QString time = QString::fromLatin1(cells[1]);
        ASSERT_EQ(time, FormatRecTime(file.RowToTime(r))) << r;
        leapDay = leapDay || time.startsWith("2024-02-29");
        newYear = newYear || time == "2024-01-01 00:00:00";
        for (int c = 0; c < 6; ++c)
            ASSERT_EQ(QString::fromLatin1(cells[2 + c]), file.GetCellz(r, c)) << r << "," << c;
    }
    EXPECT_TRUE(leapDay);
    EXPECT_TRUE(newYear);
}

// A channel whose low and high are equal maps every code to one value, which the file
// object never takes for a break: dump must not print its break codes as breaks either.
TEST(CmdDump, BreaksAsTheFileObjectSeesThemEvenOnADegenerateRange) {
    TTempDir dir;
    const QString f = dir.File("flat.NHD");
    int code = 0;
    Tool({"gen", f, "--chans", "3", "--rows", "300", "--breaks"}, &code);
    ASSERT_EQ(code, 0);
    {
        TRecFile file(f);
        file.LoadFileInfo(true);
        TChanInfo flat = file.GetRecChan(1)->Info();
        flat.Range = flat.Low;
        flat.Range_point = flat.Low_point;
        file.SetChanInfo(1, flat);
    }
    TRecFile file(f);
    file.LoadFileInfo(true);
    const QList<QByteArray> lines = Tool({"dump", f}, &code).split('\n');
    ASSERT_EQ(code, 0);
    ASSERT_EQ(lines.size(), 1 + 300 + 1);
    int breaks = 0;
    for (int r = 0; r < 300; ++r) {
        const QList<QByteArray> cells = lines[r + 1].split('\t');
        ASSERT_EQ(cells.size(), 2 + 3);
        breaks += cells[2] == "-.--";
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(QString::fromLatin1(cells[2 + c]), file.GetCellz(r, c)) << r << "," << c;
    }
    EXPECT_GT(breaks, 0); // the other channels still show the file's breaks
}
