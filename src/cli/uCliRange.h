// The time range and row step of zybtool's export and stats, checked against the
// recording as the program's dialogs check them.
#pragma once

#include "uCliArgs.h"

class TRecFile;

struct TCliRowRange {
    int Lo = 0;
    int Hi = 0;
    int Step = 1;
};

// --from and --to (times; the recording's start and end when absent) and --step. Raises
// an error for a file without rows, for a start not before the end and for times outside
// the recording; ECliUsage for a step that is not a whole number of at least 1.
TCliRowRange CliRowRange(const TRecFile& aFile, const TCliArgs& aArgs);
