// zybtool export: a time range of a record file as a spreadsheet file.
#include "uCliArgs.h"
#include "uCliCommand.h"
#include "uCliRange.h"

#include "recdata/uRecFile.h"
#include "tools/uExport.h"

#include <QFileInfo>
#include <cstdio>

static int RunExport(const QStringList& args) {
    // Exactly two positionals are taken, the record file and OUT.
    const TCliArgs a = ParseCliArgs(args, {"format", "from", "to", "step"}, {"visible"}, 2, 2);
    const QString out = a.Positional[1];
    TExportFormat format = efXls;
    // An explicit --format must name a known format, otherwise it is a usage error; without it,
    // OUT's suffix is tried.
    if (a.Has(QStringLiteral("format"))) {
        if (!ExportFormatFromName(a.Values.value(QStringLiteral("format")), format))
            throw ECliUsage(QStringLiteral("--format must be xls, xlsx or csv, not '%1'")
                                .arg(a.Values.value(QStringLiteral("format"))));
    } else if (!ExportFormatFromName(QFileInfo(out).suffix(), format)) {
        // Set again, so an unmatched suffix always ends in xls whatever the failed lookup left in
        // format.
        format = efXls;
    }
    const auto file = OpenRecording(a.Positional[0], true);
    // Lo and Hi are both included, as the count printed below shows.
    const TCliRowRange range = CliRowRange(*file, a);
    TExportOptions opt;
    opt.Format = format;
    opt.LoRow = range.Lo;
    opt.HiRow = range.Hi;
    opt.Interval = range.Step;
    opt.VisibleOnly = a.Flags.contains(QStringLiteral("visible"));
    ExportRecFile(*file, out, opt);
    // Counts both ends: Lo 0, Hi 9, Step 3 gives 9/3+1 = 4 rows (0, 3, 6, 9). The 64-bit
    // subtraction cannot overflow int.
    std::printf("%lld rows exported to %s\n",
                static_cast<long long>((int64_t(range.Hi) - range.Lo) / range.Step + 1),
                qPrintable(out));
    return 0;
}

ZYB_CLI_COMMAND(
    QStringLiteral("export"), QStringLiteral("write a time range as a spreadsheet file"),
    QStringLiteral(
        "usage: zybtool export FILE OUT [--format xls|xlsx|csv] [--from TIME] [--to TIME]\n"
        "                      [--step N] [--visible]\n"
        "Writes the rows of FILE from --from to --to (the whole recording when absent),\n"
        "every N-th row, into OUT, replacing it. TIME is 'yyyy-mm-dd hh:mm:ss'.\n"
        "  xls   XML spreadsheet (what the program's Excel Export writes); worksheets of\n"
        "        at most 65535 rows, numbered again from 1 in each\n"
        "  xlsx  Office Open XML workbook; sheets of at most 1048575 rows\n"
        "  csv   UTF-8 text with a byte-order mark, comma-separated, CR LF lines\n"
        "Without --format the extension of OUT chooses, else xls. --visible exports only\n"
        "the channels shown in the views. A break is written as '-.--'."),
    RunExport);
