/*
 * These tests check how a record channel converts between raw 16-bit codes and engineering values
 * for each file version, and how it formats values, judges alarms and reacts to bad channel
 * indexes. In version 0, codes 0 to 65535 span the range. In version 1, codes 0 to 65534 span it,
 * and 0xFFFF is a break shown as "-.--". Each file is made through TRecFile by writing the unit
 * header and one channel description. The channel's setters change only the in-memory copy, and
 * the live-value handler receives the formatted text and an alarm flag.
 */
#include "RecFixture.h"
#include "recdata/uRecFile.h"
#include "uTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A file with one channel of range 0..100 (Low 0/0, Range 1000/1) in the given version.
class ChanFixture : public ::testing::Test {
protected:
    std::unique_ptr<TRecFile> Make(int aVersion, const TChanInfo& aInfo) {
        // Each call takes a new file name from FCount, so objects made in one test never share a
        // file.
        auto f = std::make_unique<TRecFile>(FDir.File(QStringLiteral("c%1.NHD").arg(FCount++)));
        f->SetUnitInfo(recfix::Unit(1, 1, aVersion));
        f->SetChanInfo(0, aInfo);
        return f;
    }
    std::unique_ptr<TRecFile> Make(int aVersion) {
        return Make(aVersion, recfix::Chan("c", 0, 0, 1000, 1));
    }
    TTempDir FDir;
    int FCount = 0;
};

} // namespace

TEST_F(ChanFixture, ScalingOfBothVersions) {
    auto v0 = Make(0);
    auto v1 = Make(1);
    double lo, hi;
    v0->GetRecChan(0)->GetRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    // Worked numbers: version 0 gives 100 × 32768 / 65535 ≈ 50.00076, and version 1 gives 100 ×
    // 32768 / 65534 ≈ 50.00153.
    EXPECT_NEAR(v0->RawToEU(0, 32768), 50.0008, 5e-5);
    EXPECT_NEAR(v1->RawToEU(0, 32768), 50.0015, 5e-5);
    EXPECT_DOUBLE_EQ(v1->RawToEU(0, 32768), 100.0 * 32768 / 65534);
    // In version 0, code 0xFFFF is the top of the range. In version 1 it lies just above, at 100 ×
    // 65535 / 65534.
    EXPECT_DOUBLE_EQ(v0->RawToEU(0, 0xFFFF), 100);
    EXPECT_NEAR(v1->RawToEU(0, 0xFFFF), 100.0015, 5e-5);
    EXPECT_EQ(v0->EUToRaw(0, 100), 65535);
    EXPECT_EQ(v1->EUToRaw(0, 100), 65534);
    EXPECT_EQ(v0->EUToRaw(0, 0), 0);
    EXPECT_EQ(v1->EUToRaw(0, 0), 0);
    EXPECT_DOUBLE_EQ(v0->EUToPCT(0, 25), 25);
    // Every code converts there and back unchanged.
    for (int code : {1, 2, 12345, 32767, 65533, 65534})
        EXPECT_EQ(v1->EUToRaw(0, v1->RawToEU(0, uint16_t(code))), code);
}

TEST_F(ChanFixture, ScaledEndsWithDecimalsAndNegativeLow) {
    auto f = Make(0, recfix::Chan("t", -500, 1, 15, 0)); // -50.0 .. 15
    double lo, hi;
    f->GetRecChan(0)->GetRange(lo, hi);
    // -500 with one decimal is -50.0, and 15 with none is 15. -17.5 is (-17.5 + 50) / 65 = half of
    // that span, hence 50 percent.
    EXPECT_DOUBLE_EQ(lo, -50);
    EXPECT_DOUBLE_EQ(hi, 15);
    EXPECT_DOUBLE_EQ(f->EUToPCT(0, -17.5), 50);
}

TEST_F(ChanFixture, CodesBeyondTheRangeSaturate) {
    auto v0 = Make(0);
    auto v2 = Make(2);
    // Codes saturate at 0 and 0xFFFF in every version, even for values far outside the range. NaN
    // gives 0 and +infinity gives 0xFFFF.
    EXPECT_EQ(v0->EUToRaw(0, -1), 0);
    EXPECT_EQ(v0->EUToRaw(0, 1000), 0xFFFF);
    EXPECT_EQ(v2->EUToRaw(0, 1e12), 0xFFFF);
    EXPECT_EQ(v2->EUToRaw(0, -1e12), 0);
    EXPECT_EQ(v0->EUToRaw(0, std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(v0->EUToRaw(0, std::numeric_limits<double>::infinity()), 0xFFFF);
    // Ties go to the even code.
    EXPECT_EQ(PctToRaw(50, 1), 0);
    EXPECT_EQ(PctToRaw(150, 1), 2);
    EXPECT_EQ(PctToRaw(250, 1), 2);
    EXPECT_EQ(PctToRaw(100, 65535.0 + 0.4), 0xFFFF);
}

TEST_F(ChanFixture, EqualRangeEndsNeverDivideByZero) {
    // With Low equal to Range the span is zero. The percentage and code then come out as 0, and
    // every code reads back as the low end.
    auto f = Make(0, recfix::Chan("z", 50, 0, 50, 0));
    EXPECT_EQ(f->EUToPCT(0, 70), 0);
    EXPECT_EQ(f->EUToRaw(0, 70), 0);
    EXPECT_DOUBLE_EQ(f->RawToEU(0, 40000), 50);
}

TEST_F(ChanFixture, DisplayTexts) {
    auto v0 = Make(0);
    auto v1 = Make(1);
    // brk is the version 1 break value, just above 100. Version 0 formats the same number as an
    // ordinary 100.0.
    const double brk = v1->RawToEU(0, 0xFFFF);
    EXPECT_EQ(v1->GetRecChan(0)->PvToStr(brk), "-.--");
    EXPECT_EQ(v1->GetRecChan(0)->PvToStr(1e9),
              "-.--"); // far above the range: no code but the break
    EXPECT_EQ(v0->GetRecChan(0)->PvToStr(brk), "100.0");
    EXPECT_EQ(v1->GetRecChan(0)->PvToStr(100), "100.0");
    EXPECT_EQ(v1->GetRecChan(0)->Fmt(), "%.1f");
    // The last argument sets 0 decimals, so the format drops the fraction and 49.6 rounds to 50.
    auto p0 = Make(0, recfix::Chan("p", 0, 0, 100, 0, 0));
    EXPECT_EQ(p0->GetRecChan(0)->PvToStr(49.6), "50");
    EXPECT_EQ(p0->GetRecChan(0)->Fmt(), "%.0f");
}

TEST_F(ChanFixture, AlarmUsesLowAndHighLimitsOnly) {
    TChanInfo ci = recfix::Chan("a", 0, 0, 1000, 1);
    ci.AlmL = 100;
    ci.AlmL_point = 1;
    ci.AlmH = 900;
    ci.AlmH_point = 1;
    ci.AlmLL = 500; // the low-low and high-high limits play no part
    ci.AlmHH = 600;
    auto f = Make(0, ci);
    const TRecChan* ch = f->GetRecChan(0);
    // A value is an alarm only when it is strictly below AlmL (10.0) or strictly above AlmH
    // (90.0). The limits themselves are not alarms, and NaN is.
    EXPECT_TRUE(ch->IsAlarm(9.99));
    EXPECT_TRUE(ch->IsAlarm(90.01));
    EXPECT_FALSE(ch->IsAlarm(10));
    EXPECT_FALSE(ch->IsAlarm(90));
    EXPECT_FALSE(ch->IsAlarm(55));
    EXPECT_TRUE(ch->IsAlarm(std::numeric_limits<double>::quiet_NaN()));
}

TEST_F(ChanFixture, PropertiesChangeOnlyTheCopy) {
    auto f = Make(0);
    TRecChan* ch = f->GetRecChan(0);
    // Axis values outside 0 to 4 are stored as 0, so 5 and -1 both become 0.
    for (const auto& [given, stored] : {std::pair{5, 0}, {-1, 0}, {4, 4}, {0, 0}, {1, 1}}) {
        ch->SetAxis(given);
        EXPECT_EQ(ch->Axis(), stored) << given;
    }
    ch->SetChName(QString::fromUtf8("流量"));
    ch->SetChUnit(QStringLiteral("m3/h"));
    ch->SetVisible(false);
    EXPECT_EQ(ch->ChName(), QString::fromUtf8("流量"));
    EXPECT_EQ(ch->ChUnit(), "m3/h");
    EXPECT_FALSE(ch->Visible());
    EXPECT_EQ(ch->Info().Display, 0);
    const QByteArray disk = ReadWholeFile(f->FileName());
    // Byte 256 is the first byte of channel 0's name: it follows the 128-byte unit header and the
    // 128-byte record header.
    EXPECT_EQ(disk.mid(256, 1), "c"); // the file still holds the old name
}

TEST_F(ChanFixture, LiveValueFiresItsEvent) {
    auto f = Make(1);
    TRecChan* ch = f->GetRecChan(0);
    // Before any SetValue, the channel holds -1e9.
    EXPECT_EQ(ch->Value(), -1000000000.0);
    ch->SetValue(3); // no handler: nothing happens
    QStringList seen;
    ch->SetOnValChanged([&](const QString& v, bool alarm) {
        seen << v + (alarm ? QStringLiteral("!") : QString());
    });
    ch->SetValue(50);
    // -1 lies below the low limit 0, so the handler gets the alarm flag. The break code arrives as
    // "-.--" and also counts as an alarm.
    ch->SetValue(-1);
    ch->SetValue(ch->RawToEU(0xFFFF));
    EXPECT_EQ(seen, (QStringList{"50.0", "-1.0!", "-.--!"}));
    EXPECT_DOUBLE_EQ(ch->Value(), ch->RawToEU(0xFFFF));
}

TEST_F(ChanFixture, ChannelIndexesOutsideTheFileRaise) {
    auto f = Make(0);
    EXPECT_EQ(f->GetRecChan(1), nullptr);
    EXPECT_EQ(f->GetRecChan(-1), nullptr);
    EXPECT_THROW(f->RawToEU(1, 0), EZybError);
    // The channel index is narrowed to 16 bits before the check, so -1 becomes 65535 and is
    // refused, while 65536 wraps to channel 0.
    EXPECT_THROW(f->EUToRaw(-1, 0), EZybError);       // taken as 65535
    EXPECT_DOUBLE_EQ(f->RawToEU(65536, 0xFFFF), 100); // taken as channel 0
}
