// Exporting a row range of a record file as a spreadsheet file: the XML spreadsheet
// (SpreadsheetML, extension ".xls") that spreadsheet programs open directly, a real Office
// Open XML workbook (".xlsx"), or CSV text (".csv", UTF-8 with a byte-order mark).
#pragma once

#include <QString>
#include <functional>
#include <vector>

class TRecFile;

// Stored in the settings: keep the values.
enum TExportFormat : int { efXls = 0, efXlsx = 1, efCsv = 2 };

struct TExportOptions {
    TExportFormat Format = efXls;
    int LoRow = 0;
    int HiRow = 0;
    int Interval = 1;
    // Only the channels shown in the views; otherwise every channel.
    bool VisibleOnly = false;
    // The first two headings, in the user's language.
    QString IndexHeader = QStringLiteral("Index");
    QString TimeHeader = QStringLiteral("Time");
    // Data rows per worksheet; 0 takes the format's limit (ExportSheetLimit).
    int SheetRows = 0;
};

// Told after each batch of rows written with the last file row visited; false stops
// the export.
using TExportProgress = std::function<bool(int aRow)>;

enum TExportEnd { eeDone = 0, eeStopped = 1 };

// Writes rows LoRow..HiRow every Interval rows of aFile into aFileName, replacing it.
// A stopped export leaves the file closed with what was written so far. Raises EZybError
// naming the file and the system's reason when the file cannot be created or written;
// the incomplete file is then removed.
TExportEnd ExportRecFile(const TRecFile& aFile, const QString& aFileName,
                         const TExportOptions& aOptions, const TExportProgress& aProgress = {});

// ".xls", ".xlsx", ".csv".
QString ExportExtension(TExportFormat aFormat);
// aName with its extension (the part after the last dot of the file name, if any)
// replaced by the format's.
QString WithExportExtension(const QString& aName, TExportFormat aFormat);
// The most data rows one worksheet holds: 65535 for the XML spreadsheet (65536 rows with
// the header, the limit of that format's readers), 1048575 for .xlsx; CSV has no sheets.
int ExportSheetLimit(TExportFormat aFormat);
// The format named "xls", "xlsx" or "csv" (any letter case); false for anything else.
bool ExportFormatFromName(const QString& aName, TExportFormat& aFormat);

// The file rows one worksheet covers.
struct TExportSheet {
    int Lo;
    int Hi;
};
// The worksheets of rows aLo..aHi every aInterval rows with at most aSheetRows data rows
// each: sheet k starts at aLo + k x aInterval x aSheetRows. Every visited row lands in
// exactly one sheet; an empty range gives none.
std::vector<TExportSheet> ExportSheets(int aLo, int aHi, int aInterval, int aSheetRows);
