/*
 * Edits a start moment, an end moment and a row step, and applies them to one record view. The
 * view is either the one passed in, while it still exists, or the document's active view. When the
 * document changes, the fields are filled from the view's selection, or from the whole recording
 * when there is no selection. The step comes from the view's interval. OK checks that start is
 * before end and that both lie inside the file's times, parses the step, and sets the view's
 * interval and then its time range.
 */
#include "frmRangeSet.h"

#include "docs/uAppHost.h"
#include "frmFilterSet.h"
#include "recdata/uRecFile.h"
#include "shell/uGuiUtils.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

// FView is a QPointer, so it becomes null if the view is destroyed, and View() then falls back to
// the active view.
TRangeSet::TRangeSet(QWidget* parent, TChildView* aView) : TDocForm(parent), FView(aView) {
    setObjectName(QStringLiteral("RangeSet"));
    setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));
    FRangeLabel = new QLabel(this);
    FRange = new QLabel(this);
    FRange->setObjectName(QStringLiteral("RangeText"));
    FRange->setFrameShape(QFrame::StyledPanel);
    FRange->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FStartLabel = new QLabel(this);
    FEndLabel = new QLabel(this);
    FStepLabel = new QLabel(this);
    FStepUnit = new QLabel(this);
    FStartDate = NewDateField(this, "StartDate");
    FStartTime = NewTimeField(this, "StartTime");
    FEndDate = NewDateField(this, "EndDate");
    FEndTime = NewTimeField(this, "EndTime");
    FToStart = new QPushButton(QStringLiteral("|<-"), this);
    FToStart->setObjectName(QStringLiteral("ToStartButton"));
    FToEnd = new QPushButton(QStringLiteral("->|"), this);
    FToEnd->setObjectName(QStringLiteral("ToEndButton"));
    // The jump buttons are not auto-default, so Enter in a field triggers OK rather than a jump.
    for (QPushButton* b : {FToStart, FToEnd})
        b->setAutoDefault(false);
    FStep = new QLineEdit(QStringLiteral("1"), this);
    FStep->setObjectName(QStringLiteral("StepEdit"));
    FStep->setMaxLength(10);
    FOk = new QPushButton(this);
    FOk->setObjectName(QStringLiteral("OkButton"));
    FOk->setDefault(true);
    FClose = new QPushButton(this);
    FClose->setObjectName(QStringLiteral("CloseButton"));

    connect(FOk, &QPushButton::clicked, this, &TRangeSet::accept);
    connect(FClose, &QPushButton::clicked, this, &TRangeSet::reject);
    connect(FToStart, &QPushButton::clicked, this, [this] {
        if (RecDoc()) {
            const QDateTime t = RecDoc()->StartTime();
            FStartDate->setDate(t.date());
            FStartTime->setTime(t.time());
        }
    });
    connect(FToEnd, &QPushButton::clicked, this, [this] {
        if (RecDoc()) {
            const QDateTime t = RecDoc()->EndTime();
            FEndDate->setDate(t.date());
            FEndTime->setTime(t.time());
        }
    });

    auto* grid = new QGridLayout;
    grid->addWidget(FRangeLabel, 0, 0);
    grid->addWidget(FRange, 0, 1, 1, 3);
    grid->addWidget(FStartLabel, 1, 0);
    grid->addWidget(FStartDate, 1, 1);
    grid->addWidget(FStartTime, 1, 2);
    grid->addWidget(FToStart, 1, 3);
    grid->addWidget(FEndLabel, 2, 0);
    grid->addWidget(FEndDate, 2, 1);
    grid->addWidget(FEndTime, 2, 2);
    grid->addWidget(FToEnd, 2, 3);
    grid->addWidget(FStepLabel, 3, 0);
    grid->addWidget(FStep, 3, 1);
    grid->addWidget(FStepUnit, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOk);
    buttons->addWidget(FClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    RetranslateUi();
    // A view that already has a document binds the form to it. Otherwise DoDocChanged runs
    // directly and leaves the empty state, with OK and the jump buttons disabled.
    if (FView && FView->DocMgr())
        SetDocMgr(FView->DocMgr());
    else
        DoDocChanged();
}

TChildView* TRangeSet::View() const {
    if (FView)
        return FView;
    // Null when there is no document or when the active view is not a TChildView.
    return DocMgr() ? dynamic_cast<TChildView*>(DocMgr()->ActiveView()) : nullptr;
}

void TRangeSet::GetRange(QDateTime& aX1, QDateTime& aX2) const {
    aX1 = AsRecTime(CombineDateTime(FStartDate->date(), FStartTime->time()));
    aX2 = AsRecTime(CombineDateTime(FEndDate->date(), FEndTime->time()));
}

void TRangeSet::SetRange(const QDateTime& aX1, const QDateTime& aX2) {
    FStartDate->setDate(aX1.date());
    FStartTime->setTime(aX1.time());
    FEndDate->setDate(aX2.date());
    FEndTime->setTime(aX2.time());
}

void TRangeSet::DoDocChanged() {
    TRecFile* file = RecDoc();
    const bool ok = file != nullptr;
    FOk->setEnabled(ok);
    FToStart->setEnabled(ok);
    FToEnd->setEnabled(ok);
    if (!file) {
        FRange->clear();
        return;
    }
    QDateTime x1, x2;
    bool have = false;
    try {
        FRange->setText(file->RecordRange());
        TChildView* view = View();
        // Without a view the whole recording with step 1 is offered.
        have = view ? view->GetSelectRange(x1, x2) : false;
        if (!have) {
            x1 = file->StartTime();
            x2 = file->EndTime();
            have = true;
        }
        // A view interval of 0 or below is shown as 1, so the field never starts with a step the
        // OK check would refuse.
        FStep->setText(QString::number(view ? std::max(view->Interval(), 1) : 1));
    } catch (const std::exception&) {
        // A header with an impossible time: the fields stay as they are and OK will
        // refuse them against the file's range.
        have = false;
    }
    // After an exception the fields are left untouched, because "have" is reset there.
    if (have)
        SetRange(x1, x2);
}

QString TRangeSet::CheckRange(const QDateTime& aX1, const QDateTime& aX2) const {
    // Equal moments are refused, so the range is always at least one step wide.
    if (aX1 >= aX2)
        return tr("Be sure start time less than end time!");
    // RecDoc() is dereferenced without a null check, so callers must have checked it; accept does
    // so first.
    if (aX1 < RecDoc()->StartTime())
        return tr("Out of start time!");
    if (aX2 > RecDoc()->EndTime())
        return tr("Out of end time!");
    return QString();
}

void TRangeSet::accept() {
    if (!RecDoc())
        return;
    QDateTime x1, x2;
    GetRange(x1, x2);
    QString problem;
    try {
        // StartTime/EndTime can throw for a bad header, and that text becomes the message.
        problem = CheckRange(x1, x2);
    } catch (const std::exception& e) {
        problem = QString::fromUtf8(e.what());
    }
    if (!problem.isEmpty()) {
        DocMessageBox(problem, mbOK);
        return;
    }
    // The trimmed text is written back so the field shows exactly what was parsed.
    FStep->setText(FStep->text().trimmed());
    // Any result of ParseStep that is not above zero is refused, and the field is selected for
    // retyping.
    const int step = TFilterSet::ParseStep(FStep->text());
    if (step <= 0) {
        DocMessageBox(tr("Please enter an integer greater than zero"), mbOK);
        FStep->selectAll();
        FStep->setFocus();
        return;
    }
    // The interval is set before the time range. Without a view the dialog still closes with OK.
    if (TChildView* view = View()) {
        view->SetInterval(step);
        view->SetTimeRange(x1, x2);
    }
    TDocForm::accept();
}

void TRangeSet::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    TDocForm::changeEvent(e);
}

void TRangeSet::RetranslateUi() {
    setWindowTitle(tr("Range Setting"));
    FRangeLabel->setText(tr("Time Range:"));
    FStartLabel->setText(tr("Start Time:"));
    FEndLabel->setText(tr("End Time:"));
    FStepLabel->setText(tr("The intervening time:"));
    FStepUnit->setText(tr("interval"));
    FOk->setText(tr("&OK"));
    FClose->setText(tr("&Close"));
}
