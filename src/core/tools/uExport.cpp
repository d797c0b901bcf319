#include "uExport.h"

#include "recdata/uRecFile.h"
#include "uExportWriter.h"
#include "uRowBatches.h"
#include "units/uExcept.h"

#include <QFileInfo>
#include <charconv>
#include <exception>
#include <limits>

namespace {

// Rows between two progress reports: often enough for a prompt Cancel, seldom enough to
// cost nothing.
constexpr int kExportBatch = 100;

// The channel's display text of v (TRecFile::CellText) without a text object per cell.
void CellText(const TRecFile& aFile, int aChan, int aDecimals, double v, std::string& aText,
              double& aShown) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, aDecimals);
    if (res.ec == std::errc()) {
        aText.assign(buf, size_t(res.ptr - buf));
        std::from_chars(buf, res.ptr, aShown);
        return;
    }
    aText = aFile.CellText(aChan, v).toStdString();
    aShown = v;
}

} // namespace

QString ExportExtension(TExportFormat aFormat) {
    switch (aFormat) {
    case efXlsx:
        return QStringLiteral(".xlsx");
    case efCsv:
        return QStringLiteral(".csv");
    default:
        return QStringLiteral(".xls");
    }
}

QString WithExportExtension(const QString& aName, TExportFormat aFormat) {
    const QFileInfo fi(aName);
    const QString file = fi.fileName();
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const qsizetype cut = dot > 0 ? aName.size() - (file.size() - dot) : aName.size();
    return aName.left(cut) + ExportExtension(aFormat);
}

int ExportSheetLimit(TExportFormat aFormat) {
    switch (aFormat) {
    case efXlsx:
        return 1048575;
    case efCsv:
        return std::numeric_limits<int>::max();
    default:
        return 65535;
    }
}

bool ExportFormatFromName(const QString& aName, TExportFormat& aFormat) {
    const QString n = aName.trimmed().toLower();
    for (TExportFormat f : {efXls, efXlsx, efCsv})
        if (n == ExportExtension(f).mid(1)) {
            aFormat = f;
            return true;
        }
    return false;
}

std::vector<TExportSheet> ExportSheets(int aLo, int aHi, int aInterval, int aSheetRows) {
    std::vector<TExportSheet> sheets;
    const int64_t step = std::max(aInterval, 1);
    const int64_t span = step * std::max(aSheetRows, 1);
    // Counting the rows the step visits, not (hi - lo + 1) div step, keeps the last
    // visited row when the range is not a whole number of steps.
    for (int64_t lo = aLo; lo <= aHi; lo += span)
        sheets.push_back({int(lo), int(std::min<int64_t>(aHi, lo + span - 1))});
    return sheets;
}

TExportEnd ExportRecFile(const TRecFile& aFile, const QString& aFileName,
                         const TExportOptions& aOptions, const TExportProgress& aProgress) {
    std::vector<int> chans;
    std::vector<int> decimals;
    QStringList headers{aOptions.IndexHeader, aOptions.TimeHeader};
    for (int c = 0; c < aFile.ColCount(); ++c) {
        const TRecChan* ch = aFile.GetRecChan(c);
        if (!ch || (aOptions.VisibleOnly && !ch->Visible()))
            continue;
        chans.push_back(c);
        decimals.push_back(ch->Decimals());
        headers << ch->ChName() + QLatin1Char('(') + ch->ChUnit() + QLatin1Char(')');
    }
    const int step = std::max(aOptions.Interval, 1);
    const int limit =
        aOptions.SheetRows > 0 ? aOptions.SheetRows : ExportSheetLimit(aOptions.Format);
    std::vector<TExportSheet> sheets = ExportSheets(aOptions.LoRow, aOptions.HiRow, step, limit);
    // A workbook needs a worksheet: an empty range gives the headings alone.
    if (sheets.empty())
        sheets.push_back({aOptions.LoRow, aOptions.LoRow - 1});

    std::unique_ptr<TExportWriter> writer;
    switch (aOptions.Format) {
    case efXlsx:
        writer = NewXlsxExportWriter(aFileName, decimals);
        break;
    case efCsv:
        writer = NewCsvExportWriter(aFileName);
        break;
    default:
        writer = NewXmlExportWriter(aFileName);
        break;
    }

    TExportRow row;
    row.Texts.resize(chans.size());
    row.Breaks.resize(chans.size());
    row.Shown.resize(chans.size());
    // The row receiver may not raise (the iteration would only skip the row): a failure
    // is kept and ends the export after the batch.
    std::exception_ptr failure;
    const auto put = [&](int, int aLen, const QDateTime& aX, const double* aYs) {
        if (failure)
            return;
        try {
            const QDate d = aX.date();
            const QTime t = aX.time();
            d.getDate(&row.Year, &row.Month, &row.Day);
            row.Hour = t.hour();
            row.Minute = t.minute();
            row.Second = t.second();
            for (size_t i = 0; i < chans.size(); ++i) {
                const int c = chans[i];
                const double v = c < aLen ? aYs[c] : 0.0;
                row.Breaks[i] = aFile.IsBreak(c, v);
                if (row.Breaks[i]) {
                    row.Texts[i] = "-.--";
                    row.Shown[i] = v;
                } else
                    CellText(aFile, c, decimals[i], v, row.Texts[i], row.Shown[i]);
            }
            writer->WriteRow(row);
            ++row.Index;
        } catch (...) {
            failure = std::current_exception();
        }
    };
    const auto done = [&](int aLast) {
        if (failure)
            return false;
        return !aProgress || aProgress(aLast);
    };
    try {
        for (size_t k = 0; k < sheets.size(); ++k) {
            writer->BeginSheet(int(k), sheets[k], headers);
            row.Index = 1;
            const bool whole =
                IterateBatches(aFile, sheets[k].Lo, sheets[k].Hi, step, kExportBatch, put, done);
            if (failure)
                std::rethrow_exception(failure);
            if (!whole) {
                writer->Abandon();
                return eeStopped;
            }
            writer->EndSheet();
        }
        writer->Finish();
    } catch (...) {
        writer.reset();
        // Never leaves a file that looks whole; a device or anything else that is not a
        // plain file is not ours to remove.
        if (QFileInfo(aFileName).isFile())
            QFile::remove(aFileName);
        throw;
    }
    return eeDone;
}
