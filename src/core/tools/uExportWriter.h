// The pieces the export formats share: a file written through one large buffer, the row
// handed to a format, and the format writers themselves. Used by uExport only.
#pragma once

#include "uExport.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A file created (or emptied) at once and written through one buffer. Raises EZybError
// with the file name and the system's reason when it cannot be created or written.
class TExportFile {
public:
    explicit TExportFile(const QString& aName);
    ~TExportFile();
    TExportFile(const TExportFile&) = delete;
    TExportFile& operator=(const TExportFile&) = delete;

    void Put(std::string_view aText) {
        if (FBuf.size() + aText.size() > kBufSize)
            Flush();
        FBuf.append(aText);
    }
    void Put(const QString& aText) {
        const QByteArray b = aText.toUtf8();
        Put(std::string_view(b.constData(), size_t(b.size())));
    }
    // Writes what is buffered and closes the file; raises when the data cannot be written.
    void Close();
    // Closes without raising, keeping whatever could be written.
    void Abandon();

private:
    static constexpr size_t kBufSize = size_t(1) << 18;
    void Flush();
    [[noreturn]] void Fail();

    QFile FFile;
    std::string FBuf;
};

// One row as every format receives it: its number within the worksheet (from 1), its
// time, and per exported channel the value's display text ("-.--" for a break) and the
// value that text shows.
struct TExportRow {
    int Index = 0;
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    std::vector<std::string> Texts;
    std::vector<char> Breaks;
    std::vector<double> Shown;
};

class TExportWriter {
public:
    virtual ~TExportWriter() = default;
    // aHeaders: Index, Time and one "name(unit)" per exported channel.
    virtual void BeginSheet(int aSheet, const TExportSheet& aRows, const QStringList& aHeaders) = 0;
    virtual void WriteRow(const TExportRow& aRow) = 0;
    virtual void EndSheet() = 0;
    // Writes the end of the file and closes it; raises when the file cannot be written.
    virtual void Finish() = 0;
    // The export stopped: the file is closed with what has been written.
    virtual void Abandon() = 0;
};

std::unique_ptr<TExportWriter> NewXmlExportWriter(const QString& aFileName);
std::unique_ptr<TExportWriter> NewCsvExportWriter(const QString& aFileName);
// aDecimals: the decimals of each exported channel, for its number format.
std::unique_ptr<TExportWriter> NewXlsxExportWriter(const QString& aFileName,
                                                   const std::vector<int>& aDecimals);

// aText as XML character data: & < > as entities, characters XML cannot carry (control
// characters other than TAB, LF and CR) as U+FFFD.
QString XmlEscaped(const QString& aText);
// aText as one CSV field (RFC 4180): quoted, with quotes doubled, when it holds a comma,
// a quote, CR or LF.
QString CsvField(const QString& aText);

// Appends n as decimal digits, at least aWidth of them.
void AppendDigits(std::string& aOut, int64_t n, int aWidth = 1);
