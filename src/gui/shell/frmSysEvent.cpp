/*
 * Collects log entries written by any thread into a small table window. The log hook installed by
 * the constructor holds only a shared TEventSink. The sink drops entries above its level, stamps
 * each one with the tick count and the writer's thread id, and posts it as an event under its
 * lock. On the GUI thread, event() unwraps the entry and TakeItem appends it to the model and
 * scrolls to the newest row. Destruction clears the hook and detaches the sink, so a post that is
 * still under way finds no target and is dropped.
 */
#include "frmSysEvent.h"

#include "uZybEvents.h"
#include "units/uAppUtils.h"
#include "units/uPlatform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <atomic>
#include <mutex>

namespace {

// Carries one entry from the posting thread to the window's thread; event() moves the item out
// rather than copying it.
class TEventItemEvent : public QEvent {
public:
    explicit TEventItemEvent(TEventItem item) : QEvent(evEventItem), Item(std::move(item)) {}
    TEventItem Item;
};

} // namespace

// Where logging threads post to. The window detaches it before it dies, so a thread
// that is still inside the hook never posts to a destroyed window.
class TEventSink {
public:
    explicit TEventSink(QObject* target) : FTarget(target) {}
    void Post(const QString& text, TLogKind kind) {
        // Level is atomic, so it can be read here without the lock while the GUI thread resets it;
        // a dropped entry costs neither a lock nor an allocation.
        if (kind > Level.load())
            return;
        // Tick count and thread id are taken on the posting thread, so they describe the writer,
        // not the moment the window received the entry.
        TEventItem item{kind, GetTickCount(), CurrentThreadId(), text};
        // Pairs with Detach: a post either finishes before FTarget is cleared or sees null and
        // posts nothing.
        std::lock_guard guard(FLock);
        if (FTarget)
            QCoreApplication::postEvent(FTarget, new TEventItemEvent(std::move(item)));
    }
    void Detach() {
        std::lock_guard guard(FLock);
        FTarget = nullptr;
    }

    // Written by showEvent and closeEvent on the GUI thread, and read by every posting thread.
    std::atomic<TLogKind> Level{lkInfo};

private:
    std::mutex FLock;
    QObject* FTarget;
};

TSysEvent::TSysEvent(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), cView(new QTableView(this)),
      cPopMenu(new QMenu(this)), miCopy(new QAction(this)), miSelectAll(new QAction(this)),
      FModel(new TSysEventModel(this)), FSink(std::make_shared<TEventSink>(this)) {
    setObjectName(QStringLiteral("SysEvent"));
    cView->setObjectName(QStringLiteral("cView"));
    cView->setModel(FModel);
    cView->setSelectionBehavior(QAbstractItemView::SelectRows);
    cView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cView->setShowGrid(true);
    cView->setWordWrap(false);
    cView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cView->verticalHeader()->hide();
    // Rows are four pixels taller than the font's line height.
    cView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    cView->horizontalHeader()->setStretchLastSection(true);
    cView->setColumnWidth(0, 70);
    cView->setColumnWidth(2, 310);
    cView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { cPopMenu->popup(cView->viewport()->mapToGlobal(pos)); });

    miCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    miSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    for (QAction* a : {miCopy, miSelectAll}) {
        // The shortcuts fire only while focus is inside this window, and the same actions also
        // appear in the context menu.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        cPopMenu->addAction(a);
    }
    connect(miCopy, &QAction::triggered, this, &TSysEvent::miCopyClick);
    connect(miSelectAll, &QAction::triggered, this, &TSysEvent::miSelectAllClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cView);
    resize(520, 300);
    // Starts near the right edge of the primary screen, 4 pixels in, keeping the current vertical
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().width() - width() - 4, y());

    RetranslateUi();
    // The hook holds the sink, not the window: a logging thread may still be inside it
    // while the window is being destroyed.
    SetOnAppLog(
        [sink = FSink](int aId, const QString& aIdent, TLogKind aKind, const QString& aMsg) {
            sink->Post(FormatEventText(aId, aIdent, aMsg), aKind);
        });
}

// The order matters: clearing the hook stops new calls into the sink, and Detach makes a call
// already inside it drop its event. The sink itself lives on for as long as any copy the hook
// captured still exists.
TSysEvent::~TSysEvent() {
    SetOnAppLog(nullptr);
    FSink->Detach();
    FModel->ClearItems();
}

void TSysEvent::RetranslateUi() {
    setWindowTitle(tr("Event View"));
    miCopy->setText(tr("&Copy"));
    // One translated string holds both texts: section 0 is the tooltip and everything after the
    // first '|' is the status tip.
    const QString hint = tr("Copy|Copies the selection and puts it on the Clipboard");
    miCopy->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    miCopy->setStatusTip(hint.section(QLatin1Char('|'), 1));
    miSelectAll->setText(tr("Select All"));
    FModel->Retranslate();
}

void TSysEvent::AppLog(int aId, const QString& aIdent, const QString& aMsg, TLogKind aKind) {
    PostEventItem(FormatEventText(aId, aIdent, aMsg), aKind);
}

void TSysEvent::PostEventItem(const QString& text, TLogKind kind) {
    FSink->Post(text, kind);
}

TLogKind TSysEvent::LogLevel() const {
    return FSink->Level.load();
}

void TSysEvent::TakeItem(TEventItem item) {
    QElapsedTimer timer;
    timer.start();
    // Append reports whether old items were removed to make room. A removal slower than 100 ms is
    // logged through the sink, so the notice arrives later as its own event rather than being
    // appended recursively.
    const bool trimmed = FModel->Append(std::move(item));
    const qint64 elapsed = timer.elapsed();
    if (trimmed && elapsed > 100)
        PostEventItem(QStringLiteral("delete old log items, elapsed: ") + QString::number(elapsed),
                      lkInfo);
    const int last = FModel->rowCount() - 1;
    if (last >= 0) {
        const QModelIndex index = FModel->index(last, 0);
        // NoUpdate moves the current index without touching the selection, so the view follows the
        // newest row while a user's selection stays intact.
        cView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        cView->scrollTo(index);
    }
}

bool TSysEvent::event(QEvent* e) {
    if (e->type() == evEventItem) {
        // The event is handled here and never passed on to QWidget.
        TakeItem(std::move(static_cast<TEventItemEvent*>(e)->Item));
        return true;
    }
    return QWidget::event(e);
}

void TSysEvent::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(e);
}

void TSysEvent::showEvent(QShowEvent* e) {
    // Showing the window resets the level to lkInfo.
    FSink->Level = lkInfo;
    QWidget::showEvent(e);
    emit VisibilityChanged(true);
}

void TSysEvent::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    emit VisibilityChanged(false);
}

void TSysEvent::closeEvent(QCloseEvent* e) {
    // Closing the window also resets the level to lkInfo.
    FSink->Level = lkInfo;
    QWidget::closeEvent(e);
}

void TSysEvent::PlaceAtRightOf(const QRect& clientArea) {
    const int frameWidth = frameGeometry().width();
    // right() is the last pixel column, so +1 - frameWidth puts the frame's right edge on it; for
    // example, an area spanning 0..999 with a 520-pixel frame gives x = 480.
    move(clientArea.right() + 1 - frameWidth, 120);
}

QString TSysEvent::SelectionText() const {
    QModelIndexList rows = cView->selectionModel()->selectedRows();
    // selectedRows follows the order of selection, so the rows are sorted to make the copied text
    // follow list order.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<TEventItem> items;
    for (const QModelIndex& index : rows)
        items.append(FModel->Items().at(index.row()));
    return EventCopyText(items);
}

void TSysEvent::miCopyClick() {
    QGuiApplication::clipboard()->setText(SelectionText());
}

void TSysEvent::miSelectAllClick() {
    cView->selectAll();
}
