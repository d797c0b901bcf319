/*
 * A window that collects value tiles for the channels of every live recorder document, sorted by
 * port, device and channel. Each instance adds itself to a process-wide list, so DocumentGone can
 * remove a closed document's tiles from every one. Tiles come in through document notices: the
 * first-data code adds a document's tiles, and the update code refreshes device names, colours,
 * channel names and units. Closing only hides the window; destruction takes it out of the list,
 * detaches it from the recorder tree and removes its frame.
 */
#include "frmDigitView.h"

#include "devices/uDevTree.h"
#include "docs/uDocNotice.h"
#include "docs/uRecDocMgr.h"
#include "shell/uRecView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kEvtFirstData = 68;
constexpr int kEvtUpdateView = 51;

// A function-local static, so the list exists before the first view registers, whatever order
// static objects are initialised in.
std::vector<TDigitView*>& DigitViews() {
    static std::vector<TDigitView*> list;
    return list;
}

bool DocAlive(const TRecDocMgr* aDoc) {
    // A document counts as alive only while it is in DocList; the pointer is only compared, and it
    // is used only after it is found there.
    const auto& docs = DocList();
    return aDoc && std::find(docs.begin(), docs.end(), aDoc) != docs.end();
}

} // namespace

TDigitView::TDigitView(QWidget* aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("DigitView"));
    FStyle = new TChanBoxStyle(this);
    FStyle->SetPen(QPen(QColor(Qt::white), 1));
    ScrollBox1 = new TChanScrollBox(kDigitCell, this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->SetWheelByTile(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox1);
    DigitViews().push_back(this);
    RetranslateUi();
}

TDigitView::~TDigitView() {
    auto& views = DigitViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    // Recorders post to the tree's digital view; none must reach a freed one.
    if (TRecTree* tree = RecTreeIfAny(); tree && tree->ChList() == this)
        tree->SetChList(nullptr);
    ScrollBox1->Clear();
    // The frame is removed only while it still wraps this widget, and through deleteLater rather
    // than at once.
    if (QMdiSubWindow* frame = Frame(); frame && frame->widget() == this)
        frame->deleteLater();
}

QMdiSubWindow* TDigitView::Frame() const {
    return qobject_cast<QMdiSubWindow*>(FFrame.data());
}

TChanValBox* TDigitView::Box(int i) const {
    return static_cast<TChanValBox*>(ScrollBox1->Box(i));
}

void TDigitView::RetranslateUi() {
    setWindowTitle(tr("Digit View"));
}

void TDigitView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(e);
}

void TDigitView::PostProgress(int aMsg, int aVal, const QString& aText) {
    (void)aVal;
    (void)aText;
    // The progress value and text are dropped; only the code is posted to this view, to be handled
    // later in event.
    PostDocNotice(this, aMsg, nullptr);
}

bool TDigitView::event(QEvent* e) {
    if (e->type() == TDocNoticeEvent::EventType()) {
        const auto* notice = static_cast<TDocNoticeEvent*>(e);
        if (notice->Code == kEvtFirstData)
            AddDevBoxes(notice->Doc);
        else if (notice->Code == kEvtUpdateView)
            UpdateView();
        // Every document notice is consumed here, including codes other than the two handled
        // above.
        return true;
    }
    return QWidget::event(e);
}

void TDigitView::AddDevBoxes(TRecDocMgr* aDoc) {
    // The notice was posted: the document may have gone in between.
    if (!DocAlive(aDoc) || !aDoc->Device())
        return;
    // A document that already has tiles is skipped, so a repeated first-data notice adds no
    // duplicates.
    for (int i = 0; i < Count(); ++i)
        if (Box(i)->Doc() == aDoc)
            return;
    const TRecDevice* dev = aDoc->Device();
    const TRecNode* port = dev->Parent();
    const int portIndex = port ? port->GetIndex() : 0;
    const int devIndex = dev->GetIndex();
    const QColor back = ColorFromRef(dev->BackColor());
    TRecFile* file = aDoc->Data();
    const int cols = file->ColCount();
    std::vector<std::unique_ptr<TChanBox>> boxes;
    boxes.reserve(size_t(std::max(cols, 0)));
    for (int i = 0; i < cols; ++i) {
        TRecChan* chan = file->GetRecChan(i);
        // Missing channels are skipped rather than ending the loop, so later channels still get
        // tiles.
        if (!chan)
            continue;
        auto box = std::make_unique<TChanValBox>(FStyle);
        box->SetChan(chan);
        box->SetTexts(cbiDevice, dev->Name());
        box->SetBackColor(back);
        box->SetDoc(aDoc);
        box->SetSortId(DigitSortId(portIndex, devIndex, i));
        boxes.push_back(std::move(box));
    }
    if (boxes.empty())
        return;
    std::vector<int64_t> ids;
    ids.reserve(size_t(Count()));
    for (int i = 0; i < Count(); ++i)
        ids.push_back(Box(i)->SortId());
    // The whole batch goes in as one block, at the position where its first sort id falls among
    // the existing ids.
    const int64_t first = static_cast<TChanValBox*>(boxes.front().get())->SortId();
    ScrollBox1->InsertBoxes(SortedInsertPos(ids, first), std::move(boxes));
    Arrange();
}

void TDigitView::UpdateView() {
    for (int i = 0; i < Count(); ++i) {
        TChanValBox* box = Box(i);
        // A recorder taken out of its port leaves its document behind for a while.
        if (const TRecDevice* dev = box->Doc() ? box->Doc()->Device() : nullptr) {
            box->SetTexts(cbiDevice, dev->Name());
            box->SetBackColor(ColorFromRef(dev->BackColor()));
        }
        if (const TRecChan* chan = box->Chan()) {
            box->SetTexts(cbiName, chan->ChName());
            box->SetTexts(cbiUnit, chan->ChUnit());
        }
    }
    ScrollBox1->viewport()->update();
}

void TDigitView::RemoveDoc(TRecDocMgr* aDoc) {
    // Rearranges only when some tile was actually removed.
    if (ScrollBox1->RemoveBoxesIf([aDoc](TChanBox* b) { return b->Doc() == aDoc; }))
        Arrange();
}

void TDigitView::DocumentGone(TRecDocMgr* aDoc) {
    for (TDigitView* v : DigitViews())
        v->RemoveDoc(aDoc);
}

void TDigitView::Arrange() {
    ScrollBox1->Arrange();
}

void TDigitView::closeEvent(QCloseEvent* e) {
    // Acquisition still runs and its tiles stay: the window only goes out of sight.
    e->ignore();
    if (QMdiSubWindow* frame = Frame()) {
        frame->showNormal();
        frame->hide();
    } else {
        hide();
    }
}

void TDigitView::ShowIn(QMdiArea* aArea) {
    QMdiSubWindow* frame = Frame();
    if (!frame && aArea) {
        // The first call with an area wraps the view in a sub-window and keeps it in FFrame, and
        // later calls reuse that frame; with no frame and no area, nothing is shown.
        frame = aArea->addSubWindow(this);
        FFrame = frame;
    }
    if (!frame)
        return;
    show();
    frame->showMaximized();
    if (aArea)
        aArea->setActiveSubWindow(frame);
    frame->raise();
}
