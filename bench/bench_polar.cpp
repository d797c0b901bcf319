// The polar view on a long recording (1,000,000 rows, one turn for the whole file): the
// rebuild of the curve (IterateData with the pixel-skip rule) against a bare IterateData
// pass over the same rows, and the replot after it. ZYB_BENCH_ROWS changes the row count.
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "recdata/uRecGen.h"
#include "shell/uRecView.h"
#include "shell/uViewKinds.h"
#include "units/uAppUtils.h"
#include "views/frmPolarView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class TBenchHost : public TAppHost {
public:
    int MessageBox(const QString&, int) override { return idOK; }
    TDocView* NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) override {
        return CreateViewWindow(aDoc, aKind);
    }
};

struct TFixture {
    QTemporaryDir Dir;
    TBenchHost Host;
    TRecDocMgr* Doc = nullptr;
    TPolarView* View = nullptr;

    TFixture() {
        TAppStartOptions o;
        o.ProgramDir = Dir.path();
        o.CreateLog = false;
        o.ChangeDir = false;
        InitAppUtils(o);
        CreateZybCfg();
        LoadChannelColors();
        SetAppHost(&Host);
        const QByteArray rows = qgetenv("ZYB_BENCH_ROWS");
        TRecGenOptions g;
        g.Chans = 4;
        g.Rows = rows.isEmpty() ? 1000000 : rows.toLongLong();
        g.Start = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
        const QString name = Dir.filePath("bench.NHD");
        GenerateRecFile(name, g);
        Doc = new TRecDocMgr(name);
        Doc->Data()->LoadFileInfo(true);
        View = static_cast<TPolarView*>(CreateViewWindow(Doc, cvkPolar));
        View->resize(1000, 700);
        View->show();
        View->UpdateView();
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
}

void BM_PolarRebuild(benchmark::State& state) {
    TPolarView* v = Fix().View;
    for (auto _ : state)
        v->BuildSeries(0);
    state.counters["points"] = double(v->Series()->data()->size());
    state.counters["rows"] = double(Fix().Doc->Data()->RowCount());
}

void BM_PolarReplot(benchmark::State& state) {
    TPolarView* v = Fix().View;
    v->BuildSeries(0);
    for (auto _ : state)
        v->Chart()->replot();
}

BENCHMARK(BM_BareIterate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolarRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolarReplot)->Unit(benchmark::kMillisecond);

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
