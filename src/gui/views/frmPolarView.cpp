/*
 * Draws one channel of a record file as a curve around a circle: the angle stands for time within
 * a span of FSpan seconds, and the radius stands for the value. The list on the left holds the
 * visible channels. Picking one runs BuildSeries, which computes the turn's first row, span and
 * row cap and the radial range, then FillSeries, which turns each row from StartRow onward into an
 * angle/value point, with FSkip dropping points by row and pixel. Live rows reach WriteRow, which
 * appends one point and trims the curve to one turn. A cursor line, dragged inside the circle,
 * picks an angle whose time, row and cell are shown in the hint box.
 */
#include "frmPolarView.h"

#include "devices/uDevGuiUtils.h"
#include "devices/uDevTree.h"
#include "frmChanSet.h"
#include "shell/frmRecMgrMain.h"
#include "shell/uViewKinds.h"
#include "uChartPrint.h"
#include "uViewLink.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSplitter>
#include <QTimer>
#include <cmath>

ZYB_REGISTER_VIEW(cvkPolar, TPolarView)

namespace {

// The event on which the channel list and curve are rebuilt; UpdateView raises it as well.
constexpr int kEvtSampleStart = 68;
// The list pane's starting width in pixels; the splitter gives the chart the rest of 800.
constexpr int kListWidth = 225;
// The spans offered under Time Axis, in hours; XHourClick turns them into seconds.
constexpr int kSpanHours[] = {1, 4, 8, 12, 24};
// The circle's background; it is also passed to PolarLineColor along with each channel's line
// colour.
const QColor kCircleBack(212, 212, 212);

// Angle labels every 30 degrees whose text is the time the series gives for the angle.
class TPolarTicker : public QCPAxisTickerFixed {
public:
    explicit TPolarTicker(const TPolarSeries* aSeries) : FSeries(aSeries) {
        setTickStep(30);
        // A fixed step of 30 with ssNone keeps the labels at 0, 30, …, 330 whatever the circle's
        // size.
        setScaleStrategy(ssNone);
    }

protected:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        // 0 and 360 are one place on the circle: one label there.
        if (tick >= 360.0)
            return QString();
        return FSeries->AngleLabel(tick);
    }

private:
    const TPolarSeries* FSeries;
};

// fmod keeps the sign of its argument, so negative results are moved up by one turn: -30 gives
// 330, and 725 gives 5.
double Wrap360(double a) {
    double w = std::fmod(a, 360.0);
    if (w < 0)
        w += 360.0;
    return w;
}

// The square's fill and its black border both use a rect one pixel smaller than the pixmap, so the
// border's right and bottom edges stay inside it.
QIcon ChannelIcon(const QColor& aColor, int aSize) {
    QPixmap pm(aSize, aSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(QRect(0, 0, aSize - 1, aSize - 1), aColor);
    p.setPen(Qt::black);
    p.drawRect(QRect(0, 0, aSize - 1, aSize - 1));
    return QIcon(pm);
}

} // namespace

TPolarSeries::TPolarSeries(QCPPolarAxisAngular* aAngular, QCPPolarAxisRadial* aRadial)
    : QCPPolarGraph(aAngular, aRadial) {}

QPoint TPolarSeries::CalcPixel(double aValue, double aAngle) const {
    // Falls back to a range of 0..1 when the series has no value axis.
    const QCPRange r = valueAxis() ? valueAxis()->range() : QCPRange(0, 1);
    return PolarPixel(aValue, aAngle, FMaxRadius, r.lower, r.upper);
}

QDateTime TPolarSeries::AngleToTime(double aAngle) const {
    return PolarAngleToTime(StartTime, aAngle, FSpan);
}

void TPolarSeries::SetMaxRadius(const QRect& aRect) {
    // Half of the smaller side: an 800×600 rect gives 300.
    FMaxRadius = std::min(aRect.width() / 2, aRect.height() / 2);
}

QString TPolarSeries::AngleLabel(double aAngle) const {
    // Empty until StartTime is set, so the ticker shows no labels before the first build.
    return StartTime.isValid() ? PolarTimeText(AngleToTime(aAngle)) : QString();
}

TPolarView::TPolarView(TRecDocMgr* aDocMgr, QWidget* aParent) : TChildView(aDocMgr, aParent) {
    SetKind(cvkPolar);
    setObjectName(QStringLiteral("PolarView"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFrameShape(QFrame::NoFrame);
    QPalette pal = ListBox1->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    ListBox1->setPalette(pal);
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });

    Chart1 = new QCustomPlot(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    // Items made while the Cartesian axis rect is still there, which they look for.
    FCursor = new QCPItemLine(Chart1);
    FCursor->setPen(QPen(QColor(0, 255, 255), 1));
    FCursor->start->setType(QCPItemPosition::ptAbsolute);
    FCursor->end->setType(QCPItemPosition::ptAbsolute);
    FCursor->setSelectable(false);
    FCursor->setClipToAxisRect(false);
    CursorHint = new QCPItemText(Chart1);
    CursorHint->setObjectName(QStringLiteral("CursorHint"));
    CursorHint->position->setType(QCPItemPosition::ptAbsolute);
    CursorHint->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    CursorHint->setTextAlignment(Qt::AlignLeft);
    CursorHint->setPen(QPen(Qt::black));
    CursorHint->setBrush(QColor(255, 255, 225));
    CursorHint->setPadding(QMargins(4, 2, 4, 2));
    CursorHint->setSelectable(false);
    CursorHint->setClipToAxisRect(false);
    Chart1->plotLayout()->clear(); // the polar axis replaces the Cartesian axis rect
    FAngular = new QCPPolarAxisAngular(Chart1);
    Chart1->plotLayout()->addElement(0, 0, FAngular);
    FAngular->setRange(0, 360);
    FAngular->setAngle(-90); // 0 degrees at the top, growing clockwise on screen
    FAngular->setRangeDrag(false);
    FAngular->setRangeZoom(false);
    FAngular->setTickLabelMode(QCPPolarAxisAngular::lmUpright);
    FAngular->setSubTicks(false);
    FRadial = FAngular->radialAxis();
    FRadial->setRangeDrag(false);
    FRadial->setRangeZoom(false);
    FRadial->setTickLabelMode(QCPPolarAxisRadial::lmUpright);
    FRadial->setTickLabelRotation(0);
    FRadial->setAngle(0);
    FRadial->setSubTicks(false);
    FRadial->setRange(0, 100);
    // The starting radial step over 0..100; BuildSeries later changes the step through
    // dynamicCast, which relies on this ticker type.
    auto radTicker = QSharedPointer<QCPAxisTickerFixed>::create();
    radTicker->setTickStep(10);
    radTicker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    FRadial->setTicker(radTicker);
    // The axis paints the circle's background when it draws itself: below the grid and
    // the curve, else it covers them.
    FAngular->setLayer(QStringLiteral("background"));
    FAngular->grid()->setLayer(QStringLiteral("grid"));
    FAngular->grid()->setType(QCPPolarGrid::gtAll);
    FAngular->grid()->setAngularPen(QPen(QColor(160, 160, 160), 0, Qt::DotLine));
    FAngular->grid()->setRadialPen(QPen(QColor(160, 160, 160), 0, Qt::DotLine));
    SetBackground(kCircleBack);

    Series1 = new TPolarSeries(FAngular, FRadial);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setPeriodic(false); // the circle is not closed
    Series1->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    Series1->setSelectable(QCP::stNone);
    // The ticker keeps a pointer to Series1, so the series must exist first; the labels then show
    // times.
    FAngular->setTicker(QSharedPointer<TPolarTicker>::create(Series1));

    // The cursor's screen coordinates depend on the circle's centre and radius, so they are
    // recomputed after each layout.
    connect(Chart1, &QCustomPlot::afterLayout, this, &TPolarView::PlaceCursor);
    connect(Chart1, &QCustomPlot::mousePress, this,
            [this](QMouseEvent* e) { ChartMouse(e, true); });
    connect(Chart1, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent* e) { ChartMouse(e, false); });
    connect(Chart1, &QCustomPlot::mouseRelease, this, [this] { FDragging = false; });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copy1 = PopupMenu1->addAction(QString(), this, [this] { Copy(); });
    Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    HideChannel1 = PopupMenu1->addAction(QString(), this, [this] { HideChannel1Click(); });
    TimeAxis1 = PopupMenu1->addMenu(QString());
    auto* group = new QActionGroup(this);
    for (int h : kSpanHours) {
        // Each span action carries its hour count as data, and XHourClick checks the item that
        // matches; the group keeps one item checked.
        QAction* a = TimeAxis1->addAction(QString(), this, [this, h] { XHourClick(h); });
        a->setCheckable(true);
        a->setData(h);
        group->addAction(a);
        FSpanItems << a;
    }
    // The 1-hour item starts out checked.
    FSpanItems.first()->setChecked(true);
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Chart1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Enables the menu items before showing the menu.
        PopupMenu1Popup();
        PopupMenu1->exec(Chart1->mapToGlobal(p));
    });

    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->addWidget(ListBox1);
    FSplitter->addWidget(Chart1);
    FSplitter->setStretchFactor(1, 1);
    FSplitter->setSizes({kListWidth, 800 - kListWidth});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FSplitter);
    resize(800, 600);
    // The radius is taken from the chart's rect at this point; resizeEvent keeps it up to date.
    Series1->SetMaxRadius(Chart1->rect());
    // A single-shot timer of 150 ms that each resize restarts, so the refill runs once after
    // resizing stops, and only when a curve has been built.
    FRefill = new QTimer(this);
    FRefill->setSingleShot(true);
    FRefill->setInterval(150);
    connect(FRefill, &QTimer::timeout, this, [this] {
        if (FBuilt)
            FillSeries();
    });
    RetranslateUi();
    // With no file or channel yet, this hides the hint box.
    CursorChanged();
    AttachViewLink(this);
}

void TPolarView::SetBackground(const QColor& aColor) {
    FBackColor = aColor;
    FAngular->setBackground(QBrush(aColor));
}

void TPolarView::RetranslateUi() {
    Copy1->setText(tr("Copy"));
    HideChannel1->setText(tr("&Hide Channel"));
    TimeAxis1->setTitle(tr("&Time Axis"));
    // In the same order as kSpanHours, so index i names FSpanItems[i].
    const QString names[] = {tr("1 Hour"), tr("4 Hours"), tr("8 Hours"), tr("12 Hours"),
                             tr("24 Hours")};
    for (int i = 0; i < FSpanItems.size(); ++i)
        FSpanItems[i]->setText(names[i]);
}

void TPolarView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        RetranslateUi();
        // The cursor's hint text is built again as well.
        CursorChanged();
    }
    TChildView::changeEvent(e);
}

void TPolarView::resizeEvent(QResizeEvent* e) {
    TChildView::resizeEvent(e);
    const int before = Series1->FMaxRadius;
    Series1->SetMaxRadius(Chart1->rect());
    // The points left out were chosen for the old size: a bigger circle needs them.
    // While the user drags the window's edge, once at the end.
    if (FBuilt && Series1->FMaxRadius > before)
        FRefill->start();
}

void TPolarView::UpdateView() {
    TChildView::UpdateView();
    // A view update rebuilds everything through the same path as the start of sampling.
    ExecEvt(kEvtSampleStart);
}

void TPolarView::ExecEvt(int aEvt) {
    TChildView::ExecEvt(aEvt);
    if (aEvt != kEvtSampleStart)
        return;
    // An exception while reading the file is logged as an error instead of escaping the event
    // handler.
    try {
        FChIdx = FillChannelList();
        BuildSeries(FChIdx);
    } catch (const std::exception& e) {
        ViewLog(0x7335, QString::fromUtf8(e.what()), lkError);
    }
}

// Lists the visible channels among the first min(ColCount, ChanObjectCount). Each item stores its
// channel index in UserRole, so hidden channels do not shift indices. Returns the first item's
// index, or -1 for an empty list. The icon side is the font height minus 4, but at least 8.
int TPolarView::FillChannelList() {
    ListBox1->clear();
    const TRecFile* f = RecDoc();
    const int n = f ? std::min(f->ColCount(), f->ChanObjectCount()) : 0;
    const int side = std::max(ListBox1->fontMetrics().height() - 4, 8);
    ListBox1->setIconSize(QSize(side, side));
    const TColor back = ColorToBgr(kCircleBack);
    for (int i = 0; i < n; ++i) {
        const TRecChan* ch = f->GetRecChan(i);
        if (!ch->Visible())
            continue;
        auto* it = new QListWidgetItem(
            ChannelIcon(PolarLineColor(ch->Info().LineColor.Get(), back, i), side), ch->ChName());
        it->setData(Qt::UserRole, i);
        ListBox1->addItem(it);
    }
    if (ListBox1->count() == 0)
        return -1;
    ListBox1->setCurrentRow(0);
    return ListBox1->item(0)->data(Qt::UserRole).toInt();
}

void TPolarView::ListBox1Click() {
    if (QListWidgetItem* it = ListBox1->currentItem()) {
        // The stored index is the file's channel index, not the list row.
        FChIdx = it->data(Qt::UserRole).toInt();
        BuildSeries(FChIdx);
    }
}

double TPolarView::AngleOfRow(int aRow) const {
    const TRecFile* f = RecDoc();
    // The interval is held at 1 or more so a zero interval is never passed on.
    return PolarAngleOfRow(aRow, StartRow, f ? std::max(f->RecInterval(), 1) : 1, Series1->FSpan);
}

// With no file or no columns nothing changes and the old curve stays. CalcPolarTurn is given the
// current span and returns the turn's start row, its span and the row cap, and these replace the
// old values before FillSeries runs.
void TPolarView::BuildSeries(int aIndex) {
    TRecFile* f = RecDoc();
    if (!f || f->ColCount() <= 0)
        return;
    TRecChan* ch = f->GetRecChan(aIndex);
    if (!ch) {
        // No visible channel: no curve.
        FChIdx = aIndex;
        FBuilt = false;
        Series1->data()->clear();
        Series1->setName(QString());
        CursorChanged();
        Chart1->replot();
        return;
    }
    FChIdx = aIndex;
    const int interval = std::max(f->RecInterval(), 1);
    const TPolarTurn turn =
        CalcPolarTurn(DocMgr() && DocMgr()->IsReal(), f->RowCount(), interval, Series1->FSpan);
    StartRow = turn.StartRow;
    // The start time is the first row of the turn, or the file's start time when there are no rows
    // yet; it is set before FillSeries, which needs it for the cursor text.
    Series1->StartTime = f->RowCount() > 0 ? f->RowToTime(StartRow) : f->GetStartTime();
    Series1->FSpan = turn.Span;
    FMaxRows = turn.MaxRows;

    const TChanInfo& info = ch->Info();
    Series1->setName(ch->ChName());
    Series1->setPen(QPen(PolarLineColor(info.LineColor.Get(), ColorToBgr(kCircleBack), aIndex),
                         std::max<int>(info.LineX, 1)));
    Series1->setVisible(ch->Visible());
    double lo = 0, hi = 0;
    ch->GetRange(lo, hi);
    // The radial range and its tick step come from the channel's own range.
    const TPolarRadius r = CalcPolarRadius(lo, hi);
    FRadial->setRange(r.Lo, r.Hi);
    if (auto t = FRadial->ticker().dynamicCast<QCPAxisTickerFixed>())
        t->setTickStep(r.Step);
    FBuilt = true;
    FillSeries();
}

void TPolarView::FillSeries() {
    TRecFile* f = RecDoc();
    Series1->data()->clear();
    // FSkip starts fresh on each fill, so its decisions are not carried over from an earlier
    // curve.
    FSkip.Reset();
    // Fewer than two rows, or no channel, gives an empty curve, but the cursor text and the replot
    // still run.
    if (!f || f->RowCount() < 2 || !f->GetRecChan(FChIdx)) {
        CursorChanged();
        Chart1->replot();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    QVector<QCPGraphData> points;
    const int chan = FChIdx;
    f->IterateData(
        [&](int aRow, int aLen, const QDateTime&, const double* aYs) {
            // Rows shorter than the channel index are skipped instead of being read past their
            // end.
            if (chan < aLen)
                AddPolarPoint(aRow, aYs[chan], points);
        },
        StartRow, f->RowCount() - 1, 1, true);
    Series1->data()->set(points, true);
    CursorChanged();
    ViewLog(0x0025, QStringLiteral("DataToCruve elapsed %1").arg(timer.elapsed()), lkInfo);
    Chart1->replot();
}

void TPolarView::AddPolarPoint(int aRow, double aValue, QVector<QCPGraphData>& aPoints) {
    const TRecFile* f = RecDoc();
    const double angle = AngleOfRow(aRow);
    // The value to plot comes from PolarPlotValue, given whether the value is a break and the
    // channel's RawToEU of 0.
    const double v = PolarPlotValue(f->IsBreak(FChIdx, aValue), aValue, f->RawToEU(FChIdx, 0));
    // FSkip decides from the row and the point's pixel on the current circle; rejected points are
    // not appended.
    if (!FSkip.Accept(aRow, Series1->CalcPixel(v, angle)))
        return;
    aPoints.append(QCPGraphData(angle, v));
}

void TPolarView::WriteRow(int aRow, const TDataRow& aData) {
    const TRecFile* f = RecDoc();
    if (!f)
        return;
    if (!FBuilt) {
        // The row is in the file already: a rebuild draws it.
        ExecEvt(kEvtSampleStart);
        return;
    }
    // Drops rows whose data has no entry for the shown channel, or when that channel no longer
    // exists.
    if (FChIdx < 0 || size_t(FChIdx) >= aData.size() || !f->GetRecChan(FChIdx))
        return;
    QVector<QCPGraphData> points;
    AddPolarPoint(aRow, aData[size_t(FChIdx)], points);
    if (points.isEmpty())
        return;
    auto d = Series1->data();
    d->add(points.first());
    // One turn stays: points a whole turn older than the newest go, and never more than
    // one turn's rows are held.
    d->removeBefore(points.first().key - 360.0 + 1e-9);
    if (d->size() > FMaxRows && FMaxRows > 0)
        d->removeBefore((d->constBegin() + (d->size() - FMaxRows))->key);
    // A queued replot folds many rows arriving together into one repaint.
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TPolarView::SetCursorAngle(double aAngle) {
    // The angle is wrapped into 0..360; the text is updated before the line is moved.
    FCursorAngle = Wrap360(aAngle);
    CursorChanged();
    PlaceCursor();
}

QString TPolarView::CursorText() const {
    return CursorHint->text();
}

void TPolarView::CursorChanged() {
    const TRecFile* f = RecDoc();
    const TRecChan* ch = f ? f->GetRecChan(FChIdx) : nullptr;
    if (!ch || !Series1->StartTime.isValid()) {
        CursorHint->setText(QString());
        CursorHint->setVisible(false);
        return;
    }
    const QDateTime t = Series1->AngleToTime(FCursorAngle);
    // The cursor's angle becomes a time through the series, then a row through the file;
    // PolarCursorText gets the row count and reads the channel's cells with GetCellz.
    const int row = f->TimeToRow(t);
    CursorHint->setText(PolarCursorText(t, row, f->RowCount(), ch->ChName(),
                                        [f, this](int r) { return f->GetCellz(r, FChIdx); }));
    CursorHint->setVisible(true);
}

void TPolarView::PlaceCursor() {
    const QPointF c = FAngular->center();
    const double rad = qDegreesToRadians(FCursorAngle);
    FCursor->start->setCoords(c);
    // Angle 0 points straight up and grows clockwise on screen, since y grows downward: 90 degrees
    // gives the direction (1, 0), to the right of the centre.
    FCursor->end->setCoords(c + QPointF(std::sin(rad), -std::cos(rad)) * FAngular->radius());
    // The hint box stays at the chart's top-left corner, 4 pixels in.
    CursorHint->position->setCoords(QPointF(4, 4));
}

void TPolarView::ChartMouse(QMouseEvent* e, bool aPress) {
    if (aPress) {
        if (e->button() != Qt::LeftButton)
            return;
        const QPointF d = e->position() - FAngular->center();
        // Only a left press inside the circle starts a drag; a press outside it ends any drag.
        FDragging = std::hypot(d.x(), d.y()) <= FAngular->radius();
    }
    if (!FDragging || !(e->buttons() & Qt::LeftButton))
        return;
    const QPointF d = e->position() - FAngular->center();
    // At the exact centre the angle is undefined, so the cursor stays where it is.
    if (d.isNull())
        return;
    // atan2(dx, −dy) measures clockwise from the top: a point right of the centre gives 90, one to
    // the left gives −90, which wraps to 270.
    SetCursorAngle(qRadiansToDegrees(std::atan2(d.x(), -d.y())));
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TPolarView::PopupMenu1Popup() {
    // The span items are enabled only for a real-time document; Copy and Hide Channel are always
    // enabled.
    const bool real = DocMgr() && DocMgr()->IsReal();
    for (QAction* a : FSpanItems)
        a->setEnabled(real);
    Copy1->setEnabled(true);
    HideChannel1->setEnabled(true);
}

void TPolarView::XHourClick(int aHours) {
    // A count of zero or less falls back to one hour; BuildSeries may still replace the span with
    // the one CalcPolarTurn returns.
    Series1->FSpan = aHours > 0 ? aHours * 3600 : 3600;
    for (QAction* a : FSpanItems)
        if (a->data().toInt() == aHours)
            a->setChecked(true);
    BuildSeries(FChIdx);
}

void TPolarView::HideChannel1Click() {
    // The channel dialog is owned by the main window when there is one, otherwise by this view.
    QWidget* owner = MainForm() ? static_cast<QWidget*>(MainForm()) : this;
    TChanSet dlg(owner);
    dlg.SetDocMgr(DocMgr());
    DevExecDialog(dlg);
}

void TPolarView::SetTimeRange(const QDateTime& aX1, const QDateTime& aX2) {
    const qint64 ms = std::abs(aX1.msecsTo(aX2));
    // Only the span changes, rounded to whole seconds, with at least 1, and nothing is rebuilt:
    // 1500 ms gives 2 and 400 ms gives 1.
    Series1->FSpan = int(std::clamp<qint64>((ms + 500) / 1000, 1, INT32_MAX));
}

void TPolarView::Copy() {
    QApplication::clipboard()->setPixmap(Chart1->toPixmap());
}

QString TPolarView::PrintTitle() const {
    const TRecFile* f = RecDoc();
    const TRecChan* ch = f ? f->GetRecChan(FChIdx) : nullptr;
    const QString fmt = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime t0 = Series1->StartTime;
    // Device, channel, and the turn's start and end times, the end being the start time plus FSpan
    // seconds.
    return (f ? f->GetDeviceName() : QString()) + QLatin1Char(' ') +
           (ch ? ch->ChName() : QString()) + QLatin1Char(' ') + t0.toString(fmt) +
           QStringLiteral(" -- ") + t0.addSecs(Series1->FSpan).toString(fmt);
}

void TPolarView::RenderPrint(QPrinter* aPrinter) {
    TChartPaper paper;
    paper.Title = PrintTitle();
    paper.ScreenFace = Qt::white; // the chart's own default around the circle
    // The screen's background and hint visibility are captured before rendering, so a call with
    // aPaper false puts them back.
    const QColor back = FBackColor;
    const bool hint = CursorHint->visible();
    paper.PaperLook = [this, back, hint](bool aPaper) {
        // The circle's colour stays what the screen has; only the page is white. The
        // cursor's box belongs to the screen and would cover the title.
        FAngular->setBackground(QBrush(aPaper ? QColor(Qt::white) : back));
        CursorHint->setVisible(!aPaper && hint);
    };
    RenderChartPrinter(Chart1, paper, aPrinter);
}

void TPolarView::Print(bool aPreview) {
    // Screen resolution: the chart's texts are sized for the screen (see the trend).
    QPrinter printer(QPrinter::ScreenResolution);
    auto render = [this](QPrinter* p) { RenderPrint(p); };
    if (aPreview)
        ExecPrintPreview(printer, tr("Polar print preview"), render);
    else
        ExecPrint(printer, tr("Polar View"), render);
}
