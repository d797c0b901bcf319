/*
 * Turns zybsim's command-line arguments into a TSimConfig, starting from DefaultSimConfig and
 * overriding it field by field; any bad argument raises ESimUsage with a message that names the
 * option. Numeric options go through ParseInt or ParseDouble with bounds set per option. The
 * address list and the waveform have their own parsers, and --tcp, --late and --silent-every are
 * split at a colon. The rules about endpoints are checked only after every argument has been read,
 * so the order of the options does not matter for them. SimUsage holds the help text that main
 * prints for --help.
 */
#include "uSimConfig.h"

#include "recdata/uRecTypes.h"

#include <set>

namespace {

// The whole text must read as an integer within [aMin, aMax]; anything else throws, including
// empty text, "12x" and out-of-range values. For example, ParseInt("--parity", "3", 0, 2) throws
// "--parity: expected a number from 0 to 2, got "3"".
int ParseInt(const QString& aOpt, const QString& aText, int aMin, int aMax) {
    bool ok = false;
    const int v = aText.toInt(&ok);
    if (!ok || v < aMin || v > aMax)
        throw ESimUsage(QStringLiteral("%1: expected a number from %2 to %3, got \"%4\"")
                            .arg(aOpt)
                            .arg(aMin)
                            .arg(aMax)
                            .arg(aText));
    return v;
}

double ParseDouble(const QString& aOpt, const QString& aText, double aMin, double aMax) {
    bool ok = false;
    const double v = aText.toDouble(&ok);
    // The negated form also rejects a NaN result, because every comparison with NaN is false.
    if (!ok || !(v >= aMin && v <= aMax))
        throw ESimUsage(QStringLiteral("%1: expected a number from %2 to %3, got \"%4\"")
                            .arg(aOpt)
                            .arg(aMin)
                            .arg(aMax)
                            .arg(aText));
    return v;
}

// Keeps the addresses in the order first given and drops repeats. For example, "1, 3,1,,5" splits
// into "1", " 3", "1" and "5" (the empty part is skipped), is trimmed, and gives {1, 3, 5}. An
// empty text or ",," leaves no parts and throws.
std::vector<int> ParseAddrs(const QString& aText) {
    std::vector<int> addrs;
    std::set<int> seen;
    for (const QString& part : aText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // 1 to 247 is the range of Modbus unit addresses.
        const int a = ParseInt(QStringLiteral("--addr"), part.trimmed(), 1, 247);
        // insert().second is false for an address already seen, so a repeated address is skipped
        // without an error.
        if (seen.insert(a).second)
            addrs.push_back(a);
    }
    if (addrs.empty())
        throw ESimUsage(QStringLiteral("--addr: no address given"));
    return addrs;
}

// The match is exact and case-sensitive, so "Sine" throws as an unknown waveform.
TSimWave ParseWave(const QString& aText) {
    static const struct {
        const char* Name;
        TSimWave Wave;
    } names[] = {{"sine", swSine},
                 {"ramp", swRamp},
                 {"square", swSquare},
                 {"const", swConst},
                 {"noise", swNoise}};
    for (const auto& n : names)
        if (aText == QLatin1String(n.Name))
            return n.Wave;
    throw ESimUsage(QStringLiteral("--wave: unknown waveform \"%1\"").arg(aText));
}

} // namespace

// TSimConfig leaves HistStart invalid, so the default history start is set here; every other
// default comes from the struct's member initializers.
TSimConfig DefaultSimConfig() {
    TSimConfig c;
    c.HistStart = MakeRecTime(2024, 3, 5, 14, 7, 9);
    return c;
}

QString SimUsage() {
    return QStringLiteral(
        "usage: zybsim [--tcp HOST:PORT] [--pty | --serial DEVICE] [options]\n"
        "Simulates paperless recorders answering Modbus TCP and/or RTU.\n"
        "  --tcp HOST:PORT      listen for MBAP requests (port 0: any free port)\n"
        "  --pty                create a pseudo-terminal and answer RTU on it\n"
        "  --serial DEVICE      answer RTU on a serial device\n"
        "  --baud N --parity 0|1|2 --stopbits 0|1|2   line settings for --serial\n"
        "  --addr A[,B...]      recorder addresses (default 1)\n"
        "  --channels N         channels per recorder (default 8, at most 120)\n"
        "  --data-version 0|1   0: floats from register 0, 1: raw codes from 0x0100\n"
        "  --interval S         save interval in seconds (default 1)\n"
        "  --hist-files N --hist-rows R --hist-start \"YYYY-MM-DD hh:mm:ss\"\n"
        "                       history files held by each recorder\n"
        "  --wave sine|ramp|square|const|noise  --wave-period S\n"
        "Faults: --drop N (every n-th answer), --delay MS, --silent-after S,\n"
        "        --bad-crc N (every n-th serial answer), --stale-tid N (every n-th TCP answer),\n"
        "        --late N:MS (every n-th answer MS later), --bad-count N (every n-th channel-data\n"
        "        answer one register short), --mismatch N (every n-th answer is the one to\n"
        "        another request), --endless-history (data blocks never end),\n"
        "        --silent-every P:S (no answer in the last S seconds of every P seconds)\n"
        "  --verbose            log every request and answer to standard error\n"
        "The listening endpoints are printed as \"tcp HOST:PORT\" and \"pty PATH\".");
}

// When an option is repeated, the last value wins; a second --addr replaces the whole address list
// rather than adding to it.
TSimConfig ParseSimArgs(const QStringList& aArgs) {
    TSimConfig c = DefaultSimConfig();
    for (int i = 0; i < aArgs.size(); ++i) {
        const QString opt = aArgs[i];
        // Takes the next argument as this option's value by advancing the loop index, so the
        // loop's own ++i then moves past it. It throws when the option is the last argument.
        auto value = [&]() -> QString {
            if (i + 1 >= aArgs.size())
                throw ESimUsage(QStringLiteral("%1: value missing").arg(opt));
            return aArgs[++i];
        };
        if (opt == QLatin1String("--tcp")) {
            const QString v = value();
            // Splitting at the last colon lets the host contain colons: "::1:5020" gives host
            // "::1" and port 5020.
            const int colon = v.lastIndexOf(QLatin1Char(':'));
            // colon is -1 when there is no colon at all and 0 when the host is empty; both are
            // rejected. Port 0 passes the check.
            if (colon <= 0)
                throw ESimUsage(QStringLiteral("--tcp: expected HOST:PORT, got \"%1\"").arg(v));
            c.Tcp = true;
            c.TcpHost = v.left(colon);
            c.TcpPort = ParseInt(opt, v.mid(colon + 1), 0, 65535);
        } else if (opt == QLatin1String("--pty")) {
            c.Pty = true;
        } else if (opt == QLatin1String("--serial")) {
            c.SerialDevice = value();
        } else if (opt == QLatin1String("--baud")) {
            c.Baudrate = ParseInt(opt, value(), 50, 4000000);
        } else if (opt == QLatin1String("--parity")) {
            c.Parity = ParseInt(opt, value(), 0, 2);
        } else if (opt == QLatin1String("--stopbits")) {
            c.StopBit = ParseInt(opt, value(), 0, 2);
        } else if (opt == QLatin1String("--addr")) {
            c.Addrs = ParseAddrs(value());
        } else if (opt == QLatin1String("--channels")) {
            c.Channels = ParseInt(opt, value(), 1, kSimMaxChannels);
        } else if (opt == QLatin1String("--data-version")) {
            c.DataVersion = ParseInt(opt, value(), 0, 1);
        } else if (opt == QLatin1String("--interval")) {
            c.Interval = ParseInt(opt, value(), 1, 3600);
        } else if (opt == QLatin1String("--hist-files")) {
            // Zero is allowed and means the recorders hold no history files.
            c.HistFiles = ParseInt(opt, value(), 0, kSimMaxHistFiles);
        } else if (opt == QLatin1String("--hist-rows")) {
            c.HistRows = ParseInt(opt, value(), 1, 10000000);
        } else if (opt == QLatin1String("--hist-start")) {
            const QString v = value();
            QDateTime t = QDateTime::fromString(v, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            // Text that does not match the format gives an invalid QDateTime, which is rejected
            // here together with years outside 2000 to 2060.
            if (!t.isValid() || t.date().year() < 2000 || t.date().year() > 2060)
                throw ESimUsage(QStringLiteral("--hist-start: expected \"YYYY-MM-DD hh:mm:ss\" "
                                               "from 2000 to 2060, got \"%1\"")
                                    .arg(v));
            c.HistStart = MakeRecTime(t.date().year(), t.date().month(), t.date().day(),
                                      t.time().hour(), t.time().minute(), t.time().second());
        } else if (opt == QLatin1String("--wave")) {
            c.Wave = ParseWave(value());
        } else if (opt == QLatin1String("--wave-period")) {
            // The lower bound keeps the wave period above zero.
            c.WavePeriod = ParseDouble(opt, value(), 0.001, 1e6);
        } else if (opt == QLatin1String("--drop")) {
            c.Faults.DropEvery = ParseInt(opt, value(), 0, 1000000);
        } else if (opt == QLatin1String("--delay")) {
            c.Faults.DelayMs = ParseInt(opt, value(), 0, 60000);
        } else if (opt == QLatin1String("--silent-after")) {
            // The bound of 0 means the option cannot set a negative value, so --silent-after 0
            // makes the site silent from the start.
            c.Faults.SilentAfter = ParseDouble(opt, value(), 0, 1e9);
        } else if (opt == QLatin1String("--bad-crc")) {
            c.Faults.BadCrcEvery = ParseInt(opt, value(), 0, 1000000);
        } else if (opt == QLatin1String("--stale-tid")) {
            c.Faults.StaleTidEvery = ParseInt(opt, value(), 0, 1000000);
        } else if (opt == QLatin1String("--late")) {
            const QString v = value();
            // For example, "3:500" makes every third answer 500 ms late. ":500" (colon at 0) and
            // "3" (no colon) are rejected.
            const int colon = v.indexOf(QLatin1Char(':'));
            if (colon <= 0)
                throw ESimUsage(QStringLiteral("--late: expected N:MS, got \"%1\"").arg(v));
            c.Faults.LateEvery = ParseInt(opt, v.left(colon), 0, 1000000);
            c.Faults.LateMs = ParseInt(opt, v.mid(colon + 1), 0, 60000);
        } else if (opt == QLatin1String("--silent-every")) {
            const QString v = value();
            const int colon = v.indexOf(QLatin1Char(':'));
            if (colon <= 0)
                throw ESimUsage(QStringLiteral("--silent-every: expected P:S, got \"%1\"").arg(v));
            c.Faults.SilentPeriod = ParseDouble(opt, v.left(colon), 0, 1e9);
            // The silent time is bounded by the period parsed just before it, so "10:12" throws.
            // "0:0" leaves SilentPeriod at 0, which TSimFaults treats as never silent.
            c.Faults.SilentFor = ParseDouble(opt, v.mid(colon + 1), 0, c.Faults.SilentPeriod);
        } else if (opt == QLatin1String("--bad-count")) {
            c.Faults.BadCountEvery = ParseInt(opt, value(), 0, 1000000);
        } else if (opt == QLatin1String("--mismatch")) {
            c.Faults.MismatchEvery = ParseInt(opt, value(), 0, 1000000);
        } else if (opt == QLatin1String("--endless-history")) {
            c.Faults.EndlessHistory = true;
        } else if (opt == QLatin1String("--verbose") || opt == QLatin1String("-v")) {
            c.Verbose = true;
        } else {
            throw ESimUsage(QStringLiteral("unknown option \"%1\"").arg(opt));
        }
    }
    // A single serial line is served: either a pseudo-terminal created here or a given device, not
    // both.
    if (c.Pty && !c.SerialDevice.isEmpty())
        throw ESimUsage(QStringLiteral("--pty and --serial exclude each other"));
    // With no endpoint there would be nothing to answer on, so the configuration is refused.
    if (!c.Tcp && !c.Pty && c.SerialDevice.isEmpty())
        throw ESimUsage(QStringLiteral("nothing to serve: give --tcp, --pty or --serial"));
    return c;
}
