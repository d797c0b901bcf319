// The link layer's request rate against zybsim on loopback, next to libmodbus doing the
// same reads against the same server in the same run, and the cost of an idle port.
#include "comm/uMbLinker.h"
#include "uSimServer.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <modbus/modbus.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// 16 version-0 channels: a read of 32 input registers.
constexpr int kRegs = 32;
const uint8_t kRead[] = {0x04, 0x00, 0x00, 0x00, kRegs};

TSimServer& Sim() {
    static TSimServer* sim = [] {
        TSimConfig c = DefaultSimConfig();
        c.Tcp = true;
        c.TcpPort = 0;
        c.Pty = true;
        c.Channels = 16;
        auto* s = new TSimServer(c);
        s->Start();
        return s;
    }();
    return *sim;
}

// Reads back to back: the port asks again as soon as it is idle, until told to stop.
// The batch's end is signalled once, so that the waiting benchmark thread adds nothing
// to the requests it measures.
class TBenchDevice : public TModbusDevice {
public:
    static constexpr int kStep = 13;
    static constexpr int kNothingDueMs = 60 * 1000;
    using TModbusDevice::TModbusDevice;

    // Nothing is due while no batch runs: an idle port measures the linker alone (the
    // base device, which cannot tell, asks to be looked at every millisecond).
    int MsUntilDue() const override { return Left.load() > 0 ? 0 : kNothingDueMs; }
    int MsUntilSave() const override { return kNothingDueMs; }
    void CheckThreadMessage() override {
        if (Left.load() > 0) {
            --Left;
            PostCmd(kStep);
        }
    }
    void ExecCmd(int aStep) override {
        if (aStep == kStep) {
            // The rest of a batch is handed to the idle pass only now that its first
            // request is on its way: handed over earlier, the idle pass could send a
            // second request beside the first, whose answer would then be dropped as
            // stale and the batch would wait for ever.
            if (const int64_t rest = FStartLeft.exchange(0); rest > 0)
                Left = rest;
            const int64_t now = NowNs();
            if (const int64_t last = FLastAnswer.exchange(0); last != 0) {
                Turnaround += now - last;
                ++Turns;
            }
            FSendAt = now;
            Linker()->SetRcvDev(this);
            Linker()->Send(uint8_t(Addr()), kRead, int(sizeof kRead), QStringLiteral("EnqD"));
        } else if (aStep == kLinkTimeoutCmd) {
            ++Timeouts;
            Wake();
        }
    }
    void DoRcvPDU(TModbusLinker*, std::span<const uint8_t> aPDU) override {
        const int64_t now = NowNs();
        RoundTrip += now - FSendAt.load();
        if (aPDU.size() == 2 + 2 * kRegs && ++Answers >= Target.load())
            Wake();
        else
            FLastAnswer = now;
    }
    // Runs aCount reads; false when one timed out.
    bool RunBatch(int64_t aCount) {
        std::unique_lock lock(FLock);
        Target = Answers + aCount;
        Left = 0;
        FStartLeft = aCount - 1;
        PostCmd(kStep); // the first request; the idle port takes it at once
        FDone.wait(lock, [&] { return Answers >= Target || Timeouts > 0; });
        return Timeouts == 0;
    }

    std::atomic<int64_t> Left{0};
    std::atomic<int64_t> Target{0};
    std::atomic<int64_t> Answers{0};
    std::atomic<int64_t> Timeouts{0};
    // Nanoseconds summed: from a request's sending to its answer, and from an answer to
    // the next request (the port's own part of each read).
    std::atomic<int64_t> RoundTrip{0};
    std::atomic<int64_t> Turnaround{0};
    std::atomic<int64_t> Turns{0};

private:
    static int64_t NowNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void Wake() {
        std::lock_guard lock(FLock);
        FDone.notify_one();
    }
    std::atomic<int64_t> FSendAt{0};
    std::atomic<int64_t> FLastAnswer{0};
    std::atomic<int64_t> FStartLeft{0};
    std::mutex FLock;
    std::condition_variable FDone;
};

void EnsureApp() {
    static int argc = 1;
    static char name[] = "bench_link";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// A port with one recorder that reads back to back, on TCP or on zybsim's pty.
struct TBenchPort {
    explicit TBenchPort(bool aTcp) {
        EnsureApp();
        Port.SetName(QStringLiteral("P1"));
        Port.SetUseTcp(aTcp);
        Port.DevHost = QStringLiteral("127.0.0.1");
        Port.DevPort = Sim().TcpPort();
        Port.SetComName(Sim().SerialPath());
        Port.SetTimeout(1000);
        auto owned = std::make_unique<TBenchDevice>(&Port);
        Dev = owned.get();
        Port.Add(std::move(owned));
        Port.SetActive(true);
    }
    ~TBenchPort() { Port.SetActive(false); }
    bool Run(int64_t aCount) { return Dev->RunBatch(aCount); }

    TModbusLinker Port;
    TBenchDevice* Dev = nullptr;
};

struct TLibmodbusTcp {
    TLibmodbusTcp() {
        Ctx = modbus_new_tcp("127.0.0.1", Sim().TcpPort());
        Ok = modbus_connect(Ctx) == 0;
        modbus_set_slave(Ctx, 1);
    }
    ~TLibmodbusTcp() {
        modbus_close(Ctx);
        modbus_free(Ctx);
    }
    bool Run(int64_t aCount) {
        uint16_t regs[kRegs];
        for (int64_t i = 0; i < aCount; ++i)
            if (modbus_read_input_registers(Ctx, 0, kRegs, regs) != kRegs)
                return false;
        return true;
    }
    modbus_t* Ctx = nullptr;
    bool Ok = false;
};

void RunLinker(benchmark::State& state, bool aTcp) {
    TBenchPort port(aTcp);
    const int64_t batch = state.range(0);
    for (auto _ : state)
        if (!port.Run(batch))
            state.SkipWithError("requests timed out");
    state.SetItemsProcessed(state.iterations() * batch);
    const TBenchDevice& d = *port.Dev;
    state.counters["roundtrip_us"] =
        double(d.RoundTrip) / 1000 / double(std::max<int64_t>(d.Answers, 1));
    state.counters["turnaround_us"] =
        double(d.Turnaround) / 1000 / double(std::max<int64_t>(d.Turns, 1));
}

// Both clients take turns on the same server, batch by batch, so that whatever else the
// machine is doing weighs on both alike. Counters: requests per second of each, and
// ours as a share of libmodbus's.
void BM_LinkerVsLibmodbusTcp(benchmark::State& state) {
    TBenchPort port(true);
    TLibmodbusTcp lm;
    if (!lm.Ok) {
        state.SkipWithError("libmodbus cannot connect");
        return;
    }
    const int64_t batch = state.range(0);
    double ours = 0, theirs = 0;
    std::vector<double> ratios;
    using TClock = std::chrono::steady_clock;
    for (auto _ : state) {
        // Who goes first alternates, so that neither always inherits the other's wake.
        const bool oursFirst = ratios.size() % 2 == 0;
        double mine = 0, other = 0;
        for (int k = 0; k < 2; ++k) {
            const auto t0 = TClock::now();
            const bool linker = (k == 0) == oursFirst;
            if (linker ? !port.Run(batch) : !lm.Run(batch))
                state.SkipWithError(linker ? "requests timed out" : "libmodbus read failed");
            const double secs = std::chrono::duration<double>(TClock::now() - t0).count();
            (linker ? mine : other) += secs;
        }
        ours += mine;
        theirs += other;
        ratios.push_back(other / mine);
    }
    const double n = double(state.iterations() * batch);
    state.counters["linker_rps"] = benchmark::Counter(n / ours);
    state.counters["libmodbus_rps"] = benchmark::Counter(n / theirs);
    // The median of the pairs' ratios: one pair disturbed by the machine moves it little.
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = benchmark::Counter(ratios.empty() ? 0 : ratios[ratios.size() / 2]);
}
BENCHMARK(BM_LinkerVsLibmodbusTcp)
    ->Arg(500)
    ->Iterations(41)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LinkerTcpReads(benchmark::State& state) {
    RunLinker(state, true);
}
BENCHMARK(BM_LinkerTcpReads)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibmodbusTcpReads(benchmark::State& state) {
    TLibmodbusTcp lm;
    if (!lm.Ok) {
        state.SkipWithError("libmodbus cannot connect");
        return;
    }
    const int64_t batch = state.range(0);
    for (auto _ : state)
        if (!lm.Run(batch))
            state.SkipWithError("libmodbus read failed");
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_LibmodbusTcpReads)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same over zybsim's pseudo-terminal (a serial line without a baud rate).
void BM_LinkerPtyReads(benchmark::State& state) {
    RunLinker(state, false);
}
BENCHMARK(BM_LinkerPtyReads)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibmodbusPtyReads(benchmark::State& state) {
    modbus_t* ctx = modbus_new_rtu(Sim().SerialPath().toLocal8Bit().constData(), 9600, 'N', 8, 1);
    if (modbus_connect(ctx) != 0) {
        state.SkipWithError("libmodbus cannot open the line");
        modbus_free(ctx);
        return;
    }
    modbus_set_slave(ctx, 1);
    uint16_t regs[kRegs];
    const int64_t batch = state.range(0);
    for (auto _ : state)
        for (int64_t i = 0; i < batch; ++i)
            if (modbus_read_input_registers(ctx, 0, kRegs, regs) != kRegs)
                state.SkipWithError("libmodbus read failed");
    state.SetItemsProcessed(state.iterations() * batch);
    modbus_close(ctx);
    modbus_free(ctx);
}
BENCHMARK(BM_LibmodbusPtyReads)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pseudo-terminal, paired like TCP: the two clients take turns, batch by batch. Only
// one may have the line open at a time (the other's reader would take the answers), so
// each batch opens and closes its client outside the time measured.
void BM_LinkerVsLibmodbusPty(benchmark::State& state) {
    const int64_t batch = state.range(0);
    const QByteArray path = Sim().SerialPath().toLocal8Bit();
    double ours = 0, theirs = 0;
    std::vector<double> ratios;
    using TClock = std::chrono::steady_clock;
    for (auto _ : state) {
        const bool oursFirst = ratios.size() % 2 == 0;
        double mine = 0, other = 0;
        for (int k = 0; k < 2; ++k) {
            const bool linker = (k == 0) == oursFirst;
            if (linker) {
                TBenchPort port(false);
                const auto t0 = TClock::now();
                if (!port.Run(batch))
                    state.SkipWithError("requests timed out");
                mine = std::chrono::duration<double>(TClock::now() - t0).count();
                continue;
            }
            modbus_t* ctx = modbus_new_rtu(path.constData(), 9600, 'N', 8, 1);
            if (modbus_connect(ctx) != 0) {
                state.SkipWithError("libmodbus cannot open the line");
                modbus_free(ctx);
                return;
            }
            modbus_set_slave(ctx, 1);
            uint16_t regs[kRegs];
            const auto t0 = TClock::now();
            for (int64_t i = 0; i < batch; ++i)
                if (modbus_read_input_registers(ctx, 0, kRegs, regs) != kRegs)
                    state.SkipWithError("libmodbus read failed");
            other = std::chrono::duration<double>(TClock::now() - t0).count();
            modbus_close(ctx);
            modbus_free(ctx);
        }
        ours += mine;
        theirs += other;
        ratios.push_back(other / mine);
    }
    const double n = double(state.iterations() * batch);
    state.counters["linker_rps"] = benchmark::Counter(n / ours);
    state.counters["libmodbus_rps"] = benchmark::Counter(n / theirs);
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = benchmark::Counter(ratios.empty() ? 0 : ratios[ratios.size() / 2]);
}
BENCHMARK(BM_LinkerVsLibmodbusPty)
    ->Arg(200)
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double ProcessCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// One open port whose recorder asks for nothing: the linker thread's passes alone. The
// counter is the CPU time the process spent over the idle period, as a share of a core.
void BM_IdlePortCpu(benchmark::State& state) {
    EnsureApp();
    TModbusLinker port;
    port.SetName(QStringLiteral("P1"));
    port.SetUseTcp(true);
    port.DevHost = QStringLiteral("127.0.0.1");
    port.DevPort = Sim().TcpPort();
    auto owned = std::make_unique<TBenchDevice>(&port);
    port.Add(std::move(owned));
    port.SetActive(true);
    const double seconds = double(state.range(0));
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = ProcessCpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        cpu += ProcessCpuSeconds() - c0;
    }
    port.SetActive(false);
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000 / double(state.iterations()));
    state.counters["core_pct"] =
        benchmark::Counter(100 * cpu / (seconds * double(state.iterations())));
}
BENCHMARK(BM_IdlePortCpu)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The baseline of the idle port: the same process with the simulator it talks to and no
// port, so that the difference is the port's own cost.
void BM_IdleSimAloneCpu(benchmark::State& state) {
    EnsureApp();
    (void)Sim().TcpPort();
    const double seconds = double(state.range(0));
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = ProcessCpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        cpu += ProcessCpuSeconds() - c0;
    }
    state.counters["core_pct"] =
        benchmark::Counter(100 * cpu / (seconds * double(state.iterations())));
}
BENCHMARK(BM_IdleSimAloneCpu)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
