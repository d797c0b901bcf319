// The bar view of a live document: one bar tile per channel, the value as a bar between
// the channel's range limits. Tiles come with the first live row (or a rebuild) and go
// when the recorder stops.
#pragma once

#include "shell/uRecView.h"
#include "uChanBox.h"

class TBarView : public TChildView {
    Q_OBJECT
public:
    explicit TBarView(TRecDocMgr* aDocMgr, QWidget* aParent = nullptr);

    // TDocView
    void UpdateView() override;
    void WriteRow(int aRow, const TDataRow& aData) override;
    void ExecEvt(int aEvt) override;

    // One tile per channel of the document's file, in the recorder's colour.
    void CreateBars(int aCount);
    int ChanNum() const { return FChanNum; }
    TChanBarBox* Bar(int i) const { return FBars[size_t(i)]; }
    TChanScrollBox* ScrollBox() const { return ScrollBox1; }
    TChanBoxStyle* Style() const { return FStyle; }

private:
    void FreeBars();

    TChanScrollBox* ScrollBox1;
    int FChanNum = 0;
    TChanBoxStyle* FStyle;
    std::vector<TChanBarBox*> FBars; // owned by ScrollBox1
};
