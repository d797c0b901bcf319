// The digital view of multi-device acquisition at a large site: 256 recorders x 16
// channels (4,096 tiles) in a window of 1280 x 800, offscreen. One iteration is one
// second of acquisition: every recorder's new row reaches its channels (and so the
// tiles) and the window paints what changed. The time of an iteration in milliseconds,
// divided by 10, is the share of one core the view takes at one row a second; read the
// CPU column, as each iteration also waits idle for the window to paint.
// Measured with every value changing its text, with none changing, and with the view
// hidden; and the cost of adding all the tiles.
#include "devices/uDevTree.h"
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "recdata/uRecGen.h"
#include "units/uAppUtils.h"
#include "views/frmDigitView.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPorts = 16;
constexpr int kPerPort = 16;
constexpr int kChans = 16;

class TBenchHost : public TAppHost {
public:
    int MessageBox(const QString&, int) override { return idOK; }
    void DocDestroyed(TRecDocMgr* aDoc) override { TDigitView::DocumentGone(aDoc); }
};

struct TSite {
    QTemporaryDir Dir;
    TBenchHost Host;
    std::vector<TRecDocMgr*> Docs;

    TSite() {
        TAppStartOptions o;
        o.ProgramDir = Dir.path();
        o.CreateLog = false;
        o.ChangeDir = false;
        InitAppUtils(o);
        SetAppHost(&Host);
        TRecGenOptions g;
        g.Chans = kChans;
        g.Rows = 1;
        g.Start = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
        const QString first = Dir.filePath("r0.NHD");
        GenerateRecFile(first, g);
        TRecTree& tree = RecTree();
        for (int p = 0; p < kPorts; ++p) {
            TRecPort* port = tree.AddPort(tree.NewPort());
            for (int d = 0; d < kPerPort; ++d) {
                TRecDevice* dev = tree.AddDevice(port, tree.NewDevice(port));
                dev->SetBackColor(0x00646000);
                const QString name = Dir.filePath(QStringLiteral("r%1.NHD").arg(Docs.size() + 1));
                QFile::copy(first, name);
                auto* doc = new TRecDocMgr(name);
                doc->Data()->LoadFileInfo(true);
                doc->SetDevice(dev);
                Docs.push_back(doc);
            }
        }
    }
};

TSite& Site() {
    static TSite site;
    return site;
}

// One row for every recorder, each value inside its channel's range; aStep (a share of
// the range) of a thousandth changes every text, of a billionth none.
void OneSecond(double aStep, int aRow) {
    TDataRow row(kChans);
    TRecFile* file = Site().Docs.front()->Data();
    for (int c = 0; c < kChans; ++c) {
        double lo = 0, hi = 0;
        file->GetRecChan(c)->GetRange(lo, hi);
        row[size_t(c)] = lo + (hi - lo) * (0.3 + aStep * (aRow % 500));
    }
    for (TRecDocMgr* doc : Site().Docs)
        doc->WriteRow(aRow, row);
    // The window paints on its own clock, a few milliseconds after the change; waiting
    // for it idles, so it adds nothing to the CPU time, which is the figure.
    QEventLoop loop;
    QTimer::singleShot(15, &loop, &QEventLoop::quit);
    loop.exec();
}

TDigitView* NewView() {
    auto* view = new TDigitView;
    view->resize(1280, 800);
    view->show();
    // Added in reverse order: the view sorts them.
    for (auto it = Site().Docs.rbegin(); it != Site().Docs.rend(); ++it)
        view->AddDevBoxes(*it);
    QCoreApplication::processEvents();
    return view;
}

void BM_AddAllTiles(benchmark::State& state) {
    Site();
    for (auto _ : state) {
        std::unique_ptr<TDigitView> view(NewView());
        benchmark::DoNotOptimize(view->Count());
    }
}

void RunSeconds(benchmark::State& state, double aStep, bool aShown) {
    std::unique_ptr<TDigitView> view(NewView());
    if (!aShown)
        view->hide();
    int row = 0;
    const int64_t before = view->ScrollBox()->PaintedTotal();
    for (auto _ : state)
        OneSecond(aStep, row++);
    const int64_t painted = view->ScrollBox()->PaintedTotal() - before;
    state.counters["tiles"] = view->Count();
    state.counters["painted_per_s"] =
        benchmark::Counter(double(painted), benchmark::Counter::kAvgIterations);
}

void BM_SecondEveryTextChanges(benchmark::State& state) {
    RunSeconds(state, 1e-3, true);
}
void BM_SecondNoTextChanges(benchmark::State& state) {
    RunSeconds(state, 1e-9, true);
}
void BM_SecondViewHidden(benchmark::State& state) {
    RunSeconds(state, 1e-3, false);
}

BENCHMARK(BM_AddAllTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondEveryTextChanges)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SecondNoTextChanges)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SecondViewHidden)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (TRecDocMgr* doc : Site().Docs) {
        doc->SetDevice(nullptr);
        delete doc;
    }
    SetAppHost(nullptr);
    FreeRecTree();
    return 0;
}
