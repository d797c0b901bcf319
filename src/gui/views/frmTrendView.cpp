#include "frmTrendView.h"

#include "devices/uDevGuiUtils.h"
#include "devices/uDevTree.h"
#include "docs/uAppHost.h"
#include "frmViewSet.h"
#include "shell/frmRecMgrMain.h"
#include "shell/uMenuKeys.h"
#include "shell/uViewKinds.h"
#include "uChartPrint.h"
#include "uLegendSymbol.h"
#include "uMeasureCursors.h"
#include "uRangeBar.h"
#include "uRulerLine.h"
#include "uTrendAxes.h"
#include "uTrendNavigator.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <algorithm>

ZYB_REGISTER_VIEW(cvkTrend, TTrendView)

namespace {

// The view's deferred requests, posted to itself so that they run after the current event.
const QEvent::Type evRequestLayout = QEvent::Type(QEvent::User + 31);
const QEvent::Type evRequestCursor = QEvent::Type(QEvent::User + 32);
const QEvent::Type evRequestRefresh = QEvent::Type(QEvent::User + 33);
const QEvent::Type evRequestRange = QEvent::Type(QEvent::User + 34);

constexpr int kReadoutBoxWidth = 195;
constexpr int kReadoutPaintWidth = 174;
// Curves a row of the printed legend.
constexpr int kLegendWrap = 8;
const QString kCursorLayer = QStringLiteral("cursor");

// Record times are wall-clock times kept as UTC; the view measures them in seconds.
double Secs(const QDateTime& aTime) {
    return double(aTime.toMSecsSinceEpoch()) / 1000.0;
}

QDateTime FromSecs(double aSecs) {
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(aSecs * 1000.0)), Qt::UTC);
}

QColor FaceColor() {
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

// The readout's paint area: copies the off-screen image at its top-left.
class TReadoutArea : public QWidget {
public:
    TReadoutArea(const QImage* aImage, QWidget* aParent) : QWidget(aParent), FImage(aImage) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, *FImage);
    }

private:
    const QImage* FImage;
};

TTrendView::TTrendView(TRecDocMgr* aDocMgr, QWidget* aParent) : TChildView(aDocMgr, aParent) {
    setObjectName(QStringLiteral("TrendView"));
    SetKind(cvkTrend);
    setWindowTitle(tr("Trend View"));
    BuildUi();
    BuildMenu();
    FNav = new TTrendNavigator(this);
    FNav->AddMenuItems(FPopup);
    FMeasure = new TMeasureCursors(this);
}

TTrendView::~TTrendView() {
    // The navigator and the cursors filter the view's and the chart's events: gone first,
    // they see none of the events that tearing down the widgets below still sends, when
    // this object is no longer a trend view.
    delete FMeasure;
    FMeasure = nullptr;
    delete FNav;
    FNav = nullptr;
}

void TTrendView::BuildUi() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);
    FBarX = new TRangeBar(this);
    FBarX->setFixedHeight(12);
    FBarX->OnChange = [this](TRangeBar*) { BarXChange(); };
    outer->addWidget(FBarX);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    outer->addLayout(row, 1);

    cDataCurve = new QCustomPlot(this);
    cDataCurve->setObjectName(QStringLiteral("cDataCurve"));
    row->addWidget(cDataCurve, 1);
    ChartListBox1 = new QListWidget(this);
    ChartListBox1->setFixedWidth(158);
    ChartListBox1->setVisible(false);
    ChartListBox1->setIconSize(QSize(0, 0));
    connect(ChartListBox1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* it) { SeriesItemChanged(it); });
    row->addWidget(ChartListBox1);
    FBarY = new TRangeBar(this);
    FBarY->setFixedWidth(12);
    FBarY->SetOptions(rboVertical | rboReverse);
    FBarY->OnChange = [this](TRangeBar*) { BarYChange(); };
    row->addWidget(FBarY);

    cDataCurve->setBackground(FaceColor());
    cDataCurve->setNoAntialiasingOnDrag(true);
    cDataCurve->setPlottingHints(QCP::phFastPolylines);
    QCPAxisRect* ar = cDataCurve->axisRect();
    ar->setAutoMargins(QCP::msTop | QCP::msBottom);
    ar->setMinimumMargins(QMargins(3, 6, 3, 15));
    cDataCurve->xAxis2->setVisible(false);
    cDataCurve->yAxis2->setVisible(false);
    for (QCPAxis* a : {cDataCurve->xAxis, cDataCurve->yAxis}) {
        a->setTickPen(QPen(Qt::gray));
        a->setSubTickPen(QPen(Qt::gray));
        a->grid()->setSubGridVisible(true);
    }
    FVertAxes[0] = cDataCurve->yAxis;
    FGridX = new TEveryGrid(cDataCurve->xAxis);
    FGridY = new TEveryGrid(cDataCurve->yAxis);
    connect(cDataCurve, &QCustomPlot::afterLayout, this, [this] { ApplyRulerOffsets(); });
    connect(cDataCurve, &QCustomPlot::afterReplot, this, [this] { AfterReplot(); });
    connect(cDataCurve, &QCustomPlot::mousePress, this,
            [this](QMouseEvent* e) { ChartMousePress(e); });
    connect(cDataCurve, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent* e) { ChartMouseMove(e); });
    connect(cDataCurve, &QCustomPlot::mouseRelease, this,
            [this](QMouseEvent* e) { ChartMouseRelease(e); });

    FRulerLine = new TRulerLineTool(cDataCurve, cDataCurve->yAxis);
    FRulerLine->AllowDrag = false;
    FRulerLine->SetLineCount(kLineCount);

    // The cursor line has a layer of its own, so that moving it redraws only itself.
    cDataCurve->addLayer(kCursorLayer, cDataCurve->layer(QStringLiteral("overlay")),
                         QCustomPlot::limBelow);
    cDataCurve->layer(kCursorLayer)->setMode(QCPLayer::lmBuffered);
    ChartTool1 = new QCPItemStraightLine(cDataCurve);
    ChartTool1->setLayer(kCursorLayer);
    ChartTool1->setPen(QPen(Qt::white));
    ChartTool1->setSelectable(false);
    ChartTool1->setClipToAxisRect(true);
    ChartTool1->point1->setCoords(0, 0);
    ChartTool1->point2->setCoords(0, 1);

    // The legend is shown only on paper, built there from the curves. Filling it with
    // every curve as it is added costs the chart's layout time that grows faster than the
    // square of the channel count: a file of thousands of channels took a minute to open.
    cDataCurve->setAutoAddPlottableToLegend(false);
    cDataCurve->legend->setVisible(false);

    ScrollBox1 = new QScrollArea(cDataCurve);
    ScrollBox1->setFrameShape(QFrame::Box);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setGeometry(0, 0, kReadoutBoxWidth, 40);
    PaintBox1 = new TReadoutArea(&FBmpPanel, ScrollBox1);
    PaintBox1->resize(kReadoutPaintWidth, 0);
    ScrollBox1->setWidget(PaintBox1);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setVisible(false);
}

void TTrendView::BuildMenu() {
    FPopup = new QMenu(this);
    FCurveSetting = new QAction(tr("&Curve Setting"), this);
    FCurveSetting->setCheckable(true);
    connect(FCurveSetting, &QAction::toggled, this,
            [this](bool on) { ChartListBox1->setVisible(on); });
    TRecMgrMain* main = MainForm();
    // Stand-ins for the main window's commands: their key letters clash in one menu.
    auto add = [&](TShellCmd cmd) {
        if (main && main->Action(cmd))
            AddProxyAction(FPopup, main->Action(cmd));
    };
    add(cmViewDataGrid);
    add(cmViewSumData);
    add(cmViewFileInfo);
    add(cmFileExport);
    FPopup->addSeparator();
    add(cmEditRangeSet);
    FPopup->addSeparator();
    add(cmEditCopy);
    add(cmEditSelectAll);
    FPopup->addSeparator();
    FPopup->addAction(FCurveSetting);
    add(cmCurveShowAll);
    add(cmCurveHideAll);
    add(cmCurvePriorX);
    add(cmCurveNextX);
    KeepMnemonicsUnique(FPopup);
    cDataCurve->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cDataCurve, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { FPopup->popup(cDataCurve->mapToGlobal(p)); });
}

QCPGraph* TTrendView::Series(int i) const {
    return i >= 0 && i < cDataCurve->graphCount() ? cDataCurve->graph(i) : nullptr;
}

int TTrendView::SeriesCount() const {
    return cDataCurve->graphCount();
}

double TTrendView::PixelWidth() const {
    const int w = cDataCurve->axisRect()->width();
    return double(std::max(w > 0 ? w : cDataCurve->width(), 1));
}

void TTrendView::Post(int aRequest) {
    if (aRequest == evRequestRange)
        ++FPendingRange;
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(aRequest)));
}

void TTrendView::FlushRequests() {
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::sendPostedEvents(this, 0);
        QCoreApplication::sendPostedEvents(cDataCurve, 0);
    }
}

bool TTrendView::event(QEvent* e) {
    const QEvent::Type t = e->type();
    if (t == evRequestLayout) {
        LayoutReadout();
        return true;
    }
    if (t == evRequestCursor) {
        UpdateCursor(FX);
        return true;
    }
    if (t == evRequestRefresh) {
        if (!FTracing)
            LayoutReadout();
        UpdateCursor(FX);
        return true;
    }
    if (t == evRequestRange) {
        FPendingRange = std::max(FPendingRange - 1, 0);
        if (FSkipRange > 0) {
            --FSkipRange;
            return true;
        }
        // A burst of bar changes: this read also serves the next pending request.
        if (FPendingRange > 0)
            ++FSkipRange;
        if (TRecFile* f = RecDoc())
            RangeToCurve(*f);
        if (FNav)
            FNav->AfterRead();
        cDataCurve->replot();
        return true;
    }
    return TChildView::event(e);
}

void TTrendView::resizeEvent(QResizeEvent* e) {
    TChildView::resizeEvent(e);
    Post(evRequestLayout);
}

void TTrendView::UpdateView() {
    // Rebuilt after a language switch too; the popup's own item follows it.
    FCurveSetting->setText(tr("&Curve Setting"));
    TRecFile* f = RecDoc();
    if (!f)
        return;
    if (DocMgr()->IsReal())
        FBarX->SetOptions(FBarX->Options() | rboLoLock | rboHiLock);
    LoadChartSet();
    DataToCurve(*f);
    Post(evRequestRefresh);
}

void TTrendView::LoadChartSet() {
    TIniFile& ini = AppIni();
    const QString sect = ViewSetSection();
    const QColor gridColor =
        BgrToColor(TColor(ini.ReadInteger(sect, QStringLiteral("GridColor"), 0x008000)));
    const bool gridVisible = ini.ReadBool(sect, QStringLiteral("GridVisible"), true);
    const QPen gridPen(gridColor, 0, Qt::DotLine);

    auto time = QSharedPointer<TTimeTicker>::create();
    time->setDateTimeSpec(Qt::UTC);
    time->setDateTimeFormat(XAxisPatternToQt(
        ini.ReadString(sect, QStringLiteral("X_Axis"), QStringLiteral("hh:mm:ss"))));
    time->SubTicks = std::clamp(ini.ReadInteger(sect, QStringLiteral("X_Grid_Minor"), 0), 0, 20);
    cDataCurve->xAxis->setTicker(time);
    auto value = QSharedPointer<TValueTicker>::create();
    value->SubTicks = std::clamp(ini.ReadInteger(sect, QStringLiteral("Y_Grid_Minor"), 0), 0, 20);
    cDataCurve->yAxis->setTicker(value);
    FGridX->Every = std::clamp(ini.ReadInteger(sect, QStringLiteral("X_Grid_Every"), 1), 1, 20);
    FGridY->Every = std::clamp(ini.ReadInteger(sect, QStringLiteral("Y_Grid_Every"), 1), 1, 20);
    for (TEveryGrid* g : {FGridX, FGridY}) {
        g->Pen = gridPen;
        g->setVisible(gridVisible);
    }
    for (QCPAxis* a : {cDataCurve->xAxis, cDataCurve->yAxis}) {
        // The main lines are drawn at every n-th label by FGridX and FGridY.
        a->grid()->setPen(Qt::NoPen);
        a->grid()->setSubGridPen(gridPen);
        a->grid()->setVisible(gridVisible);
        a->grid()->setSubGridVisible(gridVisible);
        a->setSubTicks(true);
    }

    // Custom axes go; ruler i gets a new one whatever its state, so that its channels
    // always have an axis to be drawn against.
    QCPAxisRect* ar = cDataCurve->axisRect();
    for (int i = 1; i <= kRulerCount; ++i) {
        if (FVertAxes[size_t(i)])
            ar->removeAxis(FVertAxes[size_t(i)]);
        FVertAxes[size_t(i)] = nullptr;
    }
    const auto& rulers =
        HasZybCfg() ? ZybCfg().Rulers
                    : std::array<TCfgRuler, kRulerCount>{TCfgRuler("Ruler1"), TCfgRuler("Ruler2"),
                                                         TCfgRuler("Ruler3"), TCfgRuler("Ruler4")};
    const TRulerPlacement place = PlaceRulers(rulers);
    const bool autoY = ini.ReadBool(sect, QStringLiteral("Y_Auto"), true);
    const int top = std::max(6, TopLabelRoom(cDataCurve->yAxis->tickLabelFont()));
    for (int i = 1; i <= kRulerCount; ++i) {
        const TCfgRuler& r = rulers[size_t(i - 1)];
        QCPAxis* a = ar->addAxis(r.LocRight ? QCPAxis::atRight : QCPAxis::atLeft);
        FVertAxes[size_t(i)] = a;
        // New axes land on the current layer, with the curves; rulers belong with the axes.
        a->setLayer(QStringLiteral("axes"));
        a->setVisible(r.Enable);
        a->setRangeReversed(r.Invert);
        a->setRange(RulerRange(r.Min, r.Max, autoY));
        a->grid()->setVisible(false);
        a->setLabel(QStringLiteral("[%1]").arg(i));
        a->setTickPen(QPen(Qt::gray));
        a->setSubTicks(false);
        const double step = RulerTickStep(r);
        if (step > 0 && std::isfinite(step)) {
            auto fixed = QSharedPointer<QCPAxisTickerFixed>::create();
            fixed->setTickStep(std::fabs(step));
            fixed->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
            a->setTicker(fixed);
        }
        FRulerPos[size_t(i - 1)] = -place.Position[size_t(i - 1)];
    }
    ar->setMargins(QMargins(place.LeftMargin + kMainAxisRoom, 0, place.RightMargin + 12, 0));
    ar->setMinimumMargins(
        QMargins(place.LeftMargin + kMainAxisRoom, top, place.RightMargin + 12, 15));

    if (HasZybCfg())
        for (int i = 0; i < kLineCount; ++i) {
            const TCfgLine& l = ZybCfg().Lines[size_t(i)];
            FRulerLine->SetLine(i, l.Visible, l.Value, l.Style, l.Color);
        }
    FBackColor = BgrToColor(TColor(ini.ReadInteger(sect, QStringLiteral("BackColor"), 0)));
    ar->setBackground(FBackColor);
}

void TTrendView::ApplyRulerOffsets() {
    // The chart stacks the axes of one side by their sizes; the rulers stand where the
    // display settings put them instead.
    for (int i = 1; i <= kRulerCount; ++i)
        if (QCPAxis* a = FVertAxes[size_t(i)])
            a->setOffset(FRulerPos[size_t(i - 1)]);
}

void TTrendView::DataToCurve(const TRecFile& aFile) {
    cDataCurve->clearGraphs();
    const int n = aFile.ColCount();
    const int rows = aFile.RowCount();
    if (n <= 0 || rows <= 0 || aFile.ChanObjectCount() < n) {
        FillSeriesList();
        cDataCurve->replot();
        return;
    }
    const TColor back = ColorToBgr(FBackColor);
    for (int i = 0; i < n; ++i) {
        const TRecChan* ch = aFile.GetRecChan(i);
        const TChanInfo& info = ch->Info();
        const int axis = ch->Axis();
        QCPAxis* valueAxis =
            (axis > 0 && axis <= kRulerCount) ? FVertAxes[size_t(axis)] : cDataCurve->yAxis;
        QCPGraph* g = cDataCurve->addGraph(cDataCurve->xAxis, valueAxis);
        g->setName(ch->ChName());
        const TColor lc = info.LineColor.Get();
        const QColor color = lc == back ? PaletteColor(i % 12) : BgrToColor(lc);
        g->setPen(QPen(color, std::max<int>(info.LineX, 1)));
        g->setVisible(info.Display == 1);
        g->setSelectable(QCP::stNone);
        g->setAdaptiveSampling(true);
        if (axis > 0 && axis <= kRulerCount)
            valueAxis->setLabel(valueAxis->label() + QLatin1Char(' ') + g->name());
    }
    const double t0 = Secs(aFile.GetStartTime());
    // One row spans no time, and the chart refuses an empty range, keeping the axis where
    // it was (at 1970): give it one interval, so that live rows roll on from the row.
    const double t1 = std::max(Secs(aFile.GetEndTime()), t0 + std::max(aFile.RecInterval(), 1));
    FBarX->InitRange(t1, t0, t1, t0);
    cDataCurve->xAxis->setRange(t0, t1);
    FDec.TolX = (t1 - t0) / PixelWidth();

    double lo = 0, hi = 100;
    aFile.CalcChansRange(lo, hi);
    cDataCurve->yAxis->setRange(lo, hi);
    const int h = cDataCurve->axisRect()->height() > 0 ? cDataCurve->axisRect()->height()
                                                       : cDataCurve->height();
    FDec.TolY = (hi - lo) / double(std::max(h, 1));
    FBarY->InitRange(hi, lo, hi, lo);

    FX = t0;
    FDec.Reset(n);
    // Break rows drawn as gaps in the curves, or (the default) at the range bottom.
    const bool gaps = TViewSet::BreakGaps();
    for (int i = 0; i < n; ++i) {
        const double brk = aFile.RawToEU(i, 0xFFFF);
        FDec.BreakY[size_t(i)] = aFile.Version() == 1 ? brk : brk + 1;
        FDec.BottomY[size_t(i)] = gaps ? std::nan("") : aFile.RawToEU(i, 0);
    }
    FillSeriesList();
    SyncCurveVisible();
    FY_EU = AppIni().ReadBool(ViewSetSection(), QStringLiteral("Y_EU"), true);
    FPctLo.assign(size_t(n), 0.0);
    FPctSpan.assign(size_t(n), 1.0);
    FToPct.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        double lo = 0, hi = 0;
        aFile.GetRecChan(i)->GetRange(lo, hi);
        FPctLo[size_t(i)] = lo;
        // A channel of no span reads 0 %; its divisor only has to be harmless.
        FPctSpan[size_t(i)] = lo == hi ? 1.0 : hi - lo;
        FToPct[size_t(i)] = !FY_EU && aFile.GetRecChan(i)->Axis() == 0 ? (lo == hi ? 2 : 1) : 0;
    }
    FSummaryValid = false;
    ExtendSummary(aFile);
    FZoomX = 0;
    RangeToCurve(aFile);
    cDataCurve->replot();
}

void TTrendView::AddRowPoints(double t, int aCount, const double* aValues) {
    FDec.AddRow(t, aCount, aValues, [this](int c, double x, double y) {
        if (QCPGraph* g = Series(c))
            g->addData(x, y);
    });
}

void TTrendView::ShownRow(const TRecFile& aFile, int r, double* aOut) const {
    const int n = int(FToPct.size());
    aFile.ReadRowTo(r, aOut, n);
    const double* lo = FPctLo.data();
    const double* span = FPctSpan.data();
    const uint8_t* toPct = FToPct.data();
    const double* brk = FDec.BreakY.data();
    const double* bottom = FDec.BottomY.data();
    for (int c = 0; c < n; ++c) {
        // Percent exactly as the channel works it out; selects, not branches.
        const double v = aOut[c];
        const double pct = toPct[c] == 2 ? 0.0 : (v - lo[c]) / span[c] * 100.0;
        const double s = toPct[c] != 0 ? pct : v;
        aOut[c] = std::fabs(s - brk[c]) < 1e-5 ? bottom[c] : s;
    }
}

void TTrendView::ExtendSummary(const TRecFile& aFile) {
    const int n = int(FToPct.size());
    const int rows = aFile.RowCount();
    if (!FSummaryValid || FSummary.Chans() != n || FSummary.Rows() > rows) {
        FSummary.Reset(n);
        FSummaryValid = true;
    }
    if (n <= 0 || int(FDec.BreakY.size()) < n)
        return;
    std::vector<double> row(static_cast<size_t>(n));
    for (int r = FSummary.Rows(); r < rows && r < aFile.BlockCount() * kRowsPerBlock; ++r) {
        ShownRow(aFile, r, row.data());
        FSummary.AddRow(row.data());
    }
}

void TTrendView::RangeToCurve(const TRecFile& aFile) {
    QElapsedTimer clock;
    clock.start();
    const int rows = aFile.RowCount();
    if (rows < 2 || SeriesCount() == 0)
        return;
    // The bar may reach beyond the rows (a window dragged past a short file).
    const int loRow = std::clamp(aFile.TimeToRow(FromSecs(FBarX->PosLo())), 0, rows - 1);
    const int hiRow = std::clamp(aFile.TimeToRow(FromSecs(FBarX->PosHi())), loRow, rows - 1);
    const double zoom = double(rows) / double(hiRow - loRow + 1);
    const double width = PixelWidth();
    // A read costs in proportion to the plot's columns, not to the rows: a pan reads the
    // rows it brings into view at once instead of leaving them empty until the release.
    const bool moved = loRow != FReadLo || hiRow != FReadHi || width != FReadWidth;
    if (ZoomNeedsReread(FZoomX, zoom) || moved) {
        FZoomX = zoom;
        FReadLo = loRow;
        FReadHi = hiRow;
        FReadWidth = width;
        const int chans = int(FToPct.size());
        const int n = std::min(SeriesCount(), chans);
        ExtendSummary(aFile);
        // Points are gathered per curve and handed over at once: appending one by one
        // would keep the curves' containers sorting.
        std::vector<QVector<QCPGraphData>> pts(static_cast<size_t>(n));
        const double lo = FBarX->PosLo(), hi = FBarX->PosHi();
        FDec.TolX = (hi - lo) / width;
        // Column c holds the rows the raster engine draws into pixel column c of the plot.
        TColumnGrid grid;
        grid.Px = FDec.TolX > 0 ? FDec.TolX : 1.0;
        grid.X0 = lo;
        grid.Cols = int(width) + 1;
        for (int i = 0; i < n; ++i)
            pts[size_t(i)].reserve(5 * grid.Cols + 16);
        // Row times step by the interval from the first; working them out here spares a
        // date conversion per row.
        const double t0 = Secs(aFile.RowToTime(loRow));
        const double step = double(aFile.RecInterval());
        DecimateColumns(
            grid, loRow, hiRow, t0, step, chans, FSummaryValid ? &FSummary : nullptr, FDec,
            [&](int r, double* aOut) { ShownRow(aFile, r, aOut); },
            [&](int c, double x, double y) {
                if (c < n)
                    pts[size_t(c)].append(QCPGraphData(x, y));
            });
        for (int i = 0; i < n; ++i)
            cDataCurve->graph(i)->data()->set(pts[size_t(i)], true);
        ++FReadCount;
        ViewLog(0x0022, QStringLiteral("DataToCruve elapsed ") + QString::number(clock.elapsed()),
                lkInfo);
    }
}

void TTrendView::WriteRow(int aRow, const TDataRow& aData) {
    if (aRow <= 2)
        return;
    TRecFile* f = RecDoc();
    if (!f)
        return;
    // Curves built while the file had fewer than two rows hold no points: read them
    // whole now rather than start them at this row.
    if (SeriesCount() == 0 || Series(0)->dataCount() == 0) {
        UpdateView();
        return;
    }
    ExtendSummary(*f);
    const double t = Secs(f->RowToTime(aRow));
    TDataRow vals = aData;
    const int n = std::min<int>(int(vals.size()), SeriesCount());
    if (!FY_EU)
        for (int c = 0; c < n; ++c)
            if (const TRecChan* ch = f->GetRecChan(c); ch && ch->Axis() == 0)
                vals[size_t(c)] = ch->EUToPCT(vals[size_t(c)]);
    AddRowPoints(t, n, vals.data());
    if (DocMgr()->IsRoll()) {
        const TRollWindow w = RollWindow(aRow, cDataCurve->xAxis->range().lower,
                                         [f](int r) { return Secs(f->RowToTime(r)); });
        cDataCurve->xAxis->setRange(w.Lo, w.Hi);
        FBarX->SetMax(w.Hi);
        FBarX->SetPosLo(w.Lo);
        FBarX->SetPosHi(w.Hi);
        FBarX->update();
        FX = t;
        UpdateCursor(t);
    }
    cDataCurve->replot(QCustomPlot::rpQueuedReplot);
}

void TTrendView::BarXChange() {
    cDataCurve->xAxis->setRange(FBarX->PosLo(), FBarX->PosHi());
    if (DocMgr() && DocMgr()->IsReal()) {
        DocMgr()->SetIsRoll(RollingAt(FBarX->PosHi(), FBarX->Max()));
        if (AppHost())
            AppHost()->UpdateActions();
    }
    if (!FBarX->Moving())
        FZoomX = 0;
    if (FNav)
        FNav->WindowChanged();
    // The request draws the chart once it has read (or kept) the rows: drawing here as
    // well would draw every step twice, the first time with the rows of the old window.
    Post(evRequestRange);
}

void TTrendView::BarYChange() {
    cDataCurve->yAxis->setRange(FBarY->PosLo(), FBarY->PosHi());
    cDataCurve->replot();
}

void TTrendView::SetTimeRange(const QDateTime& aX1, const QDateTime& aX2) {
    FBarX->SetPosLo(Secs(aX1));
    FBarX->SetPosHi(Secs(aX2));
    FBarX->update();
    BarXChange();
}

bool TTrendView::GetSelectRange(QDateTime& aX1, QDateTime& aX2) {
    const bool r = TChildView::GetSelectRange(aX1, aX2);
    aX1 = FromSecs(cDataCurve->xAxis->range().lower);
    aX2 = FromSecs(cDataCurve->xAxis->range().upper);
    return r;
}

int TTrendView::Row() const {
    const TRecFile* f = RecDoc();
    return f ? f->TimeToRow(FromSecs(FX)) : 0;
}

void TTrendView::SetRow(int aRow) {
    const TRecFile* f = RecDoc();
    if (!f)
        return;
    const double t = Secs(f->RowToTime(aRow));
    FX = t;
    const TGotoMove m = GotoWindow(t, FBarX->PosLo(), FBarX->PosHi());
    if (m.Move)
        SetTimeRange(FromSecs(m.Lo), FromSecs(m.Hi));
    else
        Post(evRequestCursor);
}

void TTrendView::ChartMousePress(QMouseEvent* e) {
    if (FMeasure->ChartMousePress(e))
        return;
    if (e->button() != Qt::LeftButton)
        return;
    FX = cDataCurve->xAxis->pixelToCoord(e->position().x());
    FTracing = true;
    Post(evRequestCursor);
}

void TTrendView::ChartMouseMove(QMouseEvent* e) {
    if (!FTracing)
        return;
    FX = cDataCurve->xAxis->pixelToCoord(e->position().x());
    Post(evRequestCursor);
}

void TTrendView::ChartMouseRelease(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        FTracing = false;
}

void TTrendView::AfterReplot() {
    Post(evRequestLayout);
    Post(evRequestCursor);
}

void TTrendView::UpdateCursor(double x) {
    FX = x;
    const QCPRange r = cDataCurve->xAxis->range();
    ScrollBox1->setVisible(SeriesCount() > 0 && r.lower <= x && x <= r.upper);
    const QRect plot = cDataCurve->axisRect()->rect();
    const int left = ReadoutLeft(x, r.lower, r.upper, plot.left(), plot.right(), kReadoutBoxWidth);
    if (ScrollBox1->x() != left)
        ScrollBox1->move(left, ScrollBox1->y());
    DrawReadout();
    ChartTool1->point1->setCoords(FX, 0);
    ChartTool1->point2->setCoords(FX, 1);
    ChartTool1->setPen(QPen(Qt::white));
    FMeasure->CursorMoved(FX);
    cDataCurve->layer(kCursorLayer)->replot();
    PaintBox1->update();
    if (FNav)
        FNav->CursorShown();
}

void TTrendView::LayoutReadout() {
    QCPAxis* y = cDataCurve->yAxis;
    const int top = int(y->coordToPixel(y->range().upper));
    const int bottom = int(y->coordToPixel(y->range().lower));
    const TReadoutSize s = ReadoutSize(FVisibleCount, top, bottom);
    if (ScrollBox1->y() != top)
        ScrollBox1->move(ScrollBox1->x(), top);
    if (PaintBox1->height() == s.PaintHeight && ScrollBox1->height() == s.BoxHeight &&
        !FBmpPanel.isNull())
        return;
    ScrollBox1->resize(kReadoutBoxWidth, s.BoxHeight);
    PaintBox1->resize(kReadoutPaintWidth, s.PaintHeight);
    FBmpPanel = QImage(kReadoutPaintWidth, std::max(s.PaintHeight, 1), QImage::Format_RGB32);
    FBmpPanel.fill(FaceColor());
}

void TTrendView::DrawReadout() {
    const TRecFile* f = RecDoc();
    if (!f || SeriesCount() == 0 || FBmpPanel.isNull())
        return;
    FBmpPanel.fill(FaceColor());
    QPainter p(&FBmpPanel);
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    const int w = FBmpPanel.width();
    try {
        p.setPen(Qt::black);
        p.drawText(QRect(0, 1, w, 16), Qt::AlignHCenter | Qt::AlignTop, f->GetDeviceName());
        p.drawText(QRect(0, 17, w, 16), Qt::AlignHCenter | Qt::AlignTop,
                   FromSecs(FX).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        const int row = f->TimeToRow(FromSecs(FX));
        // Rows beyond the recording may still have room in memory; their cells are no
        // data, as a missing block would say.
        if (row < 0 || row >= f->RowCount())
            throw EAssertionFailed();
        // Unclipped: a clipped text costs the painter work for the whole height of the
        // image, which has a line for each channel, so that thousands of channels made
        // every cursor move quadratic. The name's rectangle reaches the image's right
        // edge, which clips it anyway; a channel number of four digits or more runs a
        // little into the gap before the name instead of being cut.
        constexpr int kRowText = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
        int y = 16;
        for (int r = 0; r < SeriesCount(); ++r) {
            QCPGraph* g = cDataCurve->graph(r);
            if (!g->visible())
                continue;
            y += 16;
            p.setPen(QColor(0x80, 0x80, 0x80));
            p.drawLine(0, y, w, y);
            const QColor c = g->pen().color();
            p.fillRect(QRect(QPoint(2, y + 2), QPoint(14, y + 14)), c);
            p.setPen(c);
            p.drawText(QRect(16, y + 1, 24, 15), kRowText,
                       QStringLiteral("%1").arg(r + 1, 2, 10, QLatin1Char('0')));
            const TRecChan* ch = f->GetRecChan(r);
            const QString text = g->name() + QStringLiteral(": ") + f->GetCellz(row, r) +
                                 QLatin1Char(' ') + (ch ? ch->ChUnit() : QString());
            p.setPen(f->IsAlarm(row, r) ? QColor(Qt::red) : QColor(Qt::black));
            p.drawText(QRect(40, y + 1, w - 40, 15), kRowText, text);
        }
    } catch (const std::exception& e) {
        if (AppHost())
            AppHost()->Notify(QString::fromUtf8(e.what()));
    }
}

void TTrendView::FillSeriesList() {
    const QSignalBlocker block(ChartListBox1);
    ChartListBox1->clear();
    for (int i = 0; i < SeriesCount(); ++i) {
        auto* it = new QListWidgetItem(cDataCurve->graph(i)->name(), ChartListBox1);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setSizeHint(QSize(150, 24));
        it->setCheckState(cDataCurve->graph(i)->visible() ? Qt::Checked : Qt::Unchecked);
    }
}

void TTrendView::SeriesItemChanged(QListWidgetItem* aItem) {
    const int i = ChartListBox1->row(aItem);
    if (QCPGraph* g = Series(i)) {
        g->setVisible(aItem->checkState() == Qt::Checked);
        SyncCurveVisible();
        cDataCurve->replot();
    }
}

void TTrendView::SyncCurveVisible() {
    TRecFile* f = RecDoc();
    int visible = 0;
    const QSignalBlocker block(ChartListBox1);
    for (int i = 0; i < SeriesCount(); ++i) {
        const bool on = cDataCurve->graph(i)->visible();
        visible += on;
        if (TRecChan* ch = f ? f->GetRecChan(i) : nullptr; ch && ch->Visible() != on)
            ch->SetVisible(on);
        if (QListWidgetItem* it = ChartListBox1->item(i))
            it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    FVisibleCount = visible;
    LayoutReadout();
    Post(evRequestCursor);
}

void TTrendView::SetAllCurveVisible(bool aValue) {
    FShowIdx = -1;
    for (int i = 0; i < SeriesCount(); ++i)
        cDataCurve->graph(i)->setVisible(aValue);
    SyncCurveVisible();
    cDataCurve->replot();
}

void TTrendView::SetGroupCurveVisible(bool aPrior) {
    const int n = SeriesCount();
    if (n == 0)
        return;
    FShowIdx = NextCurveGroup(FShowIdx, n, aPrior);
    const std::vector<bool> mask = CurveGroupMask(FShowIdx, n);
    for (int i = 0; i < n; ++i)
        cDataCurve->graph(i)->setVisible(mask[size_t(i)]);
    SyncCurveVisible();
    cDataCurve->replot();
}

void TTrendView::CurveSetting1Click() {
    FCurveSetting->toggle();
}

void TTrendView::Copy() {
    QApplication::clipboard()->setPixmap(cDataCurve->toPixmap());
}

QString TTrendView::PrintTitle() const {
    const TRecFile* f = RecDoc();
    const QString fmt = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    return (f ? f->GetDeviceName() : QString()) + QLatin1Char(' ') +
           QString::number(f ? f->UnitInfo().ChanNum : 0) + tr(" Channels") + QLatin1Char(' ') +
           FromSecs(FBarX->PosLo()).toString(fmt) + QStringLiteral(" -- ") +
           FromSecs(FBarX->PosHi()).toString(fmt);
}

void TTrendView::RenderPrint(QPaintDevice* aDevice, const QRect& aPage) {
    TChartPaper paper;
    paper.Title = PrintTitle();
    paper.Legend = true;
    paper.LegendWrap = kLegendWrap;
    paper.ScreenFace = FaceColor();
    if (auto* printer = dynamic_cast<QPrinter*>(aDevice); printer && aPage.isNull())
        RenderChartPrinter(cDataCurve, paper, printer);
    else
        RenderChartPaper(cDataCurve, paper, aDevice, aPage);
}

void TTrendView::Print(bool aPreview) {
    // Screen resolution: the chart's texts are sized for the screen, and a printer's
    // resolution would blow them up against the rest of the scaled chart.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    auto render = [this](QPrinter* p) { RenderPrint(p, QRect()); };
    if (aPreview)
        ExecPrintPreview(printer, tr("Trend print preview"), render);
    else
        ExecPrint(printer, tr("Trend View"), render);
}
