// Where live rows go besides the record files: a plant's MQTT broker. The settings live
// in section Mqtt of the settings file; the password never does, only the name of a
// file that holds it and that no one but its owner may read.
#pragma once

#include <QString>
#include <optional>

class TIniFile;

struct TMqttSettings {
    // Rows kept per recorder while the broker is away: one hour at the shortest save
    // interval.
    static constexpr int kDefaultQueueSize = 3600;
    static constexpr int kMaxQueueSize = 10 * 1000 * 1000;

    bool Enabled = false;
    QString Host = QStringLiteral("localhost");
    int Port = 1883;
    QString ClientId;                       // empty: "zyb-" + host name
    QString Prefix = QStringLiteral("zyb"); // first level of every topic
    QString User;                           // empty: no user name is sent
    QString PasswordFile;                   // empty: no password is sent
    bool UseTls = false;
    QString CaFile;
    int QueueSize = kDefaultQueueSize;
    // Not kept in the file: whether the publisher says "online" and leaves "offline" as
    // its last will on <prefix>/status/<client id>. A short-lived tool with a client id
    // of its own each run leaves that out rather than a retained message per run.
    bool Announce = true;

    bool operator==(const TMqttSettings&) const = default;

    void Load(const TIniFile& aIni);
    void Save(TIniFile& aIni) const;
    // Why these settings cannot be used (a translated sentence); empty when they can.
    // The password file is not looked at here (see ReadPasswordFile).
    QString Check() const;
    // The client id sent to the broker: ClientId, or one made unique for this process.
    QString EffectiveClientId() const;
};

constexpr const char* kMqttSect = "Mqtt";

// Why aPrefix cannot be a topic prefix (empty, a wildcard + or #, an empty level, a
// leading or trailing "/", the character NUL); empty when it can.
QString CheckTopicPrefix(const QString& aPrefix);

// Why a secret file with this mode and owner may not be used: readable, writable or
// executable by the group or by others, or owned by someone other than aUser. Empty
// when it may. Kept apart from the file system so that every case can be tested.
QString CheckSecretFileMode(unsigned aMode, unsigned aOwner, unsigned aUser);

// The password held in aFile: its first line without the line end. Raises EZybError
// with a clear message when the file is missing, unreadable, not a regular file, or
// open to others.
QString ReadPasswordFile(const QString& aFile);
