// CSV text for any program that reads tables: UTF-8 with a byte-order mark (so that
// spreadsheet programs take the Chinese channel names as UTF-8), fields quoted as RFC 4180
// asks, lines ended by CR LF, one heading line, no worksheets.
#include "uExportWriter.h"

namespace {

class TCsvExportWriter : public TExportWriter {
public:
    explicit TCsvExportWriter(const QString& aFileName) : FFile(aFileName) {
        FFile.Put(std::string_view("\xEF\xBB\xBF"));
        FLine.reserve(4096);
    }

    void BeginSheet(int aSheet, const TExportSheet&, const QStringList& aHeaders) override {
        if (aSheet > 0)
            return;
        QStringList fields;
        for (const QString& h : aHeaders)
            fields << CsvField(h);
        FFile.Put(fields.join(QLatin1Char(',')) + QStringLiteral("\r\n"));
    }

    void WriteRow(const TExportRow& aRow) override {
        std::string& s = FLine;
        s.clear();
        AppendDigits(s, aRow.Index);
        s += ',';
        AppendDigits(s, aRow.Year, 4);
        s += '-';
        AppendDigits(s, aRow.Month, 2);
        s += '-';
        AppendDigits(s, aRow.Day, 2);
        s += ' ';
        AppendDigits(s, aRow.Hour, 2);
        s += ':';
        AppendDigits(s, aRow.Minute, 2);
        s += ':';
        AppendDigits(s, aRow.Second, 2);
        for (const std::string& t : aRow.Texts) {
            s += ',';
            s += t;
        }
        s += "\r\n";
        FFile.Put(s);
    }

    void EndSheet() override {}
    void Finish() override { FFile.Close(); }
    void Abandon() override { FFile.Abandon(); }

private:
    TExportFile FFile;
    std::string FLine;
};

} // namespace

std::unique_ptr<TExportWriter> NewCsvExportWriter(const QString& aFileName) {
    return std::make_unique<TCsvExportWriter>(aFileName);
}
