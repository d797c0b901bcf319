/*
 * Stores settings through QSettings in INI format, addressing each value as "section/key". Every
 * read first syncs, so it sees the file as it is on disk. Every write syncs right away and logs a
 * failed save instead of raising. While a batch is open (FBatch above zero) both kinds of sync are
 * skipped and the values in memory stand for the file. The final EndBatch writes them in one sync.
 * Numbers are written as decimal text and read back from decimal, "$" hex or "0x" hex.
 */
#include "uIniFile.h"

#include "uAppUtils.h"

TIniFile::TIniFile(const QString& fileName)
    : FFileName(fileName), FSettings(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {}

TIniFile::~TIniFile() = default;

static QString KeyPath(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

void TIniFile::Sync() const {
    if (FBatch == 0)
        FSettings->sync();
}

void TIniFile::SyncWritten() {
    if (FBatch > 0)
        return;
    FSettings->sync();
    // QSettings reports a failed save only through status(). It is checked here so that a
    // read-only or full disk becomes a log warning and not an exception.
    if (FSettings->status() != QSettings::NoError)
        WriteAppLog(0x1101, QStringLiteral("TIniFile"), lkWarn,
                    QStringLiteral("Cannot write settings file ") + FFileName);
}

void TIniFile::EndBatch() {
    // An EndBatch with no open batch leaves the count at zero and does not sync.
    if (FBatch > 0 && --FBatch == 0)
        SyncWritten();
}

QVariant TIniFile::Value(const QString& section, const QString& key) const {
    // Syncing picks up changes made to the file by hand or by another process.
    Sync();
    return FSettings->value(KeyPath(section, key));
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    Sync();
    return FSettings->contains(KeyPath(section, key));
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const QVariant v = Value(section, key);
    // Only a missing key gives the default; a key present with an empty value returns an empty
    // string.
    if (!v.isValid())
        return def;
    // A value with a comma comes back as a list when it was written by hand unquoted.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

// Examples: "$FF" gives 255, "0x10" gives 16, " 42 " gives 42. "abc", an empty value or a missing
// key gives def.
int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const QString s = ReadString(section, key, QString()).trimmed();
    bool ok = false;
    int value = 0;
    if (s.startsWith(QLatin1Char('$')))
        value = int(s.mid(1).toUInt(&ok, 16));
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = int(s.mid(2).toUInt(&ok, 16));
    else
        value = s.toInt(&ok);
    return ok ? value : def;
}

// Examples: "TRUE" gives true and "0" gives false. "2" gives true because any non-zero integer
// counts. "yes" or a missing key gives def.
bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    const QString s = ReadString(section, key, QString()).trimmed();
    if (s.isEmpty())
        return def;
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int value = s.toInt(&ok);
    return ok ? value != 0 : def;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) const {
    bool ok = false;
    const double value = ReadString(section, key, QString()).trimmed().toDouble(&ok);
    return ok ? value : def;
}

void TIniFile::SetValue(const QString& section, const QString& key, const QVariant& value) {
    FSettings->setValue(KeyPath(section, key), value);
    SyncWritten();
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    SetValue(section, key, value);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    SetValue(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    SetValue(section, key, QString::number(value ? 1 : 0));
}

void TIniFile::WriteFloat(const QString& section, const QString& key, double value) {
    // Fifteen significant digits: 0.1 is written as "0.1", not as its full binary expansion.
    SetValue(section, key, QString::number(value, 'g', 15));
}

// Removing the group drops every key of the section. Inside a batch, Sync waits until the batch
// ends.
void TIniFile::EraseSection(const QString& section) {
    FSettings->remove(section);
    Sync();
}
