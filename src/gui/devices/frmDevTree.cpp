/*
 * Shows the ports and recorders of a record tree as a two-level tree view and edits them through a
 * context menu. The form registers itself as the tree's view and gives each node a line handle,
 * which is the item itself passed as TViewHandle. It stores the node's address in the item, so
 * clicks and focus map back to nodes. The tree then calls AddViewLine, DeleteViewLine and the
 * repaint methods as it changes. Editing needs a tree that exists and is not active; the add and
 * edit commands run the port and recorder dialogs.
 */
#include "frmDevTree.h"

#include "docs/uAppHost.h"
#include "frmAddDevice.h"
#include "frmAddPort.h"
#include "frmMqttSet.h"
#include "uDevGuiUtils.h"

#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kTextMargin = 4;

// Draws one line: a double frame, the state colour, the focus square and two texts.
class TDevTreeDelegate : public QStyledItemDelegate {
public:
    explicit TDevTreeDelegate(TDevTreeForm* aForm) : QStyledItemDelegate(aForm), FForm(aForm) {}

    // Every line has the fixed height kLineHeight, matching the uniform row heights set on the
    // view.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), TDevTreeForm::kLineHeight);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // AddViewLine stored the node address as an integer under UserRole; a line without one is
        // not drawn.
        const auto* node = reinterpret_cast<TRecNode*>(index.data(Qt::UserRole).value<quintptr>());
        if (!node)
            return;
        const QPalette& pal = option.palette;
        p->save();
        // Two one-pixel frames, Dark outside and Shadow inside, each shrink the rectangle by a
        // pixel on every side before the node's colour fills the rest.
        QRect r = option.rect.adjusted(2, 1, -2, -1);
        p->setPen(pal.color(QPalette::Dark));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
        p->setPen(pal.color(QPalette::Shadow));
        p->drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
        // The node's colour is held in BGR order and converted for Qt.
        p->fillRect(r, BgrToColor(node->GetColor(ncNodeBack)));
        if (node == FForm->FocusNode())
            p->fillRect(QRect(r.right() - 2 - 7, r.top() + 2, 8, 8), Qt::blue);

        const QRect text = r.adjusted(kTextMargin, 0, -kTextMargin, 0);
        // The caption takes the upper half and the notice the rest; a text height of 37 gives 18
        // and 19 pixels.
        const QRect upper(text.left(), text.top(), text.width(), text.height() / 2);
        const QRect lower(text.left(), upper.bottom() + 1, text.width(),
                          text.height() - upper.height());
        p->setPen(pal.color(QPalette::WindowText));
        p->setFont(option.font);
        const QFontMetrics fm(option.font);
        // Each text is cut with an ellipsis at the right to fit its width.
        p->drawText(upper, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    fm.elidedText(node->Caption(), Qt::ElideRight, upper.width()));
        p->drawText(lower, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    fm.elidedText(node->Notice(), Qt::ElideRight, lower.width()));
        p->restore();
    }

private:
    TDevTreeForm* FForm;
};

QTreeWidgetItem* Item(TViewHandle aLine) {
    // The handles handed to the tree are the items themselves, so a cast is all that is needed.
    return static_cast<QTreeWidgetItem*>(aLine);
}

} // namespace

TDevTreeForm::TDevTreeForm(TRecTree* aTree, QWidget* aParent)
    : QWidget(aParent), VDT1(new QTreeWidget(this)), PopupMenu(new QMenu(this)),
      miAddPort(new QAction(this)), miEditPort(new QAction(this)), miDelPort(new QAction(this)),
      miAddDevice(new QAction(this)), miEditDevice(new QAction(this)),
      miDelDevice(new QAction(this)), miUnfoldAll(new QAction(this)), miFoldAll(new QAction(this)),
      FTree(aTree) {
    setObjectName(QStringLiteral("DevTreeForm"));
    VDT1->setObjectName(QStringLiteral("VDT1"));
    VDT1->setColumnCount(1);
    VDT1->setHeaderHidden(true);
    VDT1->header()->setStretchLastSection(true);
    VDT1->setUniformRowHeights(true);
    // The focus square marks the focused line; no selection colour over the state colour.
    VDT1->setSelectionMode(QAbstractItemView::NoSelection);
    // Double-click does not expand; instead a single click on a port toggles it in VDT1Click.
    VDT1->setExpandsOnDoubleClick(false);
    VDT1->setItemDelegate(new TDevTreeDelegate(this));
    VDT1->setContextMenuPolicy(Qt::CustomContextMenu);
    VDT1->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(VDT1);

    PopupMenu->addAction(miAddPort);
    PopupMenu->addAction(miEditPort);
    PopupMenu->addAction(miDelPort);
    PopupMenu->addSeparator();
    PopupMenu->addAction(miAddDevice);
    PopupMenu->addAction(miEditDevice);
    PopupMenu->addAction(miDelDevice);
    PopupMenu->addSeparator();
    PopupMenu->addAction(miUnfoldAll);
    PopupMenu->addAction(miFoldAll);
    // Where live rows are published: in multi-device mode the tree is where the
    // communication is set up.
    PopupMenu->addSeparator();
    auto* miMqtt = new QAction(this);
    miMqtt->setObjectName(QStringLiteral("miMqtt"));
    PopupMenu->addAction(miMqtt);
    // The MQTT action is not a member, so RetranslateUi finds it by its object name.
    connect(miMqtt, &QAction::triggered, this, [this] {
        TMqttSetDlg dlg(this);
        DevExecDialog(dlg);
    });

    connect(miAddPort, &QAction::triggered, this, &TDevTreeForm::miAddPortClick);
    connect(miEditPort, &QAction::triggered, this, &TDevTreeForm::miEditPortClick);
    connect(miDelPort, &QAction::triggered, this, &TDevTreeForm::miDelPortClick);
    connect(miAddDevice, &QAction::triggered, this, &TDevTreeForm::miAddDeviceClick);
    connect(miEditDevice, &QAction::triggered, this, &TDevTreeForm::miEditDeviceClick);
    connect(miDelDevice, &QAction::triggered, this, &TDevTreeForm::miDelDeviceClick);
    connect(miUnfoldAll, &QAction::triggered, this, &TDevTreeForm::miUnfoldAllClick);
    connect(miFoldAll, &QAction::triggered, this, &TDevTreeForm::miFoldAllClick);
    connect(VDT1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { VDT1Click(item); });
    connect(VDT1, &QTreeWidget::itemExpanded, this, &TDevTreeForm::VDT1Expanded);
    connect(VDT1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { VDT1FocusChanged(current); });
    connect(VDT1, &QWidget::customContextMenuRequested, this, &TDevTreeForm::VDT1PopupRequested);
    connect(PopupMenu, &QMenu::aboutToHide, this, [this] {
        // Whatever click closed the menu is not a click on the tree; later ones are.
        QTimer::singleShot(0, this, [this] { FPoping = false; });
    });

    RetranslateUi();

    // Without a tree the form shows nothing and no edit command runs.
    if (FTree) {
        FTree->SetViewTree(this);
        // Lines for what the tree already holds; the tree adds the rest itself.
        for (int i = 0; i < FTree->Count(); ++i) {
            TRecPort* port = FTree->Port(i);
            port->SetViewNode(AddViewLine(nullptr, port));
            for (int k = 0; k < port->Count(); ++k)
                port->Device(k)->SetViewNode(AddViewLine(port->ViewNode(), port->Device(k)));
        }
    }
}

TDevTreeForm::~TDevTreeForm() {
    // Only a tree that still points at this form is detached. Its nodes lose their handles because
    // the items die with VDT1.
    if (FTree && FTree->ViewTree() == this) {
        FTree->SetViewTree(nullptr);
        for (int i = 0; i < FTree->Count(); ++i) {
            TRecNode* port = FTree->getItem(i);
            port->SetViewNode(nullptr);
            for (int k = 0; k < port->Count(); ++k)
                port->getItem(k)->SetViewNode(nullptr);
        }
    }
}

void TDevTreeForm::RetranslateUi() {
    setWindowTitle(tr("Device Tree"));
    miAddPort->setText(tr("Add &Port"));
    miEditPort->setText(tr("Edit Port"));
    miDelPort->setText(tr("Delete Port"));
    miAddDevice->setText(tr("Add &Device"));
    miEditDevice->setText(tr("Edit Device"));
    miDelDevice->setText(tr("Delete Device"));
    miUnfoldAll->setText(tr("&Unfold All"));
    miFoldAll->setText(tr("&Fold All"));
    if (auto* a = findChild<QAction*>(QStringLiteral("miMqtt")))
        a->setText(tr("&MQTT Setting..."));
}

void TDevTreeForm::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        RetranslateUi();
        RepaintView();
    }
    QWidget::changeEvent(e);
}

TRecNode* TDevTreeForm::NodeOf(const QTreeWidgetItem* aItem) {
    return aItem ? reinterpret_cast<TRecNode*>(aItem->data(0, Qt::UserRole).value<quintptr>())
                 : nullptr;
}

QTreeWidgetItem* TDevTreeForm::LineOf(const TRecNode* aNode) {
    return aNode ? Item(aNode->ViewNode()) : nullptr;
}

TViewHandle TDevTreeForm::AddViewLine(TViewHandle aParent, TRecNode* aNode) {
    // Ports are top-level lines, and a device line is made under its port's line.
    auto* item = aParent ? new QTreeWidgetItem(Item(aParent)) : new QTreeWidgetItem(VDT1);
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(aNode)));
    // Port lines always show the expand sign, even before they have child lines, so opening one
    // reaches VDT1Expanded.
    if (!aParent)
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void TDevTreeForm::DeleteViewLine(TViewHandle aLine) {
    QTreeWidgetItem* item = Item(aLine);
    if (!item)
        return;
    // Deleting an item also deletes its children, so the child nodes lose their handles first.
    // Only one level is walked, because device lines have no children.
    for (int i = 0; i < item->childCount(); ++i) {
        if (TRecNode* node = NodeOf(item->child(i)))
            node->SetViewNode(nullptr);
    }
    if (TRecNode* node = NodeOf(item))
        node->SetViewNode(nullptr);
    delete item;
}

bool TDevTreeForm::IsLineExpanded(TViewHandle aLine) const {
    // A null handle counts as folded.
    return Item(aLine) && Item(aLine)->isExpanded();
}

void TDevTreeForm::SetLineExpanded(TViewHandle aLine, bool aValue) {
    if (Item(aLine))
        Item(aLine)->setExpanded(aValue);
}

void TDevTreeForm::RepaintView() {
    VDT1->viewport()->update();
}

void TDevTreeForm::RepaintLine(TViewHandle aLine) {
    if (Item(aLine))
        VDT1->viewport()->update(VDT1->visualItemRect(Item(aLine)));
}

void TDevTreeForm::ViewTreeDetached() {
    // Once the tree is gone, the focus node and every line are dropped, so nothing here refers to
    // its nodes any more.
    FTree = nullptr;
    FFocusNode = nullptr;
    VDT1->clear();
}

void TDevTreeForm::VDT1Expanded(QTreeWidgetItem* aItem) {
    // A port shown before its recorders had lines gets them when it is first opened.
    auto* port = dynamic_cast<TRecPort*>(NodeOf(aItem));
    // Runs only while the port's line is still empty; after it has been filled, expanding again
    // adds nothing.
    if (!port || aItem->childCount() > 0)
        return;
    for (int k = 0; k < port->Count(); ++k) {
        if (!port->Device(k)->ViewNode())
            port->Device(k)->SetViewNode(AddViewLine(aItem, port->Device(k)));
    }
}

void TDevTreeForm::VDT1Click(QTreeWidgetItem* aItem) {
    // When the click that closed the popup reaches the tree, it is swallowed here; otherwise the
    // zero timer started from aboutToHide clears the flag.
    if (FPoping) {
        FPoping = false;
        return;
    }
    TRecNode* node = NodeOf(aItem);
    if (dynamic_cast<TRecPort*>(node))
        aItem->setExpanded(!aItem->isExpanded());
    else if (dynamic_cast<TRecDevice*>(node))
        FireFocusNodeChanged();
}

void TDevTreeForm::VDT1FocusChanged(QTreeWidgetItem* aCurrent) {
    const TRecNode* old = FFocusNode;
    FFocusNode = NodeOf(aCurrent);
    // The focus square moves with the focus.
    if (old && old->ViewNode())
        RepaintLine(old->ViewNode());
    if (aCurrent)
        RepaintLine(aCurrent);
    FireFocusNodeChanged();
}

void TDevTreeForm::FireFocusNodeChanged() {
    // The plain callback runs before the Qt signal.
    if (FFNChanged)
        FFNChanged();
    emit FocusNodeChanged(FFocusNode);
}

void TDevTreeForm::VDT1PopupRequested(const QPoint& aPos) {
    FPoping = true;
    UpdatePopupMenu();
    PopupMenu->popup(VDT1->viewport()->mapToGlobal(aPos));
}

TRecPort* TDevTreeForm::FocusPort() const {
    return dynamic_cast<TRecPort*>(FFocusNode);
}

TRecDevice* TDevTreeForm::FocusDevice() const {
    return dynamic_cast<TRecDevice*>(FFocusNode);
}

bool TDevTreeForm::Editable() const {
    return FTree && !FTree->Active();
}

void TDevTreeForm::UpdatePopupMenu() {
    const bool port = FocusPort() != nullptr;
    const bool dev = FocusDevice() != nullptr;
    // Add Port is always visible; the port commands need a focused port and the device commands a
    // focused device.
    miEditPort->setVisible(port);
    miDelPort->setVisible(port);
    miAddDevice->setVisible(port);
    miEditDevice->setVisible(dev);
    miDelDevice->setVisible(dev);
    const bool editable = Editable();
    for (QAction* a : {miAddPort, miEditPort, miDelPort, miAddDevice, miEditDevice, miDelDevice})
        a->setEnabled(editable);
}

void TDevTreeForm::miAddPortClick() {
    if (!Editable())
        return;
    // The new port is owned here until it is accepted. The dialog is declared after it, so the
    // dialog is destroyed first and never outlives the port it holds.
    std::unique_ptr<TRecPort> port = FTree->NewPort();
    TAddPort dlg(port.get(), this);
    if (DevExecDialog(dlg) == QDialog::Accepted) {
        // Only an accepted port moves into the tree; on Cancel it is freed at the end of the
        // scope.
        FTree->AddPort(std::move(port));
        RepaintView();
    }
}

void TDevTreeForm::miEditPortClick() {
    TRecPort* port = FocusPort();
    if (!Editable() || !port)
        return;
    TAddPort dlg(port, this);
    dlg.SetEditCaption();
    if (DevExecDialog(dlg) == QDialog::Accepted) {
        // The dialog wrote into the port directly, so the tree is marked modified here.
        FTree->SetModified(true);
        RepaintView();
    }
}

void TDevTreeForm::miDelPortClick() {
    TRecPort* port = FocusPort();
    if (!Editable() || !port)
        return;
    if (DevMessageBox(this, tr("Are you sure you want to delete port and all associated devices?"),
                      mbYesNo | mbIconQuestion) != idYes)
        return;
    FTree->DelPort(port->GetIndex());
}

void TDevTreeForm::miAddDeviceClick() {
    TRecPort* port = FocusPort();
    if (!Editable() || !port)
        return;
    // Same pattern as adding a port: the new recorder is owned here and joins the port only when
    // the dialog is accepted.
    std::unique_ptr<TRecDevice> dev = FTree->NewDevice(port);
    TAddDevice dlg(dev.get(), this);
    if (DevExecDialog(dlg) == QDialog::Accepted) {
        FTree->AddDevice(port, std::move(dev));
        RepaintView();
    }
}

void TDevTreeForm::miEditDeviceClick() {
    TRecDevice* dev = FocusDevice();
    if (!Editable() || !dev)
        return;
    TAddDevice dlg(dev, this);
    if (DevExecDialog(dlg) == QDialog::Accepted) {
        // The dialog changed the recorder in place, so the tree is marked modified here.
        FTree->SetModified(true);
        RepaintView();
    }
}

void TDevTreeForm::miDelDeviceClick() {
    TRecDevice* dev = FocusDevice();
    if (!Editable() || !dev)
        return;
    FTree->DelDevice(dev);
}

void TDevTreeForm::miUnfoldAllClick() {
    if (FTree)
        FTree->ExpandTree(true);
}

void TDevTreeForm::miFoldAllClick() {
    if (FTree)
        FTree->ExpandTree(false);
}
