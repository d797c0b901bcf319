#include "uRecTypes.h"

#include "units/uAppUtils.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

QDateTime NowLocal() {
    return AsRecTime(QDateTime::currentDateTime());
}

QDateTime AsRecTime(const QDateTime& aTime) {
    return QDateTime(aTime.date(), aTime.time(), Qt::UTC);
}

QDateTime MakeRecTime(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

TRecTimeMark DateTimeToTimeMark(const QDateTime& aTime) {
    const QDate d = aTime.date();
    const QTime t = aTime.time();
    TRecTimeMark m;
    m.Year = uint8_t(((d.year() % 100) + 100) % 100);
    m.Month = uint8_t(d.month());
    m.Day = uint8_t(d.day());
    m.Hour = uint8_t(t.hour());
    m.Minute = uint8_t(t.minute());
    m.Second = uint8_t(t.second());
    return m;
}

QDateTime TimeMarkToDateTime(const TRecTimeMark& aMark, const QString& aField) {
    const QDate d(2000 + aMark.Year, aMark.Month, aMark.Day);
    const QTime t(aMark.Hour, aMark.Minute, aMark.Second);
    // A mark holds the year as two digits: a byte above 99 is damage, and a time read
    // from it would not survive being written back (a merge placed its member a century
    // away and filled the gap with break rows).
    if (aMark.Year > 99 || !d.isValid() || !t.isValid()) {
        QString msg = QStringLiteral("'%1' is not a valid date and time").arg(TimeMarkToStr(aMark));
        if (!aField.isEmpty())
            msg = aField + QStringLiteral(": ") + msg;
        throw EConvertError(msg);
    }
    return QDateTime(d, t, Qt::UTC);
}

TRecTimeMark IncTimeMark(const TRecTimeMark& aMark, int64_t aSeconds) {
    return DateTimeToTimeMark(TimeMarkToDateTime(aMark).addSecs(aSeconds));
}

QString TimeMarkToStr(const TRecTimeMark& aMark) {
    return QString::asprintf("%.2d-%.2d-%.2d %.2d:%.2d:%.2d", aMark.Year, aMark.Month, aMark.Day,
                             aMark.Hour, aMark.Minute, aMark.Second);
}

QString FormatRecTime(const QDateTime& aTime) {
    return aTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

static QDateTime Epoch2000() {
    return MakeRecTime(2000, 1, 1, 0, 0, 0);
}

QDateTime Seconds2000ToDateTime(int32_t aSeconds) {
    return Epoch2000().addSecs(aSeconds);
}

int64_t SpanSeconds(const QDateTime& aFrom, const QDateTime& aTo) {
    return int64_t(std::nearbyint(double(aFrom.msecsTo(aTo)) / 1000.0));
}

int32_t DateTimeToSeconds2000(const QDateTime& aTime) {
    const int64_t s = std::llabs(SpanSeconds(Epoch2000(), aTime));
    return s > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : int32_t(s);
}

double ClampValue(double v, double lo, double hi) {
    if (lo > v)
        return lo;
    if (hi < v)
        return hi;
    return v;
}

QString FormatDecimals(int n, double v) {
    if (n < 0)
        n = 0;
    // The common case (a few decimals, a sane magnitude) fits a small buffer; the rest
    // goes through a text of whatever length it needs.
    char buf[96];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, n);
    if (res.ec == std::errc())
        return QString::fromLatin1(buf, res.ptr - buf);
    const QString fmt = QString::asprintf("%%.%df", n);
    return QString::asprintf(fmt.toLatin1().constData(), v);
}

// Code page 936. Debian's Qt converts it through ICU; should a build lack it, GB18030
// (a superset) stands in, and as a last resort Latin-1 keeps the bytes round-tripping.
static const char* AnsiCodecName() {
    static const char* name = [] {
        for (const char* n : {"GBK", "GB18030"})
            if (QStringDecoder(n).isValid() && QStringEncoder(n).isValid())
                return n;
        WriteAppLog(0x0211, QStringLiteral("TRecFile"), lkWarn,
                    QStringLiteral("No GBK converter: Chinese texts of record files will show "
                                   "as Latin-1"));
        return static_cast<const char*>(nullptr);
    }();
    return name;
}

static bool IsTrimmed(QChar c) {
    return c.unicode() <= 0x20;
}

QString AnsiFieldToStr(const char* aField, int aSize) {
    const QByteArrayView bytes(aField, aSize);
    QString s;
    if (const char* codec = AnsiCodecName()) {
        QStringDecoder dec(codec);
        s = dec.decode(bytes);
    } else {
        s = QString::fromLatin1(bytes);
    }
    qsizetype b = 0, e = s.size();
    while (b < e && IsTrimmed(s[b]))
        ++b;
    while (e > b && IsTrimmed(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// Length of the longest prefix of aBytes, at most aMax, that ends on a character
// boundary, so a cut field never ends in half a Chinese character.
static int CutAtCharBoundary(const QByteArray& aBytes, int aMax) {
    int i = 0;
    while (i < aBytes.size()) {
        const auto b = uint8_t(aBytes[i]);
        int step = 1;
        if (b >= 0x81 && b <= 0xFE && i + 1 < aBytes.size()) {
            const auto b2 = uint8_t(aBytes[i + 1]);
            step = (b2 >= 0x30 && b2 <= 0x39) ? 4 : 2;
        }
        if (i + step > aMax)
            break;
        i += step;
    }
    return std::min(i, aMax);
}

void StrToAnsiField(const QString& aText, char* aField, int aSize) {
    std::memset(aField, 0, size_t(aSize));
    QByteArray bytes;
    if (const char* codec = AnsiCodecName()) {
        QStringEncoder enc(codec);
        bytes = enc.encode(aText);
    } else {
        bytes = aText.toLatin1();
    }
    const int n = CutAtCharBoundary(bytes, aSize);
    std::memcpy(aField, bytes.constData(), size_t(n));
}
