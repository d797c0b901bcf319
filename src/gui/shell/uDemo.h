// "zyb --demo": the program in a folder of its own, in multi-device mode, talking to
// simulated recorders that it starts as child processes, so that it shows live data at
// once without touching the user's settings or needing an instrument.
#pragma once

#include <QDate>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

class TRecMgrMain;

// True when the command line asks for the demo.
bool IsDemoRun(const QStringList& aArgs);
// The demo's program folder (per-user data folder + "demo/"), created when missing.
QString DemoFolder();

// A simulated recorder site: zybsim next to this executable, on a free loopback port
// and, when asked for with "--pty", on a pseudo-terminal. Stopped (and waited for) when
// the object goes; ends by itself with this process.
class TDemoSimulator {
public:
    TDemoSimulator() = default;
    ~TDemoSimulator();
    TDemoSimulator(const TDemoSimulator&) = delete;
    TDemoSimulator& operator=(const TDemoSimulator&) = delete;

    // Starts aProgram with aArgs plus "--tcp 127.0.0.1:0" and waits for the port it
    // listens on (and for its pseudo-terminal when aArgs hold "--pty"). Raises EZybError
    // with the reason when it cannot.
    void Start(const QString& aProgram, const QStringList& aArgs = {}, int aTimeoutMs = 10000);
    void Stop();
    int Port() const { return FPort; }
    const QString& PtyPath() const { return FPty; }
    bool Running() const;

private:
    std::unique_ptr<QProcess> FProcess;
    int FPort = 0;
    QString FPty;
};

// The port number from the simulator's "tcp HOST:PORT" line; 0 when there is none.
int ParseSimulatorPort(const QString& aOutput);
// The device from the simulator's "pty PATH" line; empty when there is none.
QString ParseSimulatorPty(const QString& aOutput);

// Where the demo's recorders answer. A port number 0 or an empty path: that site did
// not start, and the demo tree leaves its port out.
struct TDemoSites {
    int TcpA = 0; // two recorders, addresses 1 and 2
    QString Pty;  // the same site's recorder 1 over RTU
    int TcpB = 0; // three recorders, addresses 1 to 3
};

// Site A, recorders 1 and 2 over TCP and recorder 1 over a pseudo-terminal, is also the
// recorder of single-device mode: it holds kDemoHistFiles history files of kDemoHistRows
// rows each, the first recorded on the day before aToday from 08:00.
inline constexpr int kDemoHistFiles = 6;
inline constexpr int kDemoHistRows = 3600;
QStringList DemoSiteAArgs(const QDate& aToday);

// Prepares the settings of the demo folder (already the program folder): the demo's
// defaults where keys are missing, multi-device mode unless the user has chosen a mode,
// and for single-device mode TCP to 127.0.0.1:aSingleTcpPort.
void ConfigureDemo(int aSingleTcpPort);
// Writes the demo's device tree: port P1 on aSites.TcpA (D1, D2), P2 on aSites.TcpB
// (D1, D2, D3 disabled), P3 on aSites.Pty (D1), each recorder in a colour of its own.
// The sites' ports change at every start, so the file is written anew each time.
void WriteDemoTree(const QString& aFileName, const TDemoSites& aSites);
// Writes the demo's record file (Data/demo.NHD, a day of 8 channels) unless it is there,
// and returns its name.
QString MakeDemoRecordFile();
// Once the main window shows (in multi-device mode): opens the record file and starts
// acquisition; the first recorder that samples is focused in the device tree, which
// shows its live trend.
void RunDemo(TRecMgrMain& aMain, const QString& aRecordFile, bool aAcquire);

// The whole demo: its simulated sites, its folder's settings and files, and its start.
class TDemoRun {
public:
    // Starts the simulated sites and prepares the demo folder. What goes wrong is
    // logged and kept for Run to tell; the program still starts.
    void Prepare(const QString& aSimProgram);
    // Once the main window shows.
    void Run(TRecMgrMain& aMain);
    void Stop();

private:
    TDemoSimulator FSimA;
    TDemoSimulator FSimB;
    TDemoSites FSites;
    QString FRecordFile;
    QStringList FProblems;
};
