// The device tree window: every port with its recorders as framed two-line entries
// (caption over state text, on the state colour), and the pop-up menu that adds, edits
// and deletes them. It is the view of the device tree it is created on.
#pragma once

#include "devices/uDevTree.h"

#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

class TDevTreeForm : public QWidget, public TDevTreeView {
    Q_OBJECT
public:
    static constexpr int kLineHeight = 48;

    // Registers itself as aTree's view and shows the ports already in it.
    explicit TDevTreeForm(TRecTree* aTree, QWidget* aParent = nullptr);
    ~TDevTreeForm() override;

    TRecTree* Tree() const { return FTree; }
    TRecNode* FocusNode() const { return FFocusNode; }
    // Called when the focused line changes and when a recorder line is clicked.
    void SetOnFocusNodeChanged(std::function<void()> aHandler) { FFNChanged = std::move(aHandler); }

    // Applies the visibility and enable rules, as when the menu opens.
    void UpdatePopupMenu();
    // The node a line carries, and the line of a node (null when it has none).
    static TRecNode* NodeOf(const QTreeWidgetItem* aItem);
    static QTreeWidgetItem* LineOf(const TRecNode* aNode);

    // The tree view adapter.
    TViewHandle AddViewLine(TViewHandle aParent, TRecNode* aNode) override;
    void DeleteViewLine(TViewHandle aLine) override;
    bool IsLineExpanded(TViewHandle aLine) const override;
    void SetLineExpanded(TViewHandle aLine, bool aValue) override;
    void RepaintView() override;
    void RepaintLine(TViewHandle aLine) override;
    void ViewTreeDetached() override;

    QTreeWidget* VDT1;
    QMenu* PopupMenu;
    QAction* miAddPort;
    QAction* miEditPort;
    QAction* miDelPort;
    QAction* miAddDevice;
    QAction* miEditDevice;
    QAction* miDelDevice;
    QAction* miUnfoldAll;
    QAction* miFoldAll;

signals:
    void FocusNodeChanged(TRecNode* aNode);

public slots:
    void miAddPortClick();
    void miEditPortClick();
    void miDelPortClick();
    void miAddDeviceClick();
    void miEditDeviceClick();
    void miDelDeviceClick();
    void miUnfoldAllClick();
    void miFoldAllClick();
    // A click on a line, as the mouse gives it.
    void VDT1Click(QTreeWidgetItem* aItem);

protected:
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
    void VDT1Expanded(QTreeWidgetItem* aItem);
    void VDT1FocusChanged(QTreeWidgetItem* aCurrent);
    void VDT1PopupRequested(const QPoint& aPos);
    void FireFocusNodeChanged();
    TRecPort* FocusPort() const;
    TRecDevice* FocusDevice() const;
    bool Editable() const;

    TRecTree* FTree;
    TRecNode* FFocusNode = nullptr;
    std::function<void()> FFNChanged;
    bool FPoping = false;
};
