// The publisher of this process and the hooks through which the recorder driver hands
// it each recorder's run, rows and state. Without a running publisher every hook does
// nothing. Main thread, except where said.
#pragma once

#include "devices/uDevTree.h"
#include "recdata/uDataBlocks.h"
#include "recdata/uRecTypes.h"

#include <QString>

class TRecFile;
class TMqttPublisher;
struct TMqttSettings;

// The running publisher, or null.
TMqttPublisher* MqttPublisher();
// Stops the running publisher, then starts one on aSettings when they are enabled.
// Returns why publishing could not start (bad settings, a refused password file), also
// written to the log; empty when it started or is off.
QString StartMqtt(const TMqttSettings& aSettings);
// StartMqtt with section Mqtt of the settings file.
QString StartMqttFromSettings();
// Sends what is queued for at most aFlushMs and stops publishing.
void StopMqtt(int aFlushMs = 2000);

// A recorder's channels are known (a run has started, or its description changed):
// the retained meta message.
void MqttRunStarted(const QString& aPort, const QString& aRecorder, const TRecFile& aFile);
// Row aRow of aFile was saved with aValues.
void MqttRowSaved(const QString& aPort, const QString& aRecorder, const TRecFile& aFile,
                  int64_t aRow, const TDataRow& aValues);
// The recorder's state; only a change is sent.
void MqttStateChanged(const QString& aPort, const QString& aRecorder, TDevState aState);
// The text of aState in the status message; empty for a state that is not published.
QString MqttStateText(TDevState aState);
