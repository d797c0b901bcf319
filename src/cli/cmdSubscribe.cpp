// zybtool subscribe: records the rows an MQTT broker carries into record files, one per
// recorder and run, the way the program records live rows.
#include "uCliArgs.h"
#include "uCliCommand.h"
#include "uCliMqtt.h"

#include "comm/uZybDevice.h"
#include "mqtt/uMqttPayload.h"
#include "recdata/uRecFile.h"
#include "units/uPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mosquitto.h>

namespace {

// Atomic because the signal handler sets it while the receive loop reads it.
std::atomic<bool> GStop{false};

// Only sets the flag; the receive loop stops at its next check.
extern "C" void OnStopSignal(int) {
    GStop = true;
}

// Held per recorder, under the topic without its last level.
struct TRecorderIn {
    std::optional<TMqttMeta> Meta; // the newest meta received
    // The raw bytes of the newest meta message, compared with FileMeta to see when the meta has
    // changed.
    QByteArray MetaPayload;
    std::unique_ptr<TRecFile> File; // the file of the current run
    QByteArray FileMeta;            // the meta payload the file was made for
    // The start time of the current file, taken from its first row and then kept.
    QDateTime Start;
};

class TSubscriber {
public:
    TSubscriber(const TMqttSettings& aSettings, const QString& aOut)
        : FSet(aSettings), FOut(aOut) {}

    void Take(const std::string& aTopic, const QByteArray& aPayload);
    int Rows() const { return FRows; }
    int Files() const { return FFiles; }
    int Skipped() const { return FSkipped; }
    // The tick count of the last data message, including skipped ones.
    uint32_t LastTick() const { return FLastTick; }

private:
    void OpenFile(const QString& aBase, TRecorderIn& aIn, const TMqttRow& aRow);

    TMqttSettings FSet;
    QString FOut;
    // Keyed by the topic without its last level, so the meta and data of one recorder share an
    // entry.
    std::map<QString, TRecorderIn> FRecorders;
    int FRows = 0;
    int FFiles = 0;
    int FSkipped = 0;
    uint32_t FLastTick = 0;
};

void TSubscriber::Take(const std::string& aTopic, const QByteArray& aPayload) {
    const QString topic = QString::fromStdString(aTopic);
    const qsizetype slash = topic.lastIndexOf(QLatin1Char('/'));
    const QString base = topic.left(slash);
    const QString leaf = topic.mid(slash + 1);
    // operator[] creates the entry on first sight of a recorder.
    TRecorderIn& in = FRecorders[base];
    if (leaf == QLatin1String("meta")) {
        QString why;
        // A meta that fails to parse clears Meta, so this recorder's rows are skipped until a
        // valid meta arrives.
        in.Meta = ParseMqttMeta(aPayload, &why);
        in.MetaPayload = aPayload;
        if (!in.Meta)
            std::fprintf(stderr, "%s: %s\n", aTopic.c_str(), why.toUtf8().constData());
        return;
    }
    if (leaf != QLatin1String("data"))
        return;
    // Updated before parsing, so even a skipped row counts against --idle.
    FLastTick = GetTickCount();
    TMqttRow row;
    QString why;
    if (!in.Meta || !ParseMqttRow(aPayload, *in.Meta, row, &why)) {
        ++FSkipped;
        if (!in.Meta)
            why = QStringLiteral("no meta message yet");
        std::fprintf(stderr, "%s: row skipped: %s\n", aTopic.c_str(), why.toUtf8().constData());
        return;
    }
    // A new file is begun for the first row and again whenever the meta payload differs from the
    // one the file was made for.
    if (!in.File || in.FileMeta != in.MetaPayload)
        OpenFile(base, in, row);
    TRecFile& f = *in.File;
    TDataRow values(in.Meta->Channels.size(), 0.0);
    for (size_t c = 0; c < values.size(); ++c)
        values[c] = row.Values[c] ? *row.Values[c] : f.RawToEU(int(c), kBreakCode);
    // The row is written at the index it carries, not appended after the last one.
    f.WriteRow(uint32_t(row.Row), values);
    // Writing stamps the computer's clock; the recording keeps the times it carries.
    TRecInfo rec = f.RecInfo();
    // Time 12:00:50, row 5 and interval 10 s give a start of 12:00:00.
    const QDateTime start = row.Time.addSecs(-row.Row * in.Meta->Interval);
    // Only the first row after OpenFile sets the start; later rows keep it.
    if (!in.Start.isValid())
        in.Start = start;
    rec.StartTime = DateTimeToTimeMark(in.Start);
    // The end lies (RecCount - 1) intervals after the start: 6 rows at 10 s end 50 s after the
    // start.
    rec.EndTime =
        DateTimeToTimeMark(in.Start.addSecs(int64_t(rec.RecCount.Get() - 1) * in.Meta->Interval));
    f.SetRecInfo(rec);
    ++FRows;
}

void TSubscriber::OpenFile(const QString& aBase, TRecorderIn& aIn, const TMqttRow& aRow) {
    (void)aBase;
    const TMqttMeta& m = *aIn.Meta;
    // The start is needed here only for the file name; it is cleared below so the first row sets
    // it in Take.
    aIn.Start = aRow.Time.addSecs(-aRow.Row * m.Interval);
    QString name = TZybDevice::MultiLiveFileName(FOut, MqttTopicLevel(m.Port),
                                                 MqttTopicLevel(m.Recorder), aIn.Start);
    // A second run starting within the same second keeps the first.
    for (int i = 2; QFileInfo::exists(name); ++i)
        name = name.left(name.size() - 4) + QStringLiteral("_%1.nhd").arg(i);
    QDir().mkpath(QFileInfo(name).absolutePath());
    // The previous run's file is released before the new one is made.
    aIn.File.reset();
    auto f = std::make_unique<TRecFile>(name);
    // The header parts are written in this order, all before the first row.
    f->WriteRealData();
    f->SetUnitInfo(MqttMetaUnitInfo(m));
    for (size_t c = 0; c < m.Channels.size(); ++c)
        f->SetChanInfo(int(c), MqttMetaChanInfo(m.Channels[c]));
    f->WriteNullSumData();
    aIn.File = std::move(f);
    // Remembers which meta this file was made for, so Take can see a change.
    aIn.FileMeta = aIn.MetaPayload;
    aIn.Start = QDateTime();
    ++FFiles;
    std::printf("recording %s\n", QDir::toNativeSeparators(name).toUtf8().constData());
    std::fflush(stdout);
}

// Passed to libmosquitto as the client's user data; its callbacks run inside mosquitto_loop on
// this thread and report back through these fields.
struct TClientState {
    TSubscriber* Sub = nullptr;
    std::string Prefix;
    // -1 until the broker answers; 0 accepted; a positive code means refused.
    int ConnectRc = -1;
    bool Subscribed = false;
    bool Lost = false;
    QString Error;
};

int RunSubscribe(const QStringList& args) {
    QStringList values = CliMqttValueOptions(QString());
    values << QStringLiteral("out") << QStringLiteral("idle") << QStringLiteral("rows");
    const TCliArgs a = ParseCliArgs(args, values, {}, 0, 0);
    TMqttSettings s = CliMqttSettings(a, QString());
    if (!a.Values.contains(QStringLiteral("out")))
        throw ECliUsage(QStringLiteral("--out is required"));
    const QString out = QFileInfo(a.Values.value(QStringLiteral("out"))).absoluteFilePath();
    // An idle time of 0 and a row count of 0 each mean no limit.
    const int idleS = int(a.Int(QStringLiteral("idle"), 0, 0, 7 * 24 * 3600));
    const int64_t wantRows = a.Int(QStringLiteral("rows"), 0, 0, int64_t(1) << 40);
    if (s.ClientId.isEmpty())
        s.ClientId = QStringLiteral("zybtool-%1").arg(QCoreApplication::applicationPid());
    QString password;
    if (!s.PasswordFile.isEmpty())
        password = ReadPasswordFile(s.PasswordFile);
    QDir().mkpath(out);

    mosquitto_lib_init();
    TSubscriber sub(s, out);
    TClientState st;
    st.Sub = &sub;
    st.Prefix = s.Prefix.toStdString();
    // A clean session (true): the broker keeps nothing for this client id between runs.
    mosquitto* mosq = mosquitto_new(s.ClientId.toUtf8().constData(), true, &st);
    if (!mosq)
        throw EZybError(QStringLiteral("the MQTT client cannot be created"));
    // Used on every exit path after the client exists, including the throws before the loop.
    const auto cleanup = [mosq] {
        mosquitto_destroy(mosq);
        mosquitto_lib_cleanup();
    };
    // The subscriptions are sent only once the broker has accepted the connection.
    mosquitto_connect_callback_set(mosq, [](mosquitto* m, void* obj, int rc) {
        auto* st = static_cast<TClientState*>(obj);
        st->ConnectRc = rc;
        if (rc != 0)
            return;
        const std::string meta = st->Prefix + "/+/+/meta";
        const std::string data = st->Prefix + "/+/+/data";
        mosquitto_subscribe(m, nullptr, meta.c_str(), 1);
        mosquitto_subscribe(m, nullptr, data.c_str(), 1);
    });
    mosquitto_subscribe_callback_set(mosq, [](mosquitto*, void* obj, int mid, int, const int*) {
        auto* st = static_cast<TClientState*>(obj);
        // The second subscription is the data one: from now on no row is missed.
        if (mid == 2 && !st->Subscribed) {
            st->Subscribed = true;
            std::printf("subscribed %s\n", st->Prefix.c_str());
            std::fflush(stdout);
        }
    });
    mosquitto_disconnect_callback_set(mosq, [](mosquitto*, void* obj, int rc) {
        // A code of 0 is a disconnect this client asked for; anything else counts as lost.
        auto* st = static_cast<TClientState*>(obj);
        if (rc != 0)
            st->Lost = true;
    });
    mosquitto_message_callback_set(mosq, [](mosquitto*, void* obj, const mosquitto_message* msg) {
        auto* st = static_cast<TClientState*>(obj);
        // An exception from Take must not cross into the C library: it is stored, and the loop
        // stops on it.
        try {
            st->Sub->Take(msg->topic,
                          QByteArray(static_cast<const char*>(msg->payload), msg->payloadlen));
        } catch (const std::exception& e) {
            st->Error = QString::fromUtf8(e.what());
        }
    });
    // Without a password file the password is passed as null.
    if (!s.User.isEmpty())
        mosquitto_username_pw_set(mosq, s.User.toUtf8().constData(),
                                  password.isEmpty() ? nullptr : password.toUtf8().constData());
    if (s.UseTls && mosquitto_tls_set(mosq, s.CaFile.toLocal8Bit().constData(), nullptr, nullptr,
                                      nullptr, nullptr) != MOSQ_ERR_SUCCESS) {
        cleanup();
        throw EZybError(QStringLiteral("TLS cannot be set up with %1").arg(s.CaFile));
    }
    // 30 s keep-alive.
    int rc = mosquitto_connect(mosq, s.Host.toUtf8().constData(), s.Port, 30);
    if (rc != MOSQ_ERR_SUCCESS) {
        // For MOSQ_ERR_ERRNO the reason is in errno, not in the library's code.
        const QString why = rc == MOSQ_ERR_ERRNO ? QString::fromLocal8Bit(std::strerror(errno))
                                                 : QString::fromUtf8(mosquitto_strerror(rc));
        cleanup();
        throw EZybError(QStringLiteral("the MQTT broker %1:%2 cannot be reached: %3")
                            .arg(s.Host)
                            .arg(s.Port)
                            .arg(why));
    }
    // The handlers are installed only after the connection attempt succeeded, and restored to the
    // defaults after the loop.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    const uint32_t begun = GetTickCount();
    QString failure;
    while (!GStop) {
        // Waits at most 100 ms for network activity, so the stop flag and the limits are checked
        // about ten times a second.
        rc = mosquitto_loop(mosq, 100, 1);
        if (st.ConnectRc > 0) {
            failure = QStringLiteral("the MQTT broker refused the connection: %1")
                          .arg(QString::fromUtf8(mosquitto_connack_string(st.ConnectRc)));
            break;
        }
        if (!st.Error.isEmpty()) {
            failure = st.Error;
            break;
        }
        if (rc != MOSQ_ERR_SUCCESS || st.Lost) {
            failure = QStringLiteral("the connection to the MQTT broker was lost: %1")
                          .arg(QString::fromUtf8(mosquitto_strerror(rc)));
            break;
        }
        if (wantRows > 0 && sub.Rows() >= wantRows)
            break;
        // Before the first row, idle time is counted from the start of the loop.
        const uint32_t last = sub.Rows() > 0 ? sub.LastTick() : begun;
        if (idleS > 0 && TicksSince(last) > uint32_t(idleS) * 1000)
            break;
    }
    mosquitto_disconnect(mosq);
    cleanup();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // The summary is printed even when the run ends with a failure.
    std::printf("received %d rows into %d files\n", sub.Rows(), sub.Files());
    if (!failure.isEmpty())
        throw EZybError(failure);
    return 0;
}

} // namespace

ZYB_CLI_COMMAND(
    QStringLiteral("subscribe"),
    QStringLiteral("record the rows an MQTT broker carries into record files"),
    QStringLiteral("usage: zybtool subscribe --host H [--port P] [--prefix X] --out DIR\n"
                   "                         [--idle S] [--rows N]\n") +
        CliMqttUsage(QString()) +
        QStringLiteral(
            "  --out DIR         the folder of the record files: DIR/PORT/RECORDER/\n"
            "                    RECORDER_YYYYMMDD_HHMMSS.nhd, a file per recorder and run\n"
            "  --idle S          stop when no row came for S seconds\n"
            "  --rows N          stop after N rows\n"
            "Prints 'subscribed' once every row published from then on will be received,\n"
            "and 'recording FILE' for each file begun. Stops at SIGINT or SIGTERM too."),
    RunSubscribe);
