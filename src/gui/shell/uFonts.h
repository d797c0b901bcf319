// The families the program draws its texts in. Record files carry GBK texts (Chinese
// channel names, units such as ℃, m³/h, μS/cm), so every window, chart and printout
// needs a family that holds those glyphs. The families the windows were designed with
// are seldom installed on Linux; asking for one by name lets the font system put in a
// family of its own choice, and the glyphs it lacks come out as blanks. The program
// therefore chooses among the families the system has.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The installed family with the Chinese glyphs that the interface and the charts use,
// the better known ones first; the toolkit's default family when the system has none.
// Chosen once per process.
QString UiFontFamily();

// The families a text is drawn in, in order: each character comes from the first that
// lists it. UiFontFamily first when it also draws the symbols of units; otherwise an
// installed family that draws them goes before it (a family may list ℃ and draw
// nothing for it).
QStringList UiFontFamilies();

// A font of the chosen families in pixels (the charts and the printout scale pixels
// with the page, points would follow the printer's resolution) or in points.
QFont UiFont(int aPixelSize, QFont::Weight aWeight = QFont::Normal);
QFont UiFontPt(int aPointSize);

// True when every character of aText (blanks aside) is drawn, with an outline, by the
// first of aFont's families that lists it; the toolkit's own fallback not counted.
bool FontHasGlyphs(const QFont& aFont, const QString& aText);

// The families a family named in the program's layouts stands for: that family first
// when it is installed and draws the Chinese glyphs and the symbols, then
// UiFontFamilies().
QStringList FamiliesFor(const QString& aFamily);
