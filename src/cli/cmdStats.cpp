// zybtool stats: minimum, maximum, average and the time outside limits per channel.
#include "uCliArgs.h"
#include "uCliCommand.h"
#include "uCliRange.h"
#include "uCliText.h"

#include "recdata/uRecFile.h"
#include "tools/uStatData.h"

#include <QLocale>
#include <cmath>
#include <cstdio>

static double LimitOption(const TCliArgs& aArgs, const QString& aName) {
    bool ok = false;
    const QString text = aArgs.Values.value(aName);
    // The C locale makes '.' the decimal point whatever the system's language; infinities and NaN
    // are refused as well.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        throw ECliUsage(QStringLiteral("--%1 must be a number, not '%2'").arg(aName, text));
    return v;
}

static int RunStats(const QStringList& args) {
    // The one positional argument is the file; all five options take values.
    const TCliArgs a = ParseCliArgs(args, {"from", "to", "step", "low", "high"}, {}, 1, 1);
    const bool low = a.Has(QStringLiteral("low"));
    const bool high = a.Has(QStringLiteral("high"));
    // Without the option the limit is 0.0, and its column is neither computed into the output nor
    // headed.
    const double loLimit = low ? LimitOption(a, QStringLiteral("low")) : 0.0;
    const double hiLimit = high ? LimitOption(a, QStringLiteral("high")) : 0.0;
    const auto file = OpenRecording(a.Positional[0], true);
    // Turns --from, --to and --step into the first row, last row and row step.
    const TCliRowRange range = CliRowRange(*file, a);
    TStatResult stat;
    CalcStatData(*file, range.Lo, range.Hi, range.Step, loLimit, hiLimit, stat);
    QStringList headers{QStringLiteral("Index"), QStringLiteral("Channel"),
                        QStringLiteral("Min Value"), QStringLiteral("Max Value"),
                        QStringLiteral("Avg Value")};
    // Same order as the headers after Index and Channel, so the limit columns follow only when
    // asked for.
    std::vector<TStatColumn> columns{scMin, scMax, scAvg};
    if (low) {
        headers << QStringLiteral("Lo Limit(s)");
        columns.push_back(scLoLimit);
    }
    if (high) {
        headers << QStringLiteral("Hi Limit(s)");
        columns.push_back(scHiLimit);
    }
    QString text = headers.join(QLatin1Char('\t')) + QLatin1Char('\n');
    // Taken by value so the channel name in column 1 can be escaped in place.
    for (QStringList line : StatLines(*file, stat, columns)) {
        line[1] = EscapeControls(line[1]);
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    const QByteArray bytes = text.toUtf8();
    // The whole table is built first and written in one go, as UTF-8.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // A failed flush, for example to a full disk or a closed pipe, gives exit code 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

ZYB_CLI_COMMAND(
    QStringLiteral("stats"), QStringLiteral("minimum, maximum, average and limit times"),
    QStringLiteral(
        "usage: zybtool stats FILE [--from TIME] [--to TIME] [--step N] [--low V] [--high V]\n"
        "Per channel over the rows from --from to --to (the whole recording when absent),\n"
        "every N-th row: the minimum, maximum and average ('-.--' when the channel has only\n"
        "breaks there), and with --low and --high the seconds spent below and above those\n"
        "values. Tab-separated, one heading line. TIME is 'yyyy-mm-dd hh:mm:ss'."),
    RunStats);
