/*
 * Checks how TRecFile loads and reads record files built byte by byte with the recfix helpers or
 * by GenerateRecFile, including damaged and oversized ones. RowsTest writes each byte array to a
 * fresh numbered file in a temporary folder and loads it, either headers only or with rows, so
 * several loads in one test never share a file. The tests cover row iteration, vertical range
 * calculation, how inconsistent headers are cut back to the rows a file really holds, the errors
 * raised for impossible values, and whether generated files are repeatable.
 */
#include "RecFixture.h"
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"

#include <QFile>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace recfix;

namespace {

const QDateTime T0 = MakeRecTime(2021, 1, 19, 8, 0, 0);

class RowsTest : public ::testing::Test {
protected:
    std::unique_ptr<TRecFile> Load(const QByteArray& aBytes, bool aData = true) {
        // A new name per call keeps an earlier TRecFile from seeing its file rewritten by a later
        // load.
        const QString n = FDir.File(QStringLiteral("f%1.NHD").arg(FCount++));
        WriteWholeFile(n, aBytes);
        auto f = std::make_unique<TRecFile>(n);
        f->LoadFileInfo(aData);
        return f;
    }
    TTempDir FDir;
    int FCount = 0;
};

// Sample c of row r is r * 100 + c, so a value read back names its own cell.
std::vector<std::vector<uint16_t>> Ramp(int aRows, int aChans) {
    std::vector<std::vector<uint16_t>> rows(static_cast<size_t>(aRows));
    for (int r = 0; r < aRows; ++r)
        for (int c = 0; c < aChans; ++c)
            rows[size_t(r)].push_back(uint16_t(r * 100 + c));
    return rows;
}

} // namespace

TEST_F(RowsTest, IterateDataSteps) {
    auto f = Load(FileBytes(Unit(2, 10, 0), Rec(T0, T0, 30),
                            {Chan("a", 0, 0, 65535, 0), Chan("b", 0, 0, 65535, 0)}, Ramp(30, 2)));
    std::vector<int> rows;
    std::vector<QDateTime> times;
    // Rows 10 to 20 inclusive in steps of 5 give 10, 15 and 20; the final true hands the callback
    // channel values rather than percentages, so channel 1 of row r reads r * 100 + 1.
    f->IterateData(
        [&](int aRow, int aLen, const QDateTime& aX, const double* aYs) {
            EXPECT_EQ(aLen, 2);
            EXPECT_EQ(aYs[1], aRow * 100 + 1);
            rows.push_back(aRow);
            times.push_back(aX);
        },
        10, 20, 5, true);
    EXPECT_EQ(rows, (std::vector<int>{10, 15, 20}));
    EXPECT_EQ(times,
              (std::vector<QDateTime>{f->RowToTime(10), f->RowToTime(15), f->RowToTime(20)}));
    rows.clear();
    // A start after the end yields no call at all.
    f->IterateData([&](int aRow, int, const QDateTime&, const double*) { rows.push_back(aRow); },
                   10, 9, 1, true);
    EXPECT_TRUE(rows.empty());
    // A step below 1 is taken as 1 rather than looping for ever.
    f->IterateData([&](int aRow, int, const QDateTime&, const double*) { rows.push_back(aRow); }, 3,
                   5, 0, true);
    EXPECT_EQ(rows, (std::vector<int>{3, 4, 5}));
}

TEST_F(RowsTest, IterateDataPercentOnlyOnTheMainAxisAndSwallowsErrors) {
    TChanInfo b = Chan("b", 0, 0, 1000, 1);
    b.Axis = 2;
    // Channel b sits on axis 2; when percentages are asked for, only main-axis channels are
    // converted.
    auto f = Load(FileBytes(Unit(2, 1, 0), Rec(T0, T0, 3), {Chan("a", 0, 0, 1000, 1), b},
                            {{65535, 65535}, {0, 0}, {65535, 0}}));
    std::vector<std::pair<double, double>> seen;
    f->IterateData(
        [&](int aRow, int, const QDateTime&, const double* aYs) {
            if (aRow == 1)
                throw std::runtime_error("receiver failed");
            seen.emplace_back(aYs[0], aYs[1]);
        },
        0, 2, 1, false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_DOUBLE_EQ(seen[0].first, 100); // percent of 0..100: the same number here
    EXPECT_DOUBLE_EQ(seen[0].second, 100);
    // Now a range where percent and value differ.
    auto g = Load(
        FileBytes(Unit(2, 1, 0), Rec(T0, T0, 1), {Chan("a", 0, 0, 500, 1), b}, {{65535, 65535}}));
    g->IterateData(
        [&](int, int, const QDateTime&, const double* aYs) {
            EXPECT_DOUBLE_EQ(aYs[0], 100); // 50.0 of 0..50 on the percent axis
            EXPECT_DOUBLE_EQ(aYs[1], 100); // ruler 2 keeps its value
        },
        0, 0, 1, false);
    g->IterateData(
        [&](int, int, const QDateTime&, const double* aYs) { EXPECT_DOUBLE_EQ(aYs[0], 50); }, 0, 0,
        1, true);
}

TEST_F(RowsTest, CalcChansRange) {
    TChanInfo hidden = Chan("a", 0, 0, 100, 0);
    hidden.Display = 0;
    TChanInfo hidden2 = Chan("c", -1000, 0, 1000, 0);
    hidden2.Display = 0;
    auto f = Load(
        FileBytes(Unit(3, 1, 0), Rec(T0, T0, 0), {hidden, Chan("b", 50, 0, 150, 0), hidden2}, {}));
    struct TCase {
        TYRangeSet Set;
        double Min, Max;
    } cases[] = {
        {{true, true, 0, 100}, -7.5, 157.5},
        {{true, false, 0, 100}, -5, 105},
        {{false, true, -3, 7}, -3, 7},
        {{false, false, 20, 10}, 20, 10},
    };
    // The hidden channels, which would stretch the range to -1000..1000, are left out: in the
    // first case the visible 0..150 widens by 5% of its span (7.5) on each side, in the second the
    // set's 0..100 widens by 5, and with the first flag cleared the set's bounds come back as
    // given, even when reversed.
    for (const TCase& k : cases) {
        double lo = 0, hi = 0;
        f->CalcChansRange(k.Set, lo, hi);
        EXPECT_DOUBLE_EQ(lo, k.Min);
        EXPECT_DOUBLE_EQ(hi, k.Max);
    }
}

TEST_F(RowsTest, CalcChansRangeReadsViewSet) {
    TTempDir prog;
    // Without an explicit set, CalcChansRange takes its settings from the ViewSet section of
    // zyb.ini in the folder given to InitTestAppUtils.
    WriteWholeFile(prog.File("zyb.ini"), "[ViewSet]\nY_Auto=0\nY_Min=-20\nY_Max=80\n");
    InitTestAppUtils(prog.Path());
    auto f = Load(FileBytes(Unit(1, 1, 0), Rec(T0, T0, 0), {Chan("a", 0, 0, 100, 0)}, {}));
    double lo = 0, hi = 0;
    f->CalcChansRange(lo, hi);
    EXPECT_EQ(lo, -20);
    EXPECT_EQ(hi, 80);
    // With Y_Auto on, the channel's 0..100 widened by 5 on each side replaces the stored bounds.
    AppIni().WriteBool("ViewSet", "Y_Auto", true);
    f->CalcChansRange(lo, hi);
    EXPECT_DOUBLE_EQ(lo, -5);
    EXPECT_DOUBLE_EQ(hi, 105);
    // Releases the app utilities set up above so later tests start without them.
    DoneAppUtils();
}

// Hostile or broken files: each loads to something sound or raises a clear error.
TEST_F(RowsTest, RecCountBeyondTheDataIsCutToTheWholeRows) {
    // The header claims a million rows, but the data holds 10 whole rows of two channels plus one
    // stray byte, so the count is cut to 10.
    QByteArray bytes = FileBytes(Unit(2, 1, 1), Rec(T0, T0, 1000000),
                                 {Chan("a", 0, 0, 100, 0), Chan("b", 0, 0, 100, 0)}, Ramp(10, 2));
    bytes.append(char(1)); // half a sample after the last whole row
    auto f = Load(bytes);
    EXPECT_EQ(f->RowCount(), 10);
    EXPECT_EQ(f->BlockCount(), 1);
    // Row 9, channel 1 holds raw 9 * 100 + 1 = 901.
    EXPECT_DOUBLE_EQ(f->Cells(9, 1), f->RawToEU(1, 901));
    EXPECT_EQ(f->GetRow(10), (TDataRow{0, 0})); // never uninitialised memory
    // The merge's restore applies the same cut.
    f->AssignRecInfo(Rec(T0, T0, 5));
    f->ReloadRecInfo();
    EXPECT_EQ(f->RowCount(), 10);

    // A count of 0xFFFFFFFF is cut the same way, to the single row present.
    auto g = Load(
        FileBytes(Unit(1, 1, 1), Rec(T0, T0, 0xFFFFFFFF), {Chan("a", 0, 0, 100, 0)}, Ramp(1, 1)));
    EXPECT_EQ(g->RowCount(), 1);
}

// A file cut short: the header's end time lies a day ahead of the last row there is.
// Range and row count must tell the same story, and the header's count stays known so
// that the user can be told how much is missing.
TEST_F(RowsTest, AFileCutShortShowsTheRangeOfItsRows) {
    // The header says 97200 rows ending 27 hours on, while the data holds 600 rows at 5 s, so the
    // last row is at 599 * 5 = 2995 s, which RowsRange must end with.
    const QDateTime headerEnd = T0.addSecs(27 * 3600);
    QByteArray bytes = FileBytes(Unit(2, 5, 1), Rec(T0, headerEnd, 97200),
                                 {Chan("a", 0, 0, 100, 0), Chan("b", 0, 0, 100, 0)}, Ramp(600, 2));
    bytes.append(char(1));
    auto f = Load(bytes);
    EXPECT_EQ(f->RowCount(), 600);
    EXPECT_EQ(f->HeaderRowCount(), 97200);
    // The header's end time stays what the file says (the merge warns about it).
    EXPECT_EQ(f->EndTime(), headerEnd);
    EXPECT_TRUE(f->RowsRange().endsWith(TimeMarkToStr(DateTimeToTimeMark(T0.addSecs(2995)))))
        << f->RowsRange().toStdString();
    // The file itself is untouched.
    TRecInfo onDisk;
    QFile raw(f->FileName());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    ASSERT_TRUE(raw.seek(kRecInfoOffset));
    ASSERT_EQ(raw.read(reinterpret_cast<char*>(&onDisk), sizeof onDisk), qint64(sizeof onDisk));
    EXPECT_EQ(onDisk.RecCount.Get(), 97200u);
    EXPECT_EQ(TimeMarkToDateTime(onDisk.EndTime), headerEnd);

    // Headers only: no row, the range collapses onto the start.
    auto g = Load(FileBytes(Unit(1, 5, 1), Rec(T0, headerEnd, 50), {Chan("a", 0, 0, 100, 0)}, {}));
    EXPECT_EQ(g->RowCount(), 0);
    EXPECT_EQ(g->HeaderRowCount(), 50);
    EXPECT_TRUE(g->RowsRange().endsWith(TimeMarkToStr(DateTimeToTimeMark(T0))));

    // A whole file shows its header's range.
    auto h = Load(
        FileBytes(Unit(1, 5, 1), Rec(T0, headerEnd, 10), {Chan("a", 0, 0, 100, 0)}, Ramp(10, 1)));
    EXPECT_EQ(h->HeaderRowCount(), 10);
    EXPECT_EQ(h->RowsRange(), h->RecordRange());
}

TEST_F(RowsTest, ChannelCountBeyondTheFileIsAClearError) {
    // The unit header claims 60000 channels while only one channel's info follows; loading raises
    // EZybError naming that count.
    QByteArray bytes =
        FileBytes(Unit(60000, 1, 1), Rec(T0, T0, 10), {Chan("a", 0, 0, 100, 0)}, Ramp(10, 1));
    const QString n = FDir.File("big.NHD");
    WriteWholeFile(n, bytes);
    TRecFile f(n);
    try {
        f.LoadFileInfo(true);
        FAIL() << "loaded";
    } catch (const EZybError& e) {
        EXPECT_TRUE(e.Message().contains("60000 channels")) << e.what();
    }
    // A failed load leaves the file with no columns and no rows rather than a half-read state.
    EXPECT_EQ(f.ColCount(), 0);
    EXPECT_EQ(f.RowCount(), 0);
}

TEST_F(RowsTest, NoChannelsMeansNoRows) {
    // Zero channels means a row size of zero, so the 4000 trailing bytes must not be divided into
    // rows.
    QByteArray bytes = FileBytes(Unit(0, 1, 1), Rec(T0, T0, 5000), {}, {});
    bytes.append(QByteArray(4000, '\x7f'));
    auto f = Load(bytes);
    EXPECT_EQ(f->ColCount(), 0);
    EXPECT_EQ(f->RowCount(), 0);
    EXPECT_EQ(f->BlockCount(), 0);
}

TEST_F(RowsTest, ImpossibleTimesAndZeroIntervalFailCleanly) {
    // An all-zero record block with only a count and an end time set, so both the start mark and
    // the interval are zero.
    TRecInfo rec = ZeroBlock<TRecInfo>();
    rec.RecCount = 3;
    rec.EndTime = DateTimeToTimeMark(T0);
    auto f = Load(FileBytes(Unit(1, 0, 1), rec, {Chan("a", 50, 0, 50, 0)}, Ramp(3, 1)));
    EXPECT_EQ(f->RowCount(), 3);
    // The range text still formats the zero start, while StartTime below throws EConvertError.
    EXPECT_EQ(f->RecordRange(), "00-00-00 00:00:00 ==> 21-01-19 08:00:00");
    try {
        f->StartTime();
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().startsWith("StartTime")) << e.what();
    }
    EXPECT_THROW(f->RowToTime(1), EConvertError);
    EXPECT_THROW(f->TimeToRow(T0), EConvertError);
    // The end mark is a real time, so it still converts.
    EXPECT_EQ(f->EndTime(), T0);
    // Equal range ends: every sample is the low end; percent is 0.
    EXPECT_EQ(f->GetCellz(2, 0), "50.0");
    EXPECT_EQ(f->EUToPCT(0, 80), 0);

    rec.StartTime = DateTimeToTimeMark(T0);
    // With a valid start but a zero interval, every time maps to row 0 and every row maps to the
    // start.
    auto g = Load(FileBytes(Unit(1, 0, 1), rec, {Chan("a", 0, 0, 100, 0)}, Ramp(3, 1)));
    EXPECT_EQ(g->TimeToRow(T0.addSecs(3600)), 0); // interval 0: no division
    EXPECT_EQ(g->RowToTime(2), T0);
}

TEST_F(RowsTest, ExtremeDecimalsStayBounded) {
    TChanInfo c = Chan("a", 1, 255, 1000, 1, 65535);
    auto f = Load(FileBytes(Unit(1, 1, 0), Rec(T0, T0, 1), {c}, {{65535}}));
    double lo, hi;
    f->GetRecChan(0)->GetRange(lo, hi);
    // 255 and 65535 decimals are read as the most a 16-bit code can carry.
    EXPECT_DOUBLE_EQ(lo, 1e-5);
    EXPECT_DOUBLE_EQ(hi, 100.0);
    const QString text = f->GetCellz(0, 0);
    // The cell text carries five decimals while the stored Point field stays at 65535; only the
    // reading is bounded.
    EXPECT_EQ(text, "100.00000") << qPrintable(text.left(20));
    EXPECT_EQ(f->GetRecChan(0)->Info().Point.Get(), 65535);
}

TEST_F(RowsTest, FilesOf2GiBAreRefused) {
    const QString n = FDir.File("huge.NHD");
    WriteWholeFile(n, FileBytes(Unit(1, 1, 0), Rec(T0, T0, 1), {Chan("a", 0, 0, 100, 0)}, {{1}}));
    QFile q(n);
    ASSERT_TRUE(q.open(QIODevice::ReadWrite));
    // ftruncate extends the file sparsely to exactly 2^31 bytes without writing them; on file
    // systems that refuse, the test is skipped.
    if (::ftruncate(q.handle(), int64_t(1) << 31) != 0)
        GTEST_SKIP() << "no sparse 2 GiB file on this file system";
    q.close();
    TRecFile f(n);
    try {
        f.LoadFileInfo(true);
        FAIL();
    } catch (const EZybError& e) {
        EXPECT_TRUE(e.Message().contains("2 GiB")) << e.what();
    }
    // Refused before reading, the file is left without columns.
    EXPECT_EQ(f.ColCount(), 0);
}

TEST_F(RowsTest, MissingFileIsCreatedEmpty) {
    const QString n = FDir.File("new.NHD");
    // Constructing a TRecFile for a missing file creates that file empty; one in a missing folder
    // raises EAssertionFailed instead.
    TRecFile f(n);
    EXPECT_TRUE(QFile::exists(n));
    EXPECT_EQ(f.FileSize(), 0);
    f.LoadFileInfo(true);
    EXPECT_EQ(f.ColCount(), 0);
    EXPECT_THROW(TRecFile(FDir.File("no/such/folder/x.NHD")), EAssertionFailed);
}

TEST_F(RowsTest, GeneratedFilesAreRealisticAndRepeatable) {
    TRecGenOptions o;
    o.Chans = 5;
    o.Rows = 12000;
    o.Interval = 2;
    o.Start = T0;
    o.Breaks = true;
    // The same options twice must give identical bytes, and a different Seed must change them.
    GenerateRecFile(FDir.File("g1.NHD"), o);
    GenerateRecFile(FDir.File("g2.NHD"), o);
    EXPECT_EQ(ReadWholeFile(FDir.File("g1.NHD")), ReadWholeFile(FDir.File("g2.NHD")));
    o.Seed = 2;
    GenerateRecFile(FDir.File("g3.NHD"), o);
    EXPECT_NE(ReadWholeFile(FDir.File("g1.NHD")), ReadWholeFile(FDir.File("g3.NHD")));

    TRecFile f(FDir.File("g1.NHD"));
    f.LoadFileInfo(true);
    ASSERT_EQ(f.RowCount(), 12000);
    // The size equals the headers plus 12000 rows of five channels, so nothing trails the data.
    EXPECT_EQ(f.FileSize(), RowOffset(5, 12000));
    EXPECT_EQ(f.StartTime(), T0);
    EXPECT_EQ(f.EndTime(), T0.addSecs(2 * 11999));
    // Not the clock: files made a second apart from the same options must not differ.
    EXPECT_EQ(TimeMarkToDateTime(f.SumData().SumTime), T0);
    // Break rows show -.-- in every channel and other cells must fall inside their channel's
    // range; breaks must occur, but in fewer than one row in 20.
    int breaks = 0;
    for (int r = 0; r < f.RowCount(); ++r) {
        const bool brk = f.GetCellz(r, 0) == "-.--";
        breaks += brk;
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(f.GetCellz(r, c) == "-.--", brk) << r; // a break takes the whole row
            if (brk)
                continue;
            double lo, hi;
            f.GetRecChan(c)->GetRange(lo, hi);
            ASSERT_GE(f.Cells(r, c), lo);
            ASSERT_LE(f.Cells(r, c), hi);
        }
    }
    EXPECT_GT(breaks, 0);
    EXPECT_LT(breaks, 12000 / 20);
    QStringList names;
    for (int c = 0; c < 5; ++c)
        names << f.GetRecChan(c)->ChName();
    // removeDuplicates returning 0 means all five channel names differ.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST_F(RowsTest, GeneratorRefusesImpossibleOptions) {
    TRecGenOptions o;
    o.Start = T0;
    // Each call copies the valid base options, changes one thing and expects EZybError.
    auto bad = [&](auto change) {
        TRecGenOptions k = o;
        change(k);
        EXPECT_THROW(GenerateRecFile(FDir.File("bad.NHD"), k), EZybError);
    };
    bad([](TRecGenOptions& k) { k.Chans = 0; });
    bad([](TRecGenOptions& k) { k.Interval = 0; });
    bad([](TRecGenOptions& k) { k.Breaks = true, k.Version = 0; });
    // 64 channels of two-byte samples over 2^24 rows come to 2^31 bytes before any header.
    bad([](TRecGenOptions& k) { k.Chans = 64, k.Rows = int64_t(1) << 24; });
    bad([](TRecGenOptions& k) { k.Start = MakeRecTime(2099, 12, 31, 0, 0, 0), k.Rows = 100000; });
    bad([](TRecGenOptions& k) { k.Start = MakeRecTime(1999, 12, 31, 0, 0, 0); });
}

// Random damage to headers and length: loading and reading either works within what the
// file holds or raises an error; it never crashes or reads outside the file (the
// sanitizer build checks the latter).
TEST_F(RowsTest, DamagedFilesNeverCrash) {
    TRecGenOptions o;
    o.Chans = 3;
    o.Rows = 60;
    o.Start = T0;
    o.Breaks = true;
    GenerateRecFile(FDir.File("good.NHD"), o);
    const QByteArray good = ReadWholeFile(FDir.File("good.NHD"));
    uint32_t seed = 12345;
    // A fixed-seed linear congruential generator gives the same 300 damaged variants on every run;
    // bits 8 to 23 of the state are used.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    int loaded = 0;
    for (int i = 0; i < 300; ++i) {
        QByteArray bytes = good;
        // One to six random bytes are overwritten within the first 1400, and one variant in four
        // is also truncated at a random length.
        const int hits = 1 + int(next() % 6);
        for (int h = 0; h < hits; ++h) {
            const int at = int(next() % 1400); // headers and the first rows
            bytes[at] = char(next());
        }
        if (next() % 4 == 0)
            bytes.truncate(int(next() % bytes.size()));
        const QString n = FDir.File("bad.NHD");
        WriteWholeFile(n, bytes);
        try {
            TRecFile f(n);
            f.LoadFileInfo(true);
            // Whatever loads must claim no more rows than the file's bytes can hold.
            ASSERT_LE(f.RowCount() == 0 ? 0 : RowOffset(f.ColCount(), f.RowCount()),
                      int64_t(bytes.size()))
                << i;
            for (int r = 0; r < f.RowCount(); ++r)
                for (int c = 0; c < f.ColCount(); ++c) {
                    f.GetCellz(r, c);
                    f.IsAlarm(r, c);
                }
            f.RecordRange();
            double lo, hi;
            f.CalcChansRange(TYRangeSet{}, lo, hi);
            // Every read path runs over every loaded cell; an exception from any of them counts as
            // an acceptable outcome.
            if (f.RowCount() > 0)
                f.IterateData([](int, int, const QDateTime&, const double*) {}, 0, f.RowCount() - 1,
                              1, false);
            ++loaded;
        } catch (const std::exception&) {
            // a clear error is a sound answer to a damaged file
        }
    }
    // More than 50 of the 300 variants must load, so the test cannot pass merely by rejecting
    // everything.
    EXPECT_GT(loaded, 50);
}
