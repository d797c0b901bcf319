// The data list's clipboard text: the header line, then one line per selected line,
// fields separated by TAB, every line ended by CR LF.
#pragma once

#include "uGridLines.h"

#include <QList>
#include <QLocale>
#include <QString>

class TRecFile;

// aLines are list lines in list order; lines the file has no row for are left out.
QString GridCopyText(const TRecFile& aFile, const TGridWindow& aWindow, const QList<int>& aLines,
                     const QLocale& aLocale = QLocale());
