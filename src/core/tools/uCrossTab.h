// The data behind the report's cross-tab: cells keyed by (row key, column key), rows and
// columns kept in the order they first appear; and how a wide, long cross-tab is cut
// into printed pages.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TRecFile;
class TGridWindow;

class TCrossTab {
public:
    static constexpr QChar kKeySep = QChar(0x1F);
    void AddValue(int aRowKey, const QString& aColKey, const QString& aText);
    void Clear();
    int RowCount() const { return int(FRowKeys.size()); }
    int ColCount() const { return int(FCols.size()); }
    const QStringList& Columns() const { return FCols; }
    // The text a column is printed under: its key up to a kKeySep, which keeps two
    // columns of equal captions apart.
    QString ColumnCaption(int aCol) const;
    int RowKey(int aRow) const { return FRowKeys[size_t(aRow)]; }
    // Empty for a cell never given a value.
    QString Cell(int aRow, int aCol) const;

private:
    QStringList FCols;
    QHash<QString, int> FColIndex;
    std::vector<int> FRowKeys;
    QHash<int, int> FRowIndex;
    std::vector<std::vector<QString>> FCells;
};

// The columns of each page across. The first aFixed columns appear on every page; the
// others follow in order while they fit in aAvail beside them. A column wider than
// the room left still gets a page of its own, so every column is printed once.
std::vector<std::vector<int>> PageColumnGroups(const std::vector<double>& aWidths, int aFixed,
                                               double aAvail);
// Body rows that fit under the header on one page; at least 1.
int RowsPerPage(double aAvail, double aHeaderHeight, double aRowHeight);

// Feeds the shown rows of the data list into the cross-tab: per row the Index (row div
// step), the time and every channel's display text, under the list's header texts.
// Rows beyond the file are not visited.
void FeedGridReport(const TRecFile& aFile, const TGridWindow& aWindow, TCrossTab& aCross);
