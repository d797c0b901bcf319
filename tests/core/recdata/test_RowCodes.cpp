// Rows kept as the file's 16-bit codes: every value reads back with the same bits the
// channel's own conversion gives, values no code stands for read back as written, and a
// loaded file takes about the memory of its samples.
#include "RecFixture.h"
#include "recdata/uRecFile.h"
#include "uTestSupport.h"
#include "units/uExcept.h"

#include <bit>
#include <gtest/gtest.h>
#include <random>

using namespace recfix;

namespace {

const QDateTime T0 = MakeRecTime(2022, 3, 4, 5, 6, 7);

uint64_t Bits(double v) {
    return std::bit_cast<uint64_t>(v);
}

// The conversion as the channel states it, worked out here on its own.
double OldFormula(const TChanInfo& c, int aVersion, uint16_t aCode) {
    const double lo = double(c.Low) / std::pow(10.0, c.Low_point);
    const double hi = double(c.Range) / std::pow(10.0, c.Range_point);
    const double d = aVersion == 1 ? 65534.0 : 65535.0;
    return lo + double(aCode) / d * (hi - lo);
}

class RowCodes : public ::testing::Test {
protected:
    std::unique_ptr<TRecFile> Load(const QByteArray& aBytes) {
        const QString n = FDir.File(QStringLiteral("c%1.NHD").arg(FCount++));
        WriteWholeFile(n, aBytes);
        auto f = std::make_unique<TRecFile>(n, faReadWrite);
        f->LoadFileInfo(true);
        return f;
    }
    TTempDir FDir;
    int FCount = 0;
};

} // namespace

TEST_F(RowCodes, EveryCodeReadsAsTheChannelConvertsIt) {
    // Scalings: plain, decimals on both ends, negative low end, no span, reversed range,
    // a wide range with five decimals.
    const std::vector<TChanInfo> chans{
        Chan("a", 0, 0, 1000, 1), Chan("b", -50, 1, 1505, 2), Chan("c", -2000, 0, 3000, 0),
        Chan("d", 7, 0, 7, 0),    Chan("e", 100, 0, -100, 0), Chan("f", -123456, 5, 987654, 3),
        Chan("g", 1, 3, 2, 3)};
    const int n = int(chans.size());
    std::vector<uint16_t> codes{0, 1, 2, 3, 255, 256, 32767, 32768, 65533, 65534, 65535};
    std::mt19937 rng(17);
    for (int i = 0; i < 2000; ++i)
        codes.push_back(uint16_t(rng()));
    std::vector<std::vector<uint16_t>> rows;
    for (size_t r = 0; r < codes.size(); ++r) {
        std::vector<uint16_t> row;
        for (int c = 0; c < n; ++c)
            row.push_back(codes[(r + size_t(c) * 7) % codes.size()]);
        rows.push_back(row);
    }
    for (int version : {0, 1}) {
        auto f =
            Load(FileBytes(Unit(n, 1, version), Rec(T0, T0, uint32_t(rows.size())), chans, rows));
        ASSERT_EQ(f->RowCount(), int(rows.size()));
        EXPECT_TRUE(f->Block(0).Compact());
        std::vector<double> buf(static_cast<size_t>(n));
        for (int r = 0; r < f->RowCount(); ++r) {
            const TDataRow got = f->GetRow(r);
            f->ReadRowTo(r, buf.data(), n);
            for (int c = 0; c < n; ++c) {
                const uint16_t code = rows[size_t(r)][size_t(c)];
                const double want = f->RawToEU(c, code);
                ASSERT_EQ(Bits(want), Bits(OldFormula(chans[size_t(c)], version, code)))
                    << "version " << version << " channel " << c << " code " << code;
                ASSERT_EQ(Bits(f->GetCell(r, c)), Bits(want)) << r << "," << c;
                ASSERT_EQ(Bits(got[size_t(c)]), Bits(want));
                ASSERT_EQ(Bits(buf[size_t(c)]), Bits(want));
            }
        }
    }
}

TEST_F(RowCodes, ValuesNoCodeGivesReadBackAsWritten) {
    const std::vector<TChanInfo> chans{Chan("a", 0, 0, 1000, 1), Chan("b", 0, 0, 1000, 1)};
    auto f = Load(FileBytes(Unit(2, 1, 1), Rec(T0, T0, 3000), chans,
                            std::vector<std::vector<uint16_t>>(3000, {100, 200})));
    ASSERT_TRUE(f->Block(1).Compact());
    const double v100 = f->RawToEU(0, 100), v200 = f->RawToEU(1, 200);
    // A value that is some code's value stays a code.
    f->SetCell(1500, 0, f->RawToEU(0, 4321));
    EXPECT_TRUE(f->Block(1).Compact());
    EXPECT_EQ(f->GetCell(1500, 0), f->RawToEU(0, 4321));
    // Values no code gives: between codes, out of range, negative zero, not a number.
    const double odd[] = {12.345678901, 250.0, -7.0, -0.0, std::nan("")};
    for (double v : odd) {
        f->SetCell(1501, 1, v);
        if (std::isnan(v))
            EXPECT_TRUE(std::isnan(f->GetCell(1501, 1)));
        else
            EXPECT_EQ(Bits(f->GetCell(1501, 1)), Bits(v));
    }
    EXPECT_FALSE(f->Block(1).Compact());
    // The rest of the block kept its values; other blocks stay codes.
    EXPECT_EQ(Bits(f->GetCell(1500, 0)), Bits(f->RawToEU(0, 4321)));
    EXPECT_EQ(Bits(f->GetCell(1024, 0)), Bits(v100));
    EXPECT_EQ(Bits(f->GetCell(2047, 1)), Bits(v200));
    EXPECT_TRUE(f->Block(0).Compact());
    EXPECT_TRUE(f->Block(2).Compact());
    // A written row keeps the values as given while the file holds their clamped codes.
    TDataRow given{150.0, 33.33333};
    f->WriteRow(3000, given);
    EXPECT_EQ(f->GetRow(3000), (TDataRow{150.0, 33.33333}));
}

TEST_F(RowCodes, ChannelRangeChangeKeepsTheRowsInMemory) {
    const std::vector<TChanInfo> chans{Chan("a", 0, 0, 1000, 1)};
    auto f = Load(FileBytes(Unit(1, 1, 0), Rec(T0, T0, 1024), chans,
                            std::vector<std::vector<uint16_t>>(1024, {65535})));
    ASSERT_EQ(f->GetCell(5, 0), 100.0);
    // As with values held as doubles: the rows in memory do not move with the range.
    f->SetChanInfo(0, Chan("a", 0, 0, 2000, 1));
    EXPECT_EQ(f->GetCell(5, 0), 100.0);
    // Rows added afterwards are under the new range.
    TDataRow top{f->RawToEU(0, 65535)};
    f->WriteRow(1024, top);
    EXPECT_EQ(f->GetCell(1024, 0), 200.0);
    EXPECT_EQ(f->GetCell(1023, 0), 100.0);
}

TEST_F(RowCodes, RowsNotSetReadZero) {
    // Storage started far from its first row, and a slot set one value at a time.
    const std::vector<TChanInfo> chans{Chan("a", 100, 0, 200, 0), Chan("b", 100, 0, 200, 0)};
    auto f = Load(FileBytes(Unit(2, 1, 0), Rec(T0, T0, 0), chans, {}));
    TDataRow row{150, 150};
    f->WriteRow(5000, row);
    EXPECT_EQ(f->BlockCount(), 5);
    EXPECT_EQ(f->GetRow(0), (TDataRow{0, 0}));
    EXPECT_EQ(f->GetRow(4999), (TDataRow{0, 0}));
    EXPECT_EQ(f->GetRow(5001), (TDataRow{0, 0}));
    EXPECT_EQ(f->GetCell(5000, 1), 150.0);
    f->WriteCell(5002, 1, 120);
    EXPECT_EQ(f->GetRow(5002), (TDataRow{0, 120}));
    EXPECT_THROW(f->GetRow(5120), EAssertionFailed);
}

TEST_F(RowCodes, MemoryIsAboutTheSamplesSize) {
    const int n = 16, rows = 100000;
    std::vector<TChanInfo> chans;
    for (int c = 0; c < n; ++c)
        chans.push_back(Chan(QStringLiteral("c%1").arg(c), -100, 0, 900, 1));
    std::vector<std::vector<uint16_t>> data(static_cast<size_t>(rows),
                                            std::vector<uint16_t>(static_cast<size_t>(n)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < n; ++c)
            data[size_t(r)][size_t(c)] = uint16_t(r * 7 + c * 1000);
    auto f = Load(FileBytes(Unit(n, 1, 1), Rec(T0, T0, rows), chans, data));
    const double samples = 2.0 * n * rows;
    EXPECT_LT(double(f->MemoryBytes()), 1.1 * samples);
    EXPECT_GE(double(f->MemoryBytes()), samples);
}
