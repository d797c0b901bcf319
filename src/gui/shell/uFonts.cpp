#include "uFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainterPath>
#include <QRawFont>

#include <vector>

namespace {

// Known families with the Chinese glyphs and the GBK symbols, in order of preference:
// the first comes with the program's dependencies, the others with common desktops.
const char* const kPreferred[] = {
    "WenQuanYi Micro Hei",
    "Noto Sans CJK SC",
    "Source Han Sans SC",
    "Noto Sans SC",
    "Microsoft YaHei",
    "微软雅黑",
    "WenQuanYi Zen Hei",
    "Droid Sans Fallback",
    "AR PL UMing CN",
    "SimSun",
    "宋体",
};

// What record files put into names and units besides Chinese: the symbols of GBK that
// units use. A family may list a character and still draw nothing for it (the
// installed Chinese family does so for ℃), so the glyph's outline is looked at too.
const QString kSymbols = QStringLiteral("℃°±³²μΩ‰");
const QString kChinese = QStringLiteral("温度压力流量");

bool Installed(const QString& aFamily) {
    return QFontDatabase::hasFamily(aFamily);
}

bool WritesChinese(const QString& aFamily) {
    return QFontDatabase::writingSystems(aFamily).contains(QFontDatabase::SimplifiedChinese);
}

QRawFont RawFamily(const QString& aFamily) {
    QFont font(aFamily);
    font.setPixelSize(32);
    if (QFontInfo(font).family().compare(aFamily, Qt::CaseInsensitive) != 0)
        return QRawFont(); // the system put another family in its place
    return QRawFont::fromFont(font);
}

// 0: the family has no such character; 1: listed but drawn empty; 2: drawn.
int GlyphState(const QRawFont& aRaw, uint aChar) {
    if (!aRaw.isValid() || !aRaw.supportsCharacter(aChar))
        return 0;
    const QList<quint32> idx =
        aRaw.glyphIndexesForString(QString::fromUcs4(reinterpret_cast<const char32_t*>(&aChar), 1));
    if (idx.isEmpty() || idx[0] == 0)
        return 0;
    return aRaw.pathForGlyph(idx[0]).isEmpty() ? 1 : 2;
}

bool DrawsAll(const QString& aFamily, const QString& aText) {
    const QRawFont raw = RawFamily(aFamily);
    for (const uint c : aText.toUcs4())
        if (GlyphState(raw, c) != 2)
            return false;
    return true;
}

QStringList ChineseFamilies() {
    QStringList out;
    for (const char* name : kPreferred) {
        const QString family = QString::fromUtf8(name);
        if (Installed(family) && WritesChinese(family) && !out.contains(family))
            out << family;
    }
    // Any other family the system lists for Chinese, in the system's order.
    for (const QString& family : QFontDatabase::families(QFontDatabase::SimplifiedChinese))
        if (!out.contains(family) && !QFontDatabase::isPrivateFamily(family))
            out << family;
    return out;
}

QStringList ChooseFamilies() {
    QStringList chinese = ChineseFamilies();
    // A Chinese family that draws the symbols as well serves alone.
    for (const QString& family : chinese)
        if (DrawsAll(family, kChinese + kSymbols)) {
            chinese.removeAll(family);
            chinese.prepend(family);
            return chinese;
        }
    // Otherwise a family that draws the symbols goes before the Chinese ones: the text
    // takes each character from the first family that lists it.
    QStringList out;
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QStringList symbolic = {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                            QStringLiteral("Liberation Sans"), system};
    symbolic << QFontDatabase::families(QFontDatabase::Latin);
    for (const QString& family : symbolic)
        if (!family.isEmpty() && Installed(family) && DrawsAll(family, kSymbols)) {
            out << family;
            break;
        }
    for (const QString& family : chinese)
        if (!out.contains(family))
            out << family;
    // The toolkit's default last: its Latin glyphs are better than none.
    if (!system.isEmpty() && Installed(system) && !out.contains(system))
        out << system;
    return out;
}

const QStringList& Families() {
    static const QStringList families = ChooseFamilies();
    return families;
}

} // namespace

QString UiFontFamily() {
    for (const QString& family : Families())
        if (WritesChinese(family))
            return family;
    return Families().value(0);
}

QStringList UiFontFamilies() {
    return Families();
}

QFont UiFont(int aPixelSize, QFont::Weight aWeight) {
    QFont font;
    font.setFamilies(UiFontFamilies());
    font.setPixelSize(aPixelSize);
    font.setWeight(aWeight);
    return font;
}

QFont UiFontPt(int aPointSize) {
    QFont font;
    font.setFamilies(UiFontFamilies());
    font.setPointSize(aPointSize);
    return font;
}

bool FontHasGlyphs(const QFont& aFont, const QString& aText) {
    QStringList families = aFont.families();
    if (families.isEmpty())
        families << aFont.family();
    std::vector<QRawFont> raws;
    for (const QString& family : families)
        raws.push_back(RawFamily(family));
    for (const uint c : aText.toUcs4()) {
        if (QChar::isSpace(c))
            continue;
        // As the text is laid out: the first family listing the character draws it.
        int state = 0;
        for (size_t i = 0; i < raws.size() && state == 0; ++i)
            state = GlyphState(raws[i], c);
        if (state != 2)
            return false;
    }
    return true;
}

QStringList FamiliesFor(const QString& aFamily) {
    QStringList families = UiFontFamilies();
    if (!aFamily.isEmpty() && Installed(aFamily) && DrawsAll(aFamily, kChinese + kSymbols)) {
        families.removeAll(aFamily);
        families.prepend(aFamily);
    }
    return families;
}
