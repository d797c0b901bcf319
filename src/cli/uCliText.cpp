/*
 * Makes text printable on one line, and buffers number, time and text output to a C stream.
 * TTextOut collects bytes in its buffer, writes them out when room runs short, and records write
 * failures in FFailed instead of throwing. Flush must be called at the end: it is the only member
 * that raises an error for a failed write. The destructor writes any remainder, but reports
 * nothing.
 */
#include "uCliText.h"

QString EscapeControls(const QString& aText) {
    QString out;
    out.reserve(aText.size());
    for (const QChar ch : aText) {
        const char16_t u = ch.unicode();
        // Tab, newline and carriage return become "\t", "\n" and "\r". Other control characters
        // and DEL become "\xNN", so 0x01 becomes "\x01". The backslash is doubled so an escape
        // cannot be confused with a literal backslash in the text.
        switch (u) {
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        default:
            if (u < 0x20 || u == 0x7F)
                out += QString::asprintf("\\x%02X", unsigned(u));
            else
                out += ch;
        }
    }
    return out;
}

#include "recdata/uRecTypes.h"
#include "units/uExcept.h"

#include <charconv>
#include <cstring>

TTextOut::TTextOut(std::FILE* aStream, size_t aCapacity)
    : FStream(aStream), FBuf(std::max<size_t>(aCapacity, 256)) {}

TTextOut::~TTextOut() {
    // An unwinding caller has its own error to report; this only writes what is left.
    if (FLen > 0 && !FFailed)
        std::fwrite(FBuf.data(), 1, FLen, FStream);
}

void TTextOut::Drain() {
    // A short write sets FFailed but the buffer is emptied anyway, so later output keeps flowing
    // and only Flush reports the failure.
    if (FLen > 0 && std::fwrite(FBuf.data(), 1, FLen, FStream) != FLen)
        FFailed = true;
    FLen = 0;
}

// Returns space for aNeed bytes at the end of the buffer, flushing first when the free space is
// short and growing the buffer when even an empty one is too small. The caller writes there and
// advances FLen itself.
char* TTextOut::Room(size_t aNeed) {
    if (FBuf.size() - FLen < aNeed)
        Drain();
    if (FBuf.size() < aNeed)
        FBuf.resize(aNeed);
    return FBuf.data() + FLen;
}

void TTextOut::Put(const char* p, size_t n) {
    // A block over half the buffer is written directly. The buffer is drained first, so bytes keep
    // their order.
    if (n > FBuf.size() / 2) {
        Drain();
        if (std::fwrite(p, 1, n, FStream) != n)
            FFailed = true;
        return;
    }
    std::memcpy(Room(n), p, n);
    FLen += n;
}

void TTextOut::PutInt(int64_t v) {
    // 24 bytes hold any int64_t: at most 19 digits and a sign.
    char* p = Room(24);
    FLen += size_t(std::to_chars(p, p + 24, v).ptr - p);
}

void TTextOut::PutFixed(double v, int aDecimals) {
    char* p = Room(96);
    // A negative decimal count is treated as 0.
    const auto res = std::to_chars(p, p + 96, v, std::chars_format::fixed, std::max(aDecimals, 0));
    if (res.ec == std::errc()) {
        FLen += size_t(res.ptr - p);
        return;
    }
    // A magnitude too long for the room: the general formatter, as the file object does.
    Put(FormatDecimals(aDecimals, v).toLatin1());
}

void TTextOut::PutTime(int64_t aSecs) {
    // Days to a civil date (proleptic Gregorian), as in Howard Hinnant's algorithm.
    int64_t days = aSecs >= 0 ? aSecs / 86400 : -((-aSecs + 86399) / 86400);
    const int64_t sod = aSecs - days * 86400;
    // The shift counts days from 0000-03-01, so each era is 400 years (146097 days) starting in
    // March. Leap days therefore fall at the end of the year. For aSecs = 0, doe is 135080, yoe
    // 369, doy 306, mp 10, which gives day 1, month 1 and year 1970.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const int64_t year = yoe + era * 400 + (month <= 2);
    // Years outside 0..9999 do not fit the fixed 19-character layout and go through snprintf
    // instead.
    if (year < 0 || year > 9999) {
        char buf[64];
        const int n = std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d:%02d",
                                    static_cast<long long>(year), month, day, int(sod / 3600),
                                    int(sod / 60 % 60), int(sod % 60));
        Put(buf, size_t(n));
        return;
    }
    char* p = Room(19);
    auto two = [](char* q, int v) {
        q[0] = char('0' + v / 10);
        q[1] = char('0' + v % 10);
    };
    two(p, int(year / 100));
    two(p + 2, int(year % 100));
    p[4] = '-';
    two(p + 5, month);
    p[7] = '-';
    two(p + 8, day);
    p[10] = ' ';
    two(p + 11, int(sod / 3600));
    p[13] = ':';
    two(p + 14, int(sod / 60 % 60));
    p[16] = ':';
    two(p + 17, int(sod % 60));
    // The fixed layout "yyyy-MM-dd hh:mm:ss" is always exactly 19 bytes.
    FLen += 19;
}

void TTextOut::Flush() {
    Drain();
    // The stream is flushed as well, so a failure in the C library's own buffer is also caught.
    // Any failure recorded since construction raises here.
    if (std::fflush(FStream) != 0)
        FFailed = true;
    if (FFailed)
        throw EZybError(QStringLiteral("cannot write the output"));
}
