/*
 * Builds broker settings from command-line options whose names share a lead text, so one command
 * can carry the broker options next to its own. StartCliMqtt starts the process-wide publisher
 * from those settings only when a host option is present. StopCliMqtt later lets it drain its
 * queue for a bounded time and stops it. The two are meant to be paired around a command's run.
 */
#include "uCliMqtt.h"

#include "uCliArgs.h"
#include "uCliCommand.h"

#include "mqtt/uMqttPublisher.h"
#include "mqtt/uMqttService.h"
#include "units/uExcept.h"

#include <QCoreApplication>

// With aLead "mqtt-" the names become "mqtt-host", "mqtt-port" and so on. With an empty lead they
// are the bare names.
QStringList CliMqttValueOptions(const QString& aLead) {
    QStringList names;
    for (const char* n :
         {"host", "port", "prefix", "client-id", "user", "password-file", "ca-file"})
        names << aLead + QString::fromLatin1(n);
    return names;
}

// The help text lists the same seven options as CliMqttValueOptions, each prefixed with "--" and
// the lead.
QString CliMqttUsage(const QString& aLead) {
    const QString l = QStringLiteral("  --") + aLead;
    return l + QStringLiteral("host H          the MQTT broker\n") + l +
           QStringLiteral("port P          its port (default 1883)\n") + l +
           QStringLiteral("prefix X        the first topic level (default zyb)\n") + l +
           QStringLiteral("client-id ID    the client id (default zyb-HOST-PID)\n") + l +
           QStringLiteral("user U          the user name\n") + l +
           QStringLiteral("password-file F a file only its owner may read, holding the "
                          "password\n") +
           l + QStringLiteral("ca-file F       use TLS, trusting this certificate authority\n");
}

TMqttSettings CliMqttSettings(const TCliArgs& aArgs, const QString& aLead) {
    const auto opt = [&](const char* aName) { return aLead + QString::fromLatin1(aName); };
    TMqttSettings s;
    // Enabled is set before the checks, because the command line asks for the broker explicitly.
    s.Enabled = true;
    if (!aArgs.Values.contains(opt("host")))
        throw ECliUsage(QStringLiteral("--%1 is required").arg(opt("host")));
    s.Host = aArgs.Values.value(opt("host"));
    s.Port = int(aArgs.Int(opt("port"), 1883, 1, 65535));
    // Without the option, the prefix keeps the default TMqttSettings already holds.
    s.Prefix = aArgs.Values.value(opt("prefix"), s.Prefix);
    s.ClientId = aArgs.Values.value(opt("client-id"));
    s.User = aArgs.Values.value(opt("user"));
    s.PasswordFile = aArgs.Values.value(opt("password-file"));
    s.CaFile = aArgs.Values.value(opt("ca-file"));
    // Giving a CA file is what turns TLS on. There is no separate switch.
    s.UseTls = !s.CaFile.isEmpty();
    // Any reason Check returns becomes a usage error carrying that reason as its text.
    if (const QString why = s.Check(); !why.isEmpty())
        throw ECliUsage(why);
    return s;
}

bool StartCliMqtt(const TCliArgs& aArgs, const QString& aLead) {
    // Without a host option the publisher is left untouched and the caller learns it runs without
    // MQTT.
    if (!aArgs.Values.contains(aLead + QStringLiteral("host")))
        return false;
    TMqttSettings s = CliMqttSettings(aArgs, aLead);
    if (s.ClientId.isEmpty()) {
        // A client id of its own each run, and so no retained status message per run.
        s.ClientId = QStringLiteral("zybtool-%1").arg(QCoreApplication::applicationPid());
        s.Announce = false;
    }
    if (const QString why = StartMqtt(s); !why.isEmpty())
        throw EZybError(why);
    return true;
}

// Returns 0 when no publisher is running.
size_t StopCliMqtt(int aWaitMs) {
    TMqttPublisher* pub = MqttPublisher();
    if (!pub)
        return 0;
    pub->Flush(aWaitMs);
    // The queue length is read after the flush and before stopping, so it counts only the
    // undelivered messages.
    const size_t left = pub->Queued();
    StopMqtt(0);
    return left;
}
