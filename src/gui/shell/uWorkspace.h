// The workspace: the record files open at the end of a run, their view windows, the
// trend view's time window, cursors and measuring cursors, and the curves shown, kept
// in the settings file and offered again at the next start.
#pragma once

#include "docs/uActiveDoc.h"

#include <QRect>
#include <QString>
#include <vector>

class TIniFile;
class TRecMgrMain;

struct TWorkspaceView {
    TChildViewKind Kind = cvkTrend;
    QRect Geometry; // of the view's window inside the main window's area
    bool Maximized = true;
    // The trend view: the time window (seconds of the record's wall-clock times; Lo = Hi
    // when none), the cursor row and the measuring cursors (-1 when not placed).
    double Lo = 0.0;
    double Hi = 0.0;
    int CursorRow = -1;
    int RowA = -1;
    int RowB = -1;
};

struct TWorkspaceDoc {
    QString File;
    // One '1' or '0' per channel: the curve is shown.
    QString Shown;
    std::vector<TWorkspaceView> Views;
};

using TWorkspace = std::vector<TWorkspaceDoc>;

// The documents of record files (not those of recorders being read) and their views.
TWorkspace CaptureWorkspace(TRecMgrMain& aMain);
// Section "Workspace" of aIni; an empty workspace leaves none.
void WriteWorkspace(TIniFile& aIni, const TWorkspace& aSpace);
// What WriteWorkspace wrote; entries that make no sense are left out.
TWorkspace ReadWorkspace(const TIniFile& aIni);
// Opens the files and their views again. A file that is gone or cannot be opened is
// skipped with an entry in the log. Returns the documents restored.
int RestoreWorkspace(TRecMgrMain& aMain, const TWorkspace& aSpace);

// At the end of a run: keeps the workspace in the program's settings.
void SaveWorkspace(TRecMgrMain& aMain);
// At the start: when a workspace was kept, asks whether to open it again.
void OfferWorkspace(TRecMgrMain& aMain);
