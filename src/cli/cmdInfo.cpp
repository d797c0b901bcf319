// zybtool info: the headers and channel descriptions of a record file.
#include "uCliArgs.h"
#include "uCliCommand.h"

#include "recdata/uRecFile.h"

#include <cstdio>

static QString TimeText(const TRecTimeMark& aMark) {
    try {
        return FormatRecTime(TimeMarkToDateTime(aMark));
    } catch (const EConvertError&) {
        return QStringLiteral("invalid (%1)").arg(TimeMarkToStr(aMark));
    }
}

static void Line(const QString& aText) {
    std::printf("%s\n", aText.toUtf8().constData());
}

static int RunInfo(const QStringList& args) {
    const TCliArgs a = ParseCliArgs(args, {}, {}, 1, 1);
    const QString name = a.Positional[0];
    const auto file = OpenRecording(name, false);
    TRecFile& f = *file;
    TRecInfo stored;
    f.ReadX(&stored, sizeof stored, kRecInfoOffset);

    const TUnitInfo& u = f.UnitInfo();
    Line(QStringLiteral("Product: ") + f.ProductName());
    Line(QStringLiteral("Unit: ") + f.DeviceName());
    Line(QString::asprintf("UnitType: 0x%.4X", unsigned(u.UnitType)));
    Line(QStringLiteral("Channels: %1").arg(f.ColCount()));
    Line(QStringLiteral("Interval: %1").arg(f.RecInterval()));
    Line(QStringLiteral("Version: %1").arg(f.Version()));
    Line(QStringLiteral("Start: ") + TimeText(f.RecInfo().StartTime));
    Line(QStringLiteral("End: ") + TimeText(f.RecInfo().EndTime));
    QString rows = QString::number(f.RowCount());
    if (stored.RecCount.Get() != uint32_t(f.RowCount()))
        rows += QStringLiteral(" (the header says %1; the file holds only %2 whole rows)")
                    .arg(stored.RecCount.Get())
                    .arg(f.RowCount());
    Line(QStringLiteral("Rows: ") + rows);
    Line(QStringLiteral("Range: ") + f.RecordRange());
    for (int c = 0; c < f.ColCount(); ++c) {
        const TRecChan* ch = f.GetRecChan(c);
        const TChanInfo& ci = ch->Info();
        // One arg() call: texts from the file must not be taken for placeholders.
        Line(QStringLiteral("Channel %1: %2 | %3 | %4..%5 | %6 | alarm %7/%8 | %9 | %10")
                 .arg(QString::number(c), ch->ChName(), ch->ChUnit(),
                      FormatDecimals(ci.Low_point, ScaledValue(ci.Low, ci.Low_point)),
                      FormatDecimals(ci.Range_point, ScaledValue(ci.Range, ci.Range_point)),
                      QString::number(ci.Point.Get()),
                      FormatDecimals(ci.AlmL_point, ScaledValue(ci.AlmL, ci.AlmL_point)),
                      FormatDecimals(ci.AlmH_point, ScaledValue(ci.AlmH, ci.AlmH_point)),
                      QString::number(ch->Axis()),
                      ch->Visible() ? QStringLiteral("visible") : QStringLiteral("hidden")));
    }
    return 0;
}

ZYB_CLI_COMMAND(
    QStringLiteral("info"), QStringLiteral("show the headers of a record file"),
    QStringLiteral("usage: zybtool info FILE\n"
                   "Prints one 'Key: value' line each for Product, Unit, UnitType, Channels,\n"
                   "Interval, Version, Start, End, Rows and Range, then one line per channel:\n"
                   "  Channel N: name | unit | low..high | point | alarm L/H | axis | visible\n"
                   "Channels are numbered from 0."),
    RunInfo);
