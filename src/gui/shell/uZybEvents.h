// Messages the shell posts to its own windows. The numbers keep the user message
// numbering of the rest of the program (user base + n), so a log line or a debugger
// shows the same number everywhere.
#pragma once

#include <QEvent>

// Open the file named on the command line once the main window is up.
inline constexpr QEvent::Type evStartupFile = QEvent::Type(QEvent::User + 12);
// A log entry for the event view, posted from whatever thread logged it.
inline constexpr QEvent::Type evEventItem = QEvent::Type(QEvent::User + 19);
// The language changed: every window reloads the texts it computes itself.
inline constexpr QEvent::Type evTextsChanged = QEvent::Type(QEvent::User + 29);
