// Searching a record file for a value: the cells compared are the engineering values
// held in memory, never their display texts.
#pragma once

class TRecFile;

struct TFindQuery {
    double ToFind = 0.0;
    double Tol = 0.0; // at least 0
    int Chan = -1;    // -1: every channel, tested from the first
    bool Down = true; // towards later rows
};

// |aCell - aToFind| <= aTol, give or take the rounding of the scaling (a billionth of
// the values); a cell that is not a number never matches.
bool FindCellMatches(double aCell, double aToFind, double aTol);

// Tests the rows from aRow on in the search's direction and returns the first row that
// matches, or -1. aRow moves past every row tested, the match included, so that the
// next call goes on after it; after a miss it lies outside the file.
int FindNextRow(const TRecFile& aFile, const TFindQuery& aQuery, int& aRow);
