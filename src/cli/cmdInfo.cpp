// zybtool info: the headers and channel descriptions of a record file.
#include "uCliArgs.h"
#include "uCliCommand.h"
#include "uCliText.h"

#include "recdata/uRecFile.h"

#include <cstdio>

// A mark that cannot be converted is shown as its raw text after "invalid", instead of failing the
// command.
static QString TimeText(const TRecTimeMark& aMark) {
    try {
        return FormatRecTime(TimeMarkToDateTime(aMark));
    } catch (const EConvertError&) {
        return QStringLiteral("invalid (%1)").arg(TimeMarkToStr(aMark));
    }
}

// UTF-8 output, so non-ASCII names from the file print as they are.
static void Line(const QString& aText) {
    std::printf("%s\n", aText.toUtf8().constData());
}

// A limit with its own decimals, bounded as everywhere the program shows one.
static QString Limit(int32_t aValue, uint8_t aPoint) {
    return FormatDecimals(ChanDecimals(aPoint), ScaledValue(aValue, aPoint));
}

static int RunInfo(const QStringList& args) {
    // Exactly one positional argument, the file; there are no options.
    const TCliArgs a = ParseCliArgs(args, {}, {}, 1, 1);
    const QString name = a.Positional[0];
    const auto file = OpenRecording(name, false);
    TRecFile& f = *file;
    TRecInfo stored;
    // The raw header is read again from its fixed offset so that its stored row count can be
    // compared with the rows the file really holds.
    f.ReadX(&stored, sizeof stored, kRecInfoOffset);

    const TUnitInfo& u = f.UnitInfo();
    Line(QStringLiteral("Product: ") + EscapeControls(f.ProductName()));
    Line(QStringLiteral("Unit: ") + EscapeControls(f.DeviceName()));
    // Four upper-case hex digits, for example 0x00A1.
    Line(QString::asprintf("UnitType: 0x%.4X", unsigned(u.UnitType)));
    Line(QStringLiteral("Channels: %1").arg(f.ColCount()));
    Line(QStringLiteral("Interval: %1").arg(f.RecInterval()));
    Line(QStringLiteral("Version: %1").arg(f.Version()));
    Line(QStringLiteral("Start: ") + TimeText(f.RecInfo().StartTime));
    Line(QStringLiteral("End: ") + TimeText(f.RecInfo().EndTime));
    QString rows = QString::number(f.RowCount());
    // A header that says 1000 rows over 998 whole rows prints "998 (the header says 1000; the file
    // holds only 998 whole rows)".
    if (stored.RecCount.Get() != uint32_t(f.RowCount()))
        rows += QStringLiteral(" (the header says %1; the file holds only %2 whole rows)")
                    .arg(stored.RecCount.Get())
                    .arg(f.RowCount());
    Line(QStringLiteral("Rows: ") + rows);
    Line(QStringLiteral("Range: ") + f.RecordRange());
    // Channels are numbered from 0.
    for (int c = 0; c < f.ColCount(); ++c) {
        const TRecChan* ch = f.GetRecChan(c);
        const TChanInfo& ci = ch->Info();
        QString point = QString::number(ch->Decimals());
        // The decimals shown are bounded; a file that says 7 shows "5 (7 in the file)" when the
        // bound is 5.
        if (unsigned(ch->Decimals()) != ci.Point.Get())
            point += QStringLiteral(" (%1 in the file)").arg(ci.Point.Get());
        // One arg() call: texts from the file must not be taken for placeholders.
        Line(QStringLiteral("Channel %1: %2 | %3 | %4..%5 | %6 | alarm %7/%8 | %9 | %10")
                 .arg(QString::number(c), EscapeControls(ch->ChName()),
                      EscapeControls(ch->ChUnit()), Limit(ci.Low, ci.Low_point),
                      Limit(ci.Range, ci.Range_point), point, Limit(ci.AlmL, ci.AlmL_point),
                      Limit(ci.AlmH, ci.AlmH_point), QString::number(ch->Axis()),
                      ch->Visible() ? QStringLiteral("visible") : QStringLiteral("hidden")));
    }
    // Any failure reaches the caller as an exception; reaching here means the whole report was
    // printed.
    return 0;
}

ZYB_CLI_COMMAND(
    QStringLiteral("info"), QStringLiteral("show the headers of a record file"),
    QStringLiteral("usage: zybtool info FILE\n"
                   "Prints one 'Key: value' line each for Product, Unit, UnitType, Channels,\n"
                   "Interval, Version, Start, End, Rows and Range, then one line per channel:\n"
                   "  Channel N: name | unit | low..high | point | alarm L/H | axis | visible\n"
                   "Channels are numbered from 0; point is the decimals shown (at most 5, the\n"
                   "file's own number follows when it says more). Control characters in texts\n"
                   "from the file show as \\t, \\n, \\r, \\\\ and \\xNN."),
    RunInfo);
