// Small window helpers shared by the whole program: the message box behind
// AppMessageBox, the text prompt, the folder picker and the program's fonts.
#pragma once

#include <QFont>
#include <QMessageBox>
#include <QString>

class QDateEdit;
class QTimeEdit;
class QWidget;

// The application title, translated ("ZYB").
QString AppTitle();
// The version text.
QString AppVersionText();

// The buttons and icon a flag word of AppMessageBox asks for, and the result value of
// the button pressed.
QMessageBox::StandardButtons MsgButtons(int flags);
QMessageBox::Icon MsgIcon(int flags);
int MsgResult(QMessageBox::StandardButton button);

// A modal message box captioned with the application title.
int ShowAppMessageBox(QWidget* owner, const QString& text, int flags);

// A modal prompt centred on the screen with one edit field (at most 255 characters)
// pre-filled with `value` and fully selected. OK: true and the edited text in value;
// Cancel: false and value unchanged.
bool InputQueryBox(const QString& caption, const QString& prompt, QString& value);

// The system's folder picker rooted at `root` (the desktop when empty). On success the
// chosen folder is in `folder`; false when cancelled.
bool BrowseFolder(QWidget* owner, const QString& title, const QString& root, QString& folder);

// A font of the named family in the given pixel size, falling back to a family that
// has the Chinese glyphs when the named one is not installed.
QFont ProgramFont(const QString& family, int pixelSize);
// Same in points.
QFont ProgramFontPt(const QString& family, int pointSize);

// The date field ("yyyy-MM-dd", with a calendar) and the time field ("HH:mm:ss") that a
// moment is entered with, named aName for tests and settings.
QDateEdit* NewDateField(QWidget* parent, const char* aName);
QTimeEdit* NewTimeField(QWidget* parent, const char* aName);
