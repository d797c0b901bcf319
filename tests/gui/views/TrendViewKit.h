// Shared by the trend view tests: a host that makes real view windows and keeps the
// messages it was asked to show, and a trend view on a freshly generated record file.
#pragma once

#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "recdata/uRecGen.h"
#include "shell/uViewKinds.h"
#include "views/frmTrendView.h"

#include <QSize>
#include <QStringList>

class TTrendTestHost : public TAppHost {
public:
    int MessageBox(const QString& aText, int) override {
        Boxes << aText;
        return idOK;
    }
    void Notify(const QString&) override {}
    TDocView* NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) override {
        return CreateViewWindow(aDoc, aKind);
    }
    QStringList Boxes;
};

// Writes aName from aOptions and shows it in a trend view of aSize, read and drawn. The
// caller owns aDoc; deleting it closes the view.
inline TTrendView* OpenTrendOnNewFile(const QString& aName, const TRecGenOptions& aOptions,
                                      QSize aSize, TRecDocMgr*& aDoc) {
    GenerateRecFile(aName, aOptions);
    aDoc = new TRecDocMgr(aName);
    aDoc->Data()->LoadFileInfo(true);
    auto* view = static_cast<TTrendView*>(static_cast<TChildView*>(aDoc->TrendView()));
    view->resize(aSize);
    view->show();
    view->UpdateView();
    view->FlushRequests();
    return view;
}
