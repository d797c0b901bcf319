/*
 * Runs a private mosquitto broker as a child process and a libmosquitto subscriber that records
 * what it receives. The constructor picks a free loopback port and writes broker.conf into the
 * temporary folder; Start forks and execs mosquitto with it and polls until the port accepts
 * connections, and Stop ends it with SIGTERM, then SIGKILL. Because the configuration file stays,
 * Start can bring the broker back on the same port. The collector's libmosquitto callbacks run on
 * its network thread and share FMsgs and FSubscribed with the test thread through FLock and FCond.
 */
#include "uMqttBroker.h"

#include <QDir>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <mosquitto.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A plain connect probe: true once something listens on the loopback port.
bool Accepts(int aPort) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(aPort));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

} // namespace

// Binding to port 0 lets the kernel choose a port, which getsockname then reports; 0 is returned
// when either call fails.
int TMqttBroker::FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

TMqttBroker::TMqttBroker(const QString& aExtraConf, bool aPersist) : FPort(FreePort()) {
    QString conf = QStringLiteral("listener %1 127.0.0.1\n"
                                  "log_dest file %2\n")
                       .arg(FPort)
                       .arg(FDir.File(QStringLiteral("broker.log")));
    if (aPersist)
        conf += QStringLiteral("persistence true\npersistence_location %1/\n").arg(FDir.Path());
    else
        conf += QStringLiteral("persistence false\n");
    // Started as root, the broker would become another user who cannot read its files.
    if (const passwd* pw = ::getpwuid(::geteuid()))
        conf += QStringLiteral("user %1\n").arg(QString::fromLocal8Bit(pw->pw_name));
    // A subscriber slower than the publisher must not lose messages to the broker's
    // bound of messages queued per client.
    conf += QStringLiteral("max_queued_messages 0\n");
    // Anonymous clients are allowed unless the extra configuration sets the option itself.
    if (!aExtraConf.contains(QStringLiteral("allow_anonymous")))
        conf += QStringLiteral("allow_anonymous true\n");
    conf += aExtraConf;
    WriteWholeFile(FDir.File(QStringLiteral("broker.conf")), conf.toUtf8());
    Start();
}

TMqttBroker::~TMqttBroker() {
    Stop();
}

bool TMqttBroker::Start() {
    // Already running: no second child is forked.
    if (FPid > 0)
        return true;
    const QByteArray conf = FDir.File(QStringLiteral("broker.conf")).toLocal8Bit();
    FPid = ::fork();
    if (FPid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl("/usr/sbin/mosquitto", "mosquitto", "-c", conf.constData(), nullptr);
        ::_exit(127);
    }
    // Polls for up to 500 × 10 ms, about 5 s; a child that exits first, such as one whose exec
    // failed with 127, is reaped and gives false.
    for (int i = 0; i < 500; ++i) {
        if (Accepts(FPort))
            return true;
        int status = 0;
        if (::waitpid(FPid, &status, WNOHANG) == FPid) {
            FPid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // On timeout FPid stays set, so Running stays true and Stop still ends the child.
    return false;
}

void TMqttBroker::Stop() {
    if (FPid <= 0)
        return;
    ::kill(FPid, SIGTERM);
    // The broker gets up to 300 × 10 ms, about 3 s, to exit after SIGTERM before SIGKILL.
    for (int i = 0; i < 300; ++i) {
        if (::waitpid(FPid, nullptr, WNOHANG) == FPid) {
            FPid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(FPid, SIGKILL);
    ::waitpid(FPid, nullptr, 0);
    FPid = -1;
}

TMqttCollector::TMqttCollector(int aPort, const std::string& aFilter, const std::string& aClientId)
    : FFilter(aFilter) {
    mosquitto_lib_init();
    // Without a client id libmosquitto makes one and asks for a clean session; with one the
    // session is not clean, so the broker keeps it and its QoS 1 messages while the collector is
    // away.
    FMosq = mosquitto_new(aClientId.empty() ? nullptr : aClientId.c_str(), aClientId.empty(), this);
    mosquitto_reconnect_delay_set(FMosq, 1, 1, false);
    // Subscribing in the connect callback repeats the subscription after each reconnect.
    mosquitto_connect_callback_set(FMosq, [](mosquitto* m, void* obj, int rc) {
        if (rc == 0)
            mosquitto_subscribe(m, nullptr, static_cast<TMqttCollector*>(obj)->FFilter.c_str(), 1);
    });
    mosquitto_subscribe_callback_set(FMosq, [](mosquitto*, void* obj, int, int, const int*) {
        auto* self = static_cast<TMqttCollector*>(obj);
        std::lock_guard g(self->FLock);
        self->FSubscribed = true;
        self->FCond.notify_all();
    });
    mosquitto_message_callback_set(FMosq, [](mosquitto*, void* obj, const mosquitto_message* m) {
        auto* self = static_cast<TMqttCollector*>(obj);
        std::lock_guard g(self->FLock);
        self->FMsgs.push_back(
            {m->topic, QByteArray(static_cast<const char*>(m->payload), m->payloadlen), m->retain});
        self->FCond.notify_all();
    });
    mosquitto_connect(FMosq, "127.0.0.1", aPort, 30);
    mosquitto_loop_start(FMosq);
    std::unique_lock g(FLock);
    // Blocks up to 10 s for the subscription acknowledgement; a timeout is not reported here but
    // shows in Subscribed.
    FCond.wait_for(g, std::chrono::seconds(10), [this] { return FSubscribed; });
}

TMqttCollector::~TMqttCollector() {
    mosquitto_disconnect(FMosq);
    mosquitto_loop_stop(FMosq, true);
    mosquitto_destroy(FMosq);
}

bool TMqttCollector::Subscribed() const {
    std::lock_guard g(FLock);
    return FSubscribed;
}

std::vector<TMqttReceived> TMqttCollector::Messages() const {
    std::lock_guard g(FLock);
    return FMsgs;
}

// Keeps the messages whose topic ends with aLeaf, comparing the last aLeaf.size() characters.
std::vector<TMqttReceived> TMqttCollector::On(const std::string& aLeaf) const {
    std::vector<TMqttReceived> out;
    for (const TMqttReceived& m : Messages())
        if (m.Topic.size() >= aLeaf.size() &&
            m.Topic.compare(m.Topic.size() - aLeaf.size(), aLeaf.size(), aLeaf) == 0)
            out.push_back(m);
    return out;
}

bool TMqttCollector::WaitFor(const std::function<bool(const std::vector<TMqttReceived>&)>& aDone,
                             int aTimeoutMs) const {
    std::unique_lock g(FLock);
    // aDone runs with FLock held, on each notification, so it must not call Messages or On, which
    // lock FLock again.
    return FCond.wait_for(g, std::chrono::milliseconds(aTimeoutMs), [&] { return aDone(FMsgs); });
}
