// zybtool gen: write a realistic synthetic record file.
#include "uCliArgs.h"
#include "uCliCommand.h"

#include "recdata/uRecGen.h"

static int RunGen(const QStringList& args) {
    // Exactly one positional, the file to write; every option is ranged before anything is
    // written.
    const TCliArgs a = ParseCliArgs(args, {"chans", "rows", "interval", "version", "start", "seed"},
                                    {"breaks"}, 1, 1);
    // Both are required, so the 0 defaults below are never used.
    if (!a.Has(QStringLiteral("chans")) || !a.Has(QStringLiteral("rows")))
        throw ECliUsage(QStringLiteral("--chans and --rows are required"));
    TRecGenOptions o;
    o.Chans = int(a.Int(QStringLiteral("chans"), 0, 1, 65535));
    // Zero rows is allowed, up to the largest int.
    o.Rows = a.Int(QStringLiteral("rows"), 0, 0, 0x7FFFFFFF);
    o.Interval = int(a.Int(QStringLiteral("interval"), 1, 1, 65535));
    o.Version = int(a.Int(QStringLiteral("version"), 1, 0, 1));
    o.Start = a.Time(QStringLiteral("start"));
    o.Breaks = a.Has(QStringLiteral("breaks"));
    // The range 0..0xFFFFFFFF is exactly uint32_t's, so the cast loses nothing.
    o.Seed = uint32_t(a.Int(QStringLiteral("seed"), 1, 0, 0xFFFFFFFF));
    // Only version 1 files have break rows, so this check comes before GenerateRecFile touches the
    // file.
    if (o.Breaks && o.Version != 1)
        throw ECliUsage(QStringLiteral("--breaks needs --version 1"));
    GenerateRecFile(a.Positional[0], o);
    return 0;
}

ZYB_CLI_COMMAND(
    QStringLiteral("gen"), QStringLiteral("write a synthetic record file"),
    QStringLiteral(
        "usage: zybtool gen FILE --chans N --rows R [--interval S] [--version 0|1]\n"
        "                   [--start TIME] [--breaks] [--seed N]\n"
        "Writes (or replaces) FILE with N named channels (units, ranges, alarm limits)\n"
        "holding R rows of smooth waveforms with noise and steps, one row every S seconds\n"
        "(default 1) from TIME on (default: so that the recording ends now).\n"
        "  --version  scaling variant, 1 (default, has break rows) or 0\n"
        "  --breaks   put a few stretches of break rows in (version 1 only)\n"
        "  --seed     another seed gives other waveforms (default 1)\n"
        "TIME is 'yyyy-MM-dd hh:mm:ss' or 'yyyy-MM-ddThh:mm:ss'."),
    RunGen);
