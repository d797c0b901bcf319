/*
 * Writes a synthetic record file from a set of options. The options are checked first. Then the
 * unit, record, channel and totaliser headers are written, and the rows follow block by block.
 * Each channel gets a TWave whose parameters are drawn from one seeded TRandom in a fixed order,
 * and every row draws from the same generator channel by channel, so the bytes depend only on the
 * options and the seed. The record header is written twice: with no rows before the data, and with
 * the final count and end time after it.
 */
#include "uRecGen.h"

#include "uRecFile.h"

#include <cmath>
#include <random>

namespace {

// One entry of kKinds: the channel name stem and unit, the range bounds Low and Range, and the
// inner alarm pair, all as scaled integers with Point decimals.
struct TChanKind {
    const char* Name; // UTF-8
    const char* Unit;
    int32_t Low;
    int32_t Range;
    uint8_t Point;
    int32_t AlmL; // same decimals as the range
    int32_t AlmH;
};

// Scaled like the recorder sends them: value / 10^Point.
const TChanKind kKinds[] = {
    {"温度", "℃", -500, 1500, 1, 0, 1200},   {"压力", "MPa", 0, 1600, 3, 100, 1400},
    {"流量", "m3/h", 0, 5000, 1, 200, 4500}, {"液位", "m", 0, 1000, 2, 50, 900},
    {"湿度", "%RH", 0, 1000, 1, 200, 900},   {"电流", "mA", 400, 2000, 2, 400, 2000},
    {"转速", "rpm", 0, 3000, 0, 100, 2800},  {"pH", "pH", 0, 1400, 2, 400, 1000},
};

const uint32_t kPalette[12] = {0x0000FF, 0x00A000, 0xFF0000, 0x00C0C0, 0xC000C0, 0xC0C000,
                               0x0080FF, 0x808000, 0x800080, 0x008080, 0x4040A0, 0x000080};

// Deterministic on every platform, unlike the standard distributions.
class TRandom {
public:
    explicit TRandom(uint32_t aSeed) : FGen(aSeed) {}
    // The top 24 of the generator's 32 bits divided by 2^24 give a value in [0, 1) that a double
    // holds exactly, so the result is the same on every platform.
    double Uniform() { return double(FGen() >> 8) / 16777216.0; }
    // The sum of three uniforms, centred, lies in (-1.5, 1.5) and clusters around 0, which gives a
    // cheap bell-shaped noise.
    double Noise() { return Uniform() + Uniform() + Uniform() - 1.5; }

private:
    std::mt19937 FGen;
};

// Per-channel waveform state. Lo and Span are the channel's range in engineering units, and Base,
// Amp, Step and Noise are fractions of Span. Period is in rows and Phase in radians, and NextStep
// is the row at which the next level step is drawn.
struct TWave {
    double Lo, Span;
    double Base, Amp, Period, Phase, Noise;
    double Step = 0;
    int64_t NextStep;
};

// Channel aIndex takes kind aIndex mod 8 and the name suffix aIndex div 8 + 1, so index 9 gets the
// second kind with suffix 2. The outer alarms sit on the range bounds, and every decimal field
// takes the kind's Point.
TChanInfo MakeChanInfo(int aIndex) {
    const TChanKind& k = kKinds[aIndex % std::size(kKinds)];
    TChanInfo ci = ZeroBlock<TChanInfo>();
    StrToAnsiField(QString::fromUtf8(k.Name) + QString::number(aIndex / std::size(kKinds) + 1),
                   ci.ChanName, sizeof ci.ChanName);
    StrToAnsiField(QString::fromUtf8(k.Unit), ci.UnitName, sizeof ci.UnitName);
    ci.SType = uint16_t(0x0100 + aIndex % std::size(kKinds));
    ci.Point = k.Point;
    ci.Low = k.Low;
    ci.Range = k.Range;
    ci.AlmLL = k.Low;
    ci.AlmL = k.AlmL;
    ci.AlmH = k.AlmH;
    ci.AlmHH = k.Range;
    ci.Low_point = ci.Range_point = ci.AlmLL_point = ci.AlmL_point = ci.AlmH_point =
        ci.AlmHH_point = k.Point;
    ci.LineX = 1;
    ci.LineColor = kPalette[aIndex % 12];
    ci.Display = 1;
    return ci;
}

void CheckOptions(const TRecGenOptions& o, const QDateTime& aStart) {
    if (o.Chans < 1 || o.Chans > 65535)
        throw EZybError(
            QStringLiteral("The channel count must lie in 1..65535, not %1").arg(o.Chans));
    if (o.Rows < 0)
        throw EZybError(QStringLiteral("The row count must not be negative"));
    if (o.Interval < 1 || o.Interval > 65535)
        throw EZybError(
            QStringLiteral("The interval must lie in 1..65535 seconds, not %1").arg(o.Interval));
    if (o.Version < 0 || o.Version > 65535)
        throw EZybError(QStringLiteral("The version must lie in 0..65535, not %1").arg(o.Version));
    if (o.Breaks && o.Version != 1)
        throw EZybError(QStringLiteral("Break rows exist only in version 1 files"));
    if (RowOffset(o.Chans, o.Rows) >= TAsyncFile::MaxFileSize)
        throw EZybError(QStringLiteral("%1 rows of %2 channels make a file of 2 GiB or more")
                            .arg(o.Rows)
                            .arg(o.Chans));
    // This is the time of the last row, and with zero rows it equals the start. Both ends must
    // fall in 2000..2099 because a time mark keeps the year as two digits.
    const QDateTime end = aStart.addSecs(int64_t(o.Interval) * std::max<int64_t>(o.Rows - 1, 0));
    if (aStart.date().year() < 2000 || end.date().year() > 2099)
        throw EZybError(
            QStringLiteral("A record file holds times from 2000 to 2099 only (%1 .. %2)")
                .arg(FormatRecTime(aStart), FormatRecTime(end)));
}

bool IsBreakRow(int64_t aRow, int64_t aRows) {
    // A short stretch a third of the way in, then one stretch in every 5000 rows.
    const int64_t first = aRows / 3;
    const int64_t len = std::clamp<int64_t>(aRows / 50, 1, 12);
    if (aRow >= first && aRow < first + len)
        return true;
    return aRow % 5000 >= 4980;
}

} // namespace

void GenerateRecFile(const QString& aFileName, const TRecGenOptions& aOptions) {
    const TRecGenOptions& o = aOptions;
    QDateTime start = o.Start;
    // Without a start, the recording ends at the current wall-clock second. Milliseconds are
    // dropped, and the start moves back by Interval times Rows - 1.
    if (!start.isValid()) {
        const QDateTime now = NowLocal();
        start =
            QDateTime(now.date(),
                      QTime(now.time().hour(), now.time().minute(), now.time().second()), Qt::UTC)
                .addSecs(-int64_t(o.Interval) * std::max<int64_t>(o.Rows - 1, 0));
    }
    // The options are checked before the file is opened and cleared.
    CheckOptions(o, start);

    TRecFile f(aFileName);
    f.ClearFile();
    TUnitInfo unit = ZeroBlock<TUnitInfo>();
    StrToAnsiField(QStringLiteral("ZYB-SIM"), unit.ProductName, sizeof unit.ProductName);
    StrToAnsiField(QString::fromUtf8("1#记录仪"), unit.UnitName, sizeof unit.UnitName);
    unit.UnitType = 0x0301;
    unit.ChanNum = uint16_t(o.Chans);
    unit.RecInterval = uint16_t(o.Interval);
    unit.Version = uint16_t(o.Version);
    f.SetUnitInfo(unit);
    TRecInfo rec = ZeroBlock<TRecInfo>();
    rec.StartTime = DateTimeToTimeMark(start);
    // Until the rows are written, the header holds no rows and ends where it starts; RecCount
    // stays zero from ZeroBlock.
    rec.EndTime = rec.StartTime;
    f.SetRecInfo(rec);
    for (int c = 0; c < o.Chans; ++c)
        f.SetChanInfo(c, MakeChanInfo(c));
    // The totaliser's time is the recording's start, not the clock: two files made
    // from the same options a second apart must still be the same bytes.
    TSumData sum = ZeroBlock<TSumData>();
    sum.SumTime = rec.StartTime;
    f.SetSumData(sum);

    TRandom rnd(o.Seed);
    std::vector<TWave> waves(static_cast<size_t>(o.Chans));
    // Each channel makes six draws in a fixed order before any row is made. The range is read back
    // through GetRecChan, so the channel headers must be set first.
    for (int c = 0; c < o.Chans; ++c) {
        TWave& w = waves[size_t(c)];
        f.GetRecChan(c)->GetRange(w.Lo, w.Span);
        w.Span -= w.Lo;
        w.Base = 0.35 + 0.3 * rnd.Uniform();
        w.Amp = 0.08 + 0.12 * rnd.Uniform();
        w.Period = 300 + 3000 * rnd.Uniform();
        w.Phase = 6.283185307179586 * rnd.Uniform();
        w.Noise = 0.004 + 0.01 * rnd.Uniform();
        w.NextStep = int64_t(500 + 4000 * rnd.Uniform());
    }

    const int n = o.Chans;
    const int64_t rowBytes = 2 * int64_t(n);
    std::vector<uint8_t> buf;
    TDataRow row(static_cast<size_t>(n));
    for (int64_t r0 = 0; r0 < o.Rows; r0 += kRowsPerBlock) {
        const int64_t count = std::min<int64_t>(kRowsPerBlock, o.Rows - r0);
        // The 0xFF fill means a row skipped as a break keeps the code 0xFFFF in every channel.
        buf.assign(size_t(count * rowBytes), 0xFF);
        for (int64_t i = 0; i < count; ++i) {
            const int64_t r = r0 + i;
            for (int c = 0; c < n; ++c) {
                TWave& w = waves[size_t(c)];
                // Each channel's level jumps to a new Step, within plus or minus 0.06 of the span,
                // every 500..4500 rows.
                if (r == w.NextStep) {
                    w.Step = 0.12 * (rnd.Uniform() - 0.5);
                    w.NextStep = r + int64_t(500 + 4000 * rnd.Uniform());
                }
                // x stays within about 0.07..0.93 of the span: Base lies in 0.35..0.65, Step in
                // plus or minus 0.06, Amp below 0.2 and the noise term below 0.021, so values
                // never reach the range ends.
                const double x = w.Base + w.Step +
                                 w.Amp * std::sin(w.Phase + r / w.Period * 6.2832) +
                                 w.Noise * rnd.Noise();
                row[size_t(c)] = w.Lo + w.Span * x;
            }
            // The row is computed before the break test, so the generator is drawn from the same
            // way with or without breaks, and every kept row has the same values either way.
            if (o.Breaks && IsBreakRow(r, o.Rows))
                continue; // the row keeps its 0xFFFF codes
            f.RowToRaw(row, buf.data() + i * rowBytes);
        }
        // One write per block goes to the block's first row offset; for 8 channels and r0 = 1024
        // that is 2048 + 16 × 1024 = 18432.
        f.WriteX(buf.data(), uint32_t(buf.size()), RowOffset(n, r0));
    }

    // The final count and end time are written after the data.
    rec.RecCount = uint32_t(o.Rows);
    rec.EndTime =
        DateTimeToTimeMark(start.addSecs(int64_t(o.Interval) * std::max<int64_t>(o.Rows - 1, 0)));
    f.SetRecInfo(rec);
}
