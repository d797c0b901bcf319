#include "uRecFind.h"

#include "recdata/uRecFile.h"

#include <algorithm>
#include <cmath>

bool FindCellMatches(double aCell, double aToFind, double aTol) {
    // Cells are raw codes scaled in floating point: 19.5 may come back as
    // 19.499999999999996. A slack far below one code's step keeps such a value inside
    // a tolerance that ends on it, and an exact search (tolerance 0) finding it.
    const double slack = 1e-9 * std::max({1.0, std::fabs(aCell), std::fabs(aToFind)});
    return std::fabs(aCell - aToFind) <= aTol + slack;
}

int FindNextRow(const TRecFile& aFile, const TFindQuery& aQuery, int& aRow) {
    const int rows = aFile.RowCount();
    const int cols = aFile.ColCount();
    // A channel the file does not have matches nothing; the rows are still passed, so
    // that the search ends the way every other miss does.
    const bool all = aQuery.Chan < 0;
    const int first = all ? 0 : aQuery.Chan;
    const int last = all ? cols - 1 : (aQuery.Chan < cols ? aQuery.Chan : -1);
    const int step = aQuery.Down ? 1 : -1;
    while (aRow >= 0 && aRow < rows) {
        const int row = aRow;
        aRow += step;
        for (int c = first; c <= last; ++c)
            if (FindCellMatches(aFile.GetCell(row, c), aQuery.ToFind, aQuery.Tol))
                return row;
    }
    return -1;
}
