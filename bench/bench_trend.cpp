// The trend view on a long recording (1,000,000 rows x 16 channels): the full read of
// the whole window into the curves (IterateData with the decimation) against a bare
// IterateData pass with an empty callback over the same rows, the replot after it, and
// a pan that keeps the width (no read). ZYB_BENCH_ROWS changes the row count. Opening a
// recording of thousands of channels.
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "recdata/uRecGen.h"
#include "shell/uRecView.h"
#include "shell/uViewKinds.h"
#include "units/uAppUtils.h"
#include "views/frmTrendView.h"
#include "views/uRangeBar.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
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

struct TFixture {
    const QTemporaryDir& Dir = BenchDir();
    TRecDocMgr* Doc = nullptr;
    TTrendView* View = nullptr;

    TFixture() {
        const QByteArray rows = qgetenv("ZYB_BENCH_ROWS");
        TRecGenOptions g;
        g.Chans = 16;
        g.Rows = rows.isEmpty() ? 1000000 : rows.toLongLong();
        g.Start = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
        const QString name = Dir.filePath("bench.NHD");
        GenerateRecFile(name, g);
        Doc = new TRecDocMgr(name);
        Doc->Data()->LoadFileInfo(true);
        View = static_cast<TTrendView*>(CreateViewWindow(Doc, cvkTrend));
        View->resize(1200, 700);
        View->show();
        View->UpdateView();
        View->FlushRequests();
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

// A pan that keeps the window's width reads nothing: only the axis moves.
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
BENCHMARK(BM_PanSameWidth)->Unit(benchmark::kMillisecond);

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
