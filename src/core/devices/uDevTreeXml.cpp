/*
 * Holds the device tree file as a tree of TXmlItem values and converts it to and from text,
 * together with the number conversions its attributes use. ReadXmlDoc walks a QXmlStreamReader
 * token by token, keeping a stack of the elements being built, and returns the tree only once the
 * whole text has parsed. WriteXmlDoc recurses through WriteItem and escapes every attribute value
 * through AppendEscaped. AttrInt routes attribute text through ParseXmlInt; the locale float pair
 * stands on its own.
 */
#include "uDevTreeXml.h"

#include "units/uExcept.h"

#include <QLocale>
#include <QXmlStreamReader>
#include <cmath>

// Name matching here is exact, while Attr matches without regard to case; a new name goes to the
// end, so writing order follows the order of first setting.
void TXmlItem::SetAttr(const QString& aName, const QString& aValue) {
    for (auto& attr : Attrs) {
        if (attr.first == aName) {
            attr.second = aValue;
            return;
        }
    }
    Attrs.emplace_back(aName, aValue);
}

void TXmlItem::SetAttr(const QString& aName, int aValue) {
    SetAttr(aName, QString::number(aValue));
}

QString TXmlItem::Attr(const QString& aName) const {
    for (const auto& attr : Attrs) {
        if (attr.first.compare(aName, Qt::CaseInsensitive) == 0)
            return attr.second;
    }
    return QString();
}

// A missing attribute gives empty text, which ParseXmlInt rejects, so missing and malformed values
// both yield aDefault.
int TXmlItem::AttrInt(const QString& aName, int aDefault) const {
    return ParseXmlInt(Attr(aName)).value_or(aDefault);
}

// The returned reference points into Items; a later AddItem on the same item may move that
// vector's storage.
TXmlItem& TXmlItem::AddItem(const QString& aName) {
    Items.emplace_back();
    Items.back().Name = aName;
    return Items.back();
}

// Accepts an optional sign, then "$" or "0x"/"0X" for hexadecimal; only ASCII digits count, since
// QChar::isDigit also accepts digits of other scripts.
std::optional<int> ParseXmlInt(const QString& aText) {
    const QString text = aText.trimmed();
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    bool hex = false;
    if (pos < text.size() && text[pos] == u'$') {
        hex = true;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == u'0' &&
               (text[pos + 1] == u'x' || text[pos + 1] == u'X')) {
        hex = true;
        pos += 2;
    }
    // Empty text, or a sign or prefix with no digits after it, is rejected.
    if (pos >= text.size())
        return std::nullopt;
    const int base = hex ? 16 : 10;
    // Accumulate in 64 bits; stop as soon as the value cannot fit any more.
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = QChar(text[pos]).isDigit() && text[pos].unicode() < 128
                              ? text[pos].unicode() - '0'
                          : hex && text[pos].toLower() >= u'a' && text[pos].toLower() <= u'f'
                              ? text[pos].toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        // A digit string above 0xFFFFFFFF fails here in either base, so the 64-bit accumulator
        // cannot overflow; for example "$100000000" stops at its ninth digit.
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    if (hex) {
        // Hexadecimal texts wrap into the 32-bit range ("$FFFFFFFF" is -1).
        const uint32_t bits = negative ? uint32_t(0) - uint32_t(value) : uint32_t(value);
        return int32_t(bits);
    }
    if (negative)
        value = -value;
    // Decimal text must fit an int exactly: "-2147483648" passes, "2147483648" does not.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return int(value);
}

std::optional<double> ParseLocaleFloat(const QString& aText) {
    QString text = aText.trimmed();
    const QString point = QLocale().decimalPoint();
    if (point != QStringLiteral(".")) {
        // Under a comma locale "0.5" is not a number, as the user's settings say.
        if (text.contains(u'.'))
            return std::nullopt;
        text.replace(point, QStringLiteral("."));
    }
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'+' &&
            c != u'e' && c != u'E')
            return std::nullopt;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Example: 0.1 gives "0.1", or "0,1" under a comma locale; large values come out in exponent form
// such as "1e+20".
QString FormatLocaleFloat(double aValue) {
    QString text = QString::number(aValue, 'g', QLocale::FloatingPointShortest);
    const QString point = QLocale().decimalPoint();
    if (point != QStringLiteral("."))
        text.replace(u'.', point);
    return text;
}

namespace {

// Characters that cannot stand in an XML 1.0 document at all, not even as references;
// they are left out rather than making the whole file unreadable next time.
bool IsXmlForbidden(char32_t c) {
    // Below 0x20 only tab, LF and CR may appear.
    if (c < 0x20)
        return c != 0x09 && c != 0x0A && c != 0x0D;
    // A code in 0xD800..0xDFFF can only be a lone surrogate here, because AppendEscaped passes
    // valid pairs before asking.
    return (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF;
}

void AppendEscaped(QByteArray& out, const QString& aValue) {
    QString text;
    text.reserve(aValue.size());
    for (qsizetype i = 0; i < aValue.size(); ++i) {
        const QChar c = aValue[i];
        // A valid surrogate pair passes as it is.
        if (c.isHighSurrogate() && i + 1 < aValue.size() && aValue[i + 1].isLowSurrogate()) {
            text += c;
            text += aValue[++i];
            continue;
        }
        switch (c.unicode()) {
        case 0x09: // a literal tab would read back as a blank
            text += QStringLiteral("&#9;");
            break;
        // Line ends are written as references as well, since attribute value normalization on
        // reading would turn literal ones into blanks.
        case 0x0A:
            text += QStringLiteral("&#10;");
            break;
        case 0x0D:
            text += QStringLiteral("&#13;");
            break;
        // Of the two quote characters only the double quote is escaped, because values are always
        // written between double quotes.
        case '"':
            text += QStringLiteral("&#34;");
            break;
        case '&':
            text += QStringLiteral("&#38;");
            break;
        case '<':
            text += QStringLiteral("&#60;");
            break;
        case '>':
            text += QStringLiteral("&#62;");
            break;
        default:
            // Forbidden characters, lone surrogates included, are dropped without notice.
            if (!IsXmlForbidden(c.unicode()))
                text += c;
        }
    }
    out += text.toUtf8();
}

// Each level indents by two blanks. An element without children closes itself; otherwise its
// children follow one level deeper between start and end tags. Names go out as UTF-8 without
// escaping.
void WriteItem(QByteArray& out, const TXmlItem& aItem, int aLevel) {
    out += QByteArray(aLevel * 2, ' ');
    out += '<';
    out += aItem.Name.toUtf8();
    for (const auto& attr : aItem.Attrs) {
        out += ' ';
        out += attr.first.toUtf8();
        out += "=\"";
        AppendEscaped(out, attr.second);
        out += '"';
    }
    if (aItem.Items.empty()) {
        out += "/>\r\n";
        return;
    }
    out += ">\r\n";
    for (const auto& child : aItem.Items)
        WriteItem(out, child, aLevel + 1);
    out += QByteArray(aLevel * 2, ' ');
    out += "</";
    out += aItem.Name.toUtf8();
    out += ">\r\n";
}

} // namespace

QByteArray WriteXmlDoc(const TXmlItem& aRoot) {
    QByteArray out = "<?xml version=\"1.0\"?>\r\n";
    WriteItem(out, aRoot, 0);
    return out;
}

TXmlItem ReadXmlDoc(const QByteArray& aText, int aMaxDepth) {
    QXmlStreamReader reader(aText);
    TXmlItem root;
    bool haveRoot = false;
    // The elements being read, outermost first; null for a skipped (too deep) element.
    std::vector<TXmlItem*> open;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            TXmlItem* item = nullptr;
            // Depth counts the open ancestors, so the root is 0. With aMaxDepth 2, the root, its
            // children and its grandchildren are kept, and a level-3 element gets null.
            const int depth = int(open.size());
            if (depth == 0) {
                item = &root;
                haveRoot = true;
            } else if (depth <= aMaxDepth && open.back()) {
                item = &open.back()->AddItem(QString());
            }
            if (item) {
                // Elements keep their local name, while attributes keep their qualified name.
                item->Name = reader.name().toString();
                for (const auto& attr : reader.attributes())
                    item->Attrs.emplace_back(attr.qualifiedName().toString(),
                                             attr.value().toString());
            }
            open.push_back(item);
        } else if (token == QXmlStreamReader::EndElement) {
            if (!open.empty())
                open.pop_back();
        }
    }
    // The tree is handed back only after the whole text has parsed, so an error anywhere discards
    // it.
    if (reader.hasError() || !haveRoot)
        throw EZybError(QStringLiteral("Invalid file format"));
    return root;
}
