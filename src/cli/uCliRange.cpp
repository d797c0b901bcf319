/*
 * Turns --from, --to and --step into an inclusive row range of a loaded recording, rejecting empty
 * files and times outside the recording with the dialogs' own messages.
 */
#include "uCliRange.h"

#include "recdata/uRecFile.h"
#include "uCliCommand.h"
#include "units/uExcept.h"

#include <algorithm>
#include <limits>

TCliRowRange CliRowRange(const TRecFile& aFile, const TCliArgs& aArgs) {
    TCliRowRange r;
    // The step is parsed first, so a bad --step is reported even for a file without rows.
    r.Step = int(aArgs.Int(QStringLiteral("step"), 1, 1, std::numeric_limits<int>::max()));
    if (aFile.RowCount() <= 0)
        throw EZybError(QStringLiteral("%1 holds no rows").arg(aFile.FileName()));
    const QDateTime start = aFile.StartTime();
    const QDateTime end = aFile.EndTime();
    const QDateTime from =
        aArgs.Has(QStringLiteral("from")) ? aArgs.Time(QStringLiteral("from")) : start;
    const QDateTime to = aArgs.Has(QStringLiteral("to")) ? aArgs.Time(QStringLiteral("to")) : end;
    if (from >= to)
        throw EZybError(QStringLiteral("Be sure start time less than end time!"));
    if (from < start)
        throw EZybError(QStringLiteral("Out of start time!"));
    if (to > end)
        throw EZybError(QStringLiteral("Out of end time!"));
    // A header whose end time promises more rows than the file holds is held to its rows.
    const int last = aFile.RowCount() - 1;
    // Both ends are clamped to the last row. In a 100-row file, a time that maps to row 120 yields
    // 99.
    r.Lo = std::min(aFile.TimeToRow(from), last);
    r.Hi = std::min(aFile.TimeToRow(to), last);
    return r;
}
