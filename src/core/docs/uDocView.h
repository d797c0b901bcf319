// A view window of a document as the core sees it: the operations the document and the
// main window call. The windows themselves live in the GUI library.
#pragma once

#include "recdata/uDataBlocks.h"
#include "uActiveDoc.h"

#include <QDateTime>

class TRecDocMgr;

class TDocView {
public:
    virtual ~TDocView() = default;
    virtual TChildViewKind Kind() const = 0;
    // The file row at the view's current position.
    virtual int Row() const { return 0; }
    virtual void SetRow(int aRow) { (void)aRow; }
    // A recorder event forwarded by the document: 68 sampling started, 69 stopped.
    virtual void ExecEvt(int aEvt) { (void)aEvt; }
    // A new live row, already written to the file.
    virtual void WriteRow(int aRow, const TDataRow& aData) {
        (void)aRow;
        (void)aData;
    }
    // Rebuild the whole view from the document's file.
    virtual void UpdateView() {}
};
