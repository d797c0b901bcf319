// "zyb --demo": the program in a folder of its own, talking to a simulated recorder that
// it starts as a child process, so that it shows live data at once without touching
// the user's settings or needing an instrument.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

class TRecMgrMain;

// True when the command line asks for the demo.
bool IsDemoRun(const QStringList& aArgs);
// The demo's program folder (per-user data folder + "demo/"), created when missing.
QString DemoFolder();

// The simulated recorder: zybsim next to this executable, on a free loopback port.
// Stopped (and waited for) when the object goes; ends by itself with this process.
class TDemoSimulator {
public:
    TDemoSimulator() = default;
    ~TDemoSimulator();
    TDemoSimulator(const TDemoSimulator&) = delete;
    TDemoSimulator& operator=(const TDemoSimulator&) = delete;

    // Starts aProgram with aArgs plus "--tcp 127.0.0.1:0" and waits for the port it
    // listens on. Raises EZybError with the reason when it cannot.
    void Start(const QString& aProgram, const QStringList& aArgs = {}, int aTimeoutMs = 10000);
    void Stop();
    int Port() const { return FPort; }
    bool Running() const;

private:
    std::unique_ptr<QProcess> FProcess;
    int FPort = 0;
};

// The port number from the simulator's "tcp HOST:PORT" line; 0 when there is none.
int ParseSimulatorPort(const QString& aOutput);

// Prepares the settings of the demo folder (already the program folder): the demo's
// defaults where keys are missing, single-device mode, TCP to 127.0.0.1:aPort.
void ConfigureDemo(int aPort);
// Writes the demo's record file (Data/demo.NHD, a day of 8 channels) unless it is there,
// and returns its name.
QString MakeDemoRecordFile();
// Once the main window shows: opens the record file, shows the live trend view and
// starts acquisition.
void RunDemo(TRecMgrMain& aMain, const QString& aRecordFile, bool aAcquire);
