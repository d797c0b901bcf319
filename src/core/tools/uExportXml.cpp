// The XML spreadsheet (SpreadsheetML 2003) text, line by line as spreadsheet programs and
// earlier exports know it: UTF-8 without a byte-order mark, every piece one line ended by
// LF, at most 65535 data rows per worksheet.
#include "uExportWriter.h"

namespace {

// The XML declaration, the workbook's namespaces and two styles; s21 is the date-time format that
// WriteRow uses for the time cell.
constexpr std::string_view kHead =
    "<?xml version=\"1.0\"?>\n"
    "<?mso-application progid=\"Excel.Sheet\"?>\n"
    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
    "xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
    "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
    "xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n"
    "<Styles><Style ss:ID=\"Default\" ss:Name=\"Normal\">\n"
    "<Alignment ss:Vertical=\"Center\"/><Borders/>\n"
    "<Font ss:FontName=\"\xE5\xAE\x8B\xE4\xBD\x93\" "
    "x:CharSet=\"134\" ss:Size=\"12\"/>\n"
    "<Interior/><NumberFormat/><Protection/>\n"
    "\n"
    "</Style><Style ss:ID=\"s21\">\n"
    "<NumberFormat ss:Format=\"yyyy/mm/dd\\ hh:mm:ss\"/>\n"
    "</Style></Styles>\n";

// Closes the Table and Worksheet that BeginSheet opened.
constexpr std::string_view kSheetEnd =
    "</Table>\n"
    "<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">\n"
    "<ProtectObjects>False</ProtectObjects>\n"
    "<ProtectScenarios>False</ProtectScenarios>\n"
    "</WorksheetOptions>\n"
    "</Worksheet>\n";

// Each cell is opened by one of these two pieces and closed by kCellEnd, one cell per line.
constexpr std::string_view kStringCell = "<Cell><Data ss:Type=\"String\">";
constexpr std::string_view kNumberCell = "<Cell><Data ss:Type=\"Number\">";
constexpr std::string_view kCellEnd = "</Data></Cell>\n";

class TXmlExportWriter : public TExportWriter {
public:
    // The head goes out at once, so a file that cannot be written fails before any row is worked
    // on.
    explicit TXmlExportWriter(const QString& aFileName) : FFile(aFileName) {
        FFile.Put(kHead);
        FLine.reserve(4096);
    }

    void BeginSheet(int aSheet, const TExportSheet& aRows, const QStringList& aHeaders) override {
        std::string& s = FLine;
        s.clear();
        s += "<Worksheet ss:Name=\"Sheet";
        AppendDigits(s, aSheet + 1);
        s += "\">\n<Table ss:ExpandedColumnCount=\"";
        // One column per heading: index, time and each exported channel.
        AppendDigits(s, aHeaders.size());
        // The file rows the sheet spans and its header: with a step above 1 more rows
        // than it holds, which its readers accept.
        s += "\" ss:ExpandedRowCount=\"";
        // Example: Lo 0, Hi 99 with step 10 gives 101, although the sheet holds only 10 data rows
        // plus the header. The int64 arithmetic avoids overflow when Hi and Lo lie far apart.
        AppendDigits(s, int64_t(aRows.Hi) - aRows.Lo + 2);
        // Auto-fit is set on the second column, the time.
        s += "\">\n<Column ss:Index=\"2\" ss:AutoFitWidth=\"1\"/>\n<Row>\n";
        for (const QString& h : aHeaders) {
            s += kStringCell;
            // Headings are escaped because channel names and units may contain &, < or >.
            s += XmlEscaped(h).toUtf8().toStdString();
            s += kCellEnd;
        }
        s += "</Row>\n";
        FFile.Put(s);
    }

    void WriteRow(const TExportRow& aRow) override {
        std::string& s = FLine;
        s.clear();
        s += "<Row>\n";
        s += kNumberCell;
        AppendDigits(s, aRow.Index);
        s += kCellEnd;
        // The date-time data is written as yyyy-mm-ddThh:mm:ss, and style s21 sets how it is
        // displayed.
        s += "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"DateTime\">";
        AppendDigits(s, aRow.Year, 4);
        s += '-';
        AppendDigits(s, aRow.Month, 2);
        s += '-';
        AppendDigits(s, aRow.Day, 2);
        s += 'T';
        AppendDigits(s, aRow.Hour, 2);
        s += ':';
        AppendDigits(s, aRow.Minute, 2);
        s += ':';
        AppendDigits(s, aRow.Second, 2);
        s += kCellEnd;
        for (size_t c = 0; c < aRow.Texts.size(); ++c) {
            // A value that is not a break is fixed-point text from the export, written unescaped
            // as Number data; a break is written as String data with its "-.--" text.
            s += aRow.Breaks[c] ? kStringCell : kNumberCell;
            s += aRow.Texts[c];
            s += kCellEnd;
        }
        s += "</Row>\n";
        FFile.Put(s);
    }

    // Each sheet's rows must be followed by EndSheet before the next BeginSheet or Finish, as
    // ExportRecFile calls them.
    void EndSheet() override { FFile.Put(kSheetEnd); }

    void Finish() override {
        // Closing the workbook element must come before Close, which raises if the buffered text
        // cannot be written.
        FFile.Put(std::string_view("</Workbook>\n"));
        FFile.Close();
    }

    void Abandon() override { FFile.Abandon(); }

private:
    TExportFile FFile;
    std::string FLine;
};

} // namespace

std::unique_ptr<TExportWriter> NewXmlExportWriter(const QString& aFileName) {
    return std::make_unique<TXmlExportWriter>(aFileName);
}
