// The families the program draws in hold every character of the texts record files
// carry: Chinese names and the GBK symbols of units. Each glyph is drawn and must leave
// ink in its own cell, from the font itself rather than a missing-glyph box.
#include "shell/uFonts.h"
#include "shell/uGuiUtils.h"
#include "views/uChanBox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

const QString kSample = QStringLiteral("℃ m³/h μS/cm 温度");

// The dark pixels aText leaves in a cell of its own.
int Ink(const QFont& aFont, const QString& aText) {
    const QFontMetrics fm(aFont);
    QImage img(fm.horizontalAdvance(aText) + 8, fm.height() + 8, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(aFont);
    p.setPen(Qt::black);
    p.drawText(4, 4 + fm.ascent(), aText);
    p.end();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qGray(img.pixel(x, y)) < 128;
    return n;
}

QImage Glyph(const QFont& aFont, uint aChar) {
    const QFontMetrics fm(aFont);
    QImage img(fm.height() * 2, fm.height() + 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(aFont);
    p.setPen(Qt::black);
    p.drawText(2, 2 + fm.ascent(), QString::fromUcs4(reinterpret_cast<const char32_t*>(&aChar), 1));
    return img;
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void theChosenFamilyIsInstalledAndWritesChinese() {
        const QString family = UiFontFamily();
        QVERIFY(!family.isEmpty());
        QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family));
        QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese),
                 qPrintable(family));
        QVERIFY(UiFontFamilies().contains(family));
        // The font asks for installed families only, the first is the one that draws.
        for (const QString& f : UiFontFamilies())
            QVERIFY2(QFontDatabase::hasFamily(f), qPrintable(f));
        QCOMPARE(QFontInfo(UiFont(12)).family(), UiFontFamilies().value(0));
    }

    void everyGlyphOfTheSampleLeavesInkInItsCell_data() {
        QTest::addColumn<QFont>("font");
        QTest::newRow("interface") << UiFont(12);
        QTest::newRow("chart title") << UiFont(16, QFont::Bold);
        QTest::newRow("dialog") << UiFontPt(9);
        // Families named by the windows' layouts that this machine may not have.
        QTest::newRow("Tahoma") << ProgramFont(QStringLiteral("Tahoma"), 12);
        QTest::newRow("SimSun") << ProgramFontPt(QStringLiteral("SimSun"), 9);
        QTest::newRow("tile") << TChanBoxStyle::TileFont(16);
    }
    void everyGlyphOfTheSampleLeavesInkInItsCell() {
        QFETCH(QFont, font);
        // The font that draws is one with every glyph, not a stand-in with boxes.
        QVERIFY2(FontHasGlyphs(font, kSample), qPrintable(QFontInfo(font).family()));
        // A character no font has, drawn as the missing-glyph box, for comparison.
        const QImage missing = Glyph(font, 0x10FFFD);
        for (const uint c : kSample.toUcs4()) {
            if (QChar::isSpace(c))
                continue;
            const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
            QVERIFY2(Ink(font, one) > 3, qPrintable(one));
            QVERIFY2(Glyph(font, c) != missing, qPrintable(one));
        }
        // The whole sample at once: ink grows with each character.
        QVERIFY(Ink(font, kSample) > Ink(font, QStringLiteral("℃ m³/h")));
    }

    void theFontCheckTellsAMissingGlyph() {
        // A private-use character is in no font: the check must say so.
        QVERIFY(!FontHasGlyphs(UiFont(12), QString::fromUcs4(U"温\U0010FFFD")));
        QVERIFY(FontHasGlyphs(UiFont(12), QStringLiteral(" 温 ")));
    }

    void theApplicationFontIsTheChosenFamily() {
        // As the program sets it up at start.
        const QFont before = QApplication::font();
        QApplication::setFont(ProgramFont(QStringLiteral("Tahoma"), 12));
        QVERIFY2(FontHasGlyphs(QApplication::font(), kSample),
                 qPrintable(QFontInfo(QApplication::font()).family()));
        QApplication::setFont(before);
    }
};

QTEST_MAIN(TestFonts)
#include "tst_Fonts.moc"
