// The entries of the event view and the list model over them. Kept apart from the
// window so that trimming, colours and the copy format can be checked on their own.
#pragma once

#include "units/uAsyncLog.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <cstdint>

struct TEventItem {
    TLogKind Kind = lkInfo;
    uint32_t Tick = 0;     // millisecond tick counter when the entry was posted
    uint32_t ThreadId = 0; // the posting thread
    QString Text;
};

// The list is trimmed when it reaches this many entries ...
inline constexpr int kEventTrimAt = 2000;
// ... down to this many of the newest.
inline constexpr int kEventKeep = 1000;

// "%.4X %s %s": the id as at least four upper-case hex digits, ident, message.
QString FormatEventText(int aId, const QString& aIdent, const QString& aMsg);
// Exceptions and errors are drawn red, everything else black.
bool EventKindIsRed(TLogKind kind);
// One line per item: tick, blank, thread, blank, text; every line ends with CR LF.
QString EventCopyText(const QList<TEventItem>& items);

class TSysEventModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TSysEventModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Appends one entry; when the list reaches kEventTrimAt entries the oldest are
    // dropped so that kEventKeep remain. Returns true when it trimmed.
    bool Append(TEventItem item);
    void ClearItems();
    // Column headers are translated when asked for; this tells the view they changed.
    void Retranslate();

    const QList<TEventItem>& Items() const { return FList; }

private:
    QList<TEventItem> FList;
};
