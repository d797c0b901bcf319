// The windows of documents: the base of every view window of a record file, the base of
// the dialogs that act on one document, the channel colour palette, and small helpers
// the views and the document dialogs share.
//
// A view window is a QWidget that the main window puts into a child window of its
// multi-document frame. The document owns its views: closing the child window destroys
// the view, and destroying the view (by the document or by the user) closes the child
// window. The view kinds are created through the registry of uViewKinds.h.
#pragma once

#include "docs/uDocView.h"
#include "docs/uRecDocMgr.h"
#include "units/uAsyncLog.h"

#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QDateTimeEdit;
class QMdiSubWindow;
class QPrinter;

class TChildView : public QWidget, public TDocView {
    Q_OBJECT
public:
    explicit TChildView(TRecDocMgr* aDocMgr, QWidget* parent = nullptr);
    // Clears the document's slot of this view and releases the document when nothing
    // uses it any more; closes the child window that holds the view.
    ~TChildView() override;

    TRecDocMgr* DocMgr() const { return FDocMgr; }
    // The document's file; null only while the view is being destroyed.
    TRecFile* RecDoc() const { return FDocMgr ? FDocMgr->Data() : nullptr; }
    int Interval() const { return FInterval; }
    void SetInterval(int aValue) { FInterval = aValue; }

    // TDocView
    TChildViewKind Kind() const override { return FKind; }

    // Copies the view's content or selection to the clipboard.
    virtual void Copy() {}
    // Prints the view; aPreview shows the print preview instead.
    virtual void Print(bool aPreview) { (void)aPreview; }
    // Limits the view to a time range.
    virtual void SetTimeRange(const QDateTime& aX1, const QDateTime& aX2) {
        (void)aX1;
        (void)aX2;
    }
    // The time range the view shows or has selected; true when it gives one. The base
    // gives the file's whole recording.
    virtual bool GetSelectRange(QDateTime& aX1, QDateTime& aX2);

    // The child window of the frame holding this view, or null before it is shown.
    QMdiSubWindow* Frame() const;
    void SetFrame(QMdiSubWindow* aFrame);
    // Recomputes the window caption (after creation and after a language switch).
    void UpdateCaption();

    // aDoc is being destroyed: views of it that it does not own let go of it.
    static void DocumentGone(TRecDocMgr* aDoc);

    // A log line identified by the class and object name of this view.
    void ViewLog(int aId, const QString& aText, TLogKind aKind) const;

protected:
    // Each view class sets its own kind in its constructor.
    void SetKind(TChildViewKind aKind) { FKind = aKind; }
    // The print preview of aPrinter, titled aTitle after the port and recorder of a live
    // document, drawing each page with aRender.
    void ExecPrintPreview(QPrinter& aPrinter, const QString& aTitle,
                          const std::function<void(QPrinter*)>& aRender);
    // Prints with aRender on the printer chosen in the system's print dialog, which also
    // offers printing to a PDF file; with no printer installed at all, the user names a
    // PDF file straight away. False when cancelled.
    bool ExecPrint(QPrinter& aPrinter, const QString& aTitle,
                   const std::function<void(QPrinter*)>& aRender);
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    TRecDocMgr* FDocMgr;
    int FInterval = 1;
    TChildViewKind FKind = cvkUnknown;
    // Held as a plain object: while the frame is being destroyed it is no longer a
    // sub-window, and a typed guard would cast it to one all the same.
    QPointer<QObject> FFrame;
};

// The caption of a view window of aKind on aDoc: in multi-device mode a recorder's
// document shows port and recorder ("Port1 Rec1 Trend View"), otherwise the file's name
// and the caption of the kind ("a.NHD - Trend View").
QString ViewCaption(const TRecDocMgr* aDoc, TChildViewKind aKind);
// The plain caption of a view kind, translated; empty for cvkUnknown.
QString ViewKindCaption(TChildViewKind aKind);

// The base of the dialogs that act on one document. The dialog binds itself to the
// main window's active document when created; descendants call DoDocChanged at the
// end of their own constructor (a base constructor cannot reach their override).
// When the bound document goes away, the dialog is unbound (DocMgr becomes null) and
// DoDocChanged runs again.
class TDocForm : public QDialog {
    Q_OBJECT
public:
    explicit TDocForm(QWidget* parent = nullptr);
    ~TDocForm() override;

    TRecDocMgr* DocMgr() const { return FDocMgr; }
    TRecFile* RecDoc() const { return FDocMgr ? FDocMgr->Data() : nullptr; }
    // Binds the dialog to aDoc and runs DoDocChanged.
    void SetDocMgr(TRecDocMgr* aDoc);
    // A modal message box captioned with the dialog's caption; returns the button
    // (the values of TMsgResult).
    int DocMessageBox(const QString& aText, int aFlags);

    // aDoc is being destroyed: every dialog bound to it lets go of it.
    static void DocumentGone(TRecDocMgr* aDoc);

protected:
    // Called whenever the bound document is set.
    virtual void DoDocChanged() {}

private:
    TRecDocMgr* FDocMgr = nullptr;
};

// --- Channel colour palette ---
constexpr int kPaletteSize = 12;
// A colour as stored in the settings file (0x00BBGGRR, red in the low byte) and back.
QColor ColorFromRef(quint32 aRef);
quint32 ColorToRef(const QColor& aColor);
// The default palette entry i (0..11).
QColor DefaultChannelColor(int i);
// Loads the palette: the defaults, then the keys "Color0".."Color11" of section
// "ViewSet" of the settings file.
void LoadChannelColors();
// Palette entry i (0..11).
QColor PaletteColor(int i);
void SetPaletteColor(int i, const QColor& aColor);
// The default colour of channel c: palette entry c mod 12.
QColor ChannelColor(int aChan);

// Every view window of the program rebuilds itself (UpdateView); in multi-device mode
// the digital view of acquisition is told to rebuild too. Called after the display
// settings or the channel visibility change.
void UpdateAllViews();

// The colour chosen in the system colour dialog; aColor when the dialog is cancelled.
QColor PickColor(const QColor& aColor, QWidget* parent = nullptr);
// The date of aDate combined with the hour, minute and second of aTime; milliseconds 0.
QDateTime PickerDateTime(const QDateTimeEdit* aDate, const QDateTimeEdit* aTime);
QDateTime CombineDateTime(const QDate& aDate, const QTime& aTime);
