// The digital view of multi-device acquisition: one value tile for every channel of
// every sampling recorder, in the order of ports, recorders and channels, each in its
// recorder's own colour. It lives while acquisition runs; closing it only hides it, and
// "Digit View" brings it back with the same tiles.
#pragma once

#include "docs/uAppHost.h"
#include "uChanBox.h"

#include <QPointer>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class TRecDocMgr;

class TDigitView : public QWidget, public TProgressSink {
    Q_OBJECT
public:
    explicit TDigitView(QWidget* aParent = nullptr);
    ~TDigitView() override;

    // The tiles of the document's channels, in order; nothing for a document that is
    // gone, has no recorder or has its tiles already (sampling resumed after a break).
    void AddDevBoxes(TRecDocMgr* aDoc);
    // Recorder names, channel names and units, and the recorders' colours again.
    void UpdateView();
    // TProgressSink: code 51 asks for UpdateView. Any thread.
    void PostProgress(int aMsg, int aVal, const QString& aText) override;

    // Shows the view maximised in front in aArea (in a child window made on first use).
    void ShowIn(QMdiArea* aArea);
    QMdiSubWindow* Frame() const;

    TChanScrollBox* ScrollBox() const { return ScrollBox1; }
    TChanBoxStyle* Style() const { return FStyle; }
    int Count() const { return ScrollBox1->Count(); }
    TChanValBox* Box(int i) const;
    // The current tile height (the wheel scrolls by it).
    int BoxH() const { return ScrollBox1->Grid().H; }

    // aDoc is being destroyed: every digital view drops its tiles.
    static void DocumentGone(TRecDocMgr* aDoc);

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void RemoveDoc(TRecDocMgr* aDoc);
    void Arrange();
    void RetranslateUi();

    TChanScrollBox* ScrollBox1;
    TChanBoxStyle* FStyle;
    QPointer<QObject> FFrame;
};
