// zybtool acquire, publish and subscribe against a real mosquitto on loopback: the
// messages of a run match its record file row by row, and a record file published and
// subscribed again dumps as the source does.
#include "../sim/uSimProcess.h"
#include "mqtt/uMqttPayload.h"
#include "recdata/uRecFile.h"
#include "uMqttBroker.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Code is -1 when the tool did not exit normally, for example after a crash.
struct TRun {
    int Code;
    QString Out;
    QString Err;
};

// zybtool with the wall clock of a zone east of UTC, so that local time and UTC differ.
QProcess* StartTool(const QStringList& aArgs, const QString& aCwd) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("TZ", "Asia/Shanghai");
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(aCwd);
    p->start(BinDir() + "/zybtool", aArgs);
    return p;
}

// Each run gets a fresh empty working folder, removed on return after the process has finished.
// Waiting longer than aTimeoutMs fails the test, and the exit code is then whatever QProcess
// reports.
TRun Tool(const QStringList& aArgs, int aTimeoutMs = 60000) {
    TTempDir cwd;
    std::unique_ptr<QProcess> p(StartTool(aArgs, cwd.Path()));
    EXPECT_TRUE(p->waitForFinished(aTimeoutMs)) << qPrintable(aArgs.join(' '));
    return {p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1,
            QString::fromUtf8(p->readAllStandardOutput()),
            QString::fromUtf8(p->readAllStandardError())};
}

// A payload that is not a JSON object yields an empty object, so the field checks fail instead of
// crashing.
QJsonObject Json(const QByteArray& aPayload) {
    return QJsonDocument::fromJson(aPayload).object();
}

QStringList Broker(int aPort, const QString& aPrefix) {
    return {"--host", "127.0.0.1", "--port", QString::number(aPort), "--prefix", aPrefix};
}

// The broker and the c1/# subscription exist before the simulator and the tool start, so no
// message of the run can be missed.
TEST(CmdMqtt, AcquiredRowsMatchTheRecordFileRowByRow) {
    TMqttBroker broker;
    ASSERT_TRUE(broker.Running());
    TMqttCollector sub(broker.Port(), "c1/#");
    ASSERT_TRUE(sub.Subscribed());
    // Port 0 lets the simulator choose a free port, which Endpoint then reports.
    TSimProcess sim({"--tcp", "127.0.0.1:0", "--channels", "5", "--data-version", "1"});
    const QString tcp = sim.Endpoint("tcp");
    ASSERT_FALSE(tcp.isEmpty());
    TTempDir dir;
    const QString out = dir.File("live.nhd");
    const TRun r =
        Tool({"acquire", "--tcp", tcp, "--addr", "1", "--interval", "1", "--seconds", "5", "--out",
              out, "--mqtt-host", "127.0.0.1", "--mqtt-port", QString::number(broker.Port()),
              "--mqtt-prefix", "c1", "--mqtt-client-id", "acq1"});
    ASSERT_EQ(r.Code, 0) << qPrintable(r.Err);
    EXPECT_FALSE(r.Err.contains("not delivered")) << qPrintable(r.Err);

    TRecFile f(out, faReadOnly);
    f.LoadFileInfo(true);
    ASSERT_GE(f.RowCount(), 3);
    // The offline status of client acq1 is taken as the sign that the run is over before its
    // messages are counted. The wait is up to ten seconds.
    ASSERT_TRUE(sub.WaitFor(
        [&](const auto& m) {
            return std::any_of(m.begin(), m.end(), [](const TMqttReceived& x) {
                return x.Topic == "c1/status/acq1" && x.Payload == "offline";
            });
        },
        10000));
    const std::vector<TMqttReceived> data = sub.On("c1/P1/D1/data");
    // One data message per stored row, in row order.
    ASSERT_EQ(int(data.size()), f.RowCount());
    const QStringList keys = MqttChannelKeys(f);
    for (int row = 0; row < f.RowCount(); ++row) {
        const QJsonObject o = Json(data[size_t(row)].Payload);
        EXPECT_EQ(o.value("row").toInt(-1), row);
        const QDateTime t = f.RowToTime(row);
        EXPECT_EQ(o.value("time").toString(), t.toString("yyyy-MM-ddTHH:mm:ss"));
        // The same moment in UTC, through the computer's time zone (UTC+8 here).
        EXPECT_EQ(o.value("utc").toString(),
                  t.addSecs(-8 * 3600).toString("yyyy-MM-ddTHH:mm:ss") + "Z");
        const QJsonObject values = o.value("values").toObject();
        ASSERT_EQ(values.size(), f.ColCount());
        const TDataRow stored = f.GetRow(row);
        for (int c = 0; c < f.ColCount(); ++c) {
            const QJsonValue v = values.value(keys[c]);
            // A break in the file appears as JSON null, not as a number.
            if (f.IsBreak(c, stored[size_t(c)])) {
                EXPECT_TRUE(v.isNull()) << row << "/" << c;
                continue;
            }
            ASSERT_TRUE(v.isDouble()) << row << "/" << c;
            // Values are compared as raw samples, so rounding in the JSON double does not matter
            // as long as it converts back to the same raw value.
            EXPECT_EQ(f.EUToRaw(c, v.toDouble()), f.EUToRaw(c, stored[size_t(c)]))
                << row << "/" << c;
        }
    }
    const std::vector<TMqttReceived> meta = sub.On("c1/P1/D1/meta");
    ASSERT_EQ(meta.size(), 1u);
    // Exactly one meta message, byte for byte what MqttMetaPayload builds from the finished file.
    EXPECT_EQ(meta[0].Payload, MqttMetaPayload(f, "P1", "D1"));
    std::vector<QByteArray> states;
    for (const TMqttReceived& m : sub.On("c1/P1/D1/status"))
        states.push_back(m.Payload);
    ASSERT_FALSE(states.empty());
    EXPECT_NE(std::find(states.begin(), states.end(), "sampling"), states.end());
    // sampling appears somewhere, and stopped is the last status.
    EXPECT_EQ(states.back(), "stopped");
    // The meta comes before the first row of the run.
    const auto all = sub.Messages();
    // Index of the first message on aTopic, or all.size() when there is none. A missing data topic
    // therefore still lets meta compare lower.
    const auto firstOf = [&](const std::string& aTopic) {
        return std::find_if(all.begin(), all.end(),
                            [&](const TMqttReceived& m) { return m.Topic == aTopic; }) -
               all.begin();
    };
    EXPECT_LT(firstOf("c1/P1/D1/meta"), firstOf("c1/P1/D1/data"));
}

// The run lasts 60 seconds, so the tool is still acquiring when it is killed. A killed process
// cannot publish, so the offline that follows has to be sent by the broker on the tool's behalf.
TEST(CmdMqtt, KilledToolLeavesItsLastWord) {
    TMqttBroker broker;
    TMqttCollector sub(broker.Port(), "c2/status/#");
    TSimProcess sim({"--tcp", "127.0.0.1:0", "--channels", "2"});
    const QString tcp = sim.Endpoint("tcp");
    TTempDir dir;
    std::unique_ptr<QProcess> p(StartTool(
        {"acquire", "--tcp", tcp, "--addr", "1", "--interval", "1", "--seconds", "60", "--out",
         dir.File("live.nhd"), "--mqtt-host", "127.0.0.1", "--mqtt-port",
         QString::number(broker.Port()), "--mqtt-prefix", "c2", "--mqtt-client-id", "acq2"},
        dir.Path()));
    // Only the newest message is checked, so the word must be the latest status seen, not just any
    // earlier one.
    const auto said = [&sub](const QByteArray& aWord) {
        return sub.WaitFor(
            [&](const auto& m) {
                return !m.empty() && m.back().Topic == "c2/status/acq2" &&
                       m.back().Payload == aWord;
            },
            10000);
    };
    ASSERT_TRUE(said("online"));
    p->kill();
    p->waitForFinished(5000);
    EXPECT_TRUE(said("offline"));
}

TEST(CmdMqtt, PublishedAndSubscribedFileDumpsAsTheSource) {
    TMqttBroker broker;
    TTempDir dir;
    const QString src = dir.File("src.nhd");
    ASSERT_EQ(Tool({"gen", src, "--chans", "7", "--rows", "1500", "--interval", "5", "--breaks",
                    "--start", "2024-03-05 14:07:09"})
                  .Code,
              0);
    // The subscriber runs in the background. Publishing waits until it prints that it has
    // subscribed, so none of the 1500 rows are sent before it listens.
    std::unique_ptr<QProcess> subscriber(
        StartTool(QStringList{"subscribe", "--out", dir.File("got"), "--idle", "3"} +
                      Broker(broker.Port(), "p3"),
                  dir.Path()));
    QByteArray said;
    // Reads output until the word appears or ten seconds pass with nothing new to read.
    while (!said.contains("subscribed") && subscriber->waitForReadyRead(10000))
        said += subscriber->readAllStandardOutput();
    ASSERT_TRUE(said.contains("subscribed p3")) << said.constData();

    const TRun pub =
        Tool(QStringList{"publish", src, "--recorder", "R7"} + Broker(broker.Port(), "p3"));
    ASSERT_EQ(pub.Code, 0) << qPrintable(pub.Err);
    EXPECT_TRUE(pub.Out.contains("published 1500 rows to p3/history/R7/data"))
        << qPrintable(pub.Out);
    // The subscriber must end on its own after the publish, within 30 seconds.
    ASSERT_TRUE(subscriber->waitForFinished(30000));
    said += subscriber->readAllStandardOutput();
    EXPECT_EQ(subscriber->exitCode(), 0) << subscriber->readAllStandardError().constData();
    EXPECT_TRUE(said.contains("received 1500 rows into 1 files")) << said.constData();

    QStringList files;
    // Searches got and its subfolders for every .nhd file the subscriber wrote.
    for (QDirIterator it(dir.File("got"), {"*.nhd"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    ASSERT_EQ(files.size(), 1);
    // The file lands under prefix, history and recorder folders. Its name joins the recorder with
    // the start time: 2024-03-05 14:07:09 gives R7_20240305_140709.
    EXPECT_TRUE(files[0].endsWith("got/history/R7/R7_20240305_140709.nhd")) << qPrintable(files[0]);
    const TRun a = Tool({"dump", src});
    const TRun b = Tool({"dump", files[0]});
    ASSERT_EQ(a.Code, 0);
    ASSERT_EQ(b.Code, 0) << qPrintable(b.Err);
    // The source holds breaks, so equal dumps also show that breaks survive the round trip.
    EXPECT_TRUE(a.Out.contains("-.--")) << "the source has breaks to carry";
    EXPECT_EQ(b.Out, a.Out);
}

TEST(CmdMqtt, UnusableBrokersAndPrefixes) {
    TTempDir dir;
    const QString src = dir.File("src.nhd");
    ASSERT_EQ(Tool({"gen", src, "--chans", "2", "--rows", "10"}).Code, 0);
    // A wildcard level (+ or #) or an empty level makes the prefix unusable. These runs exit with
    // 2, unlike the 1 for a broker that does not answer.
    for (const char* prefix : {"a/+", "#", "a//b"}) {
        const TRun r = Tool(QStringList{"publish", src} + Broker(1883, prefix));
        EXPECT_EQ(r.Code, 2) << prefix;
        EXPECT_TRUE(r.Err.contains("topic prefix")) << qPrintable(r.Err);
    }
    // A free port has no listener, so nothing acknowledges the publish. The run must exit with 1
    // and name the port, within the 30-second limit given here.
    const int nobody = TMqttBroker::FreePort();
    const TRun r = Tool(QStringList{"publish", src, "--wait", "1"} + Broker(nobody, "p4"), 30000);
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(r.Err.contains("not acknowledged")) << qPrintable(r.Err);
    EXPECT_TRUE(r.Err.contains(QString::number(nobody))) << qPrintable(r.Err);
}

} // namespace
