// What the main window needs to know about the document it shows and about
// acquisition, to caption itself, fill its status bar and enable its commands. The
// document manager and the recorder driver implement these; the main window never
// reaches into them any further.
#pragma once

#include <QString>

// The kinds of view window a document can have.
enum TChildViewKind : int {
    cvkTrend = 0,
    cvkGrid = 1,
    cvkPolar = 2,
    cvkChBar = 3,
    cvkUnknown = 4,
};

// The file facts the status bar shows.
struct TDocSummary {
    QString ProductName; // already trimmed
    int ColCount = 0;
    QString RecordRange;
    int RecInterval = 0; // seconds between rows
    int RowCount = 0;
};

class TActiveDocIntf {
public:
    virtual ~TActiveDocIntf() = default;
    virtual QString DocFileName() const = 0;
    virtual TDocSummary Summary() const = 0;
    // The kind of the document's view window that was activated last.
    virtual TChildViewKind ActiveViewKind() const = 0;
    // The document belongs to a recorder (a live document).
    virtual bool HasDevice() const = 0;
    virtual bool IsReal() const = 0;
    virtual bool IsRoll() const = 0;
    virtual void SetIsRoll(bool value) = 0;
    // The document's find dialog has a search it can continue.
    virtual bool CanFindNext() const = 0;
    // A replace made on the document can still be undone.
    virtual bool CanUndoReplace() const { return false; }
};

struct TAcqState {
    bool Active = false;               // acquisition is running
    bool HasCurrentDevice = false;     // single-device mode: the one recorder exists
    bool CurrentDeviceActive = false;  // ... and is communicating
    bool CurrentDeviceCanSave = false; // ... and holds live data not yet saved
};

class TAcqSource {
public:
    virtual ~TAcqSource() = default;
    virtual TAcqState AcqState() const = 0;
    // Stops acquisition on every port (used when the program closes while acquiring).
    virtual void StopAcquisition() = 0;
};
