// The small XML document of the device tree file: elements with ordered attributes and
// child elements. Reading parses the whole text before anyone looks at it, so a broken
// file never leaves a half-built tree; writing produces the exact text the program has
// always written (CR LF, two-blank indentation, decimal character references).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct TXmlItem {
    QString Name;
    std::vector<std::pair<QString, QString>> Attrs; // in writing order
    std::vector<TXmlItem> Items;                    // child elements

    // Sets an attribute, keeping the position of an existing one of the same name.
    void SetAttr(const QString& aName, const QString& aValue);
    void SetAttr(const QString& aName, int aValue);
    // The attribute's text, names compared without regard to case; empty when missing.
    QString Attr(const QString& aName) const;
    // The attribute as an integer ("$" for hexadecimal); aDefault when empty or bad.
    int AttrInt(const QString& aName, int aDefault) const;
    TXmlItem& AddItem(const QString& aName);
};

// Integer text as the file stores it: optional blanks and sign, decimal digits, or "$"
// followed by up to eight hexadecimal digits (wrapping into the 32-bit range, so
// "$FFFFFFFF" is -1). Nothing for empty, malformed or out-of-range text.
std::optional<int> ParseXmlInt(const QString& aText);

// Floating-point text with the decimal separator of the current locale (QLocale()).
// Nothing for text that is not a finite number in that form.
std::optional<double> ParseLocaleFloat(const QString& aText);
// The shortest decimal form of aValue with the current locale's decimal separator.
QString FormatLocaleFloat(double aValue);

// The whole file text: the declaration line, then the root element; CR LF line ends.
QByteArray WriteXmlDoc(const TXmlItem& aRoot);
// Parses the text. Elements nested deeper than aMaxDepth below the root are skipped (the
// device tree reads three levels). Raises EZybError("Invalid file format") when the text
// is not well-formed XML or has no root element.
TXmlItem ReadXmlDoc(const QByteArray& aText, int aMaxDepth = 2);
