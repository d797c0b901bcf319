// Loading a large record file against a bare read-and-convert loop over the same bytes,
// and the row throughput of `zybtool dump`.
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Each sample takes 2 bytes, so a row is 32 bytes and the file holds about 32 MB of samples.
constexpr int kChans = 16;
constexpr int kRows = 1000000;

// One generated file for the whole run (about 32 MB).
const QString& BigFile() {
    // Both statics live until exit, so the file is generated only on the first call and every
    // benchmark reads the same one.
    static QTemporaryDir dir;
    static const QString name = [] {
        const QString n = dir.filePath("big.NHD");
        TRecGenOptions o;
        o.Chans = kChans;
        o.Rows = kRows;
        o.Start = MakeRecTime(2021, 1, 1, 0, 0, 0);
        o.Breaks = true;
        GenerateRecFile(n, o);
        return n;
    }();
    return name;
}

// Each iteration opens and loads the whole file anew; reading the last cell keeps the load from
// being optimised away.
void BM_LoadFileInfoWithData(benchmark::State& state) {
    const QString name = BigFile();
    for (auto _ : state) {
        TRecFile f(name);
        f.LoadFileInfo(true);
        benchmark::DoNotOptimize(f.GetCell(kRows - 1, kChans - 1));
    }
    // The rate is the rows per iteration times the iterations, over the measured time.
    state.counters["rows/s"] =
        benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadFileInfoWithData)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The least any loader must do: read the data area in the same chunks and turn every
// sample into a double, stored in one flat array.
void BM_BareReadAndConvert(benchmark::State& state) {
    // The channel ranges and the version's scale come from the file's own info, so the conversion
    // matches the loader's.
    const QString name = BigFile();
    TRecFile info(name);
    info.LoadFileInfo(false);
    std::vector<double> lo(kChans), span(kChans);
    for (int c = 0; c < kChans; ++c) {
        double hi;
        info.GetRecChan(c)->GetRange(lo[size_t(c)], hi);
        span[size_t(c)] = hi - lo[size_t(c)];
    }
    const double scale = ScaleOfVersion(info.Version());
    // A row is 32 bytes, and the samples begin at DataOffset(kChans).
    const int64_t rowBytes = 2 * kChans;
    const int64_t dataOffset = DataOffset(kChans);
    for (auto _ : state) {
        const int fd = ::open(name.toLocal8Bit().constData(), O_RDONLY);
        std::vector<double> values(size_t(kRows) * kChans);
        std::vector<uint8_t> chunk(size_t(rowBytes) * 1024);
        // Reads 1024 rows (32,768 bytes) at a time; 1,000,000 = 976 * 1024 + 576, so the last read
        // is 576 rows.
        for (int64_t r = 0; r < kRows; r += 1024) {
            const int64_t count = std::min<int64_t>(1024, kRows - r);
            const ssize_t got =
                ::pread(fd, chunk.data(), size_t(count * rowBytes), dataOffset + r * rowBytes);
            // A short read marks the run as failed, but the loop still converts the chunk.
            if (got != count * rowBytes)
                state.SkipWithError("short read");
            double* dst = values.data() + r * kChans;
            for (int64_t i = 0; i < count; ++i)
                for (int c = 0; c < kChans; ++c) {
                    const uint8_t* p = chunk.data() + i * rowBytes + 2 * c;
                    // Each sample is a little-endian 16-bit value.
                    const uint16_t raw = uint16_t(p[0] | (p[1] << 8));
                    // A raw value equal to scale maps to the top of the range and 0 to lo.
                    dst[i * kChans + c] = lo[size_t(c)] + double(raw) / scale * span[size_t(c)];
                }
        }
        ::close(fd);
        benchmark::DoNotOptimize(values.back());
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareReadAndConvert)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The tool is looked for at ../bin/zybtool beside this executable; if readlink fails the path is
// empty and the tool is taken as not built.
QString ToolPath() {
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    exe[n > 0 ? n : 0] = 0;
    return QFileInfo(QString::fromLocal8Bit(exe)).absolutePath() + "/../bin/zybtool";
}

// The whole command: start, load, format and write every row (to /dev/null).
void BM_ZybtoolDump(benchmark::State& state) {
    const QString name = BigFile();
    // The command runs through the shell, which throws the dump's output away.
    const QString cmd = ToolPath() + " dump " + name + " > /dev/null";
    if (!QFile::exists(ToolPath())) {
        state.SkipWithError("zybtool is not built");
        return;
    }
    for (auto _ : state)
        if (std::system(cmd.toLocal8Bit().constData()) != 0)
            state.SkipWithError("zybtool dump failed");
    state.counters["rows/s"] =
        benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time is used because the work happens in a child process, whose CPU time this process does
// not count.
BENCHMARK(BM_ZybtoolDump)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

// The macro supplies main; this file creates no Qt application object.
BENCHMARK_MAIN();
