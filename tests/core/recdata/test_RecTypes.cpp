/*
 * Checks the record-file types and their helpers. Multi-byte fields sit in the struct bytes low
 * byte first on any host. Time marks convert to and from wall-clock QDateTime values, and
 * impossible marks raise EConvertError naming the field. Seconds since 2000 convert both ways with
 * rounding. The file also covers clamping, decimal text and fixed-size text fields encoded in code
 * page 936. Each test builds its own blocks from ZeroBlock or literal marks.
 */
#include "recdata/uRecTypes.h"

#include <QTimeZone>
#include <cstdlib>
#include <gtest/gtest.h>

TEST(RecTypes, LittleEndianFieldsWhateverTheHost) {
    // Starting from all-zero bytes means only the bytes of the fields set here can be non-zero.
    TUnitInfo u = ZeroBlock<TUnitInfo>();
    u.ChanNum = 0x1234;
    u.Version = 1;
    const auto* b = reinterpret_cast<const uint8_t*>(&u);
    // ChanNum 0x1234 must show its low byte 0x34 at offset 34 and its high byte 0x12 after it.
    EXPECT_EQ(b[34], 0x34);
    EXPECT_EQ(b[35], 0x12);
    EXPECT_EQ(b[46], 1);
    TChanInfo c = ZeroBlock<TChanInfo>();
    // A Low of -2 is stored as a 32-bit two's complement value, so offsets 68 to 71 read FE FF FF
    // FF.
    c.Low = -2;
    c.LineColor = 0x00112233;
    const auto* cb = reinterpret_cast<const uint8_t*>(&c);
    EXPECT_EQ(cb[68], 0xFE);
    EXPECT_EQ(cb[71], 0xFF);
    EXPECT_EQ(cb[120], 0x33);
    EXPECT_EQ(cb[122], 0x11);
    EXPECT_EQ(int32_t(c.Low), -2);
    TSumData s = ZeroBlock<TSumData>();
    s.Accums[59].Heat = 1.5f;
    // The offset counts 8 bytes before Accums, 8 bytes per entry and Heat 4 bytes into its entry;
    // the last of Heat's four bytes holds the high byte 0x3F.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&s)[8 + 59 * 8 + 4 + 3], 0x3F); // 1.5f = 3FC00000
    EXPECT_FLOAT_EQ(float(s.Accums[59].Heat), 1.5f);
}

TEST(RecTypes, TimeMarkConversions) {
    const TRecTimeMark m = DateTimeToTimeMark(
        QDateTime(QDate(2021, 1, 19), QTime(8, 30, 15, 999), Qt::UTC)); // milliseconds dropped
    EXPECT_EQ(TimeMarkToStr(m), "21-01-19 08:30:15");
    EXPECT_EQ(TimeMarkToDateTime(m), MakeRecTime(2021, 1, 19, 8, 30, 15));
    // 08:30:15 plus 55785 seconds (15:29:45) lands exactly on the next midnight, so the day rolls
    // over.
    EXPECT_EQ(TimeMarkToStr(IncTimeMark(m, 15 * 3600 + 29 * 60 + 45)), "21-01-20 00:00:00");
    // 2099 is not a leap year, so going back 364 days from 31 December reaches 1 January with the
    // clock unchanged.
    EXPECT_EQ(TimeMarkToStr(IncTimeMark(DateTimeToTimeMark(MakeRecTime(2099, 12, 31, 23, 59, 59)),
                                        -86400 * 364)),
              "99-01-01 23:59:59");
    EXPECT_EQ(FormatRecTime(MakeRecTime(2024, 2, 29, 7, 5, 3)), "2024-02-29 07:05:03");
    // The last year a mark holds reads back as written.
    const TRecTimeMark last{99, 12, 31, 23, 59, 59};
    EXPECT_EQ(TimeMarkToDateTime(last), MakeRecTime(2099, 12, 31, 23, 59, 59));
    EXPECT_EQ(TimeMarkToStr(DateTimeToTimeMark(TimeMarkToDateTime(last))), TimeMarkToStr(last));
}

TEST(RecTypes, ImpossibleTimeMarkNamesTheField) {
    // The cases are month 0, 30 February, month 13, hour 24, minute 60, second 60, and years 100
    // and 255, which lie past year 99.
    const TRecTimeMark cases[] = {{0, 0, 0, 0, 0, 0},   {21, 2, 30, 0, 0, 0}, {21, 13, 1, 0, 0, 0},
                                  {21, 1, 1, 24, 0, 0}, {21, 1, 1, 0, 60, 0}, {21, 1, 1, 0, 0, 60},
                                  {100, 1, 1, 0, 0, 0}, {255, 4, 1, 8, 0, 0}};
    for (const TRecTimeMark& m : cases) {
        try {
            TimeMarkToDateTime(m, QStringLiteral("EndTime"));
            // Reached only when the conversion does not throw for an impossible mark.
            ADD_FAILURE() << qPrintable(TimeMarkToStr(m));
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().startsWith("EndTime")) << e.what();
            EXPECT_TRUE(e.Message().contains(TimeMarkToStr(m))) << e.what();
        }
    }
}

TEST(RecTypes, Seconds2000) {
    EXPECT_EQ(Seconds2000ToDateTime(0), MakeRecTime(2000, 1, 1, 0, 0, 0));
    // One day plus 61 seconds gives 2 January at 00:01:01.
    EXPECT_EQ(Seconds2000ToDateTime(86400 + 61), MakeRecTime(2000, 1, 2, 0, 1, 1));
    EXPECT_EQ(Seconds2000ToDateTime(-1), MakeRecTime(1999, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTimeToSeconds2000(MakeRecTime(2021, 1, 19, 8, 0, 0)), 664358400);
    // Earlier times count as far as they lie; half seconds round to even.
    EXPECT_EQ(DateTimeToSeconds2000(MakeRecTime(1999, 12, 31, 23, 59, 50)), 10);
    const QDateTime base = MakeRecTime(2000, 1, 1, 0, 0, 0);
    // 2.5 s rounds down to the even 2, 3.5 s rounds up to 4, and 3.499 s rounds to the nearest, 3.
    EXPECT_EQ(DateTimeToSeconds2000(base.addMSecs(2500)), 2);
    EXPECT_EQ(DateTimeToSeconds2000(base.addMSecs(3500)), 4);
    EXPECT_EQ(DateTimeToSeconds2000(base.addMSecs(3499)), 3);
}

TEST(RecTypes, ClampAndDecimals) {
    EXPECT_EQ(ClampValue(5, 0, 10), 5);
    EXPECT_EQ(ClampValue(-1, 0, 10), 0);
    EXPECT_EQ(ClampValue(11, 0, 10), 10);
    EXPECT_EQ(ClampValue(5, 10, 0), 10); // both tests look at v alone
    EXPECT_EQ(FormatDecimals(0, 49.6), "50");
    EXPECT_EQ(FormatDecimals(2, 3.14159), "3.14");
    EXPECT_EQ(FormatDecimals(3, -0.5), "-0.500");
    // With one decimal, 1e300 prints as 301 integer digits, a point and one digit, which makes 303
    // characters.
    EXPECT_EQ(FormatDecimals(1, 1e300).size(), 303); // no fixed buffer limits the text
}

TEST(RecTypes, ChineseTextIsCodePage936) {
    char field[16];
    // Three characters take two bytes each in code page 936, so the text fills bytes 0 to 5 and
    // byte 6 is the terminating zero.
    StrToAnsiField(QString::fromUtf8("温度℃"), field, sizeof field);
    const QByteArray bytes(field, 6);
    EXPECT_EQ(bytes.toHex(), "cec2b6c8a1e6");
    EXPECT_EQ(field[6], 0);
    EXPECT_EQ(AnsiFieldToStr(field, sizeof field), QString::fromUtf8("温度℃"));
}

TEST(RecTypes, TextFieldRules) {
    char f[8];
    // Leading and trailing blanks and control bytes go; zero bytes pad.
    std::memcpy(f, " \tAB C\0\0", 8);
    EXPECT_EQ(AnsiFieldToStr(f, 8), "AB C");
    // A text of exactly the field's size has no terminating zero and reads back whole.
    StrToAnsiField("ABCDEFGH", f, 8);
    EXPECT_EQ(QByteArray(f, 8), "ABCDEFGH");
    EXPECT_EQ(AnsiFieldToStr(f, 8), "ABCDEFGH");
    // Longer texts are cut, never in the middle of a two-byte character.
    StrToAnsiField("ABCDEFGHIJ", f, 8);
    EXPECT_EQ(QByteArray(f, 8), "ABCDEFGH");
    // A, 温, 度 and 压 take 7 bytes; 力 would need bytes 7 and 8, so it is dropped whole and byte 7
    // stays zero.
    StrToAnsiField(QString::fromUtf8("A温度压力"), f, 8); // 1 + 2 + 2 + 2 + 2 bytes
    EXPECT_EQ(AnsiFieldToStr(f, 8), QString::fromUtf8("A温度压"));
    EXPECT_EQ(f[7], 0);
    // An empty text zero-fills the whole field.
    StrToAnsiField(QString(), f, 8);
    EXPECT_EQ(QByteArray(f, 8), QByteArray(8, '\0'));
}

TEST(RecTypes, RecordTimesAreWallClockTimes) {
    // 08:00 on a clock in UTC+8 is 08:00 in the file, not 00:00.
    const QDateTime shanghai(QDate(2021, 1, 19), QTime(8, 0), QTimeZone("Asia/Shanghai"));
    // AsRecTime keeps the date and clock reading and drops the time zone.
    EXPECT_EQ(AsRecTime(shanghai), MakeRecTime(2021, 1, 19, 8, 0, 0));
    EXPECT_EQ(FormatRecTime(AsRecTime(shanghai)), "2021-01-19 08:00:00");
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime rec = NowLocal();
    // NowLocal's result is compared with the local clock reading relabelled as UTC; two seconds of
    // slack covers time passing between the two calls.
    EXPECT_LE(std::abs(QDateTime(now.date(), now.time(), Qt::UTC).secsTo(rec)), 2);
}
