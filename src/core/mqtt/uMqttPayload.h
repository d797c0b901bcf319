// The topics and payloads that carry live rows to an MQTT broker, and their reading
// back. Under <prefix>/<port>/<recorder>/:
//   data    one message per row: {"time":local ISO 8601,"utc":...Z,"row":n,
//           "values":{key:number or null (a break),...}}
//   meta    retained: the recorder and its channels (key, tag, unit, range, alarm
//           limits, decimals, colour)
//   status  retained: "sync", "sampling", "timeout", "break" or "stopped"
// and <prefix>/status/<client id>, retained: "online" while the publisher is connected,
// "offline" (also its last will) when it is not.
#pragma once

#include "recdata/uDataBlocks.h"
#include "recdata/uRecTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TRecFile;

// aName as one topic level: the separator "/", the wildcards "+" and "#" and NUL become
// "_"; an empty name becomes "_".
QString MqttTopicLevel(const QString& aName);
// <prefix>/<port>/<recorder>, each name made a topic level.
QString MqttRecorderTopic(const QString& aPrefix, const QString& aPort, const QString& aRecorder);

// The key of each channel in the data payload: its tag (channel name); a channel
// without a name is "CH" and its number from 1, and a repeated tag gets "#" and its
// number, so that every channel keeps a value of its own.
QStringList MqttChannelKeys(const TRecFile& aFile);

// The retained meta payload of a recording.
QByteArray MqttMetaPayload(const TRecFile& aFile, const QString& aPort, const QString& aRecorder);

// Builds data payloads for one recording; the keys are made once.
class TMqttRowFormat {
public:
    explicit TMqttRowFormat(const TRecFile& aFile);
    // Row aRow with values aValues (engineering values), each published as the value the
    // record file holds for it; a break, or a value that is no number, is null. aTime is
    // the row's wall-clock time as record files keep it; "utc" is that moment in the
    // computer's time zone.
    QByteArray Payload(const TRecFile& aFile, int64_t aRow, const QDateTime& aTime,
                       const TDataRow& aValues) const;

private:
    std::vector<QByteArray> FKeys; // "\"key\":" each
};

// What a meta payload carries, read back.
struct TMqttChanMeta {
    QString Key;
    QString Tag;
    QString Unit;
    double Low = 0;
    double High = 100;
    double AlmLL = 0, AlmL = 0, AlmH = 0, AlmHH = 0;
    int Decimals = 0;
    uint32_t Colour = 0; // 0x00BBGGRR
    bool Visible = true;
    int Axis = 0;
};
struct TMqttMeta {
    QString Port;
    QString Recorder;
    QString Product;
    QString UnitName;
    int Version = 1;
    int Interval = 1;
    std::vector<TMqttChanMeta> Channels;
};
// Null with the reason in aError when the payload is not a meta payload.
std::optional<TMqttMeta> ParseMqttMeta(const QByteArray& aPayload, QString* aError = nullptr);

struct TMqttRow {
    int64_t Row = -1;
    QDateTime Time; // the wall clock as published, kept as record files keep it
    QDateTime Utc;
    std::vector<std::optional<double>> Values; // in the order of the meta's channels
};
// False with the reason in aError when the payload is not a data payload of aMeta's
// channels (a missing key counts as a break).
bool ParseMqttRow(const QByteArray& aPayload, const TMqttMeta& aMeta, TMqttRow& aRow,
                  QString* aError = nullptr);

// The header blocks of a record file holding what aMeta describes.
TUnitInfo MqttMetaUnitInfo(const TMqttMeta& aMeta);
TChanInfo MqttMetaChanInfo(const TMqttChanMeta& aChan);
