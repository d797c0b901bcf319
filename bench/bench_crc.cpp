// CRC-16 and hex dump throughput: both run on every serial answer and monitor line.
#include "units/uAppUtils.h"

#include <benchmark/benchmark.h>
#include <vector>

// Byte i of the frame is (i * 31 + 7) mod 256, so every run checksums the same varied data; for i
// = 9 that is 286 - 256 = 30.
static void BM_ModbusCrc16(benchmark::State& state) {
    std::vector<uint8_t> frame(size_t(state.range(0)));
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = uint8_t(i * 31 + 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(ModbusCrc16(frame.data(), frame.size()));
    // Bytes per iteration equal the frame length, so the report is throughput.
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ModbusCrc16)->Arg(8)->Arg(256)->Arg(2048);

static void BM_BytesToHex(benchmark::State& state) {
    std::vector<uint8_t> frame(256, 0xA5);
    for (auto _ : state)
        benchmark::DoNotOptimize(BytesToHex(frame.data(), frame.size()));
}
BENCHMARK(BM_BytesToHex);

BENCHMARK_MAIN();
