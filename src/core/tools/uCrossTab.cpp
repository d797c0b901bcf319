/*
 * Holds a cross-tab as two key-to-index hashes plus a row-major cell table, and splits it into
 * printed pages across and down. FeedGridReport fills it from the data list's shown rows. Keys get
 * indices in first-seen order, and each row stores cells only up to the highest column it was
 * given.
 */
#include "uCrossTab.h"

#include "recdata/uRecFile.h"
#include "uGridLines.h"

#include <algorithm>
#include <cmath>

void TCrossTab::AddValue(int aRowKey, const QString& aColKey, const QString& aText) {
    // A new column key gets the next index. A repeated (row, column) pair overwrites the earlier
    // text.
    auto col = FColIndex.constFind(aColKey);
    if (col == FColIndex.constEnd()) {
        col = FColIndex.insert(aColKey, int(FCols.size()));
        FCols << aColKey;
    }
    auto row = FRowIndex.constFind(aRowKey);
    if (row == FRowIndex.constEnd()) {
        row = FRowIndex.insert(aRowKey, int(FRowKeys.size()));
        FRowKeys.push_back(aRowKey);
        FCells.emplace_back();
    }
    auto& cells = FCells[size_t(*row)];
    // Rows grow lazily, so a row can be shorter than ColCount; Cell answers empty past its end.
    if (cells.size() <= size_t(*col))
        cells.resize(size_t(*col) + 1);
    cells[size_t(*col)] = aText;
}

void TCrossTab::Clear() {
    FCols.clear();
    FColIndex.clear();
    FRowKeys.clear();
    FRowIndex.clear();
    FCells.clear();
}

QString TCrossTab::Cell(int aRow, int aCol) const {
    if (aRow < 0 || aRow >= RowCount() || aCol < 0)
        return QString();
    const auto& cells = FCells[size_t(aRow)];
    return size_t(aCol) < cells.size() ? cells[size_t(aCol)] : QString();
}

QString TCrossTab::ColumnCaption(int aCol) const {
    if (aCol < 0 || aCol >= ColCount())
        return QString();
    const QString& key = FCols[aCol];
    const qsizetype sep = key.indexOf(kKeySep);
    return sep < 0 ? key : key.left(sep);
}

std::vector<std::vector<int>> PageColumnGroups(const std::vector<double>& aWidths, int aFixed,
                                               double aAvail) {
    const int n = int(aWidths.size());
    const int fixed = std::clamp(aFixed, 0, n);
    std::vector<int> head;
    double headWidth = 0;
    for (int i = 0; i < fixed; ++i) {
        head.push_back(i);
        headWidth += aWidths[size_t(i)];
    }
    std::vector<std::vector<int>> pages;
    // With every column fixed, or with no columns at all, there is one page.
    if (fixed == n) {
        pages.push_back(head);
        return pages;
    }
    std::vector<int> page = head;
    double used = headWidth;
    for (int i = fixed; i < n; ++i) {
        const double w = aWidths[size_t(i)];
        // A page never breaks before its first non-fixed column, so a column wider than the room
        // still lands on a page. For example, widths {10, 20, 30, 40} with one fixed column and
        // aAvail 60 give {0, 1, 2} and {0, 3}.
        if (int(page.size()) > fixed && used + w > aAvail) {
            pages.push_back(page);
            page = head;
            used = headWidth;
        }
        page.push_back(i);
        used += w;
    }
    pages.push_back(page);
    return pages;
}

int RowsPerPage(double aAvail, double aHeaderHeight, double aRowHeight) {
    // This also catches zero, negative and NaN heights.
    if (!(aRowHeight > 0))
        return 1;
    const double rows = std::floor((aAvail - aHeaderHeight) / aRowHeight);
    // The count is capped at a million before conversion to int. For example, aAvail 500 with a 40
    // header and 20-high rows gives 23.
    return rows >= 1 ? int(std::min(rows, 1e6)) : 1;
}

void FeedGridReport(const TRecFile& aFile, const TGridWindow& aWindow, TCrossTab& aCross) {
    // Two channels of the same name and unit would share one column and lose a value.
    QStringList headers = GridHeaders(aFile);
    // The first of equal headers stays as it is, and each later one gets kKeySep and its index,
    // which ColumnCaption strips again for printing.
    for (int i = 1; i < headers.size(); ++i)
        if (headers.indexOf(headers[i]) < i)
            headers[i] += TCrossTab::kKeySep + QString::number(i);
    // Clamped to the last row of the file.
    const int hi = std::min(aWindow.RowHi(), aFile.RowCount() - 1);
    const int step = aWindow.Interval();
    aFile.IterateData(
        [&](int aRow, int aLen, const QDateTime& aX, const double*) {
            // The file row number is the row key, so each visited row becomes one cross-tab row in
            // visiting order.
            aCross.AddValue(aRow, headers[0], QString::number(ReportIndex(aRow, step)));
            aCross.AddValue(aRow, headers[1], ReportTimeText(aX));
            // Values beyond the header count are dropped.
            for (int c = 0; c < aLen && c + 2 < headers.size(); ++c)
                aCross.AddValue(aRow, headers[c + 2], aFile.GetCellz(aRow, c));
        },
        aWindow.RowLo(), hi, step, true);
}
