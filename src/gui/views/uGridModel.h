// The table model of the data list: it holds only the line window, and computes each
// cell's text and colour from the record file when the view asks for it.
#pragma once

#include "tools/uGridLines.h"

#include <QAbstractTableModel>
#include <QStringList>

class TRecFile;

class TGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TGridModel(QObject* parent = nullptr);

    TRecFile* File() const { return FFile; }
    const TGridWindow& Window() const { return FWindow; }

    // The whole file with the current step (rounded down), columns renewed.
    void ShowWholeFile(TRecFile* aFile);
    // Rows aRowLo..aRowHi (cut to the file) with the current step.
    void ShowRange(int aRowLo, int aRowHi);
    // New step; lines to the end of the file (rounded up).
    void ApplyFilter(int aInterval);
    // Live rows were appended to the file: the line count grows, keeping the selection.
    void GrowLive();
    void SetInterval(int aInterval) { FWindow.SetInterval(aInterval); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The cell text the view draws: line number, time, or the channel's display text.
    QString CellText(int aLine, int aColumn) const;
    // The channel cell is in alarm (drawn red); false for the Index and Time columns.
    bool CellAlarm(int aLine, int aColumn) const;
    const QStringList& Headers() const { return FHeaders; }

private:
    // The file row of a line, or -1 when the file has no such row.
    int RowOf(int aLine) const;
    void Reset(const std::function<void()>& aChange);

    TRecFile* FFile = nullptr;
    TGridWindow FWindow;
    QStringList FHeaders;
};
