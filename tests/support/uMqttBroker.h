// A real mosquitto broker for the tests: its own configuration file in a temporary
// folder, a free loopback port, stopped (and restartable on the same port) by the test.
// And a subscriber that collects what the broker carries.
#pragma once

#include "uTestSupport.h"

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sys/types.h>
#include <vector>

struct mosquitto;

class TMqttBroker {
public:
    // aExtraConf: more lines for the configuration file (a password file, ...).
    // aPersist: sessions and their queued messages survive a restart.
    explicit TMqttBroker(const QString& aExtraConf = QString(), bool aPersist = false);
    ~TMqttBroker();
    TMqttBroker(const TMqttBroker&) = delete;
    TMqttBroker& operator=(const TMqttBroker&) = delete;

    int Port() const { return FPort; }
    QString Dir() const { return FDir.Path(); }
    bool Running() const { return FPid > 0; }
    // Starts the broker and waits until it takes connections; false when it did not.
    bool Start();
    void Stop();

    // A loopback port nothing listens on at the moment.
    static int FreePort();

private:
    TTempDir FDir;
    int FPort = 0;
    pid_t FPid = -1;
};

struct TMqttReceived {
    std::string Topic;
    QByteArray Payload;
    bool Retain = false;
};

// Subscribes to aFilter (QoS 1) and keeps every message received. With aClientId the
// session is kept by the broker while the collector is away (it reconnects by itself).
class TMqttCollector {
public:
    TMqttCollector(int aPort, const std::string& aFilter, const std::string& aClientId = {});
    ~TMqttCollector();
    bool Subscribed() const;
    std::vector<TMqttReceived> Messages() const;
    // Messages on topics ending with aLeaf ("/data").
    std::vector<TMqttReceived> On(const std::string& aLeaf) const;
    // Waits until aDone holds for the messages so far; false after aTimeoutMs.
    bool WaitFor(const std::function<bool(const std::vector<TMqttReceived>&)>& aDone,
                 int aTimeoutMs) const;

private:
    mosquitto* FMosq = nullptr;
    std::string FFilter;
    mutable std::mutex FLock;
    mutable std::condition_variable FCond;
    std::vector<TMqttReceived> FMsgs;
    bool FSubscribed = false;
};
