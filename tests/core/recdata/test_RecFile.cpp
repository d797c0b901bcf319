/*
 * These tests check TRecFile against files whose bytes are built independently by recfix. The
 * header is 128 bytes of unit info and 128 of record info, followed by 160 bytes per channel, a
 * 512-byte sum block, then rows of two bytes per channel. They cover how short files load, how
 * rows load across 1024-row blocks, how headers and texts round-trip, and where the sum block
 * moves to. They also cover what WriteRealData resets, how WriteRow counts rows, stamps times and
 * clamps values per version, how the break reads back after reloading, which writes are refused,
 * and how rows map to times. The fixture gives each file its own name. Fresh builds a live file in
 * the order WriteRealData, SetUnitInfo, channels, then sum data.
 */
#include "RecFixture.h"
#include "recdata/uRecFile.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"

#include <QFile>
#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

using namespace recfix;

namespace {

// RowsAndTimes expects 08:01:40 Asia/Shanghai to be row 10 at 10 s per row, i.e. 100 s after T0.
// So T0 is 08:00 on that zone's clock.
const QDateTime T0 = MakeRecTime(2021, 1, 19, 8, 0, 0);

class RecFileTest : public ::testing::Test {
protected:
    QString Name(const char* aName) const { return FDir.File(QString::fromLatin1(aName)); }
    // A file of the given bytes, opened and loaded.
    std::unique_ptr<TRecFile> Load(const QByteArray& aBytes, bool aData = true) {
        const QString n = FDir.File(QStringLiteral("f%1.NHD").arg(FCount++));
        WriteWholeFile(n, aBytes);
        auto f = std::make_unique<TRecFile>(n);
        // aData decides whether LoadFileInfo also reads the rows into memory.
        f->LoadFileInfo(aData);
        return f;
    }
    // A new file with aChans channels of range 0..100, written through the object.
    std::unique_ptr<TRecFile> Fresh(int aChans, int aVersion, int aInterval = 1) {
        auto f = std::make_unique<TRecFile>(FDir.File(QStringLiteral("w%1.NHD").arg(FCount++)));
        f->WriteRealData();
        f->SetUnitInfo(Unit(aChans, aInterval, aVersion));
        for (int c = 0; c < aChans; ++c)
            f->SetChanInfo(c, Chan(QStringLiteral("c%1").arg(c), 0, 0, 1000, 1));
        f->WriteNullSumData();
        return f;
    }
    // Allows a second of slack on each side of the interval the call ran in.
    static void ExpectNow(const QDateTime& aTime, const QDateTime& aBefore) {
        const QDateTime after = NowLocal();
        EXPECT_GE(aTime, aBefore.addSecs(-1));
        EXPECT_LE(aTime, after.addSecs(1));
    }
    TTempDir FDir;
    int FCount = 0;
};

std::vector<std::vector<uint16_t>> Rows(int aRows, int aChans) {
    std::vector<std::vector<uint16_t>> rows(static_cast<size_t>(aRows));
    for (int r = 0; r < aRows; ++r)
        for (int c = 0; c < aChans; ++c)
            rows[size_t(r)].push_back(uint16_t(r * 7 + c * 1000));
    return rows;
}

} // namespace

TEST_F(RecFileTest, FileOf928BytesHoldsOneChannelAndNoRows) {
    const QByteArray bytes =
        FileBytes(Unit(1, 1, 0), Rec(T0, T0, 0), {Chan("a", 0, 0, 100, 0)}, {});
    // 928 = 128 unit + 128 record + 160 for one channel + 512 sum block, with no rows.
    ASSERT_EQ(bytes.size(), 928);
    auto f = Load(bytes);
    EXPECT_EQ(f->ColCount(), 1);
    EXPECT_EQ(f->RowCount(), 0);
    EXPECT_EQ(f->GetRecChan(0)->ChName(), "a");
    EXPECT_EQ(f->BlockCount(), 0);
}

TEST_F(RecFileTest, FileOf927BytesHoldsNoRecording) {
    QByteArray bytes = FileBytes(Unit(1, 1, 0), Rec(T0, T0, 5), {Chan("a", 0, 0, 100, 0)}, {});
    // One byte short of the full header, nothing is taken: no columns and no channel objects,
    // although the unit header names one channel.
    bytes.chop(1);
    auto f = Load(bytes);
    EXPECT_EQ(f->ColCount(), 0);
    EXPECT_EQ(f->RowCount(), 0);
    EXPECT_EQ(f->GetRecChan(0), nullptr);
}

TEST_F(RecFileTest, LoadDataConvertsEveryRowAcrossChunks) {
    const int n = 3, rows = 2500;
    auto f = Load(
        FileBytes(Unit(n, 1, 1), Rec(T0, T0.addSecs(rows - 1), rows),
                  {Chan("a", 0, 0, 1000, 1), Chan("b", -500, 1, 500, 1), Chan("c", 0, 0, 65534, 0)},
                  Rows(rows, n)));
    ASSERT_EQ(f->RowCount(), rows);
    // Blocks cover rows 0–1023, 1024–2047 and 2048–2499, so the rows checked include both sides of
    // each block edge.
    EXPECT_EQ(f->BlockCount(), 3);
    for (int r : {0, 1, 1023, 1024, 2047, 2048, 2499})
        for (int c = 0; c < n; ++c)
            EXPECT_DOUBLE_EQ(f->Cells(r, c), f->RawToEU(c, uint16_t(r * 7 + c * 1000)))
                << r << "," << c;
    EXPECT_DOUBLE_EQ(f->Cells(2499, 2), 2499 * 7 + 2000); // 0..65534 maps codes 1:1
    // Rows are loaded once per object.
    TDataRow before = f->GetRow(5);
    const uint8_t zero[2] = {0, 0};
    // Zeroes channel 0's code of row 5 on disk only. The earlier GetRow result must survive
    // LoadData.
    f->WriteX(zero, 2, RowOffset(n, 5));
    f->LoadData();
    EXPECT_EQ(f->GetRow(5), before);
}

TEST_F(RecFileTest, HeaderBlocksAndTextsRoundTrip) {
    auto f = Fresh(2, 1);
    TUnitInfo u = f->UnitInfo();
    StrToAnsiField(QString::fromUtf8("1#锅炉记录仪"), u.UnitName, sizeof u.UnitName);
    f->SetUnitInfo(u);
    f->SetChanInfo(1, Chan(QString::fromUtf8("炉膛温度"), -200, 1, 13000, 1));
    f->SetRecInfo(Rec(T0, T0.addSecs(3600 + 1800 + 15), 0));
    TRecFile g(f->FileName());
    g.LoadFileInfo(true);
    ASSERT_EQ(g.ColCount(), 2);
    EXPECT_EQ(g.DeviceName(), QString::fromUtf8("1#锅炉记录仪"));
    EXPECT_EQ(g.GetRecChan(1)->ChName(), QString::fromUtf8("炉膛温度"));
    EXPECT_EQ(g.ProductName(), "PROD");
    // 3600 + 1800 + 15 s is 1 h 30 min 15 s, so the end is 09:30:15. The range text is two-digit
    // year-month-day and time joined by " ==> ".
    EXPECT_EQ(g.RecordRange(), "21-01-19 08:00:00 ==> 21-01-19 09:30:15");
    EXPECT_EQ(g.StartTime(), T0);
    // 160 is the size of one channel description, so the whole block must match byte for byte.
    EXPECT_EQ(std::memcmp(&g.GetRecChan(1)->Info(), &f->GetRecChan(1)->Info(), 160), 0);
}

TEST_F(RecFileTest, UnitInfoRebuildsChannelsOnlyWhenTheCountChanges) {
    auto f = Fresh(2, 0);
    // The same channel count keeps the descriptions. Changing it to 3 rebuilds all three as empty.
    f->SetUnitInfo(Unit(2, 5, 0));
    EXPECT_EQ(f->GetRecChan(1)->ChName(), "c1");
    f->SetUnitInfo(Unit(3, 5, 0));
    ASSERT_EQ(f->ChanObjectCount(), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(f->GetRecChan(c)->ChName(), "") << c;
    // An index outside the channels changes nothing, in memory or on disk.
    const QByteArray disk = ReadWholeFile(f->FileName());
    f->SetChanInfo(3, Chan("x", 0, 0, 1, 0));
    f->SetChanInfo(-1, Chan("x", 0, 0, 1, 0));
    EXPECT_EQ(ReadWholeFile(f->FileName()), disk);
}

TEST_F(RecFileTest, SumDataLiesAfterTheCurrentChannels) {
    auto f = Fresh(2, 0);
    TSumData s = ZeroBlock<TSumData>();
    s.SumNum = 0x0A0B;
    f->SetSumData(s);
    f->SetUnitInfo(Unit(3, 1, 0));
    s.SumNum = 0x0C0D;
    f->SetSumData(s);
    const QByteArray disk = ReadWholeFile(f->FileName());
    // The sum block follows the channels: with 2 channels it starts at 256 + 320 = 576, and with 3
    // at 256 + 480 = 736. SumNum is at offset 6, low byte first. The old copy at 582 is not
    // cleared by the change of count.
    EXPECT_EQ(uint8_t(disk[256 + 320 + 6]), 0x0B);
    EXPECT_EQ(uint8_t(disk[256 + 480 + 6]), 0x0D);
    EXPECT_EQ(f->SumData().SumNum, 0x0C0D);
}

TEST_F(RecFileTest, WriteRealDataStartsAnEmptyLiveFile) {
    auto f = Fresh(2, 1);
    TDataRow row{1, 2};
    f->WriteRow(0, row);
    const QDateTime before = NowLocal();
    f->WriteRealData();
    // 768 = 256 header bytes + 512 sum bytes, with no channels. The times and sum time are set to
    // now.
    EXPECT_EQ(f->FileSize(), 768);
    EXPECT_EQ(f->ColCount(), 0);
    EXPECT_EQ(f->ChanObjectCount(), 0);
    EXPECT_EQ(f->RecInterval(), 1);
    EXPECT_EQ(f->RowCount(), 0);
    ExpectNow(f->StartTime(), before);
    ExpectNow(f->EndTime(), before);
    ExpectNow(TimeMarkToDateTime(f->SumData().SumTime), before);
    EXPECT_EQ(f->SumData().SumNum, 0);
    EXPECT_EQ(f->BlockCount(), 1); // rows already held stay
}

TEST_F(RecFileTest, WriteRowKeepsCountAndTimes) {
    auto f = Fresh(2, 1);
    f->SetRecInfo(Rec(T0, T0, 0));
    const QDateTime before = NowLocal();
    TDataRow row{10, 20};
    // Writing row 0 sets both start and end times to now and the count to 1.
    f->WriteRow(0, row);
    EXPECT_EQ(f->RowCount(), 1);
    ExpectNow(f->StartTime(), before);
    ExpectNow(f->EndTime(), before);

    // Rewriting a row below RecCount leaves RecInfo alone, except row 0's StartTime.
    f->WriteRow(1, row);
    f->SetRecInfo(Rec(T0, T0.addSecs(5), 2));
    f->WriteRow(1, row);
    EXPECT_EQ(f->StartTime(), T0);
    EXPECT_EQ(f->EndTime(), T0.addSecs(5));
    f->WriteRow(0, row);
    ExpectNow(f->StartTime(), before);
    EXPECT_EQ(f->EndTime(), T0.addSecs(5));
    EXPECT_EQ(f->RowCount(), 2);

    // Rows are written where their number puts them; skipped rows stay unwritten.
    f->WriteRow(5, row);
    EXPECT_EQ(f->RowCount(), 6);
    EXPECT_EQ(f->FileSize(), RowOffset(2, 6));
    const QByteArray disk = ReadWholeFile(f->FileName());
    EXPECT_EQ(RawAt(disk, 2, 3, 0), 0);
    EXPECT_EQ(RawAt(disk, 2, 5, 1), f->EUToRaw(1, 20));
    TRecInfo stored;
    std::memcpy(&stored, disk.constData() + 128, 128);
    EXPECT_EQ(stored.RecCount, 6u);
    EXPECT_EQ(std::memcmp(&stored, &f->RecInfo(), 128), 0);
}

struct TClampCase {
    int Version;
    double Given;
    uint16_t Stored;
    // WriteRow changes the caller's row in place; this is the value expected there afterwards.
    double CallerAfter; // NaN: unchanged
};

TEST_F(RecFileTest, WriteRowClampsLikeTheRecorder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double brk1 = 100.0 * 65535 / 65534; // the value of code 0xFFFF in version 1
    const TClampCase cases[] = {
        {0, 150, 65535, 100}, {0, 100, 65535, 100}, {0, -5, 0, 0},          {0, nan, 0, 0},
        {0, 50, 32768, 50},   {1, 100, 65534, 100}, {1, 1e6, 0xFFFF, brk1}, {1, brk1, 0xFFFF, brk1},
        {1, -0.1, 0, 0},      {1, nan, 0, 0},       {2, 150, 0xFFFF, 150},  {2, 1e30, 0xFFFF, 1e30},
        {7, -1e30, 0, 0},
    };
    for (const TClampCase& k : cases) {
        auto f = Fresh(1, k.Version);
        TDataRow row{k.Given};
        f->WriteRow(0, row);
        const QByteArray disk = ReadWholeFile(f->FileName());
        EXPECT_EQ(RawAt(disk, 1, 0, 0), k.Stored) << k.Version << " " << k.Given;
        EXPECT_DOUBLE_EQ(row[0], k.CallerAfter) << k.Version << " " << k.Given;
        // Memory holds the value as given.
        if (std::isnan(k.Given))
            EXPECT_TRUE(std::isnan(f->Cells(0, 0)));
        else
            EXPECT_EQ(f->Cells(0, 0), k.Given);
    }
}

TEST_F(RecFileTest, BreakIsShownAfterReloading) {
    auto f = Fresh(2, 1);
    TDataRow row{1e6, 42.26};
    f->WriteRow(0, row);
    TRecFile g(f->FileName());
    g.LoadFileInfo(true);
    // 1e6 had no code in version 1, so it was stored as the break and reads back as "-.--". Column
    // 2 does not exist and gives empty text.
    EXPECT_EQ(g.GetCellz(0, 0), "-.--");
    EXPECT_TRUE(g.IsBreak(0, g.Cells(0, 0)));
    EXPECT_EQ(g.GetCellz(0, 1), "42.3"); // one decimal, to the nearest code
    EXPECT_FALSE(g.IsBreak(1, g.Cells(0, 1)));
    EXPECT_EQ(g.GetCellz(0, 2), "");
    // Version 0 has no break: the same code is the upper end.
    auto h = Fresh(1, 0);
    TDataRow top{1e6};
    h->WriteRow(0, top);
    TRecFile k(h->FileName());
    k.LoadFileInfo(true);
    EXPECT_EQ(k.GetCellz(0, 0), "100.0");
    EXPECT_FALSE(k.IsBreak(0, k.Cells(0, 0)));
}

TEST_F(RecFileTest, WriteRowRefusesShortRowsAndRowsBeyond2GiB) {
    auto f = Fresh(2, 0);
    TDataRow shortRow{1};
    // One value for two channels is refused.
    EXPECT_THROW(f->WriteRow(0, shortRow), EZybError);
    TDataRow row{1, 2};
    // Row 0x7FFFFFFF would lie past 2 GiB and is refused. Neither refusal counts a row or
    // allocates a block.
    EXPECT_THROW(f->WriteRow(0x7FFFFFFF, row), EZybError);
    EXPECT_EQ(f->RowCount(), 0);
    EXPECT_EQ(f->BlockCount(), 0);
    f->SetUnitInfo(Unit(0, 1, 0));
    TDataRow none;
    // Even with zero channels, row 0xFFFFFFFF is refused.
    EXPECT_THROW(f->WriteRow(0xFFFFFFFF, none), EZybError);
    EXPECT_EQ(f->BlockCount(), 0);
}

TEST_F(RecFileTest, WriteCellStoresWithoutClampingAndKeepsRecInfo) {
    auto f = Fresh(2, 1);
    TDataRow row{10, 20};
    f->WriteRow(0, row);
    f->WriteRow(1, row);
    const TRecInfo info = f->RecInfo();
    // Unlike WriteRow, WriteCell keeps the given value in memory and leaves the record header
    // untouched.
    f->WriteCell(1, 1, 55.5);
    f->WriteCell(0, 0, 1e6); // no code: saturates to the break
    f->WriteCell(0, 1, -1e6);
    const QByteArray disk = ReadWholeFile(f->FileName());
    EXPECT_EQ(RawAt(disk, 2, 1, 1), f->EUToRaw(1, 55.5));
    EXPECT_EQ(RawAt(disk, 2, 0, 0), 0xFFFF);
    EXPECT_EQ(RawAt(disk, 2, 0, 1), 0);
    EXPECT_EQ(RawAt(disk, 2, 1, 0), f->EUToRaw(0, 10));
    EXPECT_EQ(f->Cells(1, 1), 55.5);
    EXPECT_EQ(f->Cells(0, 0), 1e6);
    EXPECT_EQ(std::memcmp(&info, &f->RecInfo(), 128), 0);
    // Column 2 is outside the two channels.
    EXPECT_THROW(f->WriteCell(0, 2, 1), EAssertionFailed);
}

TEST_F(RecFileTest, RowsAndTimes) {
    auto f = Fresh(1, 0, 10);
    f->SetRecInfo(Rec(T0, T0.addSecs(990), 100));
    EXPECT_EQ(f->RowToTime(3), T0.addSecs(30));
    EXPECT_EQ(f->RowToTime(0), T0);
    // The offset from the start is rounded to whole seconds with ties to even, then divided by the
    // 10 s interval with the remainder dropped. So 25 s gives row 2, 9 s gives row 0 and 28.5 s
    // gives row 2.
    EXPECT_EQ(f->TimeToRow(T0.addSecs(25)), 2);
    EXPECT_EQ(f->TimeToRow(T0.addMSecs(29500)), 3); // 29.5 s rounds to 30 (ties to even)
    EXPECT_EQ(f->TimeToRow(T0.addMSecs(28500)), 2); // 28.5 s rounds to 28
    EXPECT_EQ(f->TimeToRow(T0.addSecs(-25)), 2);    // as far before as after
    EXPECT_EQ(f->TimeToRow(T0.addSecs(9)), 0);
    EXPECT_EQ(f->TimeToRow(T0.addSecs(10)), 1);
    const QDateTime shown(QDate(2021, 1, 19), QTime(8, 1, 40), QTimeZone("Asia/Shanghai"));
    EXPECT_EQ(f->TimeToRow(shown), 10);
}
