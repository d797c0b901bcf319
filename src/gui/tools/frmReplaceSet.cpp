/*
 * Replaces the values of one channel over a time span of the document's recording, in a chosen
 * high or low mode, and records an undo step. The channel list and the span default to the whole
 * recording when the document changes. Each showing resets the channel and value fields. OK checks
 * the span against the file's times and parses the value. It then calls Replace, which runs
 * ReplaceCells, pushes the undo, refreshes the views and the actions, and reports the count.
 * UndoDocReplace reverses the last replace in the same way.
 */
#include "frmReplaceSet.h"

#include "docs/uAppHost.h"
#include "recdata/uRecFile.h"
#include "shell/uGuiUtils.h"
#include "uToolFields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

TReplaceSet::TReplaceSet(QWidget* parent) : TDocForm(parent) {
    setObjectName(QStringLiteral("ReplaceSet"));
    setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));
    FRangeLabel = new QLabel(this);
    FRange = new QLabel(this);
    FRange->setObjectName(QStringLiteral("RangeText"));
    FRange->setFrameShape(QFrame::StyledPanel);
    FRange->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FStartLabel = new QLabel(this);
    FEndLabel = new QLabel(this);
    FChanLabel = new QLabel(this);
    FValueLabel = new QLabel(this);
    FStartDate = NewDateField(this, "StartDate");
    FStartTime = NewTimeField(this, "StartTime");
    FEndDate = NewDateField(this, "EndDate");
    FEndTime = NewTimeField(this, "EndTime");
    FChan = new QComboBox(this);
    FChan->setObjectName(QStringLiteral("Channel"));
    FValue = new QLineEdit(this);
    FValue->setObjectName(QStringLiteral("Value"));
    FHigh = new QRadioButton(this);
    FHigh->setObjectName(QStringLiteral("HighReplace"));
    // High replace is the default, and Replace's aLo flag is true only when the low button is
    // checked.
    FHigh->setChecked(true);
    FLow = new QRadioButton(this);
    FLow->setObjectName(QStringLiteral("LowReplace"));
    FReplace = new QPushButton(this);
    FReplace->setObjectName(QStringLiteral("ReplaceButton"));
    FReplace->setDefault(true);
    FCancel = new QPushButton(this);
    FCancel->setObjectName(QStringLiteral("CancelButton"));
    connect(FReplace, &QPushButton::clicked, this, &TReplaceSet::accept);
    connect(FCancel, &QPushButton::clicked, this, &TReplaceSet::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(FRangeLabel, 0, 0);
    grid->addWidget(FRange, 0, 1, 1, 2);
    grid->addWidget(FStartLabel, 1, 0);
    grid->addWidget(FStartDate, 1, 1);
    grid->addWidget(FStartTime, 1, 2);
    grid->addWidget(FEndLabel, 2, 0);
    grid->addWidget(FEndDate, 2, 1);
    grid->addWidget(FEndTime, 2, 2);
    grid->addWidget(FChanLabel, 3, 0);
    grid->addWidget(FChan, 3, 1, 1, 2);
    grid->addWidget(FValueLabel, 4, 0);
    grid->addWidget(FValue, 4, 1, 1, 2);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(FHigh);
    kinds->addWidget(FLow);
    kinds->addStretch();
    grid->addLayout(kinds, 5, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FReplace);
    buttons->addWidget(FCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    RetranslateUi();
    // Fills the channel list and span from the document bound at creation, and disables Replace
    // when there is none.
    DoDocChanged();
}

void TReplaceSet::GetRange(QDateTime& aX1, QDateTime& aX2) const {
    aX1 = AsRecTime(CombineDateTime(FStartDate->date(), FStartTime->time()));
    aX2 = AsRecTime(CombineDateTime(FEndDate->date(), FEndTime->time()));
}

void TReplaceSet::SetRange(const QDateTime& aX1, const QDateTime& aX2) {
    FStartDate->setDate(aX1.date());
    FStartTime->setTime(aX1.time());
    FEndDate->setDate(aX2.date());
    FEndTime->setTime(aX2.time());
}

void TReplaceSet::DoDocChanged() {
    const TRecFile* file = RecDoc();
    FReplace->setEnabled(file != nullptr);
    // The list is rebuilt on every document change, so a channel index always refers to the
    // current file.
    FChan->clear();
    if (!file) {
        FRange->clear();
        return;
    }
    for (int c = 0; c < file->ColCount(); ++c)
        if (const TRecChan* ch = file->GetRecChan(c))
            FChan->addItem(ch->ChName());
    try {
        FRange->setText(file->RecordRange());
        // Defaults the span to the file's full start and end each time the document changes.
        SetRange(file->StartTime(), file->EndTime());
    } catch (const std::exception&) {
        // A header with an impossible time: Replace refuses every range against it.
    }
}

void TReplaceSet::showEvent(QShowEvent* e) {
    // Every showing starts on the first channel with an empty value, whatever was used before.
    if (FChan->count() > 0)
        FChan->setCurrentIndex(0);
    FValue->clear();
    TDocForm::showEvent(e);
}

int TReplaceSet::Replace(int aChan, const QDateTime& aX1, const QDateTime& aX2, double aValue,
                         bool aLo) {
    TRecDocMgr* doc = DocMgr();
    if (!doc)
        return -1;
    TReplaceResult r;
    try {
        // A refused edit shows its reason and returns -1 without any undo or view refresh. accept
        // then keeps the dialog open.
        r = ReplaceCells(*doc->Data(), aChan, aX1, aX2, aValue, aLo);
    } catch (const EEditRefused& e) {
        DocMessageBox(EditRefusalText(e.Reason()), mbOK);
        return -1;
    }
    // An undo entry is pushed only when at least one row changed, so a replace of zero rows leaves
    // the undo stack as it was.
    if (r.Count > 0)
        doc->PushReplaceUndo(std::move(r.Undo));
    UpdateDocViews(doc);
    if (AppHost())
        AppHost()->UpdateActions();
    // The count message keeps its "%d" as the recorder software always showed it.
    DocMessageBox(tr("共查找替换%d行数据。").replace(QLatin1String("%d"), QString::number(r.Count)),
                  mbOK);
    return r.Count;
}

void TReplaceSet::accept() {
    const TRecFile* file = RecDoc();
    if (!file)
        return;
    QDateTime x1, x2;
    GetRange(x1, x2);
    QString problem;
    try {
        // Equal start and end is refused. A start at the file's start or an end at the file's end
        // is accepted.
        if (x1 >= x2)
            problem = tr("Be sure start time less than end time!");
        else if (x1 < file->StartTime())
            problem = tr("Out of start time!");
        else if (x2 > file->EndTime())
            problem = tr("Out of end time!");
    } catch (const std::exception& e) {
        problem = QString::fromUtf8(e.what());
    }
    if (!problem.isEmpty()) {
        DocMessageBox(problem, mbOK);
        return;
    }
    double value = 0;
    // A value that does not parse is refused with the field selected. The span checks above have
    // already passed at this point.
    if (!ParseToolFloat(FValue->text(), value)) {
        DocMessageBox(tr("Please enter an float"), mbOK);
        FValue->selectAll();
        FValue->setFocus();
        return;
    }
    // With no channel listed, the dialog neither replaces nor closes, and no message is shown.
    if (FChan->currentIndex() < 0)
        return;
    // Only a refused edit, which returns -1, keeps the dialog open; a replace of zero rows still
    // closes it.
    if (Replace(FChan->currentIndex(), x1, x2, value, FLow->isChecked()) < 0)
        return;
    TDocForm::accept();
}

void TReplaceSet::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    TDocForm::changeEvent(e);
}

void TReplaceSet::RetranslateUi() {
    setWindowTitle(tr("Find & Replace"));
    FRangeLabel->setText(tr("Time Range:"));
    FStartLabel->setText(tr("Start Time:"));
    FEndLabel->setText(tr("End Time:"));
    FChanLabel->setText(tr("Channel:"));
    FValueLabel->setText(tr("Value:"));
    FHigh->setText(tr("High Replace"));
    FLow->setText(tr("Low Replace"));
    FReplace->setText(tr("&Replace"));
    FCancel->setText(tr("&Cancel"));
}

// Reverses the document's last replace. It returns false for a null document, for a refused undo
// (after showing why), or when UndoLastReplace reports nothing undone. Views and actions are
// refreshed in the last case too.
bool UndoDocReplace(TRecDocMgr* aDoc) {
    if (!aDoc)
        return false;
    bool undone = false;
    try {
        undone = aDoc->UndoLastReplace();
    } catch (const EEditRefused& e) {
        if (AppHost())
            AppHost()->MessageBox(EditRefusalText(e.Reason()), mbOK);
        return false;
    }
    UpdateDocViews(aDoc);
    if (AppHost())
        AppHost()->UpdateActions();
    // The refresh above has already run, whether or not anything was undone.
    return undone;
}
