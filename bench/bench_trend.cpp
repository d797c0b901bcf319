// The trend view on a long recording (1,000,000 rows x 16 channels): the read of the
// whole window into the curves (by pixel column, from the min/max summary) and the
// view's load (every row into the summary) against a bare IterateData pass with an empty
// callback over the same rows, the replot after it, zoom and pan steps redrawn at once,
// a wheel notch and a step of a dragged pan through the view's own mouse handling,
// and the memory the open file and view take against the file's size. ZYB_BENCH_ROWS
// changes the row count. Opening a recording of thousands of channels.
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "recdata/uRecGen.h"
#include "shell/uRecView.h"
#include "shell/uViewKinds.h"
#include "units/uAppUtils.h"
#include "views/frmTrendView.h"
#include "views/uRangeBar.h"
#include "views/uTrendNav.h"
#include "views/uTrendNavigator.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

namespace {

class TBenchHost : public TAppHost {
public:
    int MessageBox(const QString&, int) override { return idOK; }
    TDocView* NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) override {
        return CreateViewWindow(aDoc, aKind);
    }
};

// The settings (in a folder of their own) and the host, once for every benchmark.
const QTemporaryDir& BenchDir() {
    static QTemporaryDir dir;
    static TBenchHost host;
    static const bool ready = [] {
        TAppStartOptions o;
        o.ProgramDir = dir.path();
        o.CreateLog = false;
        o.ChangeDir = false;
        InitAppUtils(o);
        CreateZybCfg();
        LoadChannelColors();
        SetAppHost(&host);
        return true;
    }();
    (void)ready;
    return dir;
}

// Resident memory of the process, in bytes.
double ResidentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> v = f.readAll().split(' ');
    return v.size() > 1 ? v[1].toDouble() * 4096 : 0;
}

struct TFixture {
    const QTemporaryDir& Dir = BenchDir();
    TRecDocMgr* Doc = nullptr;
    TTrendView* View = nullptr;
    // The memory the open file and its trend view take, and the file's size.
    double Memory = 0;
    double FileSize = 0;

    TFixture() {
        const QByteArray rows = qgetenv("ZYB_BENCH_ROWS");
        TRecGenOptions g;
        g.Chans = 16;
        g.Rows = rows.isEmpty() ? 1000000 : rows.toLongLong();
        g.Start = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
        const QString name = Dir.filePath("bench.NHD");
        GenerateRecFile(name, g);
        FileSize = double(QFile(name).size());
        const double before = ResidentBytes();
        Doc = new TRecDocMgr(name);
        Doc->Data()->LoadFileInfo(true);
        View = static_cast<TTrendView*>(CreateViewWindow(Doc, cvkTrend));
        View->resize(1200, 700);
        View->show();
        View->UpdateView();
        View->FlushRequests();
        Memory = ResidentBytes() - before;
    }
};

TFixture& Fix() {
    static TFixture f;
    return f;
}

void BM_BareIterate(benchmark::State& state) {
    const TRecFile& f = *Fix().Doc->Data();
    for (auto _ : state)
        f.IterateData([](int, int, const QDateTime&, const double*) {}, 0, f.RowCount() - 1, 1,
                      true);
    state.SetItemsProcessed(state.iterations() * f.RowCount());
    state.counters["mem_ratio"] = Fix().Memory / Fix().FileSize;
    state.counters["rows_bytes"] = double(f.MemoryBytes());
    state.counters["file_bytes"] = Fix().FileSize;
}

// What opening the view costs: the curves made, every row read once into the min/max
// summary and the first read of the whole window, with its replot.
void BM_LoadView(benchmark::State& state) {
    TTrendView* v = Fix().View;
    for (auto _ : state)
        v->UpdateView();
    state.SetItemsProcessed(state.iterations() * Fix().Doc->Data()->RowCount());
}

// Zoom steps in and out around the middle and pans of a tenth of the window, each read
// and replotted at once, as a drag shows them.
void BM_ZoomAndPanRedraw(benchmark::State& state) {
    TTrendView* v = Fix().View;
    TRangeBar* bar = v->BarX();
    const double lo = bar->Min(), hi = bar->Max(), mid = (lo + hi) / 2;
    int k = 0;
    for (auto _ : state) {
        // Widths from the whole file down to 1/4096 of it, then back; every other step a pan.
        const int level = k % 24 < 12 ? k % 24 : 24 - k % 24;
        const double w = (hi - lo) / double(1 << level);
        const double shift = (k % 2) * w / 10;
        bar->SetPosLo(std::max(lo, mid - w / 2 + shift));
        bar->SetPosHi(std::min(hi, mid + w / 2 + shift));
        v->Chart()->xAxis->setRange(bar->PosLo(), bar->PosHi());
        v->RangeToCurve(*Fix().Doc->Data());
        v->Chart()->replot(QCustomPlot::rpImmediateRefresh);
        ++k;
    }
}

void BM_RangeToCurveWholeWindow(benchmark::State& state) {
    TTrendView* v = Fix().View;
    const TRecFile& f = *Fix().Doc->Data();
    int64_t points = 0;
    for (auto _ : state) {
        v->InvalidateZoom();
        v->RangeToCurve(f);
    }
    for (int i = 0; i < v->SeriesCount(); ++i)
        points += v->Series(i)->dataCount();
    state.SetItemsProcessed(state.iterations() * f.RowCount());
    state.counters["points"] = double(points);
}

// RangeToCurve ends with a replot; this measures the replot alone after a full read.
void BM_ReplotAfterRead(benchmark::State& state) {
    TTrendView* v = Fix().View;
    v->InvalidateZoom();
    v->RangeToCurve(*Fix().Doc->Data());
    for (auto _ : state)
        v->Chart()->replot(QCustomPlot::rpImmediateRefresh);
}

// A pan that keeps the window's width: the rows brought into view are read at once.
void BM_PanSameWidth(benchmark::State& state) {
    TTrendView* v = Fix().View;
    TRangeBar* bar = v->BarX();
    const double lo = bar->Min(), hi = bar->Max(), w = (hi - lo) / 4;
    bar->SetPosLo(lo);
    bar->SetPosHi(lo + w);
    v->InvalidateZoom();
    v->RangeToCurve(*Fix().Doc->Data());
    const int reads = v->ReadCount();
    double shift = 0;
    for (auto _ : state) {
        shift = shift > w ? 0 : shift + w / 50;
        bar->SetPosLo(lo + shift);
        bar->SetPosHi(lo + shift + w);
        v->Chart()->xAxis->setRange(bar->PosLo(), bar->PosHi());
        v->RangeToCurve(*Fix().Doc->Data());
    }
    state.counters["reads"] = double(v->ReadCount() - reads);
}

// One wheel notch on the chart as the mouse gives it, up to the chart drawn again: the
// step gathered and applied, the bars moved, the window read from the summary and the
// curves redrawn. Eight notches in, eight out, around a point 30 % into the window, so
// that every step changes the window (from the whole file down to a sixth of it).
void BM_WheelZoomStep(benchmark::State& state) {
    TTrendView* v = Fix().View;
    QCustomPlot* chart = v->Chart();
    v->Nav()->FitAll();
    v->FlushRequests();
    const int reads = v->ReadCount();
    int k = 0;
    for (auto _ : state) {
        const int delta = (k / 8) % 2 == 0 ? 120 : -120;
        const QPointF at(chart->axisRect()->left() + 0.3 * chart->axisRect()->width(),
                         chart->axisRect()->center().y());
        QWheelEvent e(at, chart->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &e);
        v->FlushRequests();
        ++k;
    }
    state.counters["reads_per_step"] = double(v->ReadCount() - reads) / double(k);
}

// One step of a pan dragged with the middle button over a window of a tenth of the
// file: the bars moved, the rows brought into view read, the chart redrawn.
void BM_DragPanStep(benchmark::State& state) {
    TTrendView* v = Fix().View;
    QCustomPlot* chart = v->Chart();
    TTrendNavigator* nav = v->Nav();
    nav->FitAll();
    const TNavWindow all = nav->TimeWindow();
    v->SetTimeRange(
        QDateTime::fromMSecsSinceEpoch(qint64(all.Lo * 1000), Qt::UTC),
        QDateTime::fromMSecsSinceEpoch(qint64((all.Lo + all.Span() / 10) * 1000), Qt::UTC));
    v->FlushRequests();
    const QPointF from = chart->axisRect()->center();
    auto send = [chart](QEvent::Type t, QPointF p, Qt::MouseButtons held) {
        QMouseEvent e(t, p, chart->mapToGlobal(p),
                      t == QEvent::MouseMove ? Qt::NoButton : Qt::MiddleButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(chart, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::MiddleButton);
    int k = 0;
    for (auto _ : state) {
        // To and fro by up to 200 pixels, 20 pixels a step.
        const int phase = k % 20;
        const double dx = -20.0 * (phase < 10 ? phase + 1 : 20 - phase - 1);
        send(QEvent::MouseMove, from + QPointF(dx, 0), Qt::MiddleButton);
        v->FlushRequests();
        ++k;
    }
    send(QEvent::MouseButtonRelease, from, Qt::NoButton);
    v->FlushRequests();
}

// Opening a recording of many channels and a few rows as the program does: the rows,
// the trend view with a curve for each channel, its first replot and cursor readout.
// The time should grow in proportion to the channel count (Complexity reports it).
void BM_OpenWideRecording(benchmark::State& state) {
    const int chans = int(state.range(0));
    const QString name = BenchDir().filePath(QStringLiteral("wide%1.NHD").arg(chans));
    if (!QFile::exists(name)) {
        TRecGenOptions g;
        g.Chans = chans;
        g.Rows = 5;
        g.Start = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
        GenerateRecFile(name, g);
    }
    for (auto _ : state) {
        auto* doc = new TRecDocMgr(name);
        doc->Data()->LoadFileInfo(true);
        auto* view = static_cast<TTrendView*>(doc->GetView(cvkTrend));
        view->resize(1200, 700);
        view->show();
        view->UpdateView();
        view->FlushRequests();
        delete doc; // and its view
    }
    state.SetComplexityN(chans);
}

BENCHMARK(BM_OpenWideRecording)
    ->RangeMultiplier(2)
    ->Range(1000, 8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BareIterate)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RangeToCurveWholeWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReplotAfterRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadView)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ZoomAndPanRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PanSameWidth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelZoomStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DragPanStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The settings are written back while the settings file is still open, not by a
    // static destructor after it has gone.
    FreeZybCfg();
    return 0;
}
