// Acquisition at scale: one TCP port with 32 recorders of 16 channels each on zybsim (a
// separate process, answering after 2 ms), polled once per second, one row per second
// per recorder. Reports the rows each recorder
// saved over the run (the least and the most), rows missed against the elapsed whole
// intervals, and the CPU time the acquiring process used (main and linker threads).
// ZYB_BENCH_SECONDS shortens the run (default 60 s).
#include "comm/uZybDevice.h"
#include "docs/uAppHost.h"
#include "units/uAppUtils.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRecorders = 32;
constexpr int kChannels = 16;

int RunSeconds() {
    const QByteArray v = qgetenv("ZYB_BENCH_SECONDS");
    const int s = v.isEmpty() ? 60 : v.toInt();
    return s > 0 ? s : 60;
}

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// zybsim started on a free TCP port with the recorders; ended with the object.
class TSimChild {
public:
    TSimChild() {
        const QByteArray prog =
            (QCoreApplication::applicationDirPath() + "/../bin/zybsim").toLocal8Bit();
        QByteArray addrs;
        for (int a = 1; a <= kRecorders; ++a)
            addrs += (a > 1 ? "," : "") + QByteArray::number(a);
        const QByteArray chans = QByteArray::number(kChannels);
        int out[2];
        if (::pipe(out) != 0)
            return;
        FPid = ::fork();
        if (FPid == 0) {
            ::dup2(out[1], 1);
            // Answers 2 ms late, as a recorder on a plant network does.
            ::execl(prog.constData(), prog.constData(), "--tcp", "127.0.0.1:0", "--addr",
                    addrs.constData(), "--channels", chans.constData(), "--delay", "2", nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        QByteArray text;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!text.contains('\n') && std::chrono::steady_clock::now() < until) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char buf[256];
            const ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0)
                break;
            text.append(buf, n);
        }
        ::close(out[0]);
        const int colon = text.lastIndexOf(':');
        if (text.startsWith("tcp ") && colon > 0)
            Port = text.mid(colon + 1).trimmed().toInt();
    }
    ~TSimChild() {
        if (FPid > 0) {
            ::kill(FPid, SIGTERM);
            ::waitpid(FPid, nullptr, 0);
        }
    }
    int Port = 0;

private:
    pid_t FPid = -1;
};

class TBenchHost : public TAppHost {
public:
    int MessageBox(const QString&, int) override { return idOK; }
    bool MultiDeviceMode() const override { return true; }
    void Notify(const QString&) override {}
};

void BM_Acquire32x16(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_acquire";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    QTemporaryDir dir;
    TAppStartOptions o;
    o.ProgramDir = dir.path();
    o.CreateLog = false;
    o.ChangeDir = false;
    InitAppUtils(o);
    TBenchHost host;
    SetAppHost(&host);
    TSimChild sim;
    if (sim.Port == 0) {
        state.SkipWithError("zybsim did not start");
        return;
    }
    const int seconds = RunSeconds();
    for (auto _ : state) {
        TRecTree tree;
        auto port = std::make_unique<TModbusLinker>(&tree);
        port->SetUseTcp(true);
        port->DevHost = QStringLiteral("127.0.0.1");
        port->DevPort = sim.Port;
        port->SetTimeout(1000);
        port->SetPeriod(1.0);
        TModbusLinker* p = port.get();
        tree.Add(std::move(port));
        std::vector<TZybDevice*> devs;
        for (int a = 1; a <= kRecorders; ++a) {
            auto d = std::make_unique<TZybDevice>(p);
            d->SetAddr(a);
            d->SetInterval(1);
            d->SetLiveFileName(dir.filePath(QStringLiteral("rec%1.nhd").arg(a)));
            devs.push_back(d.get());
            p->Add(std::move(d));
        }
        const double cpu0 = ProcessCpuSeconds();
        p->SetActive(true);
        // The main thread waits in an event loop, as the program's does: no polling of
        // its own is counted against the acquisition.
        QEventLoop loop;
        QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
        loop.exec();
        p->SetActive(false);
        const double cpu = ProcessCpuSeconds() - cpu0;
        int lo = INT32_MAX, hi = 0;
        for (TZybDevice* d : devs) {
            const int rows = d->RealDoc() ? d->RealDoc()->Data()->RowCount() : 0;
            lo = std::min(lo, rows);
            hi = std::max(hi, rows);
        }
        state.counters["rows_min"] = lo;
        state.counters["rows_max"] = hi;
        state.counters["missed_max"] = std::max(0, seconds - lo);
        state.counters["cpu_s"] = cpu;
        state.counters["cpu_pct"] = 100.0 * cpu / seconds;
    }
    SetAppHost(nullptr);
    DoneAppUtils();
}
BENCHMARK(BM_Acquire32x16)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
