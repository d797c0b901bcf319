// The MQTT settings: section Mqtt, the topic prefix and the password file.
#include "mqtt/uMqttSettings.h"
#include "uTestSupport.h"
#include "units/uExcept.h"
#include "units/uIniFile.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mode values carry the regular-file type bits (0100000) as well as the permission bits. Only
// owner bits may be set, and the owner must match the uid passed in: 0600, 0400 and 0700 pass. Any
// group or other bit fails, and so does owner 0 when the caller is 1000. An empty result from
// CheckSecretFileMode means the file is accepted.
TEST(MqttSettings, SecretFileModes) {
    const unsigned me = 1000;
    struct {
        unsigned Mode, Owner;
        bool Ok;
    } const cases[] = {
        {0100600, me, true},  {0100400, me, true},  {0100700, me, true},
        {0100640, me, false}, {0100604, me, false}, {0100660, me, false},
        {0100610, me, false}, {0100601, me, false}, {0100600, 0, false},
    };
    // std::oct stays on the stream, so std::dec has to follow before the owner is printed, or the
    // uid would show in octal.
    for (const auto& c : cases)
        EXPECT_EQ(CheckSecretFileMode(c.Mode, c.Owner, me).isEmpty(), c.Ok)
            << std::oct << c.Mode << " owner " << std::dec << c.Owner;
}

TEST(MqttSettings, PasswordFileIsReadOnlyWhenPrivate) {
    TTempDir dir;
    const QString f = dir.File(QStringLiteral("pw"));
    WriteWholeFile(f, "s3cret word\nsecond line\n");
    // The mode is set explicitly so the test does not depend on how the file was created. Only the
    // first line is returned, with its inner space kept.
    ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0600), 0);
    EXPECT_EQ(ReadPasswordFile(f), QStringLiteral("s3cret word"));

    // Once others can read the file, the read must throw. The message must name the file and the
    // chmod 600 remedy.
    ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0644), 0);
    try {
        ReadPasswordFile(f);
        FAIL() << "a file others can read was taken";
    } catch (const EZybError& e) {
        EXPECT_TRUE(e.Message().contains(f)) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("chmod 600"))) << e.what();
    }
    EXPECT_THROW(ReadPasswordFile(dir.File(QStringLiteral("missing"))), EZybError);
    // A directory in place of the file is refused just as a missing file is.
    EXPECT_THROW(ReadPasswordFile(dir.Path()), EZybError);
}

// A prefix is accepted when it has one or more non-empty levels split by single slashes, with no
// MQTT wildcard + or #. A space inside a level is allowed. Empty prefixes, leading or trailing
// slashes and the empty level in a//b are refused.
TEST(MqttSettings, TopicPrefixes) {
    struct {
        const char* Prefix;
        bool Ok;
    } const cases[] = {
        {"zyb", true},   {"plant/site-1", true}, {"a b", true},     {"", false},
        {"a+b", false},  {"+", false},           {"site/#", false}, {"#", false},
        {"/zyb", false}, {"zyb/", false},        {"a//b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckTopicPrefix(QString::fromUtf8(c.Prefix)).isEmpty(), c.Ok) << c.Prefix;
}

TEST(MqttSettings, ChecksRefuseWhatCannotWork) {
    TMqttSettings s;
    EXPECT_TRUE(s.Check().isEmpty()) << s.Check().toStdString();
    // Each call starts from fresh defaults, so each change is judged on its own against settings
    // that otherwise pass Check.
    const auto refused = [](auto aChange) {
        TMqttSettings t;
        aChange(t);
        return !t.Check().isEmpty();
    };
    EXPECT_TRUE(refused([](TMqttSettings& t) { t.Host.clear(); }));
    EXPECT_TRUE(refused([](TMqttSettings& t) { t.Port = 0; }));
    EXPECT_TRUE(refused([](TMqttSettings& t) { t.Port = 65536; }));
    EXPECT_TRUE(refused([](TMqttSettings& t) { t.Prefix = QStringLiteral("a/+/b"); }));
    // 24 characters is one over the 23-byte limit that EffectiveClientId is held to below.
    EXPECT_TRUE(refused([](TMqttSettings& t) { t.ClientId = QString(24, QLatin1Char('x')); }));
    // Turning on TLS with every other setting left at its default is refused.
    EXPECT_TRUE(refused([](TMqttSettings& t) { t.UseTls = true; }));
    EXPECT_LE(s.EffectiveClientId().toUtf8().size(), 23);
}

TEST(MqttSettings, SectionRoundTripWithoutPassword) {
    TTempDir dir;
    const QString name = dir.File(QStringLiteral("zyb.ini"));
    {
        TIniFile ini(name);
        TMqttSettings d;
        d.Load(ini);
        EXPECT_FALSE(d.Enabled);
        EXPECT_EQ(d.Port, 1883);
        EXPECT_EQ(d.QueueSize, TMqttSettings::kDefaultQueueSize);
        TMqttSettings s;
        s.Enabled = true;
        s.Host = QStringLiteral("broker.plant");
        s.Port = 8883;
        s.ClientId = QStringLiteral("site7");
        s.Prefix = QStringLiteral("plant/site7");
        s.User = QStringLiteral("zyb");
        s.PasswordFile = QStringLiteral("/etc/zyb/mqtt.pw");
        s.UseTls = true;
        s.CaFile = QStringLiteral("/etc/zyb/ca.pem");
        s.QueueSize = 7200;
        s.Save(ini);
        TMqttSettings r;
        r.Load(ini);
        EXPECT_EQ(r.Enabled, s.Enabled);
        EXPECT_EQ(r.Host, s.Host);
        EXPECT_EQ(r.Port, s.Port);
        EXPECT_EQ(r.ClientId, s.ClientId);
        EXPECT_EQ(r.Prefix, s.Prefix);
        EXPECT_EQ(r.User, s.User);
        EXPECT_EQ(r.PasswordFile, s.PasswordFile);
        EXPECT_EQ(r.UseTls, s.UseTls);
        EXPECT_EQ(r.CaFile, s.CaFile);
        EXPECT_EQ(r.QueueSize, s.QueueSize);
        // A stored QueueSize of 0 is not kept: Load replaces it with the default.
        ini.WriteInteger(QStringLiteral("Mqtt"), QStringLiteral("QueueSize"), 0);
        r.Load(ini);
        EXPECT_EQ(r.QueueSize, TMqttSettings::kDefaultQueueSize);
    }
    const QByteArray text = ReadWholeFile(name);
    EXPECT_TRUE(text.contains("[Mqtt]"));
    // Only the password file's path is saved, never a Password key.
    EXPECT_FALSE(text.contains("Password=")) << text.constData();
}

} // namespace
