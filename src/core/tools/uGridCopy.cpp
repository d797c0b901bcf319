/*
 * Builds the clipboard text by mapping each list line through the window to a file row. Each line
 * gets its number, the row's time in the locale's form and every channel's cell text. Lines before
 * the window or past the file's rows are skipped.
 */
#include "uGridCopy.h"

#include "recdata/uRecFile.h"

namespace {
const QLatin1String kEol("\r\n");
}

QString GridCopyText(const TRecFile& aFile, const TGridWindow& aWindow, const QList<int>& aLines,
                     const QLocale& aLocale) {
    QString text = GridHeaders(aFile).join(QLatin1Char('\t')) + kEol;
    const int rows = aFile.RowCount();
    const int cols = aFile.ColCount();
    for (int line : aLines) {
        const int row = aWindow.LineRow(line);
        if (line < 0 || row < 0 || row >= rows)
            continue;
        text += QString::number(line);
        text += QLatin1Char('\t');
        text += GridTimeText(aFile.RowToTime(row), aLocale);
        for (int c = 0; c < cols; ++c) {
            text += QLatin1Char('\t');
            text += aFile.GetCellz(row, c);
        }
        text += kEol;
    }
    return text;
}
