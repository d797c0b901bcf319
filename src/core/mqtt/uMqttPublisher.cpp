/*
 * Sends queued MQTT messages to a broker at QoS 1 from a worker thread, using libmosquitto.
 * Publish only pushes a message onto FQueue. Start launches Run, which connects, drives the
 * library loop, moves messages from the queue into FInflight up to kWindow at a time, and on any
 * failure puts the unacknowledged ones back at the front of the queue and retries with a growing
 * delay. The library callbacks OnConnect, OnDisconnect and OnPublish run inside mosquitto_loop on
 * that thread and set the flags Run reads next. Stop wakes the thread, gives it the flush time,
 * lets it publish "offline" and joins it; the destructor calls Stop(0).
 */
#include "uMqttPublisher.h"

#include "uMqttPayload.h"
#include "units/uAppUtils.h"
#include "units/uPlatform.h"

#include <QCoreApplication>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mosquitto.h>
#include <mutex>

namespace {

// Translation goes under the context "TMqttPublisher", the same one the QT_TRANSLATE_NOOP markers
// use.
QString Tr(const char* aText) {
    return QCoreApplication::translate("TMqttPublisher", aText);
}

// The source name for every log entry this class writes.
const QString kIdent = QStringLiteral("TMqttPublisher");

// Messages sent and not yet acknowledged, at most.
constexpr int kWindow = 512;
// A broker that has not answered the connection request by then is given up on.
constexpr uint32_t kConnectTimeoutMs = 10000;
// Keep-alive in seconds, given to the broker on connect.
constexpr int kKeepAliveS = 30;
// Retry delays double from 500 ms and stop at 10 s: 500, 1000, 2000, 4000, 8000, 10000, 10000 and
// so on.
constexpr int kFirstRetryMs = 500;
constexpr int kLastRetryMs = 10000;
// Dropped rows are reported at most this often.
constexpr uint32_t kDropReportMs = 10000;

// mosquitto_lib_init runs once per process, however many publishers are built.
void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

// MOSQ_ERR_ERRNO means the cause is the system error in errno.
QString ErrorText(int aRc) {
    if (aRc == MOSQ_ERR_ERRNO)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString::fromUtf8(mosquitto_strerror(aRc));
}

} // namespace

// The client id and status topic are fixed for the publisher's life; the status topic is
// <prefix>/status/<client id as one topic level>, and the queue size comes from the settings.
TMqttPublisher::TMqttPublisher(const TMqttSettings& aSettings, const QString& aPassword)
    : FSettings(aSettings), FPassword(aPassword),
      FClientId(aSettings.EffectiveClientId().toStdString()),
      FStatusTopic((aSettings.Prefix + QStringLiteral("/status/") +
                    MqttTopicLevel(QString::fromStdString(FClientId)))
                       .toStdString()),
      FQueue(size_t(aSettings.QueueSize)) {
    InitLibrary();
}

TMqttPublisher::~TMqttPublisher() {
    // With no flush time, queued messages are not sent, but a connected publisher still says
    // "offline" and disconnects.
    Stop(0);
}

QString TMqttPublisher::StatusTopic() const {
    return QString::fromStdString(FStatusTopic);
}

QString TMqttPublisher::LastError() const {
    std::lock_guard g(FErrorLock);
    return FLastError;
}

void TMqttPublisher::Start() {
    // A second Start is a no-op. FStop is reset so a stopped publisher can be started again.
    if (FThread.joinable())
        return;
    FStop = false;
    FThread = std::thread([this] { Run(); });
}

void TMqttPublisher::Stop(int aFlushMs) {
    if (!FThread.joinable())
        return;
    // A negative flush time counts as 0. It is set before FStop so the thread reads it once its
    // loop ends.
    FFlushMs = std::max(aFlushMs, 0);
    {
        // FStop is set under the sleep lock, so a SleepMs between its check and its wait cannot
        // miss the notify.
        std::lock_guard g(FSleepLock);
        FStop = true;
    }
    FSleepCond.notify_all();
    // Also wakes the thread if it is idling in FQueue.WaitFor.
    FQueue.Wake();
    FThread.join();
}

void TMqttPublisher::Publish(const QString& aTopic, const QByteArray& aPayload, bool aRetain,
                             const QString& aRowKey) {
    TMqttMessage m;
    m.Topic = aTopic.toStdString();
    m.Payload = aPayload;
    m.Retain = aRetain;
    m.Key = aRowKey.toStdString();
    FQueue.Push(std::move(m));
}

// Polls Queued() every 5 ms. Returns true once it reaches 0, false once aTimeoutMs has passed; a
// negative timeout acts as 0.
bool TMqttPublisher::Flush(int aTimeoutMs) const {
    const uint32_t start = GetTickCount();
    while (Queued() > 0) {
        if (TicksSince(start) >= uint32_t(std::max(aTimeoutMs, 0)))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void TMqttPublisher::Report(int aId, int aKind, const QString& aText) {
    // Only kinds not above lkWarn become LastError; every kind goes to the log.
    if (aKind <= lkWarn) {
        std::lock_guard g(FErrorLock);
        FLastError = aText;
    }
    WriteAppLog(aId, kIdent, TLogKind(aKind), aText);
}

void TMqttPublisher::SleepMs(int aMs) {
    // Returns early as soon as FStop is set, so Stop does not wait out a 10 s retry delay.
    std::unique_lock g(FSleepLock);
    FSleepCond.wait_for(g, std::chrono::milliseconds(aMs), [this] { return FStop.load(); });
}

// ---------------------------------------------------------------------------------------
// The thread

void TMqttPublisher::Run() {
    SetCurrentThreadName(QStringLiteral("ZYB.Mqtt"));
    int retryMs = kFirstRetryMs;
    QString lastFailure;
    while (!FStop) {
        // Without a client, one is created and an asynchronous connect starts; if that fails, the
        // thread waits and doubles the delay.
        if (!FMosq) {
            if (!Connect()) {
                SleepMs(retryMs);
                retryMs = std::min(retryMs * 2, kLastRetryMs);
                continue;
            }
        }
        // While connecting or waiting for acknowledgements, the loop waits up to 10 ms for network
        // traffic; otherwise it only polls, and the queue wait below does the idling.
        const bool busy = FConnecting || !FInflight.empty();
        const int rc = mosquitto_loop(FMosq, busy ? 10 : 0, 1);
        // The first failure of a round wins: a reason already set by a callback is kept.
        if (rc != MOSQ_ERR_SUCCESS && !FLostFlag) {
            FLostFlag = true;
            FLostWhy = Tr(QT_TRANSLATE_NOOP("TMqttPublisher",
                                            "The connection to the MQTT broker %1:%2 was lost: %3"))
                           .arg(FSettings.Host)
                           .arg(FSettings.Port)
                           .arg(ErrorText(rc));
        }
        // A broker that has not answered within kConnectTimeoutMs of the connect is treated like a
        // lost connection.
        if (!FLostFlag && FConnecting && TicksSince(FConnectTick) > kConnectTimeoutMs) {
            FLostFlag = true;
            FLostWhy =
                Tr(QT_TRANSLATE_NOOP("TMqttPublisher",
                                     "The MQTT broker %1:%2 did not answer the connection request"))
                    .arg(FSettings.Host)
                    .arg(FSettings.Port);
        }
        if (FLostFlag) {
            // One entry per new kind of failure: a broker away for hours must not fill
            // the event view.
            const QString why = FLostWhy;
            // Lost destroys the client and requeues unacknowledged messages; the null FMosq makes
            // the next pass reconnect.
            Lost(why);
            if (why != lastFailure)
                Report(0x7A02, lkError, why);
            lastFailure = why;
            SleepMs(retryMs);
            retryMs = std::min(retryMs * 2, kLastRetryMs);
            continue;
        }
        if (FConnected) {
            // The delay goes back to 500 ms after recovering from a reported failure, and while
            // only the first connection has been made.
            if (!lastFailure.isEmpty() || FConnects == 1)
                retryMs = kFirstRetryMs;
            lastFailure.clear();
            SendSome();
        }
        // Runs on every pass, connected or not, so drops while the broker is away are reported
        // too.
        CheckDropped();
        // With nothing in flight, waits up to 100 ms for a new message instead of spinning.
        if (FConnected && FInflight.empty())
            FQueue.WaitFor(100);
    }

    // With no client there is nothing to flush to, and the queue is left as it is.
    if (!FMosq)
        return;
    // Stopping: what is queued gets the flush time, then the last word.
    const uint32_t start = GetTickCount();
    const auto timeLeft = [&] { return TicksSince(start) < uint32_t(FFlushMs.load()); };
    // The flush ends on loss of the connection, when the flush time is up, or when the queue and
    // window are empty.
    while (FConnected && !FLostFlag && timeLeft() && (FQueue.Size() > 0 || !FInflight.empty())) {
        SendSome();
        if (mosquitto_loop(FMosq, 10, 1) != MOSQ_ERR_SUCCESS)
            break;
    }
    if (FConnected && !FLostFlag) {
        if (FSettings.Announce)
            PublishDirect(FStatusTopic, QByteArrayLiteral("offline"), true);
        const uint32_t said = GetTickCount();
        // Gives the "offline" message up to 1 s to be acknowledged before disconnecting.
        while (!FInflight.empty() && TicksSince(said) < 1000 &&
               mosquitto_loop(FMosq, 10, 1) == MOSQ_ERR_SUCCESS) {
        }
        mosquitto_disconnect(FMosq);
        // One more loop pass so the DISCONNECT packet actually goes out.
        mosquitto_loop(FMosq, 10, 1);
    }
    // Destroys the client and puts whatever is still unacknowledged back into the queue.
    Lost(QString());
}

bool TMqttPublisher::Connect() {
    // Clears the failure left by the previous attempt so it is not taken for a new one.
    FLostFlag = false;
    FLostWhy.clear();
    const QString where = QStringLiteral("%1:%2").arg(FSettings.Host).arg(FSettings.Port);
    // Clean session; this is passed as user data so the static callbacks can reach the object.
    FMosq = mosquitto_new(FClientId.c_str(), true, this);
    if (!FMosq) {
        Report(0x7A01, lkError,
               Tr(QT_TRANSLATE_NOOP("TMqttPublisher", "The MQTT client cannot be created: %1"))
                   .arg(ErrorText(errno)));
        return false;
    }
    mosquitto_int_option(FMosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    // The window is ours: the library sends whatever it is given.
    mosquitto_max_inflight_messages_set(FMosq, 0);
    // Rows are small messages sent as they come: no waiting to fill a segment.
    mosquitto_int_option(FMosq, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_connect_callback_set(FMosq, OnConnect);
    mosquitto_disconnect_callback_set(FMosq, OnDisconnect);
    mosquitto_publish_callback_set(FMosq, OnPublish);
    // The broker publishes this retained "offline" (7 bytes, QoS 1) if the connection drops
    // without a DISCONNECT.
    int rc = FSettings.Announce
                 ? mosquitto_will_set(FMosq, FStatusTopic.c_str(), 7, "offline", 1, true)
                 : MOSQ_ERR_SUCCESS;
    const QByteArray user = FSettings.User.toUtf8();
    const QByteArray pass = FPassword.toUtf8();
    // A user name is sent only when set, and an empty password is sent as none.
    if (rc == MOSQ_ERR_SUCCESS && !user.isEmpty())
        rc = mosquitto_username_pw_set(FMosq, user.constData(),
                                       pass.isEmpty() ? nullptr : pass.constData());
    if (rc == MOSQ_ERR_SUCCESS && FSettings.UseTls) {
        // Only a CA file is given, with no client certificate or key.
        rc = mosquitto_tls_set(FMosq, FSettings.CaFile.toLocal8Bit().constData(), nullptr, nullptr,
                               nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            Report(0x7A03, lkError,
                   Tr(QT_TRANSLATE_NOOP(
                          "TMqttPublisher",
                          "TLS cannot be set up with the certificate authority file %1: %2"))
                       .arg(FSettings.CaFile, ErrorText(rc)));
            Lost(QString());
            return false;
        }
    }
    // Returns before the broker answers; its CONNACK arrives through OnConnect during
    // mosquitto_loop.
    if (rc == MOSQ_ERR_SUCCESS)
        rc = mosquitto_connect_async(FMosq, FSettings.Host.toUtf8().constData(), FSettings.Port,
                                     kKeepAliveS);
    if (rc != MOSQ_ERR_SUCCESS) {
        const QString why =
            rc == MOSQ_ERR_TLS
                ? Tr(QT_TRANSLATE_NOOP("TMqttPublisher",
                                       "The TLS handshake with the MQTT broker %1 failed: %2"))
                : Tr(QT_TRANSLATE_NOOP("TMqttPublisher",
                                       "The MQTT broker %1 cannot be reached: %2"));
        const QString text = why.arg(where, ErrorText(rc));
        // Logged only when the text differs from LastError, so a broker that stays unreachable is
        // reported once.
        if (text != LastError())
            Report(0x7A02, lkError, text);
        Lost(QString());
        return false;
    }
    // Starts the connect timeout that Run checks.
    FConnecting = true;
    FConnectTick = GetTickCount();
    return true;
}

void TMqttPublisher::Lost(const QString& aWhy) {
    (void)aWhy;
    // Unacknowledged messages go back ahead of the queue, in their order: the broker
    // may have them or not, and at least once is what QoS 1 promises.
    std::vector<TMqttMessage> back;
    back.reserve(FInflight.size());
    for (auto& [seq, f] : FInflight)
        back.push_back(std::move(f.Msg));
    FInflight.clear();
    // Message ids belong to the client that is destroyed below, so their mapping is dropped with
    // it.
    FMidSeq.clear();
    FInflightCount = 0;
    if (!back.empty())
        FQueue.PushFront(std::move(back));
    if (FMosq) {
        mosquitto_destroy(FMosq);
        FMosq = nullptr;
    }
    FConnected = false;
    FConnecting = false;
    // Cleared so Run does not handle the same loss twice.
    FLostFlag = false;
}

// Publishes without the queue or the window; a failure here is ignored. On success the message is
// tracked in FInflight like any other.
void TMqttPublisher::PublishDirect(const std::string& aTopic, const QByteArray& aPayload,
                                   bool aRetain) {
    TMqttMessage m;
    m.Topic = aTopic;
    m.Payload = aPayload;
    m.Retain = aRetain;
    int mid = 0;
    const int rc = mosquitto_publish(FMosq, &mid, m.Topic.c_str(), int(m.Payload.size()),
                                     m.Payload.constData(), 1, m.Retain);
    if (rc != MOSQ_ERR_SUCCESS)
        return;
    // Message ids come from the client and start over with each new one, so FMidSeq maps them to a
    // sequence number that keeps rising across reconnects.
    const uint64_t seq = ++FSeq;
    FMidSeq[mid] = seq;
    FInflight.emplace(seq, TInflight{seq, std::move(m)});
    FInflightCount = int(FInflight.size());
}

void TMqttPublisher::SendSome() {
    TMqttMessage m;
    // Stops when kWindow messages are unacknowledged or the queue is empty.
    while (int(FInflight.size()) < kWindow && FQueue.Pop(m)) {
        int mid = 0;
        const int rc = mosquitto_publish(FMosq, &mid, m.Topic.c_str(), int(m.Payload.size()),
                                         m.Payload.constData(), 1, m.Retain);
        if (rc == MOSQ_ERR_SUCCESS) {
            const uint64_t seq = ++FSeq;
            FMidSeq[mid] = seq;
            FInflight.emplace(seq, TInflight{seq, std::move(m)});
            FInflightCount = int(FInflight.size());
            continue;
        }
        // These errors mean the connection is gone: the message goes back in front, sending stops,
        // and Run handles the loss on its next pass.
        if (rc == MOSQ_ERR_NO_CONN || rc == MOSQ_ERR_CONN_LOST || rc == MOSQ_ERR_ERRNO ||
            rc == MOSQ_ERR_NOMEM) {
            FQueue.PushFront({std::move(m)});
            if (!FLostFlag) {
                FLostFlag = true;
                FLostWhy =
                    Tr(QT_TRANSLATE_NOOP("TMqttPublisher",
                                         "The connection to the MQTT broker %1:%2 was lost: %3"))
                        .arg(FSettings.Host)
                        .arg(FSettings.Port)
                        .arg(ErrorText(rc));
            }
            return;
        }
        // A message the broker could never take (too large, a topic that is no topic):
        // sending it again would only block the rest.
        Report(0x7A04, lkError,
               Tr(QT_TRANSLATE_NOOP("TMqttPublisher",
                                    "An MQTT message to %1 cannot be sent and is dropped: %2"))
                   .arg(QString::fromStdString(m.Topic), ErrorText(rc)));
    }
}

void TMqttPublisher::CheckDropped() {
    // A running total of rows the queue dropped; FDropLogged is the total last reported.
    const uint64_t dropped = FQueue.Dropped();
    if (dropped == FDropLogged)
        return;
    // The first report comes at once, later ones at most every 10 s: drops at 0 s and 3 s give one
    // report at 0 s and the next one at 10 s.
    if (FDropLogged != 0 && TicksSince(FDropLogTick) < kDropReportMs)
        return;
    Report(0x7A05, lkWarn,
           Tr(QT_TRANSLATE_NOOP(
                  "TMqttPublisher",
                  "The MQTT queue is full: the oldest rows are dropped (%1 rows dropped so far)"))
               .arg(dropped));
    FDropLogged = dropped;
    FDropLogTick = GetTickCount();
}

void TMqttPublisher::OnConnect(mosquitto* aMosq, void* aObj, int aRc) {
    (void)aMosq;
    auto* self = static_cast<TMqttPublisher*>(aObj);
    const QString where =
        QStringLiteral("%1:%2").arg(self->FSettings.Host).arg(self->FSettings.Port);
    // A nonzero code is the broker's refusal; Run treats it as a loss on its next pass.
    if (aRc != 0) {
        self->FLostFlag = true;
        self->FLostWhy =
            Tr(QT_TRANSLATE_NOOP("TMqttPublisher", "The MQTT broker %1 refused the connection: %2"))
                .arg(where, QString::fromUtf8(mosquitto_connack_string(aRc)));
        return;
    }
    self->FConnecting = false;
    self->FConnected = true;
    self->FConnects = self->FConnects + 1;
    {
        std::lock_guard g(self->FErrorLock);
        // Clearing LastError lets Connect report the next failure even if its text is the same as
        // before.
        self->FLastError.clear();
    }
    self->Report(
        0x7A06, lkInfo,
        Tr(QT_TRANSLATE_NOOP("TMqttPublisher", "Connected to the MQTT broker %1")).arg(where));
    if (self->FSettings.Announce)
        self->PublishDirect(self->FStatusTopic, QByteArrayLiteral("online"), true);
    // Each retained message acknowledged earlier, with the latest payload per topic, is published
    // again on every connection.
    for (const auto& [topic, payload] : self->FRetainedAcked)
        self->PublishDirect(topic, payload, true);
}

void TMqttPublisher::OnDisconnect(mosquitto* aMosq, void* aObj, int aRc) {
    (void)aMosq;
    auto* self = static_cast<TMqttPublisher*>(aObj);
    // Code 0 is a disconnect this side asked for, not a loss.
    if (aRc != 0 && !self->FLostFlag) {
        self->FLostFlag = true;
        self->FLostWhy =
            Tr(QT_TRANSLATE_NOOP("TMqttPublisher",
                                 "The connection to the MQTT broker %1:%2 was lost: %3"))
                .arg(self->FSettings.Host)
                .arg(self->FSettings.Port)
                .arg(ErrorText(aRc));
    }
}

void TMqttPublisher::OnPublish(mosquitto* aMosq, void* aObj, int aMid) {
    (void)aMosq;
    auto* self = static_cast<TMqttPublisher*>(aObj);
    const auto it = self->FMidSeq.find(aMid);
    // Ids from a destroyed client, or not tracked, are ignored.
    if (it == self->FMidSeq.end())
        return;
    const auto f = self->FInflight.find(it->second);
    self->FMidSeq.erase(it);
    if (f == self->FInflight.end())
        return;
    // Remembers the latest acknowledged payload of each retained topic for the republish in
    // OnConnect; the status topic is left out because OnConnect publishes it separately.
    if (f->second.Msg.Retain && f->second.Msg.Topic != self->FStatusTopic)
        self->FRetainedAcked[f->second.Msg.Topic] = f->second.Msg.Payload;
    self->FInflight.erase(f);
    self->FInflightCount = int(self->FInflight.size());
    self->FAcked = self->FAcked + 1;
}
