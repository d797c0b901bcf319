// Opening the data list on a long recording: the list holds only a line count and asks
// for the cells of the lines on screen, so the cost of the first screen must not grow
// with the file. Measured on a generated file of 1,000,000 rows of 8 channels: setting
// up the line window, the first screen (40 lines, every column's text and alarm
// colour), a screen at the end of the file, and the clipboard text of a screen.
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"
#include "tools/uGridCopy.h"
#include "tools/uGridLines.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kScreenLines = 40;

struct TBigFile {
    TBigFile() {
        TRecGenOptions o;
        o.Chans = 8;
        o.Rows = 1000000;
        o.Breaks = true;
        GenerateRecFile(Dir.filePath(QStringLiteral("big.NHD")), o);
        File = std::make_unique<TRecFile>(Dir.filePath(QStringLiteral("big.NHD")));
        File->LoadFileInfo(true);
    }
    QTemporaryDir Dir;
    std::unique_ptr<TRecFile> File;
};

TBigFile& Big() {
    static TBigFile big;
    return big;
}

// What the list view asks for one screen from aFirstLine: every cell's text and colour.
int64_t DrawScreen(const TRecFile& f, const TGridWindow& w, int aFirstLine) {
    int64_t chars = 0;
    const int cols = f.ColCount();
    for (int line = aFirstLine; line < aFirstLine + kScreenLines && line < w.LineCount(); ++line) {
        const int row = w.LineRow(line);
        chars += QString::number(line).size();
        chars += GridTimeText(f.RowToTime(row)).size();
        for (int c = 0; c < cols; ++c) {
            chars += f.GetCellz(row, c).size();
            chars += f.IsAlarm(row, c) ? 1 : 0;
        }
    }
    return chars;
}

void BM_GridLineWindow(benchmark::State& state) {
    const TRecFile& f = *Big().File;
    for (auto _ : state) {
        TGridWindow w;
        w.ShowWholeFile(f.RowCount());
        benchmark::DoNotOptimize(w.LineCount());
        benchmark::DoNotOptimize(GridHeaders(f));
    }
}
BENCHMARK(BM_GridLineWindow)->Unit(benchmark::kMicrosecond);

void BM_GridFirstScreen(benchmark::State& state) {
    const TRecFile& f = *Big().File;
    TGridWindow w;
    w.ShowWholeFile(f.RowCount());
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawScreen(f, w, 0));
    state.counters["lines"] = double(w.LineCount());
}
BENCHMARK(BM_GridFirstScreen)->Unit(benchmark::kMicrosecond);

void BM_GridLastScreen(benchmark::State& state) {
    const TRecFile& f = *Big().File;
    TGridWindow w;
    w.ShowWholeFile(f.RowCount());
    w.ApplyFilter(7, f.RowCount());
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawScreen(f, w, w.LineCount() - kScreenLines));
}
BENCHMARK(BM_GridLastScreen)->Unit(benchmark::kMicrosecond);

void BM_GridCopyScreen(benchmark::State& state) {
    const TRecFile& f = *Big().File;
    TGridWindow w;
    w.ShowWholeFile(f.RowCount());
    QList<int> lines;
    for (int i = 0; i < kScreenLines; ++i)
        lines << 500000 + i;
    for (auto _ : state)
        benchmark::DoNotOptimize(GridCopyText(f, w, lines));
}
BENCHMARK(BM_GridCopyScreen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
