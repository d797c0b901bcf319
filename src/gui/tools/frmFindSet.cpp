/*
 * Drives the Find dialog of a record document. FQuery and FRow hold the current search between
 * clicks of Find. DoFind rebuilds them through InitFind only when CanNext finds FRow outside the
 * file's rows; FindNext then asks FindNextRow from FRow and moves the target view to the row
 * found. Any edit of value, tolerance, channel, start point or direction calls Reset, so the next
 * Find begins a new search. ForDoc keeps one dialog per document, owned by the document manager.
 */
#include "frmFindSet.h"

#include "docs/uAppHost.h"
#include "shell/uGuiUtils.h"
#include "uToolFields.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFindSet::TFindSet(QWidget* parent) : TDocForm(parent) {
    setObjectName(QStringLiteral("FindSet"));
    setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));
    FValueLabel = new QLabel(this);
    FTolLabel = new QLabel(this);
    FChanLabel = new QLabel(this);
    FValue = new QLineEdit(QStringLiteral("0"), this);
    FValue->setObjectName(QStringLiteral("FindValue"));
    FTol = new QLineEdit(QStringLiteral("0.05"), this);
    FTol->setObjectName(QStringLiteral("Tolerance"));
    FChan = new QComboBox(this);
    FChan->setObjectName(QStringLiteral("Channel"));
    FStartBox = new QGroupBox(this);
    FFromStart = new QRadioButton(FStartBox);
    FFromStart->setObjectName(QStringLiteral("FromStart"));
    FFromStart->setChecked(true);
    FFromEnd = new QRadioButton(FStartBox);
    FFromEnd->setObjectName(QStringLiteral("FromEnd"));
    FFromCurrent = new QRadioButton(FStartBox);
    FFromCurrent->setObjectName(QStringLiteral("FromCurrent"));
    auto* startLayout = new QVBoxLayout(FStartBox);
    startLayout->addWidget(FFromStart);
    startLayout->addWidget(FFromEnd);
    startLayout->addWidget(FFromCurrent);
    FDirBox = new QGroupBox(this);
    FDown = new QRadioButton(FDirBox);
    FDown->setObjectName(QStringLiteral("Down"));
    FDown->setChecked(true);
    FUp = new QRadioButton(FDirBox);
    FUp->setObjectName(QStringLiteral("Up"));
    auto* dirLayout = new QVBoxLayout(FDirBox);
    dirLayout->addWidget(FDown);
    dirLayout->addWidget(FUp);
    dirLayout->addStretch();
    FFind = new QPushButton(this);
    FFind->setObjectName(QStringLiteral("FindButton"));
    FFind->setDefault(true);
    FCancel = new QPushButton(this);
    FCancel->setObjectName(QStringLiteral("CancelButton"));

    // Any change of what is searched, or from where, starts the search afresh.
    connect(FValue, &QLineEdit::textChanged, this, [this] { Reset(); });
    connect(FTol, &QLineEdit::textChanged, this, [this] { Reset(); });
    connect(FChan, &QComboBox::currentIndexChanged, this, [this] { Reset(); });
    for (QRadioButton* b : {FFromStart, FFromCurrent, FDown, FUp})
        connect(b, &QRadioButton::toggled, this, [this] { Reset(); });
    // From the end the only way is up.
    connect(FFromEnd, &QRadioButton::toggled, this, [this](bool aOn) {
        if (aOn)
            FUp->setChecked(true);
        Reset();
    });
    connect(FFind, &QPushButton::clicked, this, &TFindSet::DoFind);
    connect(FCancel, &QPushButton::clicked, this, &TFindSet::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(FValueLabel, 0, 0);
    grid->addWidget(FValue, 0, 1);
    grid->addWidget(FTolLabel, 1, 0);
    grid->addWidget(FTol, 1, 1);
    grid->addWidget(FChanLabel, 2, 0);
    grid->addWidget(FChan, 2, 1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(FStartBox);
    boxes->addWidget(FDirBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FFind);
    buttons->addWidget(FCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    RetranslateUi();
    DoDocChanged();
}

TFindSet* TFindSet::ForDoc(TRecDocMgr* aDoc) {
    if (!aDoc)
        return nullptr;
    // The dialog the document already holds is reused, so its settings survive between uses.
    if (auto* f = dynamic_cast<TFindSet*>(aDoc->FindSet()))
        return f;
    // Ownership passes to the document manager. The returned pointer stays valid for as long as
    // the manager keeps the dialog.
    auto owned = std::make_unique<TFindSet>();
    TFindSet* f = owned.get();
    f->SetDocMgr(aDoc);
    aDoc->SetFindSet(std::move(owned));
    return f;
}

bool TFindSet::CanNext() const {
    const TRecFile* file = RecDoc();
    // A row inside 0..RowCount-1 means a search can go on from there.
    return file && FRow >= 0 && FRow < file->RowCount();
}

void TFindSet::DoDocChanged() {
    Reset();
    FillChannels();
}

void TFindSet::FillChannels() {
    // The blocker keeps clear and addItem from emitting currentIndexChanged and calling Reset once
    // for each item.
    const QSignalBlocker block(FChan);
    FChan->clear();
    // Entry 0 stands for all channels, so InitFind subtracts 1 from the index. Skipped channels
    // shift later entries away from their column numbers.
    FChan->addItem(tr("All channels"));
    if (const TRecFile* file = RecDoc())
        for (int c = 0; c < file->ColCount(); ++c)
            if (const TRecChan* ch = file->GetRecChan(c))
                FChan->addItem(ch->ChName());
    FChan->setCurrentIndex(0);
}

void TFindSet::showEvent(QShowEvent* e) {
    // The list is refilled on each show because the document's channels may change while the
    // dialog is hidden.
    FillChannels();
    Reset();
    TDocForm::showEvent(e);
}

TDocView* TFindSet::TargetView() const {
    return DocTargetView(DocMgr());
}

bool TFindSet::InitFind() {
    const TRecFile* file = RecDoc();
    if (!file)
        return false;
    TFindQuery query;
    if (!ParseToolFloat(FValue->text(), query.ToFind)) {
        DocMessageBox(tr("Please enter an float"), mbOK);
        FValue->selectAll();
        FValue->setFocus();
        return false;
    }
    // An unreadable tolerance becomes -1, so it takes the same path as a negative one.
    if (!ParseToolFloat(FTol->text(), query.Tol))
        query.Tol = -1;
    if (query.Tol < 0) {
        DocMessageBox(tr("Please enter an float greater than zero"), mbOK);
        FTol->selectAll();
        FTol->setFocus();
        return false;
    }
    // Index 0 gives -1, meaning all channels, and index 3 gives the third channel listed.
    query.Chan = FChan->currentIndex() - 1;
    query.Down = FDown->isChecked();
    FQuery = query;
    // The search starts at row 0, at the last row, or at the target view's current row. With no
    // view it starts at row 0, and an empty file makes the From-end row -1.
    if (FFromStart->isChecked())
        FRow = 0;
    else if (FFromEnd->isChecked())
        FRow = file->RowCount() - 1;
    else {
        const TDocView* v = TargetView();
        FRow = v ? v->Row() : 0;
    }
    return true;
}

int TFindSet::FindNext() {
    const TRecFile* file = RecDoc();
    if (!file)
        return -1;
    const int row = FindNextRow(*file, FQuery, FRow);
    // When nothing matches, the view stays where it was.
    if (row < 0) {
        DocMessageBox(tr("Not found data!"), mbOK);
        return -1;
    }
    if (TDocView* v = TargetView())
        v->SetRow(row);
    return row;
}

void TFindSet::DoFind() {
    // InitFind runs only when no search can continue. If it fails validation, nothing is searched.
    if (!CanNext() && !InitFind())
        return;
    FindNext();
    // The application refreshes its actions after each search.
    if (AppHost())
        AppHost()->UpdateActions();
}

void TFindSet::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    TDocForm::changeEvent(e);
}

void TFindSet::RetranslateUi() {
    setWindowTitle(tr("Find"));
    FValueLabel->setText(tr("Find value:"));
    FTolLabel->setText(tr("Tolerance:"));
    FChanLabel->setText(tr("Channel:"));
    FStartBox->setTitle(tr("Start position"));
    FFromStart->setText(tr("Start Time"));
    FFromEnd->setText(tr("End Time"));
    FFromCurrent->setText(tr("Current Position"));
    FDirBox->setTitle(tr("Direction"));
    FDown->setText(tr("Down"));
    FUp->setText(tr("Up"));
    FFind->setText(tr("&Find"));
    FCancel->setText(tr("&Cancel"));
    // The constructor calls RetranslateUi while the box is still empty, so entry 0 is renamed only
    // once it exists.
    if (FChan->count() > 0)
        FChan->setItemText(0, tr("All channels"));
}
