// Texts taken from a record file, made safe for the tool's line-oriented output.
#pragma once

#include <QString>

// Names, units and device names come from the file as they are; a control character
// among them would end a line or a tab-separated field early, or drive the terminal.
// They are shown escaped instead: \t, \n, \r, \\ for a backslash (so that an escape
// can be told from text that looks like one), and \xNN for the other C0 controls and
// DEL. The file keeps its bytes.
QString EscapeControls(const QString& aText);
