// Publishing live rows at plant scale: 256 recorders of 16 channels, one row per second
// each, through the driver's hooks to a real mosquitto on loopback. Reports the CPU the
// publishing process used (the thread that saves rows and the publisher's thread) as a
// share of one core, and the time the saving thread spends per row.
// ZYB_BENCH_SECONDS sets the run (default 20 s). The rate of `zybtool publish` against
// mosquitto_pub's own is measured by bench/bench_mqtt.sh.
#include "mqtt/uMqttPublisher.h"
#include "mqtt/uMqttService.h"
#include "mqtt/uMqttSettings.h"
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"
#include "units/uAppUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The benchmark publishes for kPorts * kPerPort = 256 recorders, and each row it saves carries
// kChannels values from the generated file.
constexpr int kPorts = 16;
constexpr int kPerPort = 16; // 256 recorders
constexpr int kChannels = 16;

// An unset or non-numeric value (toInt gives 0) or a negative one falls back to 20 seconds, so
// "abc" and "-5" both give 20.
int RunSeconds() {
    const QByteArray v = qgetenv("ZYB_BENCH_SECONDS");
    const int s = v.isEmpty() ? 20 : v.toInt();
    return s > 0 ? s : 20;
}

// The process clock counts every thread, including the publisher's, while the thread clock counts
// only the thread that calls it.
double CpuSeconds(clockid_t aClock) {
    timespec ts{};
    clock_gettime(aClock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Binding to port 0 on loopback lets the kernel pick an unused port, which is read back and
// released so the broker can listen on it; if bind or getsockname fails the result is 0.
int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// mosquitto on a free loopback port with a configuration file of its own.
struct TBroker {
    // The configuration lives in aDir, so it goes with the temporary directory; if it cannot be
    // written, no broker is started and Pid stays -1.
    explicit TBroker(const QString& aDir) : Port(FreePort()) {
        const QString conf = aDir + QStringLiteral("/broker.conf");
        QFile f(conf);
        if (!f.open(QIODevice::WriteOnly))
            return;
        QByteArray text = QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\n"
                                         "persistence false\n")
                              .arg(Port)
                              .toUtf8();
        // Names the effective user in the configuration, so the broker runs as the same user as
        // the benchmark.
        if (const passwd* pw = ::getpwuid(::geteuid()))
            text += QByteArray("user ") + pw->pw_name + "\n";
        f.write(text);
        f.close();
        const QByteArray c = conf.toLocal8Bit();
        // The child sends its output to /dev/null and becomes mosquitto, exiting with 127 if exec
        // fails; the parent carries on.
        Pid = ::fork();
        if (Pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl("/usr/sbin/mosquitto", "mosquitto", "-c", c.constData(), nullptr);
            ::_exit(127);
        }
        // Gives the broker time to open its listener before the publisher connects; nothing checks
        // that it has.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // Stops the broker and reaps it, but only if one was forked.
    ~TBroker() {
        if (Pid > 0) {
            ::kill(Pid, SIGTERM);
            ::waitpid(Pid, nullptr, 0);
        }
    }
    int Port;
    pid_t Pid = -1;
};

void BM_Publish256Recorders16Channels(benchmark::State& state) {
    QTemporaryDir dir;
    TAppStartOptions o;
    o.ProgramDir = dir.path();
    o.CreateLog = false;
    o.ChangeDir = false;
    InitAppUtils(o);
    TBroker broker(dir.path());
    TRecGenOptions g;
    g.Chans = kChannels;
    g.Rows = 600;
    GenerateRecFile(dir.filePath(QStringLiteral("live.nhd")), g);
    TRecFile file(dir.filePath(QStringLiteral("live.nhd")), faReadOnly);
    file.LoadFileInfo(true);

    TMqttSettings s;
    s.Enabled = true;
    s.Host = QStringLiteral("127.0.0.1");
    s.Port = broker.Port;
    s.Prefix = QStringLiteral("bench");
    s.ClientId = QStringLiteral("zyb-bench");
    // An empty string means the publisher started; any other text is the reason the run is
    // skipped.
    if (const QString why = StartMqtt(s); !why.isEmpty()) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    QStringList ports, recorders;
    for (int p = 0; p < kPorts; ++p)
        ports << QStringLiteral("Port%1").arg(p + 1);
    for (int d = 0; d < kPerPort; ++d)
        recorders << QStringLiteral("D%1").arg(d + 1);
    // Every one of the 256 port and recorder pairs gets a started run on the same file before any
    // row is saved.
    for (const QString& p : ports)
        for (const QString& d : recorders)
            MqttRunStarted(p, d, file);

    const int seconds = RunSeconds();
    // Iterations(1) makes this body run once.
    for (auto _ : state) {
        const double cpu0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto wall0 = std::chrono::steady_clock::now();
        double saving = 0;
        // Each second one row goes to all 256 recorders, then the loop sleeps until wall0 plus the
        // next whole second, so the time spent saving does not push the schedule back.
        for (int sec = 0; sec < seconds; ++sec) {
            const double t0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            // The row index wraps at RowCount; with 600 rows and a 20 s run, rows 0 to 19 are
            // used.
            const TDataRow row = file.GetRow(sec % file.RowCount());
            for (const QString& p : ports)
                for (const QString& d : recorders)
                    MqttRowSaved(p, d, file, sec, row);
            saving += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - t0;
            std::this_thread::sleep_until(wall0 + std::chrono::seconds(sec + 1));
        }
        // The wall time includes this wait for the publisher to drain, so every row sent is
        // counted in the core share; a false result skips the run.
        const bool flushed = MqttPublisher()->Flush(30000);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        const double rows = double(seconds) * kPorts * kPerPort;
        // For example, 2 s of CPU over 20.5 s of wall time gives about 9.8 %.
        state.counters["core_pct"] = 100.0 * cpu / wall;
        // With 20 s, rows = 20 * 16 * 16 = 5120, so 0.05 s of saving gives about 9.8 µs per row.
        state.counters["saving_us_per_row"] = 1e6 * saving / rows;
        state.counters["acked"] = double(MqttPublisher()->Acked());
        state.counters["rows"] = rows;
        if (!flushed)
            state.SkipWithError("the broker did not take every row");
    }
    // The publisher is stopped before the app utilities are torn down; the broker is killed after
    // that, when it goes out of scope.
    StopMqtt(2000);
    DoneAppUtils();
}

BENCHMARK(BM_Publish256Recorders16Channels)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

// The Qt application object must exist before any benchmark creates Qt objects.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
