/*
 * Shared pieces for record views and document dialogs. TChildView and TDocForm each add themselves
 * to a static list on construction and leave it on destruction. DocumentGone can therefore clear
 * the document pointer of every view or dialog bound to a document that is going away. View
 * captions are built from the view kind and the file name, or in multi-device mode from the port
 * and device names, with a read-only mark added. A channel palette starts from built-in colours
 * stored as 0x00BBGGRR and can be reloaded from the settings file, with indexes wrapping around.
 * Print helpers run preview and print dialogs, and fall back to a PDF file when no printer exists.
 */
#include "uRecView.h"

#include "devices/uDevGuiUtils.h"
#include "devices/uDevTree.h"
#include "frmRecMgrMain.h"
#include "frmSysEvent.h"
#include "uGuiUtils.h"
#include "uZybEvents.h"
#include "units/uAppUtils.h"

#include <QColorDialog>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <vector>

namespace {

// 0x00BBGGRR, red in the low byte, as the settings file stores colours.
constexpr quint32 kDefaultPalette[kPaletteSize] = {
    0x0000FF, 0x00FF00, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFF0000,
    0x0080FF, 0xFF0080, 0x800080, 0x008000, 0xF0CAA6, 0x808000,
};

// Built from the defaults on first use; LoadChannelColors and SetPaletteColor overwrite entries
// later.
std::array<QColor, kPaletteSize>& Palette() {
    static std::array<QColor, kPaletteSize> palette = [] {
        std::array<QColor, kPaletteSize> p;
        for (int i = 0; i < kPaletteSize; ++i)
            p[size_t(i)] = ColorFromRef(kDefaultPalette[i]);
        return p;
    }();
    return palette;
}

// Raw pointers, not owned; entries are added in the constructors and removed in the destructors.
std::vector<TChildView*>& ChildViews() {
    static std::vector<TChildView*> list;
    return list;
}

std::vector<TDocForm*>& DocForms() {
    static std::vector<TDocForm*> list;
    return list;
}

// The double modulo also wraps negative indexes: for a size of 12, -1 gives 11 and 13 gives 1.
int PaletteIndex(int i) {
    return ((i % kPaletteSize) + kPaletteSize) % kPaletteSize;
}

} // namespace

// ---------------------------------------------------------------- TChildView

TChildView::TChildView(TRecDocMgr* aDocMgr, QWidget* parent) : QWidget(parent), FDocMgr(aDocMgr) {
    // Closing deletes the view, which runs the destructor below.
    setAttribute(Qt::WA_DeleteOnClose);
    ChildViews().push_back(this);
}

TChildView::~TChildView() {
    auto& views = ChildViews();
    // The view leaves the list first, so a DocumentGone run during ViewClosed no longer reaches
    // it.
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    if (TRecDocMgr* doc = FDocMgr) {
        // The pointer is cleared before ViewClosed, so calls made back into this view during it
        // see no document.
        FDocMgr = nullptr;
        // May destroy the document, which then closes its other views.
        doc->ViewClosed(this);
    }
    ViewLog(0x2234, objectName() + QStringLiteral(" child view free."), lkInfo);
    // The frame's child window must not stay behind empty (unless the frame is what is
    // going, deleting this view as its child).
    if (QMdiSubWindow* frame = Frame(); frame && frame->widget() == this)
        frame->deleteLater();
}

void TChildView::DocumentGone(TRecDocMgr* aDoc) {
    for (TChildView* v : ChildViews())
        if (v->FDocMgr == aDoc)
            v->FDocMgr = nullptr;
}

QMdiSubWindow* TChildView::Frame() const {
    // qobject_cast gives null when no frame is set or it is not a sub-window.
    return qobject_cast<QMdiSubWindow*>(FFrame.data());
}

void TChildView::SetFrame(QMdiSubWindow* aFrame) {
    FFrame = aFrame;
}

bool TChildView::GetSelectRange(QDateTime& aX1, QDateTime& aX2) {
    // Without a document the arguments are left untouched. With one, they cover the document's
    // whole span.
    if (!RecDoc())
        return false;
    aX1 = RecDoc()->StartTime();
    aX2 = RecDoc()->EndTime();
    return true;
}

void TChildView::UpdateCaption() {
    // A view without a document or of unknown kind keeps its caption.
    if (FDocMgr && FKind != cvkUnknown)
        setWindowTitle(ViewCaption(FDocMgr, FKind));
}

void TChildView::ViewLog(int aId, const QString& aText, TLogKind aKind) const {
    WriteAppLog(aId,
                QString::fromLatin1(metaObject()->className()) + QLatin1Char('.') + objectName(),
                aKind, aText);
}

bool TChildView::event(QEvent* e) {
    // The texts-changed event from SetLanguage rebuilds the caption, and the view too when it has
    // a document. It is consumed, not passed to QWidget.
    if (e->type() == evTextsChanged) {
        UpdateCaption();
        if (FDocMgr)
            UpdateView();
        return true;
    }
    return QWidget::event(e);
}

void TChildView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        UpdateCaption();
    QWidget::changeEvent(e);
}

QString ViewKindCaption(TChildViewKind aKind) {
    switch (aKind) {
    case cvkTrend:
        return TChildView::tr("Trend View");
    case cvkGrid:
        return TChildView::tr("Grid View");
    case cvkPolar:
        return TChildView::tr("Polar View");
    case cvkChBar:
        return TChildView::tr("Bar View");
    default:
        return QString();
    }
}

namespace {

// In single-device mode a trend view of "run1.rec" is titled "run1.rec - Trend View". In
// multi-device mode it is "<port> <device> Trend View". An unknown kind gives an empty caption in
// both modes.
QString KindCaption(const TRecDocMgr* aDoc, TChildViewKind aKind) {
    const TRecDevice* dev = aDoc ? aDoc->Device() : nullptr;
    const TRecNode* port = dev ? dev->Parent() : nullptr;
    if (!MultiDeviceMode() || !dev || !port) {
        // Several files may be open at once: the frame and the Window menu tell their
        // windows apart by the file's name.
        const QString kind = ViewKindCaption(aKind);
        const QString file =
            aDoc && aDoc->Data() ? QFileInfo(aDoc->Data()->FileName()).fileName() : QString();
        return file.isEmpty() || kind.isEmpty() ? kind : file + QStringLiteral(" - ") + kind;
    }
    QString pattern;
    switch (aKind) {
    case cvkTrend:
        pattern = TChildView::tr("%1 %2 Trend View");
        break;
    case cvkGrid:
        pattern = TChildView::tr("%1 %2 Grid View");
        break;
    case cvkPolar:
        pattern = TChildView::tr("%1 %2 Polar View");
        break;
    case cvkChBar:
        pattern = TChildView::tr("%1 %2 Bar View");
        break;
    default:
        return QString();
    }
    return pattern.arg(port->Name(), dev->Name());
}

} // namespace

QString ViewCaption(const TRecDocMgr* aDoc, TChildViewKind aKind) {
    QString caption = KindCaption(aDoc, aKind);
    // The program would write to its documents (replace, channel settings); when the
    // system refuses that, the user learns it before trying.
    if (!caption.isEmpty() && aDoc && aDoc->Data() && aDoc->Data()->ReadOnly())
        caption += TChildView::tr(" (read-only)");
    return caption;
}

// ---------------------------------------------------------------- TDocForm

TDocForm::TDocForm(QWidget* parent) : QDialog(parent) {
    // The dialog binds to the main form's active document when that is a TRecDocMgr; otherwise
    // dynamic_cast leaves it null.
    DocForms().push_back(this);
    if (TRecMgrMain* main = MainForm())
        FDocMgr = dynamic_cast<TRecDocMgr*>(main->ActiveDoc());
}

TDocForm::~TDocForm() {
    auto& list = DocForms();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TDocForm::SetDocMgr(TRecDocMgr* aDoc) {
    // DoDocChanged runs even when the same document is set again.
    FDocMgr = aDoc;
    DoDocChanged();
}

int TDocForm::DocMessageBox(const QString& aText, int aFlags) {
    // The dialog's own title becomes the box's caption.
    QMessageBox box(MsgIcon(aFlags), windowTitle(), aText, MsgButtons(aFlags), this);
    return MsgResult(QMessageBox::StandardButton(box.exec()));
}

void TDocForm::DocumentGone(TRecDocMgr* aDoc) {
    // A copy: a dialog may close itself when it loses its document.
    const std::vector<TDocForm*> forms = DocForms();
    // Each dialog is rechecked against the live list, so one destroyed by an earlier SetDocMgr in
    // the loop is skipped.
    for (TDocForm* f : forms)
        if (f->FDocMgr == aDoc &&
            std::find(DocForms().begin(), DocForms().end(), f) != DocForms().end())
            f->SetDocMgr(nullptr);
}

// ---------------------------------------------------------------- palette

QColor ColorFromRef(quint32 aRef) {
    // For example, 0x00332211 gives red 0x11, green 0x22 and blue 0x33; the high byte is ignored.
    return QColor(int(aRef & 0xFF), int((aRef >> 8) & 0xFF), int((aRef >> 16) & 0xFF));
}

quint32 ColorToRef(const QColor& aColor) {
    // Alpha is dropped and the high byte is always zero.
    return quint32(aColor.red()) | (quint32(aColor.green()) << 8) | (quint32(aColor.blue()) << 16);
}

QColor DefaultChannelColor(int i) {
    return ColorFromRef(kDefaultPalette[PaletteIndex(i)]);
}

void LoadChannelColors() {
    for (int i = 0; i < kPaletteSize; ++i) {
        const int def = int(kDefaultPalette[i]);
        const int value =
            AppIni().ReadInteger(QStringLiteral("ViewSet"), QStringLiteral("Color%1").arg(i), def);
        // The high byte marks a system colour of another platform; those have no
        // meaning here and keep the default.
        Palette()[size_t(i)] =
            ColorFromRef((quint32(value) >> 24) != 0 ? quint32(def) : quint32(value));
    }
}

QColor PaletteColor(int i) {
    return Palette()[size_t(PaletteIndex(i))];
}

void SetPaletteColor(int i, const QColor& aColor) {
    Palette()[size_t(PaletteIndex(i))] = aColor;
}

// Channels share the palette: channel i takes slot i, wrapping past the last slot.
QColor ChannelColor(int aChan) {
    return PaletteColor(aChan);
}

// ---------------------------------------------------------------- helpers

void UpdateAllViews() {
    // A copy: a view that fails to rebuild must not disturb the walk over the others.
    const std::vector<TRecDocMgr*> docs = DocList();
    // Every existing view of each of the four kinds is rebuilt, document by document.
    for (TRecDocMgr* doc : docs)
        for (TChildViewKind k : {cvkTrend, cvkGrid, cvkPolar, cvkChBar})
            if (TDocView* v = doc->View(k))
                v->UpdateView();
    // In multi-device mode the channel list is notified too, when it is a progress sink.
    if (MultiDeviceMode())
        if (auto* sink = dynamic_cast<TProgressSink*>(RecTree().ChList()))
            sink->PostProgress(51, 0, QString());
}

QColor PickColor(const QColor& aColor, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(aColor, parent);
    // A cancelled dialog returns the colour passed in.
    return chosen.isValid() ? chosen : aColor;
}

QDateTime CombineDateTime(const QDate& aDate, const QTime& aTime) {
    // Seconds are kept and milliseconds dropped, so times from the pickers compare equal to whole
    // seconds.
    return QDateTime(aDate, QTime(aTime.hour(), aTime.minute(), aTime.second(), 0));
}

QDateTime PickerDateTime(const QDateTimeEdit* aDate, const QDateTimeEdit* aTime) {
    return CombineDateTime(aDate->date(), aTime->time());
}

void TChildView::ExecPrintPreview(QPrinter& aPrinter, const QString& aTitle,
                                  const std::function<void(QPrinter*)>& aRender) {
    // The preview calls aRender each time it needs its pages drawn.
    QPrintPreviewDialog dlg(&aPrinter, this);
    QString title = aTitle;
    const TRecDevice* dev = FDocMgr ? FDocMgr->Device() : nullptr;
    // With a device under a port, the title gets their names in front.
    if (dev && dev->Parent())
        title = QStringLiteral("%1 %2 ").arg(dev->Parent()->Name(), dev->Name()) + title;
    dlg.setWindowTitle(title);
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this, aRender);
    DevExecDialog(dlg);
}

bool TChildView::ExecPrint(QPrinter& aPrinter, const QString& aTitle,
                           const std::function<void(QPrinter*)>& aRender) {
    aPrinter.setDocName(aTitle);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // The print dialog would offer nothing but a file; ask for the file at once.
        const QString filter = tr("PDF files (*.pdf)|*.pdf");
        QString name;
        if (TAppHost* host = AppHost())
            name = host->SaveFileDialog(filter);
        else
            name = QFileDialog::getSaveFileName(this, tr("Save as PDF"), QString(),
                                                filter.section(QLatin1Char('|'), 0, 0));
        if (name.isEmpty())
            return false;
        // ".pdf" is added unless the name already ends in pdf, in any case: "report" becomes
        // "report.pdf", while "report.PDF" stays as it is.
        if (QFileInfo(name).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
            name += QStringLiteral(".pdf");
        aPrinter.setOutputFormat(QPrinter::PdfFormat);
        aPrinter.setOutputFileName(name);
    } else {
        QPrintDialog dlg(&aPrinter, this);
        dlg.setWindowTitle(aTitle);
        if (DevExecDialog(dlg) != QDialog::Accepted)
            return false;
    }
    // Rendering happens only after a file was chosen or the print dialog was accepted.
    aRender(&aPrinter);
    return true;
}
