// The settings file: an INI file of sections and key=value lines. Every read looks at
// the file as it is on disk and every write reaches the file at once; there is no save
// step. Booleans are stored as 0/1, numbers in decimal. A file that cannot be written
// never stops the program: the failed write is logged and the value is lost.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

class TIniFile {
public:
    explicit TIniFile(const QString& fileName);
    ~TIniFile();

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    double ReadFloat(const QString& section, const QString& key, double def) const;
    bool ValueExists(const QString& section, const QString& key) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteFloat(const QString& section, const QString& key, double value);
    void EraseSection(const QString& section);

    const QString& FileName() const { return FFileName; }

    // Writes between BeginBatch and the matching EndBatch reach the file once, at the
    // end: the program writes dozens of keys when it closes, and a rewrite of the whole
    // file for each of them made closing take half a second. Batches nest.
    void BeginBatch() { ++FBatch; }
    void EndBatch();

private:
    QVariant Value(const QString& section, const QString& key) const;
    void SetValue(const QString& section, const QString& key, const QVariant& value);

    // Makes the file and the values agree: writes what is pending and reads what others
    // changed. Inside a batch the values in memory stand for the file.
    void Sync() const;
    // The same after a write, whose failure is logged.
    void SyncWritten();

    QString FFileName;
    std::unique_ptr<QSettings> FSettings;
    int FBatch = 0;
};

// A batch of settings writes open for the lifetime of the object.
class TIniBatch {
public:
    explicit TIniBatch(TIniFile& aIni) : FIni(aIni) { FIni.BeginBatch(); }
    ~TIniBatch() { FIni.EndBatch(); }
    TIniBatch(const TIniBatch&) = delete;
    TIniBatch& operator=(const TIniBatch&) = delete;

private:
    TIniFile& FIni;
};
