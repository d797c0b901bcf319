/*
 * A dialog that lists the document's channels with one check box each, rebuilt from the file
 * whenever the document changes. Show All and Hide All only flip check boxes. Nothing reaches the
 * file until accept writes each row's state into its channel's visibility and has every view
 * rebuild. Cancel closes without writing.
 */
#include "frmChanSet.h"

#include "shell/uGuiUtils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kColSelect = 0;
constexpr int kColChannel = 1;
} // namespace

TChanSet::TChanSet(QWidget* parent) : TDocForm(parent) {
    setObjectName(QStringLiteral("ChanSet"));
    setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));
    FGrid = new QTableWidget(0, 2, this);
    FGrid->setObjectName(QStringLiteral("PropGrid"));
    FGrid->verticalHeader()->hide();
    // No selection and no editing; the only way to interact is the user-checkable flag on the
    // check column's items.
    FGrid->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setColumnWidth(kColSelect, 68);
    FGrid->setColumnWidth(kColChannel, 200);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    cShow = new QPushButton(this);
    cShow->setObjectName(QStringLiteral("cShow"));
    cHide = new QPushButton(this);
    cHide->setObjectName(QStringLiteral("cHide"));
    cOk = new QPushButton(this);
    cOk->setObjectName(QStringLiteral("cOk"));
    cOk->setDefault(true);
    cCancel = new QPushButton(this);
    cCancel->setObjectName(QStringLiteral("cCancel"));
    connect(cShow, &QPushButton::clicked, this, [this] { SetAllChecked(true); });
    connect(cHide, &QPushButton::clicked, this, [this] { SetAllChecked(false); });
    connect(cOk, &QPushButton::clicked, this, &TChanSet::accept);
    connect(cCancel, &QPushButton::clicked, this, &TChanSet::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cShow);
    buttons->addWidget(cHide);
    buttons->addStretch();
    buttons->addWidget(cOk);
    buttons->addWidget(cCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FGrid, 1);
    layout->addLayout(buttons);
    resize(330, 360);
    RetranslateUi();
    // Called here so the grid shows the current document at once instead of waiting for the first
    // change notice.
    DoDocChanged();
}

void TChanSet::DoDocChanged() {
    // Dropping to zero rows first discards every old item before the new rows are made.
    FGrid->setRowCount(0);
    const TRecFile* f = RecDoc();
    // The row count is the smaller of the column count and the channel object count, so GetRecChan
    // is asked only for indices that both counts cover; with no document the grid stays empty.
    const int n = f ? std::min(f->ColCount(), f->ChanObjectCount()) : 0;
    FGrid->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const TRecChan* ch = f->GetRecChan(i);
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        check->setCheckState(ch->Visible() ? Qt::Checked : Qt::Unchecked);
        FGrid->setItem(i, kColSelect, check);
        auto* name = new QTableWidgetItem(ch->ChName());
        name->setFlags(Qt::ItemIsEnabled);
        FGrid->setItem(i, kColChannel, name);
    }
}

bool TChanSet::Checked(int aRow) const {
    const QTableWidgetItem* it = FGrid->item(aRow, kColSelect);
    // A row with no check item counts as unchecked.
    return it && it->checkState() == Qt::Checked;
}

void TChanSet::SetAllChecked(bool aVal) {
    for (int i = 0; i < FGrid->rowCount(); ++i)
        if (QTableWidgetItem* it = FGrid->item(i, kColSelect))
            it->setCheckState(aVal ? Qt::Checked : Qt::Unchecked);
}

void TChanSet::accept() {
    // The document may have lost channels since the rows were made (it went away and
    // the dialog was unbound): only channels it still has are written.
    if (TRecFile* f = RecDoc())
        for (int i = 0; i < FGrid->rowCount(); ++i)
            if (TRecChan* ch = f->GetRecChan(i))
                ch->SetVisible(Checked(i));
    // Views are rebuilt before the dialog closes, even when no document is bound.
    UpdateAllViews();
    TDocForm::accept();
}

void TChanSet::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    TDocForm::changeEvent(e);
}

void TChanSet::RetranslateUi() {
    setWindowTitle(tr("Channel Hide"));
    FGrid->setHorizontalHeaderLabels({tr("Select"), tr("Channel")});
    cShow->setText(tr("&Show All"));
    cHide->setText(tr("&Hide All"));
    cOk->setText(tr("&OK"));
    cCancel->setText(tr("&Cancel"));
}
