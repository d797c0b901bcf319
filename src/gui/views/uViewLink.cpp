/*
 * Keeps the trend, data list and polar views of one file in step while linking is switched on in
 * the settings. A move in one view goes through LinkCursor or LinkWindow to ForOthers, which calls
 * the matching follow function on each other view of the document. The trend view sends its moves
 * through its navigator's hooks, while AttachViewLink wires the data list's selection and scroll
 * bar and the polar chart's mouse. GBusy, held by TBusy for the span of one broadcast, stops moves
 * caused by following from being broadcast again.
 */
#include "uViewLink.h"

#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "frmGridView.h"
#include "frmPolarView.h"
#include "frmTrendView.h"
#include "uGridModel.h"
#include "uTrendNavigator.h"
#include "units/uAppUtils.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace {

const QString kLinkKey = QStringLiteral("LinkViews");
// Count of broadcasts under way; a nonzero value means a follow is in progress.
int GBusy = 0;

class TBusy {
public:
    // Increments for its lifetime and decrements on any exit. Copying is disabled so the count
    // stays balanced.
    TBusy() { ++GBusy; }
    ~TBusy() { --GBusy; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
};

// The line of the data list nearest to file row aRow at or before it; -1 for an empty list.
int GridLineNear(const TGridView* aGrid, int aRow) {
    const TGridWindow& w = aGrid->Model()->Window();
    if (w.LineCount() <= 0)
        return -1;
    const int step = std::max(w.Interval(), 1);
    const long long line = (static_cast<long long>(aRow) - w.RowLo()) / step;
    return int(std::clamp<long long>(line, 0, w.LineCount() - 1));
}

void FollowCursor(TChildView* aView, int aRow) {
    TRecFile* f = aView->RecDoc();
    // Rows outside the file are ignored.
    if (!f || aRow < 0 || aRow >= f->RowCount())
        return;
    if (auto* t = qobject_cast<TTrendView*>(aView)) {
        // A trend view without a navigator is skipped.
        if (t->Nav())
            t->Nav()->FollowRow(aRow);
    } else if (auto* g = qobject_cast<TGridView*>(aView)) {
        const int line = GridLineNear(g, aRow);
        if (line >= 0)
            g->SetRow(g->Model()->Window().LineRow(line));
    } else if (auto* p = qobject_cast<TPolarView*>(aView)) {
        const TPolarSeries* s = p->Series();
        if (!s->StartTime.isValid() || s->FSpan <= 0)
            return;
        const qint64 secs = s->StartTime.secsTo(f->RowToTime(aRow));
        // A time outside the turn has no place on the circle.
        if (secs < 0 || secs > s->FSpan)
            return;
        // Example: a 3600 s turn with the row 900 s after its start puts the cursor at 90 degrees.
        p->SetCursorAngle(360.0 * double(secs) / double(s->FSpan));
        p->Chart()->replot(QCustomPlot::rpQueuedReplot);
    }
}

void FollowWindow(TChildView* aView, const QDateTime& aLo) {
    TRecFile* f = aView->RecDoc();
    if (!f || f->RowCount() <= 0)
        return;
    if (auto* t = qobject_cast<TTrendView*>(aView)) {
        if (t->Nav())
            t->Nav()->FollowWindow(double(aLo.toMSecsSinceEpoch()) / 1000.0);
    } else if (auto* g = qobject_cast<TGridView*>(aView)) {
        // The time is turned into a row held inside the file, and the nearest line is scrolled to
        // the top.
        const int line = GridLineNear(g, std::clamp(f->TimeToRow(aLo), 0, f->RowCount() - 1));
        if (line >= 0)
            g->Grid()->scrollTo(g->Model()->index(line, 0), QAbstractItemView::PositionAtTop);
    }
    // The polar view shows one whole turn; it has no window to move.
}

template <class TFn>
void ForOthers(TChildView* aFrom, TFn aFn) {
    // Nothing is sent during another broadcast, while links are off, or without a document.
    if (!aFrom || GBusy > 0 || !ViewLinksOn())
        return;
    TRecDocMgr* doc = aFrom->DocMgr();
    if (!doc)
        return;
    const TBusy busy;
    // Each view kind is asked for in turn, and the sender itself is skipped.
    for (TChildViewKind k : {cvkTrend, cvkGrid, cvkPolar}) {
        auto* v = dynamic_cast<TChildView*>(doc->View(k));
        if (v && v != aFrom)
            aFn(v);
    }
}

// The data list's first and last shown lines went somewhere else.
void GridScrolled(TGridView* aGrid) {
    const TRecFile* f = aGrid->RecDoc();
    // rowAt(0) is the top visible line, or -1 for an empty list.
    const int line = aGrid->Grid()->rowAt(0);
    if (!f || line < 0)
        return;
    LinkWindow(aGrid, f->RowToTime(aGrid->Model()->Window().LineRow(line)));
}

} // namespace

bool ViewLinksOn() {
    return AppIni().ReadBool(ViewSetSection(), kLinkKey, false);
}

void SetViewLinksOn(bool aValue) {
    AppIni().WriteBool(ViewSetSection(), kLinkKey, aValue);
}

bool ViewLinkBusy() {
    return GBusy > 0;
}

void LinkCursor(TChildView* aFrom, int aRow) {
    ForOthers(aFrom, [aRow](TChildView* v) { FollowCursor(v, aRow); });
}

void LinkWindow(TChildView* aFrom, const QDateTime& aLo) {
    ForOthers(aFrom, [&aLo](TChildView* v) { FollowWindow(v, aLo); });
}

void AttachViewLink(TChildView* aView) {
    if (auto* g = qobject_cast<TGridView*>(aView)) {
        // Moving the list's current row sends its file row as the cursor. Scrolling sends the top
        // line's time as the window start.
        QObject::connect(g->Grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, g,
                         [g](const QModelIndex& aCur) {
                             if (aCur.isValid())
                                 LinkCursor(g, g->Model()->Window().LineRow(aCur.row()));
                         });
        QObject::connect(g->Grid()->verticalScrollBar(), &QScrollBar::valueChanged, g,
                         [g] { GridScrolled(g); });
    } else if (auto* p = qobject_cast<TPolarView*>(aView)) {
        p->Popup()->addSeparator();
        AddViewLinkItem(p->Popup());
        // After the view's own handler has turned the cursor.
        auto moved = [p](QMouseEvent* e) {
            const TRecFile* f = p->RecDoc();
            // Only moves with the left button held, on a series with a valid start time, are sent.
            if (!f || !(e->buttons() & Qt::LeftButton) || !p->Series()->StartTime.isValid())
                return;
            const int row = f->TimeToRow(p->Series()->AngleToTime(p->CursorAngle()));
            if (row >= 0 && row < f->RowCount())
                LinkCursor(p, row);
        };
        QObject::connect(p->Chart(), &QCustomPlot::mousePress, p, moved);
        QObject::connect(p->Chart(), &QCustomPlot::mouseMove, p, moved);
    }
}

QAction* AddViewLinkItem(QMenu* aMenu) {
    auto* a = new QAction(aMenu);
    a->setObjectName(QStringLiteral("ViewLink"));
    a->setCheckable(true);
    auto refresh = [a] {
        a->setText(QCoreApplication::translate("TViewLink", "&Link views"));
        a->setStatusTip(QCoreApplication::translate(
            "TViewLink", "Moving the cursor or the window in one view of a file moves the others"));
        a->setChecked(ViewLinksOn());
    };
    refresh();
    // Another menu may have switched it, or the language changed, since the last showing.
    QObject::connect(aMenu, &QMenu::aboutToShow, a, refresh);
    // The setting is stored on each toggle, and ForOthers reads it at every broadcast.
    QObject::connect(a, &QAction::triggered, [](bool aOn) { SetViewLinksOn(aOn); });
    aMenu->addAction(a);
    return a;
}
