/*
 * A Qt table model over a record file. A TGridWindow maps the displayed lines to file rows. Column
 * 0 shows the line number, column 1 the row's time, and column c the file column c-2. Showing the
 * whole file, a range or a filter resets the model, while GrowLive reports only the rows that were
 * added or removed.
 */
#include "uGridModel.h"

#include "recdata/uRecFile.h"
#include "shell/uLanguage.h"

#include <QColor>
#include <QLocale>

TGridModel::TGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Begin and end wrap the change, so views drop their indexes before the state moves.
void TGridModel::Reset(const std::function<void()>& aChange) {
    beginResetModel();
    aChange();
    endResetModel();
}

void TGridModel::ShowWholeFile(TRecFile* aFile) {
    Reset([&] {
        FFile = aFile;
        FHeaders = FFile ? GridHeaders(*FFile) : QStringList();
        FWindow.ShowWholeFile(FFile ? FFile->RowCount() : 0);
    });
}

void TGridModel::ShowRange(int aRowLo, int aRowHi) {
    Reset([&] { FWindow.ShowRange(aRowLo, aRowHi, FFile ? FFile->RowCount() : 0); });
}

void TGridModel::ApplyFilter(int aInterval) {
    Reset([&] { FWindow.ApplyFilter(aInterval, FFile ? FFile->RowCount() : 0); });
}

void TGridModel::GrowLive() {
    if (!FFile)
        return;
    const int before = FWindow.LineCount();
    // The next window is computed on a copy, so FWindow changes only between the begin and end
    // calls. Growing from 100 to 120 lines inserts rows 100..119.
    TGridWindow next = FWindow;
    next.GrowLive(FFile->RowCount());
    const int after = next.LineCount();
    if (after > before) {
        beginInsertRows(QModelIndex(), before, after - 1);
        FWindow = next;
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows(QModelIndex(), after, before - 1);
        FWindow = next;
        endRemoveRows();
    }
}

int TGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FWindow.LineCount();
}

int TGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FHeaders.size());
}

// Returns -1 when there is no file, the line is outside the window, or the mapped row is not below
// the file's RowCount.
int TGridModel::RowOf(int aLine) const {
    if (!FFile || aLine < 0 || aLine >= FWindow.LineCount())
        return -1;
    const int row = FWindow.LineRow(aLine);
    return row < FFile->RowCount() ? row : -1;
}

QString TGridModel::CellText(int aLine, int aColumn) const {
    const int row = RowOf(aLine);
    if (row < 0)
        return QString();
    try {
        if (aColumn == 0)
            return QString::number(aLine);
        if (aColumn == 1)
            return GridTimeText(FFile->RowToTime(row), InterfaceLocale());
        return FFile->GetCellz(row, aColumn - 2);
    } catch (const std::exception&) {
        // A header with an impossible time or a column beyond the rows read: an empty
        // cell, never a dead window.
        return QString();
    }
}

bool TGridModel::CellAlarm(int aLine, int aColumn) const {
    const int row = RowOf(aLine);
    // The time and line columns never alarm, and the column bound is checked before IsAlarm is
    // called.
    if (row < 0 || aColumn < 2 || aColumn - 2 >= FFile->ColCount())
        return false;
    try {
        return FFile->IsAlarm(row, aColumn - 2);
    } catch (const std::exception&) {
        return false;
    }
}

QVariant TGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::ForegroundRole:
        // Alarm cells are drawn red and all others black.
        return CellAlarm(index.row(), index.column()) ? QColor(255, 0, 0) : QColor(0, 0, 0);
    default:
        return QVariant();
    }
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display headers are served, indexed straight into FHeaders.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= FHeaders.size())
        return QVariant();
    return FHeaders[section];
}
