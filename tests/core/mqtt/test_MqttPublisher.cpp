// The publisher against a real mosquitto on loopback: retained meta and status, the
// last word, a broker away for ten seconds, the full queue, refused credentials, an
// unreachable broker and a failed TLS handshake.
#include "mqtt/uMqttPayload.h"
#include "mqtt/uMqttPublisher.h"
#include "mqtt/uMqttService.h"
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"
#include "uLogCatcher.h"
#include "uMqttBroker.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The client id is built from the prefix, so it forms the client's status topic, for example
// t1/status/zyb-test-t1.
TMqttSettings Settings(int aPort, const QString& aPrefix) {
    TMqttSettings s;
    s.Enabled = true;
    s.Host = QStringLiteral("127.0.0.1");
    s.Port = aPort;
    s.Prefix = aPrefix;
    s.ClientId = QStringLiteral("zyb-test-") + aPrefix;
    return s;
}

// Each test gets a 3-channel, 50-row, version 1 recording as its live file, and its own log
// catcher.
class MqttPublishing : public ::testing::Test {
protected:
    void SetUp() override {
        TRecGenOptions o;
        o.Chans = 3;
        o.Rows = 50;
        o.Version = 1;
        GenerateRecFile(FDir.File(QStringLiteral("live.nhd")), o);
        FFile = std::make_unique<TRecFile>(FDir.File(QStringLiteral("live.nhd")), faReadOnly);
        FFile->LoadFileInfo(true);
    }
    // Stopping here also ends the publisher of a test that returned early on a failed assertion,
    // so the next test starts without one.
    void TearDown() override { StopMqtt(0); }
    // The row number is sent as given, while the data cycles through the file's 50 rows. Row 53,
    // for example, is sent under number 53 with the data of row 3.
    void SaveRow(int aRow) {
        MqttRowSaved(QStringLiteral("P1"), QStringLiteral("D1"), *FFile, aRow,
                     FFile->GetRow(aRow % FFile->RowCount()));
    }
    // The "row" field of each payload is read; a payload without an integer row gives -1.
    static std::vector<int64_t> RowNumbers(const std::vector<TMqttReceived>& aMsgs) {
        std::vector<int64_t> rows;
        for (const TMqttReceived& m : aMsgs)
            rows.push_back(QJsonDocument::fromJson(m.Payload)
                               .object()
                               .value(QStringLiteral("row"))
                               .toInteger(-1));
        return rows;
    }
    // The rows in the order they first arrived: QoS 1 may deliver a row twice after a
    // lost connection, never out of order and never not at all.
    static std::vector<int64_t> FirstArrivals(const std::vector<int64_t>& aRows) {
        std::vector<int64_t> out;
        QSet<int64_t> seen;
        for (int64_t r : aRows)
            if (!seen.contains(r)) {
                seen.insert(r);
                out.push_back(r);
            }
        return out;
    }
    // The range is half-open: Range(15, 20) gives 15 through 19.
    static std::vector<int64_t> Range(int64_t aFrom, int64_t aTo) {
        std::vector<int64_t> out;
        for (int64_t r = aFrom; r < aTo; ++r)
            out.push_back(r);
        return out;
    }

    TTempDir FDir;
    std::unique_ptr<TRecFile> FFile;
    TLogCatcher FLog;
};

// The recorder's state is sampling twice in a row before any data. The retained status must still
// say "sampling", and Flush must succeed before the late subscriber connects.
TEST_F(MqttPublishing, RetainedMetaAndStatusAndTheLastWord) {
    TMqttBroker broker;
    ASSERT_TRUE(broker.Running());
    ASSERT_EQ(StartMqtt(Settings(broker.Port(), QStringLiteral("t1"))), QString());
    MqttStateChanged(QStringLiteral("P1"), QStringLiteral("D1"), dsSync);
    MqttRunStarted(QStringLiteral("P1"), QStringLiteral("D1"), *FFile);
    MqttStateChanged(QStringLiteral("P1"), QStringLiteral("D1"), dsSample);
    MqttStateChanged(QStringLiteral("P1"), QStringLiteral("D1"), dsSample);
    for (int r = 0; r < 5; ++r)
        SaveRow(r);
    ASSERT_TRUE(MqttPublisher()->Flush(10000)) << MqttPublisher()->LastError().toStdString();

    // A subscriber that comes later learns the recorder's channels and state at once.
    TMqttCollector late(broker.Port(), "t1/#");
    // Three messages are expected: the meta, the recorder status and the client's online status.
    // Rows are not retained, so the count stays at three.
    ASSERT_TRUE(late.WaitFor([](const auto& m) { return m.size() >= 3; }, 5000));
    std::map<std::string, std::string> retained;
    for (const TMqttReceived& m : late.Messages()) {
        EXPECT_TRUE(m.Retain) << m.Topic;
        retained[m.Topic] = m.Payload.toStdString();
    }
    EXPECT_EQ(retained["t1/P1/D1/meta"],
              MqttMetaPayload(*FFile, QStringLiteral("P1"), QStringLiteral("D1")).toStdString());
    EXPECT_EQ(retained["t1/P1/D1/status"], "sampling");
    EXPECT_EQ(retained["t1/status/zyb-test-t1"], "online");
    EXPECT_EQ(retained.size(), 3u) << "data messages are not retained";

    // This subscriber is connected before the state changes. The retained messages it receives on
    // subscribing carry the Retain flag and are filtered out below, leaving only the live changes
    // in their order. dsOffline is published as "stopped".
    TMqttCollector live(broker.Port(), "t1/#");
    MqttStateChanged(QStringLiteral("P1"), QStringLiteral("D1"), dsTimeout);
    MqttStateChanged(QStringLiteral("P1"), QStringLiteral("D1"), dsBreak);
    MqttStateChanged(QStringLiteral("P1"), QStringLiteral("D1"), dsOffline);
    StopMqtt(5000);
    // Waiting for the client's "offline" status comes after StopMqtt, so the recorder states sent
    // before it are expected to have arrived by then.
    ASSERT_TRUE(live.WaitFor(
        [](const auto& m) {
            return std::any_of(m.begin(), m.end(), [](const TMqttReceived& r) {
                return r.Topic == "t1/status/zyb-test-t1" && r.Payload == "offline";
            });
        },
        5000));
    std::vector<std::string> states;
    for (const TMqttReceived& m : live.On("/D1/status"))
        if (!m.Retain)
            states.push_back(m.Payload.toStdString());
    EXPECT_EQ(states, (std::vector<std::string>{"timeout", "break", "stopped"}));
}

// One row is saved every 50 ms: about 40 rows before the broker stops, and about 200 while it is
// away. That is why more than 100 are expected to be queued when it returns.
TEST_F(MqttPublishing, BrokerAwayTenSecondsLosesNoRowAndKeepsOrder) {
    // The subscriber's session outlives the broker's restart, so that what it misses
    // while away is what the test is about, not its own reconnection.
    TMqttBroker broker(QString(), true);
    TMqttCollector sub(broker.Port(), "t2/+/+/data", "collector-t2");
    ASSERT_TRUE(sub.Subscribed());
    ASSERT_EQ(StartMqtt(Settings(broker.Port(), QStringLiteral("t2"))), QString());
    MqttRunStarted(QStringLiteral("P1"), QStringLiteral("D1"), *FFile);
    int row = 0;
    const auto rowsFor = [&](std::chrono::milliseconds aSpan) {
        const auto until = std::chrono::steady_clock::now() + aSpan;
        while (std::chrono::steady_clock::now() < until) {
            SaveRow(row++);
            std::this_thread::sleep_for(50ms);
        }
    };
    rowsFor(2s);
    broker.Stop();
    rowsFor(10s);
    EXPECT_FALSE(MqttPublisher()->Connected());
    EXPECT_GT(MqttPublisher()->Queued(), 100u);
    ASSERT_TRUE(broker.Start());
    rowsFor(1s);
    // Every queued row must be sent with none dropped. The subscriber must then see each row
    // number from 0 up to the last, first arrivals in order, with no gap.
    ASSERT_TRUE(MqttPublisher()->Flush(30000)) << MqttPublisher()->Queued() << " left";
    EXPECT_EQ(MqttPublisher()->Dropped(), 0u);
    const int total = row;
    ASSERT_TRUE(sub.WaitFor(
        [total](const auto& m) { return FirstArrivals(RowNumbers(m)).size() >= size_t(total); },
        20000))
        << FirstArrivals(RowNumbers(sub.Messages())).size() << " of " << total;
    EXPECT_EQ(FirstArrivals(RowNumbers(sub.Messages())), Range(0, total));
    EXPECT_GE(MqttPublisher()->Connects(), 2);
    // The loss and the first failed reconnection are told, not every attempt after.
    EXPECT_EQ(FLog.Count(0x7A02, QStringLiteral("was lost")), 1);
    EXPECT_EQ(FLog.Count(0x7A02, QStringLiteral("cannot be reached")), 1);
    EXPECT_EQ(FLog.Count(0x7A06), MqttPublisher()->Connects());
}

// The broker here has no persistence. After the restart, the publisher's second connection has to
// publish the meta, the recorder status and the online status again, so that a late subscriber
// finds all three.
TEST_F(MqttPublishing, RetainedStateComesBackAfterABrokerRestartThatLostIt) {
    // Without persistence a restarted broker knows no retained message at all.
    TMqttBroker broker;
    ASSERT_EQ(StartMqtt(Settings(broker.Port(), QStringLiteral("t6"))), QString());
    MqttRunStarted(QStringLiteral("P1"), QStringLiteral("D1"), *FFile);
    MqttStateChanged(QStringLiteral("P1"), QStringLiteral("D1"), dsSample);
    ASSERT_TRUE(MqttPublisher()->Flush(10000));
    broker.Stop();
    ASSERT_TRUE(broker.Start());
    // The loop polls every 20 ms, for up to 20 s, until the publisher has connected a second time.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (MqttPublisher()->Connects() < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ASSERT_EQ(MqttPublisher()->Connects(), 2);
    ASSERT_TRUE(MqttPublisher()->Flush(10000));
    TMqttCollector late(broker.Port(), "t6/#");
    ASSERT_TRUE(late.WaitFor([](const auto& m) { return m.size() >= 3; }, 5000))
        << late.Messages().size() << " retained messages";
    std::map<std::string, std::string> retained;
    for (const TMqttReceived& m : late.Messages())
        retained[m.Topic] = m.Payload.toStdString();
    EXPECT_EQ(retained["t6/P1/D1/meta"],
              MqttMetaPayload(*FFile, QStringLiteral("P1"), QStringLiteral("D1")).toStdString());
    EXPECT_EQ(retained["t6/P1/D1/status"], "sampling");
    EXPECT_EQ(retained["t6/status/zyb-test-t6"], "online");
}

// A persistent session named collector-t3 is created while the broker is up, and then left. The
// broker is stopped before the publisher starts, so nothing can be sent. With a bound of 5 rows,
// 20 saved rows lose the 15 oldest, leaving rows 15 to 19.
TEST_F(MqttPublishing, FullQueueDropsTheOldestAndSaysHowMany) {
    TMqttBroker broker(QString(), true);
    {
        TMqttCollector sub(broker.Port(), "t3/+/+/data", "collector-t3");
        ASSERT_TRUE(sub.Subscribed());
    }
    broker.Stop();
    TMqttSettings s = Settings(broker.Port(), QStringLiteral("t3"));
    s.QueueSize = 5;
    ASSERT_EQ(StartMqtt(s), QString());
    for (int r = 0; r < 20; ++r)
        SaveRow(r);
    EXPECT_EQ(MqttPublisher()->Dropped(), 15u);
    ASSERT_TRUE(broker.Start());
    // Reconnecting under the same client id picks up the persistent session that was created
    // before the broker stopped.
    TMqttCollector sub(broker.Port(), "t3/+/+/data", "collector-t3");
    ASSERT_TRUE(MqttPublisher()->Flush(30000));
    ASSERT_TRUE(sub.WaitFor([](const auto& m) { return m.size() >= 5; }, 10000));
    EXPECT_EQ(FirstArrivals(RowNumbers(sub.Messages())), Range(15, 20));
    EXPECT_GE(FLog.Count(0x7A05, QStringLiteral("15 rows dropped")), 1);
}

TEST_F(MqttPublishing, Credentials) {
    const QString pwFile = FDir.File(QStringLiteral("broker.pw"));
    // The password file is created with one user, zyb, and the password "right one". The broker
    // below refuses anonymous clients.
    ASSERT_EQ(QProcess::execute(QStringLiteral("mosquitto_passwd"),
                                {QStringLiteral("-b"), QStringLiteral("-c"), pwFile,
                                 QStringLiteral("zyb"), QStringLiteral("right one")}),
              0);
    TMqttBroker broker(QStringLiteral("allow_anonymous false\npassword_file %1\n").arg(pwFile));
    // The helper writes a password file and gives it the requested permission bits, so that the
    // group- and other-readable case can be tried.
    const auto secret = [&](const QString& aName, const QByteArray& aText, int aMode) {
        const QString f = FDir.File(aName);
        WriteWholeFile(f, aText);
        ::chmod(QFile::encodeName(f).constData(), mode_t(aMode));
        return f;
    };
    TMqttSettings s = Settings(broker.Port(), QStringLiteral("t4"));
    s.User = QStringLiteral("zyb");

    s.PasswordFile = secret(QStringLiteral("open.pw"), "right one\n", 0644);
    // A file that others can read is refused at start with a message naming chmod 600, and no
    // publisher is created.
    const QString refused = StartMqtt(s);
    EXPECT_TRUE(refused.contains(QStringLiteral("chmod 600"))) << refused.toStdString();
    EXPECT_EQ(MqttPublisher(), nullptr);

    s.PasswordFile = secret(QStringLiteral("wrong.pw"), "wrong one\n", 0600);
    // A wrong password still starts the publisher; the refusal only shows up when sending, as
    // Flush fails and LastError names it.
    ASSERT_EQ(StartMqtt(s), QString());
    for (int r = 0; r < 10; ++r)
        SaveRow(r);
    EXPECT_FALSE(MqttPublisher()->Flush(1500));
    const QString error = MqttPublisher()->LastError();
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("not authorised"))) << error.toStdString();
    EXPECT_EQ(MqttPublisher()->Queued(), 11u) << "the meta and every row wait";

    s.PasswordFile = secret(QStringLiteral("right.pw"), "right one\n", 0600);
    ASSERT_EQ(StartMqtt(s), QString());
    for (int r = 0; r < 10; ++r)
        SaveRow(r);
    EXPECT_TRUE(MqttPublisher()->Flush(10000)) << MqttPublisher()->LastError().toStdString();
    EXPECT_EQ(MqttPublisher()->Acked(), 11u + 1u) << "meta, rows and the online status";
}

// In both cases StartMqtt succeeds, and the failure shows only in Flush, LastError and Connected.
// The three rows and one more message stay queued, four in all. StopMqtt(0) at the end of each
// case lets the next case start its own publisher.
TEST_F(MqttPublishing, BrokersThatCannotBeUsed) {
    TMqttBroker plain;
    const int nobody = TMqttBroker::FreePort();
    struct {
        const char* What;
        int Port;
        bool Tls;
        const char* Says;
    } const cases[] = {
        {"nothing listening", nobody, false, "127.0.0.1:"},
        {"TLS against a plain listener", plain.Port(), true, "TLS"},
    };
    for (const auto& c : cases) {
        TMqttSettings s = Settings(c.Port, QStringLiteral("t5"));
        if (c.Tls) {
            s.UseTls = true;
            s.CaFile = FDir.File(QStringLiteral("ca.pem"));
            // The CA file is a copy of the system's certificate bundle.
            WriteWholeFile(s.CaFile,
                           ReadWholeFile(QStringLiteral("/etc/ssl/certs/ca-certificates.crt")));
        }
        ASSERT_EQ(StartMqtt(s), QString()) << c.What;
        for (int r = 0; r < 3; ++r)
            SaveRow(r);
        EXPECT_FALSE(MqttPublisher()->Flush(2000)) << c.What;
        const QString error = MqttPublisher()->LastError();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.Says)))
            << c.What << ": " << error.toStdString();
        EXPECT_FALSE(MqttPublisher()->Connected()) << c.What;
        EXPECT_EQ(MqttPublisher()->Queued(), 4u) << c.What;
        StopMqtt(0);
    }
}

} // namespace
