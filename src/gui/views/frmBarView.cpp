/*
 * Manages a view's per-channel bar tiles. The scroll box owns the tiles, and FBars keeps raw
 * pointers to them in channel order so WriteRow can feed values. UpdateView rebuilds the tiles,
 * the first row creates them when there are none, and the sampling-end event frees them.
 */
#include "frmBarView.h"

#include "devices/uDevTree.h"
#include "shell/uViewKinds.h"

#include <QVBoxLayout>

ZYB_REGISTER_VIEW(cvkChBar, TBarView)

namespace {
constexpr int kEvtSampleEnd = 69;
}

TBarView::TBarView(TRecDocMgr* aDocMgr, QWidget* aParent) : TChildView(aDocMgr, aParent) {
    SetKind(cvkChBar);
    setObjectName(QStringLiteral("BarView"));
    FStyle = new TChanBoxStyle(this);
    ScrollBox1 = new TChanScrollBox(kBarCell, this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox1);
    resize(800, 600);
}

void TBarView::CreateBars(int aCount) {
    TRecFile* file = RecDoc();
    const TRecDevice* dev = DocMgr() ? DocMgr()->Device() : nullptr;
    const QColor back = ColorFromRef(dev ? dev->BackColor() : clSilver);
    std::vector<std::unique_ptr<TChanBox>> boxes;
    FBars.clear();
    for (int i = 0; file && i < aCount; ++i) {
        TRecChan* chan = file->GetRecChan(i);
        // Stops at the first missing channel, so later channels get no tile even when aCount is
        // larger.
        if (!chan)
            break;
        auto bar = std::make_unique<TChanBarBox>(FStyle);
        bar->SetChan(chan);
        bar->SetBackColor(back);
        FBars.push_back(bar.get());
        boxes.push_back(std::move(bar));
    }
    FChanNum = int(FBars.size());
    ScrollBox1->InsertBoxes(0, std::move(boxes));
    ScrollBox1->Arrange();
}

void TBarView::FreeBars() {
    FBars.clear();
    FChanNum = 0;
    ScrollBox1->Clear();
}

void TBarView::UpdateView() {
    FreeBars();
    if (TRecFile* file = RecDoc())
        CreateBars(file->ColCount());
}

void TBarView::WriteRow(int aRow, const TDataRow& aData) {
    if (FBars.empty() && aRow >= 0 && RecDoc())
        CreateBars(RecDoc()->ColCount());
    // Bars and values are paired by index up to the shorter of the two; 8 bars and a 5-value row
    // update only the first 5.
    const size_t n = std::min(FBars.size(), aData.size());
    for (size_t i = 0; i < n; ++i)
        FBars[i]->SetValue(aData[i]);
}

void TBarView::ExecEvt(int aEvt) {
    if (aEvt != kEvtSampleEnd)
        return;
    try {
        FreeBars();
    } catch (const std::exception& e) {
        // A failure while freeing is logged here, not passed on to whoever sent the event.
        ViewLog(0x7334, QString::fromUtf8(e.what()), lkError);
    }
}
