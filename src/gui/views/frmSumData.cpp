/*
 * Shows the accumulation report of the document's file: a time label and a three-column list of
 * index, flow and therm per line. The constructor builds the widgets, then calls DoDocChanged,
 * which fills them from the document's SumData or clears them when there is no document. The text
 * for the time, the values, the lines and the clipboard all comes from the uSumData helpers. Copy
 * formats the document's data afresh rather than reading the list.
 */
#include "frmSumData.h"

#include "devices/uDevTree.h"
#include "recdata/uRecFile.h"
#include "shell/uGuiUtils.h"
#include "tools/uSumData.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TSumDataView::TSumDataView(QWidget* parent) : TDocForm(parent) {
    setObjectName(QStringLiteral("SumDataView"));
    setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));
    FTimeLabel = new QLabel(this);
    FTime = new QLabel(this);
    FTime->setObjectName(QStringLiteral("SumTime"));
    QFont bold = FTime->font();
    bold.setBold(true);
    FTime->setFont(bold);
    FList = new QTreeWidget(this);
    FList->setObjectName(QStringLiteral("SumList"));
    FList->setRootIsDecorated(false);
    FList->setUniformRowHeights(true);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setColumnCount(3);
    FList->setColumnWidth(0, 60);
    FList->setColumnWidth(1, 120);
    FList->setMinimumSize(340, 300);
    FCopy = new QPushButton(this);
    FCopy->setObjectName(QStringLiteral("CopyButton"));
    FCopy->setAutoDefault(false);
    FOk = new QPushButton(this);
    FOk->setObjectName(QStringLiteral("OkButton"));
    FOk->setDefault(true);
    connect(FOk, &QPushButton::clicked, this, &TSumDataView::accept);
    // The data is taken from the document at click time. With no document nothing is copied, and
    // DoDocChanged keeps the button disabled then anyway.
    connect(FCopy, &QPushButton::clicked, this, [this] {
        if (RecDoc())
            CopyToClipboard(RecDoc()->SumData());
    });
    auto* top = new QHBoxLayout;
    top->addWidget(FTimeLabel);
    top->addWidget(FTime);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FCopy);
    buttons->addWidget(FOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FList);
    layout->addLayout(buttons);
    RetranslateUi();
    DoDocChanged();
}

void TSumDataView::DoDocChanged() {
    RetranslateUi();
    FCopy->setEnabled(RecDoc() != nullptr);
    if (RecDoc())
        ShowSumData(RecDoc()->SumData());
    else {
        FList->clear();
        FTime->clear();
    }
}

void TSumDataView::ShowSumData(const TSumData& aData) {
    FTime->setText(SumTimeText(aData));
    // Clearing first lets each call replace the lines; the items are gathered and added in one
    // call.
    FList->clear();
    QList<QTreeWidgetItem*> items;
    for (const TSumLine& l : SumDataLines(aData)) {
        auto* item = new QTreeWidgetItem(
            QStringList{QString::number(l.Index), SumValueText(l.Flow), SumValueText(l.Therm)});
        // Only the two value columns are right-aligned; the index stays left.
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    FList->addTopLevelItems(items);
}

void TSumDataView::CopyToClipboard(const TSumData& aData) {
    QApplication::clipboard()->setText(SumDataCopyText(aData));
}

void TSumDataView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    TDocForm::changeEvent(e);
}

void TSumDataView::RetranslateUi() {
    QString caption = tr("Accumulation Report");
    // Port and device names lead the caption only when the document's device has a parent.
    if (const TRecDocMgr* doc = DocMgr())
        if (const TRecDevice* dev = doc->Device())
            if (const TRecNode* port = dev->Parent())
                caption = tr("%1 %2 %3").arg(port->Name(), dev->Name(), caption);
    setWindowTitle(caption);
    FTimeLabel->setText(tr("Time:"));
    // The list has three fixed columns, so its headers can be reset on every retranslation.
    FList->setHeaderLabels({tr("Index"), tr("Flow"), tr("Therm")});
    FCopy->setText(tr("&Copy"));
    FOk->setText(tr("&OK"));
}
