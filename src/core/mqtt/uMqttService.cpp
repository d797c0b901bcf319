/*
 * Holds this process's single publisher and, for each recorder's topic base, what was last sent
 * for it, and turns the driver's run, row and state hooks into messages. Each hook returns at once
 * while no publisher runs. Otherwise it builds the base from prefix, port and recorder and looks
 * it up in GRecorders, creating the entry on first use. Meta and status go out retained and only
 * when their text changed, while rows go to /data keyed by the base. StopMqtt clears GRecorders,
 * so a later publisher sends meta and status anew.
 */
#include "uMqttService.h"

#include "recdata/uRecFile.h"
#include "uMqttPayload.h"
#include "uMqttPublisher.h"
#include "units/uAppUtils.h"

#include <map>
#include <memory>

namespace {

// Cols is the column count the formatter was built for, -1 before any. Meta and Status hold the
// last sent texts, used to skip repeats.
struct TRecorderOut {
    std::unique_ptr<TMqttRowFormat> Format;
    int Cols = -1;
    QByteArray Meta;
    QString Status;
};

std::unique_ptr<TMqttPublisher> GPublisher;
std::map<QString, TRecorderOut> GRecorders;

// The formatter is rebuilt on every call, but the meta is published only when its bytes differ
// from the last sent. Clearing aOut.Meta first forces it out.
void SendMeta(const QString& aBase, TRecorderOut& aOut, const QString& aPort,
              const QString& aRecorder, const TRecFile& aFile) {
    aOut.Format = std::make_unique<TMqttRowFormat>(aFile);
    aOut.Cols = aFile.ColCount();
    const QByteArray meta = MqttMetaPayload(aFile, aPort, aRecorder);
    if (meta == aOut.Meta)
        return;
    aOut.Meta = meta;
    GPublisher->Publish(aBase + QStringLiteral("/meta"), meta, true);
}

} // namespace

TMqttPublisher* MqttPublisher() {
    return GPublisher.get();
}

QString StartMqtt(const TMqttSettings& aSettings) {
    // Stopping first keeps at most one publisher; with Enabled false, publishing stays off and the
    // result is empty.
    StopMqtt();
    if (!aSettings.Enabled)
        return QString();
    QString why = aSettings.Check();
    QString password;
    // The password file is read only once Check has passed. ReadPasswordFile throws, and the
    // exception's text becomes the reason.
    if (why.isEmpty() && !aSettings.PasswordFile.isEmpty()) {
        try {
            password = ReadPasswordFile(aSettings.PasswordFile);
        } catch (const std::exception& e) {
            why = QString::fromUtf8(e.what());
        }
    }
    if (!why.isEmpty()) {
        WriteAppLog(0x7A07, QStringLiteral("TMqttPublisher"), lkError, why);
        return why;
    }
    GPublisher = std::make_unique<TMqttPublisher>(aSettings, password);
    GPublisher->Start();
    return QString();
}

QString StartMqttFromSettings() {
    TMqttSettings s;
    s.Load(AppIni());
    return StartMqtt(s);
}

void StopMqtt(int aFlushMs) {
    if (GPublisher)
        GPublisher->Stop(aFlushMs);
    // Stop runs before reset so that queued messages get up to aFlushMs to go out.
    GPublisher.reset();
    GRecorders.clear();
}

void MqttRunStarted(const QString& aPort, const QString& aRecorder, const TRecFile& aFile) {
    if (!GPublisher)
        return;
    const QString base = MqttRecorderTopic(GPublisher->Settings().Prefix, aPort, aRecorder);
    TRecorderOut& out = GRecorders[base];
    // A new run says what it records even when nothing changed: its meta is the first
    // message a subscriber of the run sees.
    out.Meta.clear();
    SendMeta(base, out, aPort, aRecorder, aFile);
}

void MqttRowSaved(const QString& aPort, const QString& aRecorder, const TRecFile& aFile,
                  int64_t aRow, const TDataRow& aValues) {
    if (!GPublisher)
        return;
    const QString base = MqttRecorderTopic(GPublisher->Settings().Prefix, aPort, aRecorder);
    TRecorderOut& out = GRecorders[base];
    // Publishing switched on during a run, or channels that changed since the meta.
    if (!out.Format || out.Cols != aFile.ColCount())
        SendMeta(base, out, aPort, aRecorder, aFile);
    // Passing base as the row key makes the queue bound rows per recorder. Meta and status, sent
    // without a key, are never dropped.
    GPublisher->Publish(base + QStringLiteral("/data"),
                        out.Format->Payload(aFile, aRow, aFile.RowToTime(aRow), aValues), false,
                        base);
}

// dsDisabled and any value not listed give an empty text, which MqttStateChanged skips.
QString MqttStateText(TDevState aState) {
    switch (aState) {
    case dsOffline:
        return QStringLiteral("stopped");
    case dsSync:
        return QStringLiteral("sync");
    case dsSample:
        return QStringLiteral("sampling");
    case dsTimeout:
        return QStringLiteral("timeout");
    case dsBreak:
        return QStringLiteral("break");
    case dsDisabled:
        break;
    }
    return QString();
}

void MqttStateChanged(const QString& aPort, const QString& aRecorder, TDevState aState) {
    if (!GPublisher)
        return;
    const QString text = MqttStateText(aState);
    if (text.isEmpty())
        return;
    const QString base = MqttRecorderTopic(GPublisher->Settings().Prefix, aPort, aRecorder);
    TRecorderOut& out = GRecorders[base];
    // The status is retained, so a new subscriber sees the current state, and it is published only
    // when it changes.
    if (out.Status == text)
        return;
    out.Status = text;
    GPublisher->Publish(base + QStringLiteral("/status"), text.toUtf8(), true);
}
