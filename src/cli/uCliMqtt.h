// The broker options shared by zybtool's MQTT commands.
#pragma once

#include "mqtt/uMqttSettings.h"

#include <QString>
#include <QStringList>

struct TCliArgs;

// The value options naming the broker, each after aLead ("" for publish and subscribe,
// "mqtt-" for acquire): host, port, prefix, client-id, user, password-file, ca-file.
QStringList CliMqttValueOptions(const QString& aLead);
QString CliMqttUsage(const QString& aLead);
// Settings from those options (enabled, TLS when a CA file is given); raises ECliUsage
// for a missing host, a bad port or prefix.
TMqttSettings CliMqttSettings(const TCliArgs& aArgs, const QString& aLead);

// Starts the process's publisher on the options after aLead when a host is given (the
// live rows of acquire); false when none is. Raises EZybError when it cannot start.
bool StartCliMqtt(const TCliArgs& aArgs, const QString& aLead);
// Gives the publisher up to aWaitMs to deliver what is queued and stops it. Returns
// how many messages were left undelivered.
size_t StopCliMqtt(int aWaitMs);
