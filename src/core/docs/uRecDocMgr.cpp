/*
 * Keeps the list of open documents and manages each document's record file, view windows and
 * replace undo. A document registers itself on construction and leaves the list on destruction.
 * Views are created on demand through the host and reported back by ViewClosed; a document left
 * without views and without a recorder deletes itself in ReleaseIfUnused. Recorder events and live
 * rows pass through the document to its file and then to each view in kViewOrder.
 */
#include "uRecDocMgr.h"

#include "uAppHost.h"
#include "units/uAppUtils.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

std::vector<TRecDocMgr*>& Docs() {
    static std::vector<TRecDocMgr*> list;
    return list;
}

// Views get events and rows in this order.
constexpr TChildViewKind kViewOrder[] = {cvkTrend, cvkGrid, cvkPolar, cvkChBar};

QString CanonicalName(const QString& aName) {
    return QDir::cleanPath(QFileInfo(aName).absoluteFilePath());
}

} // namespace

const std::vector<TRecDocMgr*>& DocList() {
    return Docs();
}

// Both names become clean absolute paths before a case-insensitive comparison, so "x/../A.rec"
// finds a document opened as "a.rec" from the same directory.
TRecDocMgr* FindDocument(const QString& aName) {
    const QString name = CanonicalName(aName);
    for (TRecDocMgr* d : Docs())
        if (CanonicalName(d->Data()->FileName()).compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

TRecDocMgr::TRecDocMgr(const QString& aDocName, TFileAccess aAccess) {
    FData = std::make_unique<TRecFile>(aDocName, aAccess);
    Docs().push_back(this);
}

TRecDocMgr::~TRecDocMgr() {
    // Set first so that ViewClosed, called while the views are deleted, does not run
    // ReleaseIfUnused and delete this object a second time.
    FDestroying = true;
    // The find dialog acts on the views; it goes first.
    FFindSet.reset();
    for (TDocView*& slot : FViews) {
        TDocView* v = slot;
        // The slot is cleared before deletion so the document never hands out a view that is being
        // destroyed.
        slot = nullptr;
        delete v;
    }
    FActiveView = nullptr;
    AppHost()->DocDestroyed(this);
    FData.reset();
    auto& list = Docs();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

TDocView* TRecDocMgr::View(TChildViewKind aKind) const {
    if (aKind < cvkTrend || aKind >= cvkUnknown)
        return nullptr;
    return FViews[size_t(aKind)];
}

// When the host makes no views, the slot stays null and the next call asks the host again.
TDocView* TRecDocMgr::GetView(TChildViewKind aKind) {
    if (aKind < cvkTrend || aKind >= cvkUnknown)
        return nullptr;
    TDocView*& slot = FViews[size_t(aKind)];
    if (!slot)
        slot = AppHost()->NewDocView(this, aKind);
    return slot;
}

void TRecDocMgr::SetActiveView(TDocView* aView) {
    FActiveView = aView;
    AppHost()->UpdateActions();
}

bool TRecDocMgr::UndoLastReplace() {
    if (FReplaceUndo.empty())
        return false;
    UndoReplace(*FData, FReplaceUndo.back());
    FReplaceUndo.pop_back();
    return true;
}

void TRecDocMgr::ViewClosed(TDocView* aView) {
    for (TDocView*& slot : FViews)
        if (slot == aView)
            slot = nullptr;
    if (FActiveView == aView)
        FActiveView = nullptr;
    if (!FDestroying)
        ReleaseIfUnused();
}

// Returns true after deleting this object; the caller must not touch it afterwards.
bool TRecDocMgr::ReleaseIfUnused() {
    if (FDestroying || FDevice)
        return false;
    for (TDocView* v : FViews)
        if (v)
            return false;
    delete this;
    return true;
}

void TRecDocMgr::ExecEvt(int aEvt) {
    if (aEvt == 68) {
        TRecInfo rec = FData->RecInfo();
        rec.StartTime = DateTimeToTimeMark(NowLocal());
        FData->SetRecInfo(rec);
    } else if (aEvt == 69) {
        try {
            TRecInfo rec = FData->RecInfo();
            // A recording without rows ends where it starts, not one interval before.
            const int64_t last = std::max<int64_t>(int64_t(FData->RowCount()) - 1, 0);
            rec.EndTime = DateTimeToTimeMark(FData->RowToTime(last));
            FData->SetRecInfo(rec);
        } catch (const std::exception& e) {
            WriteAppLog(0x7334, QStringLiteral("TRecDocMgr"), lkError, QString::fromUtf8(e.what()));
        }
    }
    for (TChildViewKind k : kViewOrder)
        if (TDocView* v = FViews[size_t(k)])
            v->ExecEvt(aEvt);
}

void TRecDocMgr::WriteRow(int aRow, const TDataRow& aData) {
    // Columns without a channel are skipped, and the views receive the row only after the channels
    // are set.
    for (size_t c = 0; c < aData.size(); ++c)
        if (TRecChan* ch = FData->GetRecChan(int(c)))
            ch->SetValue(aData[c]);
    for (TChildViewKind k : kViewOrder)
        if (TDocView* v = FViews[size_t(k)])
            v->WriteRow(aRow, aData);
}

QString TRecDocMgr::DocFileName() const {
    return FData->FileName();
}

TDocSummary TRecDocMgr::Summary() const {
    TDocSummary s;
    s.ProductName = FData->ProductName().trimmed();
    s.ColCount = FData->ColCount();
    try {
        // A file cut short shows the range of its rows, which its total time counts.
        s.RecordRange = FData->RowsRange();
    } catch (const std::exception&) {
        // A header with an impossible time shows no range rather than failing the bar.
    }
    s.RecInterval = FData->RecInterval();
    s.RowCount = FData->RowCount();
    return s;
}

TChildViewKind TRecDocMgr::ActiveViewKind() const {
    return FActiveView ? FActiveView->Kind() : cvkUnknown;
}
