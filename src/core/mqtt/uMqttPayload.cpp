/*
 * Builds and reads the JSON that carries a recording over MQTT. Outgoing payloads are put together
 * by hand in a QByteArray with small appenders for strings, numbers, channel values and times,
 * which keeps the output compact and controls how many digits each number gets. MqttChannelKeys
 * gives each channel a unique key, and both the meta payload and TMqttRowFormat use it. Incoming
 * payloads go through QJsonDocument: ParseMqttMeta checks a meta payload and fills TMqttMeta,
 * ParseMqttRow reads one data row against those channels' keys, and the MqttMeta*Info functions
 * turn a parsed meta into record-file header blocks.
 */
#include "uMqttPayload.h"

#include "recdata/uRecFile.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// A JSON string literal of aText, quotes included.
void AppendJsonString(QByteArray& aOut, const QString& aText) {
    aOut += '"';
    const QByteArray utf8 = aText.toUtf8();
    for (char ch : utf8) {
        const auto u = uint8_t(ch);
        if (ch == '"' || ch == '\\') {
            aOut += '\\';
            aOut += ch;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(u));
            aOut += buf;
        } else {
            aOut += ch;
        }
    }
    aOut += '"';
}

// The shortest text that reads back as the same double; null for what JSON cannot carry.
void AppendNumber(QByteArray& aOut, double aValue) {
    // NaN and the infinities have no JSON number form, so they are written as null.
    if (!std::isfinite(aValue)) {
        aOut += "null";
        return;
    }
    char buf[32];
    // to_chars with no format or precision writes the shortest text that reads back as the same
    // double; any double needs at most 24 characters, so 32 bytes are enough.
    const auto r = std::to_chars(buf, buf + sizeof buf, aValue);
    aOut.append(buf, int(r.ptr - buf));
}

// The value of code aRaw of channel aChan in the fewest decimals that still give that
// code back: as compact as the channel's resolution allows, and as exact as the file.
void AppendValue(QByteArray& aOut, const TRecFile& aFile, int aChan, uint16_t aRaw) {
    // eu is the engineering value of the code; the loop below searches for a short text that
    // converts back to the same code.
    const double eu = aFile.RawToEU(aChan, aRaw);
    const int first = aFile.GetRecChan(aChan)->Decimals();
    char buf[64];
    // Starts at the channel's own decimals and tries up to eight more. With 1 decimal, "12.3" is
    // kept when EUToRaw of 12.3 gives aRaw back; otherwise two decimals are tried, and so on.
    for (int d = first; d <= first + 8; ++d) {
        const auto r = std::to_chars(buf, buf + sizeof buf, eu, std::chars_format::fixed, d);
        // Text longer than the 64-byte buffer ends the search.
        if (r.ec != std::errc())
            break;
        double back = 0;
        if (std::from_chars(buf, r.ptr, back).ec == std::errc() &&
            aFile.EUToRaw(aChan, back) == aRaw) {
            aOut.append(buf, int(r.ptr - buf));
            return;
        }
    }
    // When none of the nine precisions gives the code back, the shortest exact text of eu is
    // written instead.
    AppendNumber(aOut, eu);
}

// Whole seconds only. Without aUtc the text carries no zone suffix, so it reads as a local ISO
// 8601 time; with aUtc it ends in "Z".
void AppendTime(QByteArray& aOut, const QDateTime& aTime, bool aUtc) {
    const QDate d = aTime.date();
    const QTime t = aTime.time();
    char buf[40];
    const int n =
        std::snprintf(buf, sizeof buf, "\"%04d-%02d-%02dT%02d:%02d:%02d%s\"", d.year(), d.month(),
                      d.day(), t.hour(), t.minute(), t.second(), aUtc ? "Z" : "");
    aOut.append(buf, n);
}

// 0x00BBGGRR as "#RRGGBB".
QString ColourText(uint32_t aColour) {
    // Swaps the byte order: 0x00336699 (BB=33, GG=66, RR=99) becomes "#996633".
    return QString::asprintf("#%02X%02X%02X", aColour & 0xFF, aColour >> 8 & 0xFF,
                             aColour >> 16 & 0xFF);
}

std::optional<uint32_t> ParseColour(const QString& aText) {
    // Returns nullopt unless the text is seven characters starting with '#' and the rest parses as
    // a base-16 number.
    if (aText.size() != 7 || !aText.startsWith(QLatin1Char('#')))
        return std::nullopt;
    bool ok = false;
    const uint32_t rgb = aText.mid(1).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Reverses ColourText: "#996633" gives back 0x00336699.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// A scaled number (value and decimals) for aValue: the fewest decimals that hold it.
void ToScaled(double aValue, TLeI32& aNumber, uint8_t& aPoint) {
    // Tries 0..kMaxChanDecimals decimals and stops at the first whose scaled value lies within a
    // relative 1e-6 of an integer. For 12.5, p=0 leaves 12.5 and p=1 gives 125, so the result is
    // number 125 with point 1. If no p matches, the last one is used with the value rounded.
    for (int p = 0; p <= kMaxChanDecimals; ++p) {
        const double scaled = aValue * std::pow(10.0, p);
        const double rounded = std::nearbyint(scaled);
        if (std::fabs(scaled - rounded) < 1e-6 * std::max(1.0, std::fabs(scaled)) ||
            p == kMaxChanDecimals) {
            // Clamped to the int32 range, so a value too large for the scaled field saturates
            // instead of overflowing the cast.
            aNumber = int32_t(std::clamp(rounded, -2147483648.0, 2147483647.0));
            aPoint = uint8_t(p);
            return;
        }
    }
}

} // namespace

// An empty name would make an empty topic level between two slashes, so it becomes "_".
QString MqttTopicLevel(const QString& aName) {
    if (aName.isEmpty())
        return QStringLiteral("_");
    QString s = aName;
    for (QChar& ch : s)
        if (ch == QLatin1Char('/') || ch == QLatin1Char('+') || ch == QLatin1Char('#') ||
            ch == QChar(0))
            ch = QLatin1Char('_');
    return s;
}

QString MqttRecorderTopic(const QString& aPrefix, const QString& aPort, const QString& aRecorder) {
    return aPrefix + QLatin1Char('/') + MqttTopicLevel(aPort) + QLatin1Char('/') +
           MqttTopicLevel(aRecorder);
}

QStringList MqttChannelKeys(const TRecFile& aFile) {
    // Keys come from the channels in file order, so key c belongs to channel c here, in the meta
    // payload and in every row.
    const int n = aFile.ColCount();
    QStringList keys;
    keys.reserve(n);
    QSet<QString> taken;
    for (int c = 0; c < n; ++c) {
        QString key = aFile.GetRecChan(c)->ChName().trimmed();
        // A blank or whitespace-only tag becomes "CH" and the channel's number from 1, for example
        // "CH2" for the second channel.
        if (key.isEmpty())
            key = QStringLiteral("CH%1").arg(c + 1);
        if (taken.contains(key))
            key += QStringLiteral("#%1").arg(c + 1);
        // Still taken only when a tag spells out another's replacement: the number alone.
        while (taken.contains(key))
            key += QLatin1Char('_');
        // Example: the tags "T", "T#3", "T" give "T", "T#3", then "T#3" again, which is taken, so
        // "T#3_".
        taken.insert(key);
        keys << key;
    }
    return keys;
}

QByteArray MqttMetaPayload(const TRecFile& aFile, const QString& aPort, const QString& aRecorder) {
    const QStringList keys = MqttChannelKeys(aFile);
    QByteArray out;
    // Only a size guess to save reallocations; the payload may grow past it.
    out.reserve(256 + 220 * keys.size());
    out += "{\"port\":";
    AppendJsonString(out, aPort);
    out += ",\"recorder\":";
    AppendJsonString(out, aRecorder);
    out += ",\"product\":";
    AppendJsonString(out, aFile.ProductName());
    out += ",\"unit\":";
    AppendJsonString(out, aFile.DeviceName());
    out += ",\"version\":";
    out += QByteArray::number(aFile.Version());
    out += ",\"interval\":";
    out += QByteArray::number(aFile.RecInterval());
    out += ",\"channels\":[";
    for (int c = 0; c < keys.size(); ++c) {
        const TRecChan& ch = *aFile.GetRecChan(c);
        const TChanInfo& ci = ch.Info();
        double lo, hi;
        // The channel's low and high ends become the "low" and "high" numbers, and non-finite ends
        // become null.
        ch.GetRange(lo, hi);
        if (c > 0)
            out += ',';
        out += "{\"key\":";
        AppendJsonString(out, keys[c]);
        out += ",\"tag\":";
        AppendJsonString(out, ch.ChName());
        out += ",\"unit\":";
        AppendJsonString(out, ch.ChUnit());
        out += ",\"low\":";
        AppendNumber(out, lo);
        out += ",\"high\":";
        AppendNumber(out, hi);
        out += ",\"alarms\":{\"ll\":";
        // Alarm limits are kept as a scaled integer and a decimal point in the header; ScaledValue
        // turns each into a double.
        AppendNumber(out, ScaledValue(ci.AlmLL, ci.AlmLL_point));
        out += ",\"l\":";
        AppendNumber(out, ScaledValue(ci.AlmL, ci.AlmL_point));
        out += ",\"h\":";
        AppendNumber(out, ScaledValue(ci.AlmH, ci.AlmH_point));
        out += ",\"hh\":";
        AppendNumber(out, ScaledValue(ci.AlmHH, ci.AlmHH_point));
        out += "},\"decimals\":";
        out += QByteArray::number(ch.Decimals());
        out += ",\"colour\":";
        AppendJsonString(out, ColourText(ci.LineColor));
        out += ",\"visible\":";
        out += ch.Visible() ? "true" : "false";
        out += ",\"axis\":";
        out += QByteArray::number(ch.Axis());
        out += '}';
    }
    out += "]}";
    return out;
}

TMqttRowFormat::TMqttRowFormat(const TRecFile& aFile) {
    // The keys are worked out once, from the channel names at this moment; Payload only appends
    // these ready "\"key\":" fragments.
    const QStringList keys = MqttChannelKeys(aFile);
    FKeys.reserve(size_t(keys.size()));
    for (const QString& k : keys) {
        QByteArray part;
        AppendJsonString(part, k);
        part += ':';
        FKeys.push_back(part);
    }
}

QByteArray TMqttRowFormat::Payload(const TRecFile& aFile, int64_t aRow, const QDateTime& aTime,
                                   const TDataRow& aValues) const {
    // Only channels that have both a key and a column in the file are written; values beyond them
    // are ignored, and a channel missing from aValues is written as null.
    const size_t n = std::min(FKeys.size(), size_t(aFile.ColCount()));
    QByteArray out;
    out.reserve(96 + int(n) * 24);
    out += "{\"time\":";
    AppendTime(out, aTime, false);
    out += ",\"utc\":";
    // Record times are wall-clock times kept as if they were UTC; the computer's zone
    // says which moment they were.
    AppendTime(out, QDateTime(aTime.date(), aTime.time(), Qt::LocalTime).toUTC(), true);
    out += ",\"row\":";
    out += QByteArray::number(qint64(aRow));
    out += ",\"values\":{";
    // Only files of version 1 treat kBreakCode as a break; in other versions that code is
    // published as a number.
    const bool hasBreak = aFile.Version() == 1;
    for (size_t c = 0; c < n; ++c) {
        if (c > 0)
            out += ',';
        out += FKeys[c];
        const double v = c < aValues.size() ? aValues[c] : std::nan("");
        if (!std::isfinite(v)) {
            out += "null";
            continue;
        }
        // The value the record file holds: readers of the file and of the broker agree.
        const uint16_t raw = aFile.EUToRaw(int(c), v);
        if (hasBreak && raw == kBreakCode)
            out += "null";
        else
            AppendValue(out, aFile, int(c), raw);
    }
    out += "}}";
    return out;
}

std::optional<TMqttMeta> ParseMqttMeta(const QByteArray& aPayload, QString* aError) {
    // Writes the reason to aError when the caller passed one, and returns the empty result.
    const auto fail = [aError](const QString& aWhy) -> std::optional<TMqttMeta> {
        if (aError)
            *aError = aWhy;
        return std::nullopt;
    };
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(aPayload, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("meta is no JSON object: %1").arg(err.errorString()));
    const QJsonObject o = doc.object();
    TMqttMeta m;
    // Missing or wrongly typed fields fall back to QJson defaults (empty text, 0). Version
    // defaults to -1, so a meta without a version is rejected.
    m.Port = o.value(QStringLiteral("port")).toString();
    m.Recorder = o.value(QStringLiteral("recorder")).toString();
    m.Product = o.value(QStringLiteral("product")).toString();
    m.UnitName = o.value(QStringLiteral("unit")).toString();
    m.Version = o.value(QStringLiteral("version")).toInt(-1);
    m.Interval = o.value(QStringLiteral("interval")).toInt(0);
    // Version, interval and channel count must fit the 16-bit fields of the record header built
    // later.
    if (m.Version < 0 || m.Version > 0xFFFF)
        return fail(QStringLiteral("meta has no version"));
    if (m.Interval < 1 || m.Interval > 0xFFFF)
        return fail(QStringLiteral("meta has no interval in 1..65535"));
    const QJsonArray chans = o.value(QStringLiteral("channels")).toArray();
    if (chans.size() > 0xFFFF)
        return fail(QStringLiteral("meta has more than 65535 channels"));
    QSet<QString> keys;
    for (const QJsonValue& v : chans) {
        const QJsonObject c = v.toObject();
        TMqttChanMeta ch;
        ch.Key = c.value(QStringLiteral("key")).toString();
        // Rows are matched to channels by key, so an empty or repeated key would leave a channel
        // without values of its own.
        if (ch.Key.isEmpty() || keys.contains(ch.Key))
            return fail(QStringLiteral("meta has a channel without a key of its own"));
        keys.insert(ch.Key);
        ch.Tag = c.value(QStringLiteral("tag")).toString();
        ch.Unit = c.value(QStringLiteral("unit")).toString();
        ch.Low = c.value(QStringLiteral("low")).toDouble();
        ch.High = c.value(QStringLiteral("high")).toDouble();
        const QJsonObject a = c.value(QStringLiteral("alarms")).toObject();
        ch.AlmLL = a.value(QStringLiteral("ll")).toDouble();
        ch.AlmL = a.value(QStringLiteral("l")).toDouble();
        ch.AlmH = a.value(QStringLiteral("h")).toDouble();
        ch.AlmHH = a.value(QStringLiteral("hh")).toDouble();
        // Decimals are clamped to 0..kMaxChanDecimals and the axis to 0..4; out-of-range values
        // are not rejected.
        ch.Decimals = std::clamp(c.value(QStringLiteral("decimals")).toInt(), 0, kMaxChanDecimals);
        ch.Colour = ParseColour(c.value(QStringLiteral("colour")).toString()).value_or(0);
        // A channel without "visible" is shown.
        ch.Visible = c.value(QStringLiteral("visible")).toBool(true);
        ch.Axis = std::clamp(c.value(QStringLiteral("axis")).toInt(), 0, 4);
        m.Channels.push_back(ch);
    }
    return m;
}

bool ParseMqttRow(const QByteArray& aPayload, const TMqttMeta& aMeta, TMqttRow& aRow,
                  QString* aError) {
    const auto fail = [aError](const QString& aWhy) {
        if (aError)
            *aError = aWhy;
        return false;
    };
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(aPayload, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("row is no JSON object: %1").arg(err.errorString()));
    const QJsonObject o = doc.object();
    const QJsonValue row = o.value(QStringLiteral("row"));
    // The row number must be a whole JSON number from 0 to 4294967295; -1, 12.5 or a string are
    // all rejected.
    if (!row.isDouble() || row.toDouble() < 0 || row.toDouble() > 4294967295.0 ||
        row.toDouble() != std::floor(row.toDouble()))
        return fail(QStringLiteral("row has no row number"));
    aRow.Row = int64_t(row.toDouble());
    // Kept as record files keep their times: the wall clock, as if it were UTC.
    const QDateTime time =
        QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODate);
    // The date and time fields are kept and only the time spec is replaced: "12:00:00" stays
    // 12:00, now marked as UTC, the way record files keep their times.
    aRow.Time = QDateTime(time.date(), time.time(), Qt::UTC);
    // Not checked: a missing or unreadable "utc" leaves an invalid QDateTime.
    aRow.Utc = QDateTime::fromString(o.value(QStringLiteral("utc")).toString(), Qt::ISODate);
    if (!aRow.Time.isValid())
        return fail(QStringLiteral("row has no time"));
    const QJsonObject values = o.value(QStringLiteral("values")).toObject();
    // Every channel starts as a break. Only a JSON number fills a slot, so null, a string or a
    // missing key all stay breaks.
    aRow.Values.assign(aMeta.Channels.size(), std::nullopt);
    for (size_t c = 0; c < aMeta.Channels.size(); ++c) {
        const QJsonValue v = values.value(aMeta.Channels[c].Key);
        if (v.isDouble())
            aRow.Values[c] = v.toDouble();
    }
    return true;
}

TUnitInfo MqttMetaUnitInfo(const TMqttMeta& aMeta) {
    // Fields that are not set stay zero. ParseMqttMeta keeps the channel count, interval and
    // version within 0..65535, so the 16-bit casts keep their values.
    TUnitInfo u = ZeroBlock<TUnitInfo>();
    StrToAnsiField(aMeta.Product, u.ProductName, sizeof u.ProductName);
    StrToAnsiField(aMeta.UnitName, u.UnitName, sizeof u.UnitName);
    u.ChanNum = uint16_t(aMeta.Channels.size());
    u.RecInterval = uint16_t(aMeta.Interval);
    u.Version = uint16_t(aMeta.Version);
    return u;
}

TChanInfo MqttMetaChanInfo(const TMqttChanMeta& aChan) {
    TChanInfo ci = ZeroBlock<TChanInfo>();
    StrToAnsiField(aChan.Tag, ci.ChanName, sizeof ci.ChanName);
    StrToAnsiField(aChan.Unit, ci.UnitName, sizeof ci.UnitName);
    ci.Point = uint16_t(aChan.Decimals);
    ToScaled(aChan.Low, ci.Low, ci.Low_point);
    // The meta's high end goes into the Range field, each limit as scaled number and point from
    // ToScaled.
    ToScaled(aChan.High, ci.Range, ci.Range_point);
    ToScaled(aChan.AlmLL, ci.AlmLL, ci.AlmLL_point);
    ToScaled(aChan.AlmL, ci.AlmL, ci.AlmL_point);
    ToScaled(aChan.AlmH, ci.AlmH, ci.AlmH_point);
    ToScaled(aChan.AlmHH, ci.AlmHH, ci.AlmHH_point);
    ci.LineColor = aChan.Colour;
    ci.LineX = 1;
    ci.Display = aChan.Visible ? 1 : 0;
    ci.Axis = uint8_t(aChan.Axis);
    return ci;
}
