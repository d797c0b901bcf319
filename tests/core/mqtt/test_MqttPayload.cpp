// The data and meta payloads: what a row and a recording's channels become, and that
// reading them back gives the same recording.
#include "mqtt/uMqttPayload.h"
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"
#include "uTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Every call writes to the same name, gen.nhd, in the folder it is given, so a test that needs two
// generated files needs two folders. The file is opened read-only, and its information is loaded
// with true before the file is handed back.
std::unique_ptr<TRecFile> Generated(const TTempDir& aDir, const TRecGenOptions& aOpt) {
    const QString name = aDir.File(QStringLiteral("gen.nhd"));
    GenerateRecFile(name, aOpt);
    auto f = std::make_unique<TRecFile>(name, faReadOnly);
    f->LoadFileInfo(true);
    return f;
}

// Slashes, plus signs and hashes each become an underscore, and an empty level becomes a single
// underscore. Other characters, Chinese letters and spaces among them, pass through unchanged. A
// recorder topic joins prefix, port and device with slashes. The prefix keeps its own slash, while
// the port and device levels are cleaned: "D/1" becomes "D_1".
TEST(MqttPayload, TopicLevelsCannotBeWildcardsOrSeparators) {
    EXPECT_EQ(MqttTopicLevel(QStringLiteral("/dev/ttyUSB0")), QStringLiteral("_dev_ttyUSB0"));
    EXPECT_EQ(MqttTopicLevel(QStringLiteral("a+b#c")), QStringLiteral("a_b_c"));
    EXPECT_EQ(MqttTopicLevel(QString()), QStringLiteral("_"));
    EXPECT_EQ(MqttTopicLevel(QStringLiteral("锅炉 1")), QStringLiteral("锅炉 1"));
    EXPECT_EQ(
        MqttRecorderTopic(QStringLiteral("plant/a"), QStringLiteral("COM1"), QStringLiteral("D/1")),
        QStringLiteral("plant/a/COM1/D_1"));
}

// The computer's time zone for one test.
class TZone {
public:
    // Whether TZ was set, and its old value, are both kept, so that the destructor can either
    // restore the value or unset the variable entirely. tzset() after each change makes the C
    // library's local-time conversions read TZ again.
    explicit TZone(const char* aZone) : FOld(qgetenv("TZ")), FHad(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", aZone);
        ::tzset();
    }
    ~TZone() {
        if (FHad)
            qputenv("TZ", FOld);
        else
            qunsetenv("TZ");
        ::tzset();
    }

private:
    QByteArray FOld;
    bool FHad;
};

// The generated file has six channels, breaks, an interval of 2 and version 1. The meta is parsed
// back from its own payload, and each row's payload is parsed against that meta, so the test goes
// through both payload kinds.
TEST(MqttPayload, EveryRowReadsBackAsTheFileHoldsIt) {
    const TZone zone("Asia/Shanghai");
    TTempDir dir;
    TRecGenOptions o;
    o.Chans = 6;
    o.Rows = 400;
    o.Version = 1;
    o.Breaks = true;
    o.Interval = 2;
    const auto f = Generated(dir, o);
    const std::optional<TMqttMeta> meta =
        ParseMqttMeta(MqttMetaPayload(*f, QStringLiteral("P1"), QStringLiteral("D1")));
    ASSERT_TRUE(meta);
    ASSERT_EQ(meta->Channels.size(), 6u);
    EXPECT_EQ(meta->Interval, 2);
    EXPECT_EQ(meta->Version, 1);
    // One format object, built from the file, serves every row.
    const TMqttRowFormat format(*f);
    int breaks = 0;
    for (int r = 0; r < f->RowCount(); ++r) {
        const TDataRow row = f->GetRow(r);
        const QByteArray payload = format.Payload(*f, r, f->RowToTime(r), row);
        TMqttRow back;
        QString why;
        // why receives the parser's reason when it refuses, and the failure message shows it.
        ASSERT_TRUE(ParseMqttRow(payload, *meta, back, &why)) << why.toStdString();
        EXPECT_EQ(back.Row, r);
        EXPECT_EQ(back.Time, f->RowToTime(r)) << payload.constData();
        // Shanghai keeps no summer time: eight hours ahead of UTC all year.
        EXPECT_EQ(back.Utc.toString(Qt::ISODate),
                  f->RowToTime(r).addSecs(-8 * 3600).toString(Qt::ISODate));
        for (int c = 0; c < f->ColCount(); ++c) {
            // A break value must come back as an empty optional, not as a number. Breaks are
            // counted so that the check after the loop can prove this branch was reached at all.
            if (f->IsBreak(c, row[size_t(c)])) {
                ++breaks;
                EXPECT_FALSE(back.Values[size_t(c)]) << "row " << r << " chan " << c;
                continue;
            }
            // This is an ASSERT rather than an EXPECT because the next comparison dereferences the
            // value.
            ASSERT_TRUE(back.Values[size_t(c)]) << "row " << r << " chan " << c;
            // The same code in a file written from it, and so the same text wherever
            // it is shown.
            EXPECT_EQ(f->EUToRaw(c, *back.Values[size_t(c)]), f->EUToRaw(c, row[size_t(c)]));
        }
    }
    EXPECT_GT(breaks, 0) << "the fixture has no breaks to check";
}

// NaN and infinity keep their channel keys, with null values: the values object still has all
// three entries. The lookups use MqttChannelKeys, so they match the names the payload writer uses.
TEST(MqttPayload, ValuesThatAreNoNumbersAreNull) {
    TTempDir dir;
    TRecGenOptions o;
    o.Chans = 3;
    o.Rows = 1;
    const auto f = Generated(dir, o);
    const TMqttRowFormat format(*f);
    const TDataRow row{std::nan(""), INFINITY, 1.0};
    const QJsonObject v = QJsonDocument::fromJson(format.Payload(*f, 0, f->RowToTime(0), row))
                              .object()
                              .value(QStringLiteral("values"))
                              .toObject();
    ASSERT_EQ(v.size(), 3);
    const QStringList keys = MqttChannelKeys(*f);
    EXPECT_TRUE(v.value(keys[0]).isNull());
    EXPECT_TRUE(v.value(keys[1]).isNull());
    EXPECT_TRUE(v.value(keys[2]).isDouble());
}

TEST(MqttPayload, EveryChannelGetsAKeyOfItsOwn) {
    TTempDir dir;
    TRecGenOptions o;
    o.Chans = 5;
    o.Rows = 0;
    // The file is opened here without faReadOnly, because its channel information is changed
    // below.
    const QString name = dir.File(QStringLiteral("k.nhd"));
    GenerateRecFile(name, o);
    TRecFile f(name);
    f.LoadFileInfo(false);
    const char* names[] = {"TI101", "TI101", "", "T#2", "TI101"};
    for (int c = 0; c < 5; ++c) {
        TChanInfo ci = f.GetRecChan(c)->Info();
        StrToAnsiField(QString::fromUtf8(names[c]), ci.ChanName, sizeof ci.ChanName);
        f.SetChanInfo(c, ci);
    }
    // A repeated name keeps its bare form the first time. After that it gets "#" and the 1-based
    // channel number: index 1 gives TI101#2 and index 4 gives TI101#5. An empty name becomes CH
    // plus the number (index 2 gives CH3). A name that already holds "#" is left as it is.
    const QStringList keys = MqttChannelKeys(f);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("TI101"), QStringLiteral("TI101#2"),
                                 QStringLiteral("CH3"), QStringLiteral("T#2"),
                                 QStringLiteral("TI101#5")}));
    // The meta carries both forms: the original tag next to the unique key.
    const std::optional<TMqttMeta> meta =
        ParseMqttMeta(MqttMetaPayload(f, QStringLiteral("P"), QStringLiteral("D")));
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->Channels[1].Tag, QStringLiteral("TI101"));
    EXPECT_EQ(meta->Channels[1].Key, QStringLiteral("TI101#2"));
}

// Unit information and every channel field, rebuilt from the parsed meta, must equal the file's
// own. Low, range and alarm limits are compared as scaled values, so only the value they stand for
// has to survive, not the exact split between raw number and decimal places.
TEST(MqttPayload, MetaCarriesTheChannelsWhole) {
    TTempDir dir;
    TRecGenOptions o;
    o.Chans = 12;
    o.Rows = 0;
    const auto f = Generated(dir, o);
    const std::optional<TMqttMeta> meta =
        ParseMqttMeta(MqttMetaPayload(*f, QStringLiteral("P"), QStringLiteral("D")));
    ASSERT_TRUE(meta);
    const TUnitInfo u = MqttMetaUnitInfo(*meta);
    EXPECT_EQ(u.ChanNum.Get(), f->UnitInfo().ChanNum.Get());
    EXPECT_EQ(u.Version.Get(), f->UnitInfo().Version.Get());
    EXPECT_EQ(u.RecInterval.Get(), f->UnitInfo().RecInterval.Get());
    EXPECT_EQ(AnsiFieldToStr(u.UnitName, 16), f->DeviceName());
    EXPECT_EQ(AnsiFieldToStr(u.ProductName, 16), f->ProductName());
    for (int c = 0; c < f->ColCount(); ++c) {
        const TChanInfo a = f->GetRecChan(c)->Info();
        const TChanInfo b = MqttMetaChanInfo(meta->Channels[size_t(c)]);
        EXPECT_EQ(AnsiFieldToStr(b.ChanName, 32), AnsiFieldToStr(a.ChanName, 32));
        EXPECT_EQ(AnsiFieldToStr(b.UnitName, 32), AnsiFieldToStr(a.UnitName, 32));
        EXPECT_EQ(b.Point.Get(), a.Point.Get());
        EXPECT_EQ(ScaledValue(b.Low, b.Low_point), ScaledValue(a.Low, a.Low_point));
        EXPECT_EQ(ScaledValue(b.Range, b.Range_point), ScaledValue(a.Range, a.Range_point));
        EXPECT_EQ(ScaledValue(b.AlmL, b.AlmL_point), ScaledValue(a.AlmL, a.AlmL_point));
        EXPECT_EQ(ScaledValue(b.AlmHH, b.AlmHH_point), ScaledValue(a.AlmHH, a.AlmHH_point));
        EXPECT_EQ(b.LineColor.Get(), a.LineColor.Get());
        EXPECT_EQ(b.Display, a.Display);
        EXPECT_EQ(b.Axis, a.Axis);
    }
}

// Both the meta and a row must parse with 5000 channels. The size check allows under 24 bytes per
// channel, 120000 bytes in all.
TEST(MqttPayload, HugeChannelCount) {
    TTempDir dir;
    TRecGenOptions o;
    o.Chans = 5000;
    o.Rows = 2;
    const auto f = Generated(dir, o);
    const QByteArray metaText = MqttMetaPayload(*f, QStringLiteral("P"), QStringLiteral("D"));
    const std::optional<TMqttMeta> meta = ParseMqttMeta(metaText);
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->Channels.size(), 5000u);
    const QByteArray row = TMqttRowFormat(*f).Payload(*f, 1, f->RowToTime(1), f->GetRow(1));
    TMqttRow back;
    ASSERT_TRUE(ParseMqttRow(row, *meta, back));
    EXPECT_EQ(back.Values.size(), 5000u);
    // A compact row: a key and a number of the channel's resolution per channel.
    EXPECT_LT(row.size(), 5000 * 24);
}

// The refused rows are: empty text, an array, a negative row, a fractional row, a missing time, a
// time that does not parse, and truncated JSON. The refused metas are: empty text, an empty
// object, a zero interval, a repeated key, and a channel with a tag but no key.
TEST(MqttPayload, MalformedPayloadsAreRefused) {
    TMqttMeta meta;
    TMqttRow row;
    for (const char* bad : {"", "[]", "{\"row\":-1,\"time\":\"2024-01-01T00:00:00\"}",
                            "{\"row\":1.5,\"time\":\"2024-01-01T00:00:00\"}", "{\"row\":3}",
                            "{\"row\":3,\"time\":\"yesterday\"}", "{"})
        EXPECT_FALSE(ParseMqttRow(QByteArray(bad), meta, row)) << bad;
    for (const char* bad :
         {"", "{}", "{\"version\":1,\"interval\":0,\"channels\":[]}",
          "{\"version\":1,\"interval\":1,\"channels\":[{\"key\":\"a\"},{\"key\":\"a\"}]}",
          "{\"version\":1,\"interval\":1,\"channels\":[{\"tag\":\"a\"}]}"})
        EXPECT_FALSE(ParseMqttMeta(QByteArray(bad))) << bad;
}

} // namespace
