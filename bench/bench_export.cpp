// Exporting 65,535 rows x 16 channels (with breaks) against bare writers of the same
// bytes in the same run: for the XML spreadsheet a loop that formats the same cells into
// a buffered stdio file, for .xlsx the same cells handed straight to libxlsxwriter. The
// goal is at most 1.5 times the bare writer. Before measuring, the bare XML writer's
// file is checked to be byte for byte the export's.
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"
#include "tools/uExport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

constexpr int kRows = 65535;
constexpr int kChans = 16;

// Built once through Bench(): it generates the 65,535 x 16 recording with breaks, loads it, and
// caches per channel what both bare writers need, so per-cell lookups stay out of their loops.
struct TBenchFile {
    TBenchFile() {
        TRecGenOptions o;
        o.Chans = kChans;
        o.Rows = kRows;
        o.Breaks = true;
        o.Start = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
        GenerateRecFile(Dir.filePath(QStringLiteral("b.NHD")), o);
        File = std::make_unique<TRecFile>(Dir.filePath(QStringLiteral("b.NHD")));
        File->LoadFileInfo(true);
        for (int c = 0; c < kChans; ++c) {
            Decimals.push_back(File->GetRecChan(c)->Decimals());
            // A cell equal to the engineering value of raw 0xFFFF is a break and is written as the
            // text -.-- rather than as a number.
            BreakValue.push_back(File->RawToEU(c, 0xFFFF));
            // Header text is name(unit), converted once to std::string so the bare writers use it
            // without Qt.
            Headers.push_back((File->GetRecChan(c)->ChName() + QLatin1Char('(') +
                               File->GetRecChan(c)->ChUnit() + QLatin1Char(')'))
                                  .toStdString());
        }
    }
    // Every output lands in the temporary directory, and each iteration overwrites the same file.
    QString Out(const char* aName) const { return Dir.filePath(QString::fromLatin1(aName)); }
    QTemporaryDir Dir;
    std::unique_ptr<TRecFile> File;
    std::vector<int> Decimals;
    std::vector<double> BreakValue;
    std::vector<std::string> Headers;
};

// A function-local static, so generation happens on the first call, which every benchmark makes
// before its timed loop.
TBenchFile& Bench() {
    static TBenchFile b;
    return b;
}

// HiRow is inclusive: rows 0 through 65,534 make all 65,535 rows.
TExportOptions Whole(TExportFormat aFormat) {
    TExportOptions o;
    o.Format = aFormat;
    o.LoRow = 0;
    o.HiRow = kRows - 1;
    return o;
}

// Two decimal digits with a leading zero, for values 0 to 99: 7 gives 07, 23 gives 23.
void Put2(std::string& s, int v) {
    s += char('0' + v / 10);
    s += char('0' + v % 10);
}

// The same bytes as the XML spreadsheet export, with nothing but stdio and to_chars.
void BareXml(const TBenchFile& b, const char* aPath) {
    FILE* f = std::fopen(aPath, "wb");
    // A 256 KiB buffer (1 << 18 bytes), static so it is reused between calls; setvbuf has to come
    // before the first write on the stream.
    static char buf[1 << 18];
    std::setvbuf(f, buf, _IOFBF, sizeof buf);
    // This prologue has to match the export's byte for byte: BM_BareXls compares the two files and
    // skips itself on any difference.
    std::fputs("<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
               "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
               "xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
               "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
               "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
               "xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n"
               "<Styles><Style ss:ID=\"Default\" ss:Name=\"Normal\">\n"
               "<Alignment ss:Vertical=\"Center\"/><Borders/>\n"
               "<Font ss:FontName=\"\xE5\xAE\x8B\xE4\xBD\x93\" x:CharSet=\"134\" ss:Size=\"12\"/>\n"
               "<Interior/><NumberFormat/><Protection/>\n\n"
               "</Style><Style ss:ID=\"s21\">\n"
               "<NumberFormat ss:Format=\"yyyy/mm/dd\\ hh:mm:ss\"/>\n"
               "</Style></Styles>\n",
               f);
    // The counts include the index and time columns and the header row: 16 + 2 = 18 columns and
    // 65,535 + 1 = 65,536 rows.
    std::fprintf(f,
                 "<Worksheet ss:Name=\"Sheet1\">\n<Table ss:ExpandedColumnCount=\"%d\" "
                 "ss:ExpandedRowCount=\"%d\">\n<Column ss:Index=\"2\" ss:AutoFitWidth=\"1\"/>\n"
                 "<Row>\n<Cell><Data ss:Type=\"String\">Index</Data></Cell>\n"
                 "<Cell><Data ss:Type=\"String\">Time</Data></Cell>\n",
                 kChans + 2, kRows + 1);
    for (const std::string& h : b.Headers)
        std::fprintf(f, "<Cell><Data ss:Type=\"String\">%s</Data></Cell>\n", h.c_str());
    std::fputs("</Row>\n", f);
    const QDateTime start = b.File->StartTime();
    // One string, cleared per row, keeps its capacity across rows, and each row goes out with a
    // single fwrite.
    std::string s;
    for (int r = 0; r < kRows; ++r) {
        // Row r is r intervals after the start, multiplied in 64 bits; at an interval of one
        // second, row 65,534 is 18 h 12 min 14 s later.
        const QDateTime t = start.addSecs(r * int64_t(b.File->RecInterval()));
        const QDate d = t.date();
        const QTime tm = t.time();
        s.clear();
        // The index is 1-based (r + 1), and the time is spelled out as yyyy-mm-ddThh:mm:ss from
        // its parts.
        s += "<Row>\n<Cell><Data ss:Type=\"Number\">";
        s += std::to_string(r + 1);
        s += "</Data></Cell>\n<Cell ss:StyleID=\"s21\"><Data ss:Type=\"DateTime\">";
        s += std::to_string(d.year());
        s += '-';
        Put2(s, d.month());
        s += '-';
        Put2(s, d.day());
        s += 'T';
        Put2(s, tm.hour());
        s += ':';
        Put2(s, tm.minute());
        s += ':';
        Put2(s, tm.second());
        s += "</Data></Cell>\n";
        for (int c = 0; c < kChans; ++c) {
            const double v = b.File->GetCell(r, c);
            // An exact comparison against the cached break value; a break becomes a String cell.
            if (v == b.BreakValue[size_t(c)]) {
                s += "<Cell><Data ss:Type=\"String\">-.--</Data></Cell>\n";
                continue;
            }
            char num[64];
            // Fixed notation with the channel's own decimals: 2 decimals turn 3.14159 into 3.14.
            const auto res = std::to_chars(num, num + sizeof num, v, std::chars_format::fixed,
                                           b.Decimals[size_t(c)]);
            s += "<Cell><Data ss:Type=\"Number\">";
            s.append(num, size_t(res.ptr - num));
            s += "</Data></Cell>\n";
        }
        s += "</Row>\n";
        std::fwrite(s.data(), 1, s.size(), f);
    }
    std::fputs("</Table>\n<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">\n"
               "<ProtectObjects>False</ProtectObjects>\n"
               "<ProtectScenarios>False</ProtectScenarios>\n"
               "</WorksheetOptions>\n</Worksheet>\n</Workbook>\n",
               f);
    std::fclose(f);
}

// The same cells handed to libxlsxwriter without anything of ours around it.
void BareXlsx(const TBenchFile& b, const char* aPath) {
    lxw_workbook_options opt{};
    // In constant-memory mode libxlsxwriter writes each row out as the next begins, so rows must
    // arrive in ascending order, as the loop below keeps them.
    opt.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(aPath, &opt);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd hh:mm:ss");
    std::vector<lxw_format*> fmt;
    // One number format per channel: 0 decimals give 0, three give 0.000.
    for (int c = 0; c < kChans; ++c) {
        lxw_format* x = workbook_add_format(wb);
        const int d = b.Decimals[size_t(c)];
        format_set_num_format(
            x, (d == 0 ? std::string("0") : "0." + std::string(size_t(d), '0')).c_str());
        fmt.push_back(x);
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
    // Row 0 holds the headers; data row r goes to sheet row r + 1, with the index in column 0, the
    // time in column 1 and channel c in column c + 2.
    worksheet_write_string(ws, 0, 0, "Index", nullptr);
    worksheet_write_string(ws, 0, 1, "Time", nullptr);
    for (int c = 0; c < kChans; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c + 2), b.Headers[size_t(c)].c_str(), nullptr);
    const QDateTime start = b.File->StartTime();
    for (int r = 0; r < kRows; ++r) {
        const QDateTime t = start.addSecs(r * int64_t(b.File->RecInterval()));
        lxw_datetime dt{t.date().year(), t.date().month(),  t.date().day(),
                        t.time().hour(), t.time().minute(), double(t.time().second())};
        worksheet_write_number(ws, lxw_row_t(r + 1), 0, r + 1, nullptr);
        worksheet_write_datetime(ws, lxw_row_t(r + 1), 1, &dt, date);
        for (int c = 0; c < kChans; ++c) {
            const double v = b.File->GetCell(r, c);
            // The same break test as the XML writer, with the same -.-- text.
            if (v == b.BreakValue[size_t(c)])
                worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c + 2), "-.--", nullptr);
            else
                worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c + 2), v, fmt[size_t(c)]);
        }
    }
    workbook_close(wb);
}

// A file that cannot be opened reads as an empty array.
QByteArray Slurp(const QString& aName) {
    QFile f(aName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_ExportXls(benchmark::State& state) {
    TBenchFile& b = Bench();
    for (auto _ : state)
        ExportRecFile(*b.File, b.Out("e.xls"), Whole(efXls));
    // Items are rows, so every format reports rows per second.
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_BareXls(benchmark::State& state) {
    TBenchFile& b = Bench();
    const QByteArray path = b.Out("bare.xls").toLocal8Bit();
    // Both writers run once outside the timing so their files can be compared; the bare writer is
    // timed only when the bytes are identical.
    BareXml(b, path.constData());
    ExportRecFile(*b.File, b.Out("e.xls"), Whole(efXls));
    if (Slurp(b.Out("bare.xls")) != Slurp(b.Out("e.xls"))) {
        state.SkipWithError("the bare writer's bytes differ from the export's");
        return;
    }
    for (auto _ : state)
        BareXml(b, path.constData());
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ExportXlsx(benchmark::State& state) {
    TBenchFile& b = Bench();
    for (auto _ : state)
        ExportRecFile(*b.File, b.Out("e.xlsx"), Whole(efXlsx));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_BareXlsx(benchmark::State& state) {
    TBenchFile& b = Bench();
    const QByteArray path = b.Out("bare.xlsx").toLocal8Bit();
    for (auto _ : state)
        BareXlsx(b, path.constData());
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ExportCsv(benchmark::State& state) {
    TBenchFile& b = Bench();
    for (auto _ : state)
        ExportRecFile(*b.File, b.Out("e.csv"), Whole(efCsv));
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

// Each bare writer is registered just before its export, so the two run one after the other, each
// sampled for at least two seconds.
BENCHMARK(BM_BareXls)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ExportXls)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareXlsx)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
