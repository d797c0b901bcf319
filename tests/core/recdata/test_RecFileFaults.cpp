// Record files that may not be written, whose writes fail, or whose descriptions are
// hostile: the file object reads what it can, refuses or reports what it cannot do, and
// never tells more than the file holds.
#include "RecFixture.h"
#include "recdata/uRecFile.h"
#include "uTestSupport.h"

#include <QFile>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace recfix;

namespace {

// The fixed start time of every file built in this test file.
const QDateTime T0 = MakeRecTime(2021, 1, 19, 8, 0, 0);

// Two channels of range 0..100 and aRows rows with codes r and 1000 + r.
QByteArray TwoChannelFile(int aRows, int aVersion = 1) {
    std::vector<std::vector<uint16_t>> rows;
    for (int r = 0; r < aRows; ++r)
        rows.push_back({uint16_t(r), uint16_t(1000 + r)});
    // Rows are 10 s apart, so the end time is 10 × (rows − 1) s after T0. Channel b spans -50.0 to
    // 150.0.
    return FileBytes(Unit(2, 10, aVersion), Rec(T0, T0.addSecs(10 * (aRows - 1)), uint32_t(aRows)),
                     {Chan("a", 0, 0, 1000, 1), Chan("b", -500, 1, 1500, 1)}, rows);
}

// Limits this process's file size for the life of the object, with SIGXFSZ ignored so
// that a write beyond it fails with EFBIG instead of ending the test.
class TFileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is lowered, and the destructor restores the limit before
    // the handler. Only the soft limit changes. Ok is false when setrlimit fails, and callers
    // assert on it.
    explicit TFileSizeLimit(rlim_t aBytes) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = FOld;
        lim.rlim_cur = aBytes;
        Ok = setrlimit(RLIMIT_FSIZE, &lim) == 0;
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    bool Ok = false;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

struct TWriter {
    const char* Name;
    // Run performs a single write on the given object, and Name labels it in traces.
    std::function<void(TRecFile&)> Run;
};

// Every way the file object writes its file.
std::vector<TWriter> Writers() {
    return {
        {"SetUnitInfo", [](TRecFile& f) { f.SetUnitInfo(Unit(3, 1, 0)); }},
        {"SetRecInfo", [](TRecFile& f) { f.SetRecInfo(Rec(T0, T0, 99)); }},
        {"SetSumData", [](TRecFile& f) { f.WriteNullSumData(); }},
        {"SetChanInfo", [](TRecFile& f) { f.SetChanInfo(0, Chan("z", 0, 0, 10, 0)); }},
        {"WriteRow append",
         [](TRecFile& f) {
             TDataRow row{50.0, 50.0};
             f.WriteRow(uint32_t(f.RowCount()), row);
         }},
        {"WriteRow rewrite",
         [](TRecFile& f) {
             TDataRow row{50.0, 50.0};
             // Rewriting row 1 needs a file that already holds at least two rows.
             f.WriteRow(1, row);
         }},
        {"WriteCell", [](TRecFile& f) { f.WriteCell(1, 0, 42.0); }},
        {"WriteX", [](TRecFile& f) { f.WriteX("xy", 2, 300); }},
        {"ClearFile", [](TRecFile& f) { f.ClearFile(); }},
        {"WriteRealData", [](TRecFile& f) { f.WriteRealData(); }},
    };
}

// What a reader sees of the object: headers, channel descriptions and the rows.
QByteArray ObjectState(const TRecFile& f) {
    QByteArray s;
    Append(s, f.UnitInfo());
    Append(s, f.RecInfo());
    Append(s, f.SumData());
    for (int c = 0; c < f.ChanObjectCount(); ++c)
        Append(s, f.GetRecChan(c)->Info());
    for (int r = 0; r < f.RowCount(); ++r)
        for (double v : f.GetRow(r))
            s += QByteArray::number(v, 'g', 17) + ' ';
    return s;
}

} // namespace

TEST(RecFileFaults, AReadOnlyFileLoadsAndRefusesEveryWriteUnchanged) {
    TTempDir dir;
    const QString name = dir.File("r.NHD");
    const QByteArray bytes = TwoChannelFile(5);
    for (const TWriter& w : Writers()) {
        SCOPED_TRACE(w.Name);
        // The file is rewritten on every pass, so each writer starts from the same five rows.
        WriteWholeFile(name, bytes);
        TRecFile f(name, faReadOnly);
        EXPECT_TRUE(f.ReadOnly());
        f.LoadFileInfo(true);
        ASSERT_EQ(f.RowCount(), 5);
        // Version 1, code 3 of range 0..100, is 100 × 3 / 65534.
        EXPECT_DOUBLE_EQ(f.GetCell(3, 0), 100.0 * 3 / 65534);
        const QByteArray before = ObjectState(f);
        try {
            w.Run(f);
            ADD_FAILURE() << "the write was accepted";
        } catch (const EReadOnlyFile& e) {
            EXPECT_TRUE(e.Message().contains(name)) << qPrintable(e.Message());
            EXPECT_TRUE(e.Message().contains("read-only")) << qPrintable(e.Message());
        }
        EXPECT_EQ(ObjectState(f), before);
        EXPECT_EQ(ReadWholeFile(name), bytes);
    }
}

TEST(RecFileFaults, ReadOnlyNeverCreatesAFile) {
    TTempDir dir;
    const QString name = dir.File("missing.NHD");
    // Opening a missing file read-only throws and must not leave a file behind. The default mode
    // does accept a new name.
    EXPECT_THROW(TRecFile(name, faReadOnly), EAssertionFailed);
    EXPECT_FALSE(QFile::exists(name));
    TRecFile writable(dir.File("new.NHD"));
    EXPECT_FALSE(writable.ReadOnly());
}

TEST(RecFileFaults, AFileThatMayNotBeWrittenOpensReadOnly) {
    // root may write despite the permission bits, so the file would not open read-only.
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: file permissions do not refuse writing";
    TTempDir dir;
    const QString name = dir.File("theirs.NHD");
    const QByteArray bytes = TwoChannelFile(3);
    WriteWholeFile(name, bytes);
    ASSERT_TRUE(
        QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Without being asked for read-only, the object still opens that way because the file's
    // permissions refuse writing.
    TRecFile f(name);
    EXPECT_TRUE(f.ReadOnly());
    f.LoadFileInfo(true);
    EXPECT_EQ(f.RowCount(), 3);
    TDataRow row{1.0, 1.0};
    EXPECT_THROW(f.WriteRow(3, row), EReadOnlyFile);
    EXPECT_EQ(ReadWholeFile(name), bytes);
}

TEST(RecFileFaults, AFailedHeaderWriteLeavesTheObjectAsTheFileIs) {
    // Every write to /dev/full fails with "No space left on device"; the device holds no
    // channels, so the header blocks are what can be tried.
    for (const TWriter& w : Writers()) {
        const QByteArray what(w.Name);
        // Only the header writes are tried, because the other writers need channels or rows.
        if (what != "SetUnitInfo" && what != "SetRecInfo" && what != "SetSumData")
            continue;
        SCOPED_TRACE(w.Name);
        TRecFile f(QStringLiteral("/dev/full"));
        // The state before and after the failed write must be identical byte for byte.
        const QByteArray before = ObjectState(f);
        EXPECT_THROW(w.Run(f), EOSError);
        EXPECT_EQ(ObjectState(f), before);
    }
}

TEST(RecFileFaults, ARowThatDidNotReachTheDiskIsNeverCounted) {
    TTempDir dir;
    const QString name = dir.File("live.NHD");
    TRecFile f(name);
    f.WriteRealData();
    f.SetUnitInfo(Unit(4, 1, 1));
    for (int c = 0; c < 4; ++c)
        f.SetChanInfo(c, Chan("c", 0, 0, 1000, 1));
    f.WriteNullSumData();
    TDataRow row{10.0, 20.0, 30.0, 40.0};
    for (uint32_t r = 0; r < 3; ++r)
        f.WriteRow(r, row);
    {
        // Row 3 fits only in part.
        TFileSizeLimit limit(uint64_t(RowOffset(4, 3) + 3));
        ASSERT_TRUE(limit.Ok);
        TDataRow third{11.0, 21.0, 31.0, 41.0};
        try {
            f.WriteRow(3, third);
            ADD_FAILURE() << "the short write went unnoticed";
        } catch (const EOSError& e) {
            EXPECT_EQ(e.Code(), EFBIG);
            EXPECT_TRUE(e.Message().contains(name)) << qPrintable(e.Message());
            EXPECT_TRUE(e.Message().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
                << qPrintable(e.Message());
        }
        // The count must not move to include the partial row.
        EXPECT_EQ(f.RowCount(), 3);
    }
    // Room again: a later row reaches the disk but the gap before it is not counted.
    f.WriteRow(4, row);
    EXPECT_EQ(f.RowCount(), 3);
    {
        TRecFile reread(name, faReadOnly);
        reread.LoadFileInfo(true);
        EXPECT_EQ(reread.RowCount(), 3);
    }
    // Once the failed row is written, counting goes on from it.
    TDataRow again{12.0, 22.0, 32.0, 42.0};
    f.WriteRow(3, again);
    // Rewriting row 3 brings the count to 4, not 5: row 4, though on disk, is still not counted.
    EXPECT_EQ(f.RowCount(), 4);
    TRecFile reread(name, faReadOnly);
    reread.LoadFileInfo(true);
    ASSERT_EQ(reread.RowCount(), 4);
    EXPECT_NEAR(reread.GetCell(3, 2), 32.0, 0.01);
}

TEST(RecFileFaults, ReadRowsConvertsStraightFromTheFile) {
    TTempDir dir;
    const QString name = dir.File("r.NHD");
    // 2500 rows: reads that cross the 1024-row blocks of memory.
    WriteWholeFile(name, TwoChannelFile(2500, 0));
    TRecFile loaded(name, faReadOnly);
    loaded.LoadFileInfo(true);
    TRecFile f(name, faReadOnly);
    f.LoadFileInfo(false);
    struct TCase {
        int First, Count, Expected;
    } cases[] = {{0, 1, 1},    {0, 2500, 2500}, {1000, 100, 100}, {2490, 50, 10},
                 {2499, 1, 1}, {2500, 1, 0},    {-1, 5, 0},       {10, 0, 0}};
    std::vector<double> values;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.First << "+" << c.Count);
        ASSERT_EQ(f.ReadRows(c.First, c.Count, values), c.Expected);
        // The values come flat, two per row, with row i's channels at 2i and 2i + 1.
        ASSERT_EQ(values.size(), size_t(2 * c.Expected));
        for (int i = 0; i < c.Expected; ++i)
            for (int col = 0; col < 2; ++col)
                ASSERT_EQ(values[size_t(2 * i + col)], loaded.GetCell(c.First + i, col)) << i;
    }
    // f was loaded without its rows and ReadRows does not add them, so no block exists.
    EXPECT_EQ(f.BlockCount(), 0) << "rows read for output are not kept in memory";
}

TEST(RecFileFaults, HostileDecimalsAreBoundedWhereverTheyAreUsed) {
    struct TCase {
        uint16_t Point;
        uint8_t LimitPoint;
        int Shown;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {5, 5, 5}, {6, 6, 5}, {200, 200, 5}, {65535, 255, 5}};
    TTempDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.Point);
        TChanInfo ci = Chan("x", 12345, c.LimitPoint, 99999, c.LimitPoint, c.Point);
        ci.AlmL_point = c.LimitPoint;
        ci.AlmH_point = c.LimitPoint;
        const QString name = dir.File(QStringLiteral("p%1.NHD").arg(c.Point));
        const QByteArray bytes =
            FileBytes(Unit(1, 1, 0), Rec(T0, T0, 1), {ci}, {std::vector<uint16_t>{0x8000}});
        WriteWholeFile(name, bytes);
        TRecFile f(name);
        f.LoadFileInfo(true);
        const TRecChan* ch = f.GetRecChan(0);
        EXPECT_EQ(ch->Decimals(), c.Shown);
        EXPECT_EQ(ch->Fmt(), QStringLiteral("%.%1f").arg(c.Shown));
        const QString text = ch->FormatValue(1.0 / 3.0);
        // 1/3 formats as "0." plus the shown digits, or as a single "0" with no decimals.
        EXPECT_EQ(text.size(), c.Shown == 0 ? 1 : 2 + c.Shown) << qPrintable(text);
        EXPECT_EQ(f.GetCellz(0, 0).section('.', 1).size(), c.Shown);
        double lo, hi;
        ch->GetRange(lo, hi);
        const double div = std::pow(10.0, c.Shown);
        EXPECT_DOUBLE_EQ(lo, 12345 / div);
        EXPECT_DOUBLE_EQ(hi, 99999 / div);
        // The low alarm equals the low end, so the low end itself is no alarm but one step of the
        // last digit below it is.
        EXPECT_FALSE(ch->IsAlarm(12345 / div));
        EXPECT_TRUE(ch->IsAlarm(12345 / div - 1.0 / div));
        // The description keeps what the file says.
        EXPECT_EQ(ch->Info().Point.Get(), c.Point);
        EXPECT_EQ(ch->Info().Low_point, c.LimitPoint);
        // Writing back the unchanged description must leave the file byte for byte as it was, raw
        // points included.
        f.SetChanInfo(0, ch->Info());
        EXPECT_EQ(ReadWholeFile(name), bytes);
    }
}
