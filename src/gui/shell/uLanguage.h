// The user-interface language: our own catalogue "ZYB_<lang>.qm" and the toolkit's
// "qtbase_<lang>.qm". Every text of the program is an English source string looked up
// in the catalogue of the current language.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

inline constexpr const char* kLangChinese = "zh_CN";
inline constexpr const char* kLangEnglish = "en";

// The language selected last ("zh_CN" before any selection).
QString CurrentLanguage();

// The locale of the interface language, for dates and times shown in its texts: the
// machine's own locale when it speaks that language, else the language's main country.
// Numbers in files keep the machine's locale.
QLocale InterfaceLocale();

// Installs the catalogues of a language without touching the settings file. Every
// window receives the toolkit's language-change event and translates its texts again
// from their English sources. Returns false when our catalogue for it is missing
// (the English source texts then show).
bool SelectLanguage(const QString& name);

// ExeSet/Lang := name; select it; then tell every window to reload the texts it
// computes itself (the texts-changed message).
void SetLanguage(const QString& name);

// Folders searched for read-only files of the program (catalogues, help pages), first
// match wins: the executable's folder, the program folder, then the installed share
// folders.
QStringList SharedFileFolders();
// Where such a file is, or empty.
QString FindSharedFile(const QString& fileName);
