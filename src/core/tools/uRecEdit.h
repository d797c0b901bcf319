// Changing what a record file holds after it was recorded: replacing cells, undoing a
// replace, and rewriting the header blocks. Every change goes through the file object,
// so that the rows on disk and in memory agree, and is refused as a whole (nothing
// written) when the file cannot be written or was changed behind the object's back.
#pragma once

#include "units/uExcept.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

class TRecFile;
struct TChanInfo;

enum TEditRefusal : int {
    erReadOnly = 0, // the file is open for reading only
    erChanged = 1,  // the file on disk no longer holds what the object read or wrote
};

class EEditRefused : public EZybError {
public:
    EEditRefused(TEditRefusal aReason, const QString& aFileName);
    TEditRefusal Reason() const { return FReason; }

private:
    TEditRefusal FReason;
};

// Raises EEditRefused when the file cannot be written or its header blocks on disk
// differ from the object's (another program wrote them), or it is shorter than its rows.
void CheckEditable(TRecFile& aFile);

// The raw code a row write stores for aValue in column aCol, clamped by the file's rules.
uint16_t StoredCode(const TRecFile& aFile, int aCol, double aValue);

struct TCellUndo {
    int Row;
    uint16_t Code; // the raw code on disk before the replace
    double Value;  // the value in memory before the replace
};

// What a replace changed in one channel, enough to put the file back byte for byte.
struct TReplaceUndo {
    int Chan = -1;
    uint16_t NewCode = 0;
    std::vector<TCellUndo> Cells;
};

struct TReplaceResult {
    int Count = 0;
    TReplaceUndo Undo;
};

// In channel aChan, rows aRowLo..aRowHi (both included, cut to the file's rows): with
// aLo false every cell above the value stored for aValue, with aLo true every cell
// below it, and every cell that is not a number, takes that stored value. The stored
// value is aValue clamped as a row write clamps it and read back from its raw code,
// so that memory holds what a reload of the file gives and a second identical replace
// finds nothing more to do. Raises EEditRefused before writing anything; a write that
// fails half-way puts back the cells already written before it raises.
TReplaceResult ReplaceCells(TRecFile& aFile, int aChan, int aRowLo, int aRowHi, double aValue,
                            bool aLo);
// The rows of the moments aX1..aX2 (TimeToRow of each).
TReplaceResult ReplaceCells(TRecFile& aFile, int aChan, const QDateTime& aX1, const QDateTime& aX2,
                            double aValue, bool aLo);
// Puts back what a replace changed, the file's bytes and the values in memory. Raises
// EEditRefused, writing nothing, when the cells on disk are no longer the ones the
// replace wrote.
void UndoReplace(TRecFile& aFile, const TReplaceUndo& aUndo);

// An edit of one channel's description by the file information dialog.
struct TChanEdit {
    QString Tag;
    QString Unit;
    uint32_t Color = 0; // 0x00BBGGRR
    int LineX = -1;     // below 1: keep the stored width
    bool Visible = true;
    int Axis = 0; // 0..4, anything else stores 0
};

// aInfo with the edited fields; the texts in code page 936, cut at a character
// boundary to their 32 bytes. Every other byte keeps its value.
TChanInfo ApplyChanEdit(const TChanInfo& aInfo, const TChanEdit& aEdit);

// Writes the unit name (code page 936, cut to 16 bytes) and one description per channel
// into the file. Raises EEditRefused before writing anything; a write that fails
// half-way puts back the blocks already written before it raises.
void WriteFileInfo(TRecFile& aFile, const QString& aUnitName, const std::vector<TChanInfo>& aChans);
