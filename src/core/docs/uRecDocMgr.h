// A document: one record file open in the program, the view windows that show it, and
// the recorder whose live document it is, if any. Lives in the main thread.
#pragma once

#include "recdata/uRecFile.h"
#include "tools/uRecEdit.h"
#include "uActiveDoc.h"
#include "uDocView.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class TRecDevice;

// The document's find dialog as the document sees it: it lives as long as the document
// and remembers its search between uses.
class TDocFinder {
public:
    virtual ~TDocFinder() = default;
    // The search can go on from where it stopped.
    virtual bool CanNext() const = 0;
};

class TRecDocMgr : public TActiveDocIntf {
public:
    // Opens the file (created empty when missing; nothing is read) and joins DocList.
    // The file is opened for writing when the system allows it, else read-only.
    explicit TRecDocMgr(const QString& aDocName, TFileAccess aAccess = faReadWrite);
    ~TRecDocMgr() override;
    TRecDocMgr(const TRecDocMgr&) = delete;
    TRecDocMgr& operator=(const TRecDocMgr&) = delete;

    TRecFile* Data() const { return FData.get(); }
    TRecDevice* Device() const { return FDevice; }
    void SetDevice(TRecDevice* aValue) { FDevice = aValue; }

    // The view of that kind, created through the host on first demand; null for
    // cvkUnknown or when the host has no views.
    TDocView* GetView(TChildViewKind aKind);
    // The view of that kind if it exists, without creating it.
    TDocView* View(TChildViewKind aKind) const;
    TDocView* TrendView() { return GetView(cvkTrend); }
    TDocView* ActiveView() const { return FActiveView; }
    void SetActiveView(TDocView* aView);
    // A view window is going away: its slot is cleared and the document released when
    // nothing uses it any more (which may delete this object).
    void ViewClosed(TDocView* aView);

    // 68: recording started (StartTime := now); 69: stopped (EndTime := time of the last
    // row); then forwarded to the views.
    void ExecEvt(int aEvt);
    // A row just written to the file as aRow: channel values, then the views.
    void WriteRow(int aRow, const TDataRow& aData);
    // Deletes the document when no view is left and no recorder uses it. Returns true
    // when it did (the object is gone).
    bool ReleaseIfUnused();

    // TActiveDocIntf
    QString DocFileName() const override;
    TDocSummary Summary() const override;
    TChildViewKind ActiveViewKind() const override;
    bool HasDevice() const override { return FDevice != nullptr; }
    bool IsReal() const override { return FIsReal; }
    bool IsRoll() const override { return FIsRoll; }
    void SetIsRoll(bool aValue) override { FIsRoll = aValue; }
    void SetIsReal(bool aValue) { FIsReal = aValue; }
    bool CanFindNext() const override { return FFindSet && FFindSet->CanNext(); }
    bool CanUndoReplace() const override { return !FReplaceUndo.empty(); }

    // The find dialog, or null before the first find; the document owns it.
    TDocFinder* FindSet() const { return FFindSet.get(); }
    void SetFindSet(std::unique_ptr<TDocFinder> aFinder) { FFindSet = std::move(aFinder); }

    // Replaces made on the file, the newest last; kept until the document closes.
    void PushReplaceUndo(TReplaceUndo aUndo) { FReplaceUndo.push_back(std::move(aUndo)); }
    // Puts back the newest replace (UndoReplace) and forgets it; false when there is
    // none. Raises what UndoReplace raises, keeping the replace for another try.
    bool UndoLastReplace();

private:
    std::unique_ptr<TRecFile> FData;
    TRecDevice* FDevice = nullptr;
    // One slot per kind, cvkUnknown included; the document owns the views.
    std::array<TDocView*, 5> FViews{};
    TDocView* FActiveView = nullptr;
    bool FIsReal = false;
    bool FIsRoll = false;
    bool FDestroying = false;
    std::unique_ptr<TDocFinder> FFindSet;
    std::vector<TReplaceUndo> FReplaceUndo;
};

// Every open document, in the order they were opened.
const std::vector<TRecDocMgr*>& DocList();
// The first document whose file name equals aName as the file system compares names
// (letter case ignored), or null.
TRecDocMgr* FindDocument(const QString& aName);
