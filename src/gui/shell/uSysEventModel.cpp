/*
 * Holds the event view's entries in a QList behind a three-column table model (tick, thread,
 * text), with the text helpers the view uses for entry lines and copying. Append either inserts
 * one row or, at the trim limit, resets the model after dropping the oldest entries.
 */
#include "uSysEventModel.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>

QString FormatEventText(int aId, const QString& aIdent, const QString& aMsg) {
    // Id 0x24 with ident "App" and message "ok" gives "0024 App ok"; ids above 0xFFFF take more
    // digits.
    return QString::asprintf("%.4X ", unsigned(aId)) + aIdent + QLatin1Char(' ') + aMsg;
}

bool EventKindIsRed(TLogKind kind) {
    return kind == lkExcept || kind == lkError;
}

QString EventCopyText(const QList<TEventItem>& items) {
    QString out;
    for (const TEventItem& item : items) {
        out += QString::number(item.Tick) + QLatin1Char(' ') + QString::number(item.ThreadId) +
               QLatin1Char(' ') + item.Text + QStringLiteral("\r\n");
    }
    return out;
}

TSysEventModel::TSysEventModel(QObject* parent) : QAbstractTableModel(parent) {}

int TSysEventModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FList.size());
}

int TSysEventModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant TSysEventModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FList.size())
        return {};
    const TEventItem& item = FList[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return QString::number(item.Tick);
        case 1:
            return QString::number(item.ThreadId);
        case 2:
            return item.Text;
        }
        return {};
    case Qt::ForegroundRole:
        // Every cell of a row takes its colour from the entry's kind.
        return QBrush(EventKindIsRed(item.Kind) ? QColor(255, 0, 0) : QColor(0, 0, 0));
    default:
        return {};
    }
}

QVariant TSysEventModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return tr("Tick");
    case 1:
        return tr("Thread");
    case 2:
        return tr("Message");
    }
    return {};
}

bool TSysEventModel::Append(TEventItem item) {
    // With 1999 entries held, this one makes kEventTrimAt = 2000; removing 2000 - 1000 = 1000
    // leaves the newest 1000, this one among them. One model reset stands in for separate removal
    // and insertion notices, so views rebuild once.
    if (FList.size() + 1 >= kEventTrimAt) {
        // Dropping half at once keeps the cost of trimming away from every new entry.
        beginResetModel();
        FList.append(std::move(item));
        FList.remove(0, FList.size() - kEventKeep);
        endResetModel();
        return true;
    }
    const int row = int(FList.size());
    beginInsertRows({}, row, row);
    FList.append(std::move(item));
    endInsertRows();
    return false;
}

void TSysEventModel::ClearItems() {
    beginResetModel();
    FList.clear();
    endResetModel();
}

void TSysEventModel::Retranslate() {
    // Covers all three columns.
    emit headerDataChanged(Qt::Horizontal, 0, 2);
}
