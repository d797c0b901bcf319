/*
 * Lets the user pick a moment of the recording and moves the document's target view to the row at
 * that moment. Whenever the document changes, the date and time fields are filled from the target
 * view's current row. "Go" compares the chosen moment with the file's start and end, turns it into
 * a row and closes the dialog. Any problem, including an exception thrown while reading times from
 * the file, is shown as a message and the dialog stays open.
 */
#include "frmGotoSet.h"

#include "docs/uAppHost.h"
#include "recdata/uRecFile.h"
#include "shell/uGuiUtils.h"
#include "uToolFields.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

TGotoSet::TGotoSet(QWidget* parent) : TDocForm(parent) {
    setObjectName(QStringLiteral("GotoSet"));
    setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));
    FLabel = new QLabel(this);
    FDate = NewDateField(this, "GotoDate");
    FDate->setMinimumWidth(120);
    FTime = NewTimeField(this, "GotoTime");
    FTime->setMinimumWidth(90);
    FGo = new QPushButton(this);
    FGo->setObjectName(QStringLiteral("GotoButton"));
    FGo->setDefault(true);
    FClose = new QPushButton(this);
    FClose->setObjectName(QStringLiteral("CloseButton"));
    connect(FGo, &QPushButton::clicked, this, &TGotoSet::accept);
    connect(FClose, &QPushButton::clicked, this, &TGotoSet::reject);

    auto* fields = new QHBoxLayout;
    fields->addWidget(FLabel);
    fields->addWidget(FDate);
    fields->addWidget(FTime);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FGo);
    buttons->addWidget(FClose);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    RetranslateUi();
    // Runs the document-change step once at the end of construction, so the Go button and the
    // fields match the document bound at creation.
    DoDocChanged();
}

QDateTime TGotoSet::Moment() const {
    return AsRecTime(CombineDateTime(FDate->date(), FTime->time()));
}

void TGotoSet::SetMoment(const QDateTime& aTime) {
    FDate->setDate(aTime.date());
    FTime->setTime(aTime.time());
}

TDocView* TGotoSet::TargetView() const {
    return DocTargetView(DocMgr());
}

void TGotoSet::DoDocChanged() {
    const TRecFile* file = RecDoc();
    FGo->setEnabled(file != nullptr);
    if (!file)
        return;
    try {
        const TDocView* v = TargetView();
        // With no view, row 0 is used, so the fields show the time of the recording's first row.
        SetMoment(file->RowToTime(v ? v->Row() : 0));
    } catch (const std::exception&) {
        // A header with an impossible start: Go will refuse every moment against it.
    }
}

void TGotoSet::accept() {
    const TRecFile* file = RecDoc();
    if (!file)
        return;
    const QDateTime t = Moment();
    QString problem;
    int row = 0;
    try {
        // The comparisons are strict, so a moment exactly at the start or the end is accepted and
        // only then converted with TimeToRow.
        if (t < file->StartTime())
            problem = tr("Out of start time!");
        else if (t > file->EndTime())
            problem = tr("Out of end time!");
        else
            row = file->TimeToRow(t);
    } catch (const std::exception& e) {
        // An exception from StartTime, EndTime or TimeToRow becomes the message text instead of
        // leaving the slot.
        problem = QString::fromUtf8(e.what());
    }
    if (!problem.isEmpty()) {
        DocMessageBox(problem, mbOK);
        return;
    }
    // Without any view the dialog still closes with OK, and no row is moved.
    if (TDocView* v = TargetView())
        v->SetRow(row);
    TDocForm::accept();
}

void TGotoSet::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    TDocForm::changeEvent(e);
}

void TGotoSet::RetranslateUi() {
    setWindowTitle(tr("Goto..."));
    FLabel->setText(tr("Time:"));
    FGo->setText(tr("&Goto"));
    FClose->setText(tr("&Close"));
}
