// zybtool dump: the rows of a record file as tab-separated text.
#include "uCliArgs.h"
#include "uCliCommand.h"
#include "uCliText.h"

#include "recdata/uRecFile.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

static int RunDump(const QStringList& args) {
    const TCliArgs a = ParseCliArgs(args, {"from", "to", "step"}, {}, 1, 1);
    const QString name = a.Positional[0];
    // Rows are read and printed a chunk at a time: the whole recording never has to fit
    // in memory, and the first line comes out at once.
    const auto file = OpenRecording(name, false);
    TRecFile& f = *file;
    const int rows = f.RowCount();
    const int n = f.ColCount();
    const int64_t maxInt = std::numeric_limits<int>::max();
    const int64_t from = a.Int(QStringLiteral("from"), 0, 0, maxInt);
    const int64_t to = a.Int(QStringLiteral("to"), int64_t(rows) - 1, 0, maxInt);
    const int64_t step = a.Int(QStringLiteral("step"), 1, 1, maxInt);
    if (rows > 0 && (from >= rows || to >= rows))
        throw ECliUsage(QStringLiteral("rows run from 0 to %1").arg(rows - 1));
    // Read before the heading goes out: a file whose start time is impossible fails with
    // its reason alone, not after a heading that promises rows.
    const QDateTime start = rows > 0 ? f.StartTime() : QDateTime();

    TTextOut out(stdout);
    out.Put("Index\tTime", 10);
    for (int c = 0; c < n; ++c) {
        const TRecChan* ch = f.GetRecChan(c);
        out.Put('\t');
        out.Put((EscapeControls(ch->ChName()) + QLatin1Char('(') + EscapeControls(ch->ChUnit()) +
                 QLatin1Char(')'))
                    .toUtf8());
    }
    out.Put('\n');
    if (rows > 0 && from <= to) {
        // Record times are wall-clock times kept as UTC: a row's time is plain arithmetic.
        const int64_t startSecs = start.toMSecsSinceEpoch() / 1000;
        const int64_t interval = int64_t(f.RecInterval());
        const bool breaks = f.Version() == 1;
        std::vector<int> decimals(static_cast<size_t>(n));
        // A break is a value that the file object turns back into the break code. For
        // a channel whose scaling keeps the codes apart at the top of its range that is
        // exactly the break code itself, a test on the code alone; a degenerate range
        // (low = high, or a span too small for doubles to tell the top codes apart)
        // keeps the test on the value.
        std::vector<uint8_t> byCode(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c) {
            decimals[size_t(c)] = f.GetRecChan(c)->Decimals();
            byCode[size_t(c)] = f.EUToRaw(c, f.RawToEU(c, kBreakCode)) == kBreakCode &&
                                f.EUToRaw(c, f.RawToEU(c, kBreakCode - 1)) != kBreakCode;
        }
        // Each read covers at most one block of consecutive rows and about a megabyte (a
        // file may have thousands of channels); with a step that long, the printed row
        // alone.
        const int64_t chunkRows = std::clamp<int64_t>(
            (int64_t(1) << 20) / (2 * int64_t(std::max(n, 1))), 1, kRowsPerBlock);
        const int64_t perRead = std::max<int64_t>(1, chunkRows / step);
        std::vector<double> values;
        std::vector<uint16_t> codes;
        for (int64_t r = from; r <= to;) {
            const int64_t picked = std::min(perRead, (to - r) / step + 1);
            const int64_t span = (picked - 1) * step + 1;
            if (f.ReadRows(int(r), int(span), values, &codes) != int(span))
                throw EZybError(
                    QStringLiteral("%1 ended before row %2").arg(f.FileName()).arg(r + span - 1));
            for (int64_t i = 0; i < picked; ++i, r += step) {
                const double* row = values.data() + i * step * n;
                const uint16_t* code = codes.data() + i * step * n;
                out.PutInt(r);
                out.Put('\t');
                out.PutTime(startSecs + r * interval);
                for (int c = 0; c < n; ++c) {
                    out.Put('\t');
                    // As the file object's cell text: the break mark, else the value.
                    if (breaks && (byCode[size_t(c)] ? code[c] == kBreakCode
                                                     : f.EUToRaw(c, row[c]) == kBreakCode))
                        out.Put("-.--", 4);
                    else
                        out.PutFixed(row[c], decimals[size_t(c)]);
                }
                out.Put('\n');
            }
        }
    }
    out.Flush();
    return 0;
}

ZYB_CLI_COMMAND(QStringLiteral("dump"), QStringLiteral("print the rows of a record file"),
                QStringLiteral("usage: zybtool dump FILE [--from ROW] [--to ROW] [--step N]\n"
                               "Tab-separated text: a heading line 'Index', 'Time', then\n"
                               "'name(unit)' per channel; then one line per row with the row\n"
                               "number, its time (yyyy-mm-dd hh:nn:ss) and each channel's value\n"
                               "('-.--' for a break). Rows are numbered from 0; --from and --to\n"
                               "are included; --step N prints every N-th row. Control characters\n"
                               "in names and units show as \\t, \\n, \\r, \\\\ and \\xNN."),
                RunDump);
