// zybtool publish: sends the rows of a record file to an MQTT broker on the topics of
// live rows, to back-fill what a historian missed.
#include "uCliArgs.h"
#include "uCliCommand.h"
#include "uCliMqtt.h"

#include "mqtt/uMqttPayload.h"
#include "mqtt/uMqttPublisher.h"
#include "recdata/uRecFile.h"
#include "units/uPlatform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

int RunPublish(const QStringList& args) {
    QStringList options = CliMqttValueOptions(QString());
    options << QStringLiteral("port-name") << QStringLiteral("recorder") << QStringLiteral("wait");
    const TCliArgs a = ParseCliArgs(args, options, {}, 1, 1);
    TMqttSettings s = CliMqttSettings(a, QString());
    // Without a given client id, a process-based one is used and Announce is turned off.
    if (s.ClientId.isEmpty()) {
        s.ClientId = QStringLiteral("zybtool-%1").arg(QCoreApplication::applicationPid());
        s.Announce = false;
    }
    // The wait defaults to 60 s and is bounded to 1 s through 24 h.
    const int waitS = int(a.Int(QStringLiteral("wait"), 60, 1, 24 * 3600));
    const QString name = a.Positional[0];
    const auto file = OpenRecording(name, false);
    TRecFile& f = *file;
    // Topic levels default to "history" and to the file's name without its extensions.
    const QString port = a.Values.value(QStringLiteral("port-name"), QStringLiteral("history"));
    const QString recorder =
        a.Values.value(QStringLiteral("recorder"), QFileInfo(name).completeBaseName());
    QString password;
    if (!s.PasswordFile.isEmpty())
        password = ReadPasswordFile(s.PasswordFile);

    const int rows = f.RowCount();
    const int n = f.ColCount();
    // Every row waits in the queue until the broker has it: none is dropped.
    s.QueueSize = std::max(rows, 1);
    TMqttPublisher pub(s, password);
    pub.Start();
    const QString base = MqttRecorderTopic(s.Prefix, port, recorder);
    // The meta message goes first and is published retained (the true argument), before any data
    // row.
    pub.Publish(base + QStringLiteral("/meta"), MqttMetaPayload(f, port, recorder), true);
    const TMqttRowFormat format(f);
    // With 8 channels: 1048576 / 16 = 65536, clamped to 4096 rows; with 200 channels, 2621 rows. A
    // file with no channels counts as one channel.
    const int chunk = std::clamp((1 << 20) / (2 * std::max(n, 1)), 1, 4096);
    std::vector<double> values;
    // One reused row buffer of n values, filled from each row's slice of the chunk.
    TDataRow row(size_t(n), 0.0);
    for (int r = 0; r < rows; r += chunk) {
        const int count = std::min(chunk, rows - r);
        // A short read means the file holds fewer rows than RowCount reported.
        if (f.ReadRows(r, count, values) != count)
            throw EZybError(QStringLiteral("%1 ended before row %2").arg(f.FileName()).arg(r));
        for (int i = 0; i < count; ++i) {
            // ReadRows returns the rows one after another, n values each, so row i starts at i *
            // n.
            std::copy_n(values.data() + size_t(i) * size_t(n), n, row.begin());
            pub.Publish(base + QStringLiteral("/data"),
                        format.Payload(f, r + i, f.RowToTime(r + i), row), false, base);
        }
        // At most a few chunks ahead of the broker: the queue, not the file, sets the
        // memory used. A broker that takes nothing for the wait ends the run.
        uint64_t acked = pub.Acked();
        uint32_t moved = GetTickCount();
        // Waits until the queue is back to four chunks or fewer. Each change in the acknowledged
        // count restarts the wait clock, so only a broker that stops taking rows for waitS seconds
        // breaks out.
        while (pub.Queued() > size_t(4 * chunk)) {
            if (pub.Acked() != acked) {
                acked = pub.Acked();
                moved = GetTickCount();
            } else if (TicksSince(moved) > uint32_t(waitS) * 1000) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Still over four chunks after the wait: no more rows are read, and Flush below reports
        // what is left.
        if (pub.Queued() > size_t(4 * chunk))
            break;
    }
    // Gives the broker up to waitS seconds to acknowledge what is still queued.
    const bool done = pub.Flush(waitS * 1000);
    // Taken before Stop, so the error reports the queue and the error as Flush left them.
    const size_t left = pub.Queued();
    const QString error = pub.LastError();
    pub.Stop(0);
    if (!done)
        throw EZybError(QStringLiteral("%1 of %2 rows not acknowledged by %3:%4 after %5 s%6")
                            .arg(left)
                            .arg(rows)
                            .arg(s.Host)
                            .arg(s.Port)
                            .arg(waitS)
                            .arg(error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    std::printf("published %d rows to %s/data\n", rows, base.toUtf8().constData());
    return 0;
}

} // namespace

ZYB_CLI_COMMAND(
    QStringLiteral("publish"), QStringLiteral("send the rows of a record file to an MQTT broker"),
    QStringLiteral("usage: zybtool publish FILE --host H [--port P] [--prefix X]\n"
                   "                       [--port-name NAME] [--recorder NAME] "
                   "[--wait S]\n") +
        CliMqttUsage(QString()) +
        QStringLiteral("  --port-name NAME  the port level of the topics (default history)\n"
                       "  --recorder NAME   the recorder level (default the file's base name)\n"
                       "  --wait S          give up when the broker has not taken every row\n"
                       "                    this many seconds after the last (default 60)\n"
                       "Sends the retained meta message, then one data message per row (QoS 1)\n"
                       "on PREFIX/PORT/RECORDER/meta and /data, as the program does with live\n"
                       "rows. Exits 1 when the broker did not acknowledge every row."),
    RunPublish);
