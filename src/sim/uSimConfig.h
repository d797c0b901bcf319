// What a simulated recorder site looks like and how it misbehaves: the options of
// zybsim, parsed from its command line.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

enum TSimWave : int { swSine = 0, swRamp, swSquare, swConst, swNoise };

struct TSimFaultConfig {
    int DropEvery = 0;       // drop every n-th answer (0: none)
    int DelayMs = 0;         // answer this much later
    double SilentAfter = -1; // seconds after the start from which nothing is answered (<0: never)
    int BadCrcEvery = 0;     // corrupt the CRC of every n-th serial answer
    int StaleTidEvery = 0;   // every n-th TCP answer carries the previous transaction id
    int LateEvery = 0;       // every n-th answer comes LateMs later (after the port's timeout)
    int LateMs = 0;
    int BadCountEvery = 0;       // every n-th channel-data answer holds one register too few
    int MismatchEvery = 0;       // every n-th answer is the answer to another request
    bool EndlessHistory = false; // history data blocks never end with the empty block
    // Silent for SilentFor seconds at the end of every SilentPeriod seconds (0: never),
    // as a recorder that drops off the line now and then.
    double SilentPeriod = 0;
    double SilentFor = 0;
};

struct TSimConfig {
    // TCP (MBAP framing)
    bool Tcp = false;
    QString TcpHost = QStringLiteral("127.0.0.1");
    int TcpPort = 5020; // 0: any free port
    // Serial (RTU framing): a pseudo-terminal created here, or a given device
    bool Pty = false;
    QString SerialDevice;
    int Baudrate = 9600;
    int Parity = 0;
    int StopBit = 0;

    std::vector<int> Addrs{1};
    int Channels = 8;
    int DataVersion = 0;
    int Interval = 1; // save interval of the recorder, seconds
    int HistFiles = 2;
    int HistRows = 600;
    QDateTime HistStart; // wall-clock time of the first history row (Qt::UTC form)
    TSimWave Wave = swSine;
    double WavePeriod = 60.0; // seconds

    TSimFaultConfig Faults;
    bool Verbose = false;
};

class ESimUsage : public std::runtime_error {
public:
    explicit ESimUsage(const QString& msg) : std::runtime_error(msg.toStdString()) {}
};

// Limits of what can be simulated.
constexpr int kSimMaxChannels = 120;
constexpr int kSimMaxHistFiles = 255;

// The default configuration (one recorder at address 1, nothing to listen on).
TSimConfig DefaultSimConfig();
// Parses the arguments after the program name; raises ESimUsage on a bad one. At least
// one of --tcp, --pty and --serial must be given.
TSimConfig ParseSimArgs(const QStringList& aArgs);
QString SimUsage();
