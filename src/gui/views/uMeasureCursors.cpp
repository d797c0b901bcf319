/*
 * Shows two measuring cursors on the trend chart as dashed vertical lines labelled A and B, a
 * table below the chart with each shown curve's values between them, and circle markers where the
 * moving cursor line crosses the curves. Cursors are kept as file rows (-1 while unplaced) and
 * turned into chart seconds through RowSecs only when drawn. Place and PlaceRow store a row and
 * call Recalc, which rebuilds the channel list, the statistics and the table, then ShowCursors.
 * CursorMoved compares FShownMask and FRowsSeen with the view to decide whether the table must be
 * rebuilt before the markers move.
 */
#include "uMeasureCursors.h"

#include "docs/uRecDocMgr.h"
#include "frmStatData.h"
#include "frmTrendView.h"
#include "recdata/uRecFile.h"
#include "shell/frmRecMgrMain.h"
#include "tools/frmExportSet.h"
#include "tools/uStatData.h"
#include "uChartExport.h"
#include "uRangeBar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace {

// Markers beyond this many curves would only cover one another.
constexpr int kMaxMarkers = 64;
constexpr int kPanelHeight = 150;
// Indexed by cursor: entry 0 is A, entry 1 is B, for both the line and its label.
const QColor kCursorColor[2] = {QColor(255, 170, 0), QColor(0, 200, 255)};

// Chart keys are seconds since the epoch, so this and FromSecs convert between record times and x
// coordinates.
double Secs(const QDateTime& aTime) {
    return double(aTime.toMSecsSinceEpoch()) / 1000.0;
}

// Rounds to the nearest millisecond, e.g. 1.0005 s gives 1001 ms; the result is in UTC.
QDateTime FromSecs(double aSecs) {
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(aSecs * 1000.0)), Qt::UTC);
}

// The value the drawn curve has at key x, straight between its points; NaN outside it
// or in a gap.
double CurveValueAt(const QCPGraph* g, double x) {
    // The container is sorted by key, which the upper_bound search below relies on.
    const QSharedPointer<QCPGraphDataContainer> d = g->data();
    if (d->isEmpty())
        return std::nan("");
    // A step is two points at one key: the curve stands at the later one from there on.
    const auto next = std::upper_bound(d->constBegin(), d->constEnd(), x,
                                       [](double k, const QCPGraphData& p) { return k < p.key; });
    // x lies before the first point.
    if (next == d->constBegin())
        return std::nan("");
    // prev is the last point whose key is not above x; at a step upper_bound passes both points of
    // the key, so prev is the later one.
    const auto prev = next - 1;
    if (prev->key == x)
        return prev->value;
    // x lies beyond the last point.
    if (next == d->constEnd())
        return std::nan("");
    // Straight-line interpolation: points (10, 2) and (20, 6) at x = 15 give 2 + 4 * 5 / 10 = 4.
    return prev->value + (next->value - prev->value) * (x - prev->key) / (next->key - prev->key);
}

} // namespace

// Each cursor gets a dashed line and a bold letter label, both hidden until placed and moved onto
// the "cursor" layer when the chart has one.
TMeasureCursors::TMeasureCursors(TTrendView* aView)
    : QObject(aView), FView(aView), FChart(aView->Chart()) {
    QCPLayer* layer = FChart->layer(QStringLiteral("cursor"));
    for (int i = 0; i < 2; ++i) {
        auto* line = new QCPItemStraightLine(FChart);
        if (layer)
            line->setLayer(layer);
        line->setPen(QPen(kCursorColor[i], 1, Qt::DashLine));
        line->setSelectable(false);
        line->setClipToAxisRect(true);
        // ShowCursors puts the two points at (x, 0) and (x, 1); the straight line through them is
        // therefore vertical at x and crosses the whole axis rect.
        line->point1->setType(QCPItemPosition::ptPlotCoords);
        line->point2->setType(QCPItemPosition::ptPlotCoords);
        line->setVisible(false);
        FLine[size_t(i)] = line;
        auto* label = new QCPItemText(FChart);
        if (layer)
            label->setLayer(layer);
        label->setText(i == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        label->setColor(kCursorColor[i]);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        label->setPositionAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The label follows the cursor's key but sits at ratio 0 of the axis rect's height, its
        // top edge.
        label->position->setTypeX(QCPItemPosition::ptPlotCoords);
        label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        label->setSelectable(false);
        // Not clipped, so a label at the plot's edge still shows whole.
        label->setClipToAxisRect(false);
        label->setVisible(false);
        FLabel[size_t(i)] = label;
    }
    // The buttons, table and actions must exist before RetranslateUi gives them their texts.
    BuildPanel();
    AddMenuItems();
    RetranslateUi();
    // The filter catches LanguageChange on the view to retranslate.
    FView->installEventFilter(this);
}

TMeasureCursors::~TMeasureCursors() = default;

// The panel holds the read-only table and a column of three buttons; it stays hidden until Recalc
// finds a placed cursor, and joins the view only when the view's layout is a box layout.
void TMeasureCursors::BuildPanel() {
    FPanel = new QWidget(FView);
    FPanel->setObjectName(QStringLiteral("MeasurePanel"));
    auto* row = new QHBoxLayout(FPanel);
    row->setContentsMargins(0, 2, 0, 0);
    FTable = new QTableWidget(FPanel);
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->verticalHeader()->setVisible(false);
    FTable->verticalHeader()->setDefaultSectionSize(20);
    FTable->horizontalHeader()->setStretchLastSection(true);
    row->addWidget(FTable, 1);
    auto* buttons = new QVBoxLayout;
    FCopyButton = new QPushButton(FPanel);
    FStatButton = new QPushButton(FPanel);
    FClearButton = new QPushButton(FPanel);
    for (QPushButton* b : {FCopyButton, FStatButton, FClearButton})
        buttons->addWidget(b);
    buttons->addStretch();
    row->addLayout(buttons);
    connect(FCopyButton, &QPushButton::clicked, this, [this] { CopyTable(); });
    connect(FStatButton, &QPushButton::clicked, this, [this] { OpenStatistics(); });
    connect(FClearButton, &QPushButton::clicked, this, [this] { Clear(); });
    FPanel->setFixedHeight(kPanelHeight);
    FPanel->setVisible(false);
    if (auto* box = qobject_cast<QBoxLayout*>(FView->layout()))
        box->addWidget(FPanel);
}

// The actions are made and connected even without a popup menu, since RetranslateUi and the
// context-menu handler use them unconditionally.
void TMeasureCursors::AddMenuItems() {
    QMenu* menu = FView->Popup();
    FSetA = new QAction(this);
    FSetB = new QAction(this);
    FClearAct = new QAction(this);
    FStatAct = new QAction(this);
    FExportAct = new QAction(this);
    FImageAct = new QAction(this);
    connect(FSetA, &QAction::triggered, this, [this] { Place(mcA, FMenuX); });
    connect(FSetB, &QAction::triggered, this, [this] { Place(mcB, FMenuX); });
    connect(FClearAct, &QAction::triggered, this, [this] { Clear(); });
    connect(FStatAct, &QAction::triggered, this, [this] { OpenStatistics(); });
    connect(FExportAct, &QAction::triggered, this, [this] { OpenExport(); });
    connect(FImageAct, &QAction::triggered, this, [this] { SaveImage(); });
    if (!menu)
        return;
    menu->addSeparator();
    menu->addAction(FSetA);
    menu->addAction(FSetB);
    menu->addAction(FClearAct);
    menu->addAction(FStatAct);
    menu->addSeparator();
    menu->addAction(FExportAct);
    menu->addAction(FImageAct);
    // Where the menu was asked for is where "here" is.
    connect(FChart, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The chart key under the click; the Set A and Set B actions place their cursor there.
        FMenuX = FChart->xAxis->pixelToCoord(p.x());
        // Clearing is offered only while at least one cursor is placed.
        FClearAct->setEnabled(FRow[0] >= 0 || FRow[1] >= 0);
    });
}

void TMeasureCursors::RetranslateUi() {
    FSetA->setText(tr("Set Cursor &A Here"));
    FSetB->setText(tr("Set Cursor &B Here"));
    FClearAct->setText(tr("C&lear Cursors A/B"));
    FStatAct->setText(tr("S&tatistics A..B..."));
    FExportAct->setText(tr("E&xport Visible Data..."));
    FImageAct->setText(tr("Save Chart as &Image..."));
    FCopyButton->setText(tr("Copy"));
    FStatButton->setText(tr("Statistics..."));
    FClearButton->setText(tr("Clear"));
    // The column headers are set here so that they follow a language change.
    FTable->setColumnCount(10);
    FTable->setHorizontalHeaderLabels({tr("No."), tr("Channel"), tr("At A"), tr("At B"),
                                       tr("\u0394t"), tr("\u0394 value"), tr("Min."), tr("Max."),
                                       tr("Average"), tr("Rate (/s)")});
}

bool TMeasureCursors::eventFilter(QObject* aObj, QEvent* e) {
    if (aObj == FView && e->type() == QEvent::LanguageChange)
        RetranslateUi();
    // The event is passed on, not consumed.
    return QObject::eventFilter(aObj, e);
}

// Without a document every row stands at 0 seconds.
double TMeasureCursors::RowSecs(int aRow) const {
    const TRecFile* f = FView->RecDoc();
    return f ? Secs(f->RowToTime(aRow)) : 0.0;
}

void TMeasureCursors::Place(TMeasureCursor aCursor, double aSecs) {
    const TRecFile* f = FView->RecDoc();
    if (!f || f->RowCount() <= 0)
        return;
    const double t0 = Secs(f->RowToTime(0));
    // The record interval in seconds, at least 1 so the division cannot be by zero.
    const double step = std::max(f->RecInterval(), 1);
    // Nearest row: first row at 100 s, step 10 s, moment 134 s gives 3.4, rounded to row 3.
    const double r = std::round((aSecs - t0) / step);
    // Far outside the recording the division may leave the integers.
    PlaceRow(aCursor, std::isfinite(r) ? int(std::clamp(r, -1.0, double(f->RowCount()))) : 0);
}

// A row CursorRow rejects (negative) leaves the cursor as it was and skips the recalculation.
void TMeasureCursors::PlaceRow(TMeasureCursor aCursor, int aRow) {
    const TRecFile* f = FView->RecDoc();
    if (!f)
        return;
    const int r = CursorRow(*f, aRow);
    if (r < 0)
        return;
    FRow[size_t(aCursor)] = r;
    Recalc();
}

void TMeasureCursors::Clear() {
    FRow = {-1, -1};
    Recalc();
}

bool TMeasureCursors::ChartMousePress(QMouseEvent* e) {
    // Other buttons or a press without Alt return false so the chart handles them itself.
    if (e->button() != Qt::LeftButton || !(e->modifiers() & Qt::AltModifier))
        return false;
    const double x = FChart->xAxis->pixelToCoord(e->position().x());
    if (FRow[0] < 0) {
        Place(mcA, x);
    } else if (FRow[1] < 0) {
        Place(mcB, x);
    } else {
        // On a tie the nearer test favours A.
        const bool nearA = std::fabs(RowSecs(FRow[0]) - x) <= std::fabs(RowSecs(FRow[1]) - x);
        Place(nearA ? mcA : mcB, x);
    }
    return true;
}

// Rebuilds the visible-channel list and records it with the row count for CursorMoved's change
// test, then the statistics, the table, the panel and the lines.
void TMeasureCursors::Recalc() {
    const TRecFile* f = FView->RecDoc();
    const int n = FView->SeriesCount();
    FShownMask.assign(size_t(n), false);
    FChans.clear();
    for (int i = 0; i < n; ++i)
        if (FView->Series(i)->visible()) {
            FShownMask[size_t(i)] = true;
            FChans.push_back(i);
        }
    FRowsSeen = f ? f->RowCount() : -1;
    // The file may have become shorter (a new recording in the same document).
    for (int& r : FRow)
        if (r >= 0)
            r = f ? CursorRow(*f, r) : -1;
    const bool any = FRow[0] >= 0 || FRow[1] >= 0;
    FStats = TCursorStats{};
    if (f && any) {
        // With one cursor placed, both ends take its row, so the statistics cover that single row.
        const int a = FRow[0] >= 0 ? FRow[0] : FRow[1];
        const int b = FRow[1] >= 0 ? FRow[1] : FRow[0];
        FStats = CalcCursorStats(*f, a, b);
    }
    // Emptied first, so the table stays empty when no statistics were computed.
    FTable->setRowCount(0);
    if (f && any && !FStats.Chans.empty()) {
        FTable->setRowCount(int(FChans.size()));
        for (int i = 0; i < int(FChans.size()); ++i) {
            const int c = FChans[size_t(i)];
            // A shown channel the statistics do not cover keeps an empty table line.
            if (c >= int(FStats.Chans.size()))
                continue;
            const QStringList line = CursorStatLine(*f, FStats, c);
            for (int k = 0; k < line.size(); ++k) {
                auto* it = new QTableWidgetItem(line[k]);
                // Column 1 takes the curve's colour; column 0 keeps the default alignment and the
                // value columns are right-aligned.
                if (k == 1)
                    it->setForeground(FView->Series(c)->pen().color());
                else if (k != 0)
                    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                FTable->setItem(i, k, it);
            }
        }
        FTable->resizeColumnsToContents();
    }
    FPanel->setVisible(any);
    FStatButton->setEnabled(f != nullptr);
    ShowCursors();
}

// An unplaced cursor's items are parked at key 0 and hidden. Only the cursor layer is replotted,
// and nothing when the chart has no such layer.
void TMeasureCursors::ShowCursors() {
    for (int i = 0; i < 2; ++i) {
        const bool on = FRow[size_t(i)] >= 0;
        const double x = on ? RowSecs(FRow[size_t(i)]) : 0.0;
        FLine[size_t(i)]->point1->setCoords(x, 0);
        FLine[size_t(i)]->point2->setCoords(x, 1);
        FLine[size_t(i)]->setVisible(on);
        FLabel[size_t(i)]->position->setCoords(x, 0.0);
        FLabel[size_t(i)]->setVisible(on);
    }
    if (QCPLayer* layer = FChart->layer(QStringLiteral("cursor")))
        layer->replot();
}

void TMeasureCursors::CursorMoved(double aSecs) {
    const TRecFile* f = FView->RecDoc();
    const int n = FView->SeriesCount();
    // The table is stale when the series count, any series' visibility or the file's row count
    // differs from what Recalc recorded.
    bool changed = int(FShownMask.size()) != n || FRowsSeen != (f ? f->RowCount() : -1);
    for (int i = 0; !changed && i < n; ++i)
        changed = FView->Series(i)->visible() != FShownMask[size_t(i)];
    if (changed)
        Recalc();
    const QCPRange xr = FChart->xAxis->range();
    // With the cursor outside the visible keys, every marker is hidden by the loop below.
    const bool inside = xr.lower <= aSecs && aSecs <= xr.upper;
    int used = 0;
    for (int i = 0; i < n && used < kMaxMarkers; ++i) {
        QCPGraph* g = FView->Series(i);
        if (!g->visible() || !inside)
            continue;
        const double y = CurveValueAt(g, aSecs);
        if (!std::isfinite(y))
            continue;
        const QCPRange yr = g->valueAxis()->range();
        // Values beyond the value axis's visible range get no marker; min and max cover a reversed
        // axis.
        if (y < std::min(yr.lower, yr.upper) || y > std::max(yr.lower, yr.upper))
            continue;
        // Tracers are created only when the pool runs short and are reused afterwards; at most
        // kMaxMarkers are ever in use.
        if (used == int(FMarkers.size())) {
            auto* t = new QCPItemTracer(FChart);
            if (QCPLayer* layer = FChart->layer(QStringLiteral("cursor")))
                t->setLayer(layer);
            t->setStyle(QCPItemTracer::tsCircle);
            t->setSize(7);
            t->setSelectable(false);
            t->position->setType(QCPItemPosition::ptAbsolute);
            FMarkers.push_back(t);
        }
        // Pixels, not plot coordinates: the rulers an item would refer to are made anew
        // with each rebuild.
        QCPItemTracer* t = FMarkers[size_t(used++)];
        t->setPen(QPen(g->pen().color(), 2));
        // Filled with the plot background so the circle reads as a ring over the curve.
        t->setBrush(FChart->axisRect()->backgroundBrush());
        t->position->setCoords(FChart->xAxis->coordToPixel(aSecs), g->valueAxis()->coordToPixel(y));
        t->setVisible(true);
    }
    // Pool entries not used this time are hidden, not deleted.
    for (size_t i = size_t(used); i < FMarkers.size(); ++i)
        FMarkers[i]->setVisible(false);
    // The rows of the cursors may stand elsewhere after a rebuild of the axes.
    ShowCursors();
}

// Counts only visible markers, not the whole pool.
int TMeasureCursors::MarkerCount() const {
    return int(std::count_if(FMarkers.begin(), FMarkers.end(),
                             [](const QCPItemTracer* t) { return t->visible(); }));
}

QCPItemTracer* TMeasureCursors::Marker(int i) const {
    return i >= 0 && i < int(FMarkers.size()) ? FMarkers[size_t(i)] : nullptr;
}

// Cells without an item become empty fields, so each line keeps the header's column count.
QString TMeasureCursors::CopyText() const {
    QStringList headers;
    for (int k = 0; k < FTable->columnCount(); ++k)
        headers << FTable->horizontalHeaderItem(k)->text();
    std::vector<QStringList> lines;
    for (int r = 0; r < FTable->rowCount(); ++r) {
        QStringList line;
        for (int k = 0; k < FTable->columnCount(); ++k)
            line << (FTable->item(r, k) ? FTable->item(r, k)->text() : QString());
        lines.push_back(line);
    }
    return TableCopyText(headers, lines);
}

void TMeasureCursors::CopyTable() const {
    QApplication::clipboard()->setText(CopyText());
}

TStatData* TMeasureCursors::MakeStatDialog(QWidget* aParent) const {
    auto* dlg = new TStatData(aParent);
    dlg->SetDocMgr(FView->DocMgr());
    // With both cursors placed the range runs from the earlier to the later row whichever cursor
    // is which; otherwise the dialog's own default range stays.
    if (BothPlaced()) {
        const int lo = std::min(FRow[0], FRow[1]), hi = std::max(FRow[0], FRow[1]);
        dlg->SetRange(FromSecs(RowSecs(lo)), FromSecs(RowSecs(hi)));
    }
    return dlg;
}

TExportSet* TMeasureCursors::MakeExportDialog(QWidget* aParent) const {
    auto* dlg = new TExportSet(aParent);
    dlg->SetDocMgr(FView->DocMgr());
    // Without rows the dialog keeps its own range.
    if (const TRecFile* f = FView->RecDoc(); f && f->RowCount() > 0) {
        // The window may reach past the rows; the export takes what there is of it.
        const double first = RowSecs(0), last = RowSecs(f->RowCount() - 1);
        const double lo = std::clamp(FView->BarX()->PosLo(), first, last);
        const double hi = std::clamp(FView->BarX()->PosHi(), first, last);
        // Widened outward to whole seconds: 12.4..57.1 becomes 12..58.
        dlg->SetRange(FromSecs(std::floor(lo)), FromSecs(std::ceil(hi)));
    }
    dlg->SetVisibleOnly(true);
    return dlg;
}

void TMeasureCursors::OpenStatistics() {
    // Without a main form no dialog is made.
    if (TRecMgrMain* main = MainForm())
        main->ShowModalDialog(MakeStatDialog(main));
}

void TMeasureCursors::OpenExport() {
    if (TRecMgrMain* main = MainForm())
        main->ShowModalDialog(MakeExportDialog(main));
}

void TMeasureCursors::SaveImage() {
    TChartPaper paper;
    paper.Title = FView->PaperTitle();
    paper.Legend = true;
    paper.ScreenFace = QApplication::palette().color(QPalette::Button);
    // The image dialog runs modally on the stack, owned by the main form when there is one, else
    // by the view.
    QWidget* parent = MainForm() ? static_cast<QWidget*>(MainForm()) : FView;
    TChartImageSet dlg(FChart, paper, parent);
    dlg.exec();
}
