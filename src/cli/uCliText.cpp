#include "uCliText.h"

QString EscapeControls(const QString& aText) {
    QString out;
    out.reserve(aText.size());
    for (const QChar ch : aText) {
        const char16_t u = ch.unicode();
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
