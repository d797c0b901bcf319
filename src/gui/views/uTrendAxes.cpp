#include "uTrendAxes.h"

QString XAxisPatternToQt(const QString& aPattern) {
    QString out;
    bool afterHour = false; // the last specifier was hh
    int i = 0;
    const int n = int(aPattern.size());
    auto two = [&](const char* s) { return aPattern.mid(i, 2) == QLatin1String(s); };
    while (i < n) {
        if (two("hh")) {
            out += QLatin1String("hh");
            afterHour = true;
            i += 2;
        } else if (two("mm")) {
            out += afterHour ? QLatin1String("mm") : QLatin1String("MM");
            afterHour = false;
            i += 2;
        } else if (two("MM") || two("ss") || two("yy") || two("dd")) {
            out += aPattern.mid(i, 2);
            afterHour = false;
            i += 2;
        } else {
            const QChar c = aPattern[i];
            if (c == QLatin1Char(' '))
                out += QLatin1Char('\n');
            else if (c == QLatin1Char('\''))
                out += QLatin1String("''");
            else if (c.isLetter())
                out += QLatin1Char('\'') + QString(c) + QLatin1Char('\'');
            else
                out += c;
            ++i;
        }
    }
    return out;
}
