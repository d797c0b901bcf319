// An Office Open XML workbook through libxlsxwriter: numbers as number cells shown with
// the channel's decimals, times as date cells, breaks as "-.--" text. Rows go out in
// order in the library's constant-memory mode, so a long export holds one row at a time.
#include "uExportWriter.h"

#include "units/uExcept.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <xlsxwriter.h>

namespace {

class TXlsxExportWriter : public TExportWriter {
public:
    TXlsxExportWriter(const QString& aFileName, const std::vector<int>& aDecimals)
        : FName(aFileName), FPath(QFile::encodeName(aFileName)) {
        // The library creates the file only when it closes the workbook; an unwritable
        // place is told now, before any row is worked on.
        {
            // Creating and closing the file at once empties an existing one, and it raises
            // EZybError from TExportFile when the place cannot be written.
            TExportFile probe(aFileName);
            probe.Close();
        }
        lxw_workbook_options opt{};
        // In constant-memory mode rows must reach a worksheet in increasing row order, which is
        // why FRow only grows within a sheet.
        opt.constant_memory = LXW_TRUE;
        FBook = workbook_new_opt(FPath.constData(), &opt);
        if (!FBook)
            throw EZybError(QStringLiteral("%1: cannot start the workbook").arg(aFileName));
        FDate = workbook_add_format(FBook);
        format_set_num_format(FDate, "yyyy-mm-dd hh:mm:ss");
        for (int d = 0; d <= kMaxDecimals; ++d) {
            lxw_format* f = workbook_add_format(FBook);
            // d = 0 gives "0" and d = 2 gives "0.00"; FNumber[d] holds the format for d decimals.
            const std::string mask = d == 0 ? "0" : "0." + std::string(size_t(d), '0');
            format_set_num_format(f, mask.c_str());
            FNumber[size_t(d)] = f;
        }
        for (int d : aDecimals)
            FColumnFormat.push_back(FNumber[size_t(std::clamp(d, 0, kMaxDecimals))]);
    }

    // After Finish, FBook is null, so this returns without closing the workbook a second time.
    ~TXlsxExportWriter() override { Abandon(); }

    void BeginSheet(int aSheet, const TExportSheet&, const QStringList& aHeaders) override {
        // Worksheets are named Sheet1, Sheet2 and so on, from the zero-based aSheet.
        const QByteArray name = QStringLiteral("Sheet%1").arg(aSheet + 1).toUtf8();
        FSheet = workbook_add_worksheet(FBook, name.constData());
        if (!FSheet)
            throw EZybError(QStringLiteral("%1: cannot add a worksheet").arg(FName));
        worksheet_set_column(FSheet, 1, 1, 20, nullptr);
        if (aHeaders.size() > 2)
            worksheet_set_column(FSheet, 2, lxw_col_t(aHeaders.size() - 1), 14, nullptr);
        for (int c = 0; c < aHeaders.size(); ++c) {
            const QByteArray h = aHeaders[c].toUtf8();
            // The headings fill row 0, so data rows start at row 1.
            Check(worksheet_write_string(FSheet, 0, lxw_col_t(c), h.constData(), nullptr));
        }
        // Reset for each sheet, so every sheet's first WriteRow lands on row 1.
        FRow = 0;
    }

    void WriteRow(const TExportRow& aRow) override {
        // Incremented first, so the first row of a sheet goes to row 1, under the headings.
        ++FRow;
        Check(worksheet_write_number(FSheet, FRow, 0, aRow.Index, nullptr));
        lxw_datetime t{aRow.Year, aRow.Month,  aRow.Day,
                       aRow.Hour, aRow.Minute, double(aRow.Second)};
        Check(worksheet_write_datetime(FSheet, FRow, 1, &t, FDate));
        for (size_t c = 0; c < aRow.Texts.size(); ++c) {
            const lxw_col_t col = lxw_col_t(c + 2);
            // A break is written as text. Any other value is written as the number its text shows,
            // so the cell matches the displayed rounding. A column with no recorded decimals gets
            // the default format.
            if (aRow.Breaks[c])
                Check(worksheet_write_string(FSheet, FRow, col, "-.--", nullptr));
            else
                Check(
                    worksheet_write_number(FSheet, FRow, col, aRow.Shown[c],
                                           c < FColumnFormat.size() ? FColumnFormat[c] : nullptr));
        }
    }

    void EndSheet() override {}

    void Finish() override {
        lxw_workbook* book = FBook;
        // Cleared before closing, so the destructor's Abandon cannot close the workbook again when
        // workbook_close fails and this raises.
        FBook = nullptr;
        const lxw_error err = workbook_close(book);
        if (err != LXW_NO_ERROR)
            throw EZybError(
                QStringLiteral("%1: %2").arg(FName, QString::fromUtf8(lxw_strerror(err))));
    }

    void Abandon() override {
        if (!FBook)
            return;
        lxw_workbook* book = FBook;
        FBook = nullptr;
        workbook_close(book);
    }

private:
    static constexpr int kMaxDecimals = 5;

    // Turns any library error into EZybError carrying the file name and the library's message.
    void Check(lxw_error aErr) const {
        if (aErr != LXW_NO_ERROR)
            throw EZybError(
                QStringLiteral("%1: %2").arg(FName, QString::fromUtf8(lxw_strerror(aErr))));
    }

    QString FName;
    QByteArray FPath;
    lxw_workbook* FBook = nullptr;
    lxw_worksheet* FSheet = nullptr;
    lxw_format* FDate = nullptr;
    std::array<lxw_format*, kMaxDecimals + 1> FNumber{};
    std::vector<lxw_format*> FColumnFormat;
    lxw_row_t FRow = 0;
};

} // namespace

std::unique_ptr<TExportWriter> NewXlsxExportWriter(const QString& aFileName,
                                                   const std::vector<int>& aDecimals) {
    return std::make_unique<TXlsxExportWriter>(aFileName, aDecimals);
}
