/*
 * Builds a block of time-range widgets inside a caller's grid and keeps it tied to one recording
 * file. Preset binds the file and fills the fields from the active view's selection or the whole
 * recording. GetRange reads the fields back as recording times. Check tests a range against the
 * file's start and end, and Rows turns it into row indices no higher than the file's last row.
 * Check and Rows read the bound file, so Preset or SetFile must come first.
 */
#include "uMomentFields.h"

#include "docs/uRecDocMgr.h"
#include "recdata/uRecFile.h"
#include "shell/uGuiUtils.h"
#include "shell/uRecView.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <algorithm>

TMomentFields::TMomentFields(QWidget* aOwner, QGridLayout* aGrid, int aRow) : QObject(aOwner) {
    FRangeLabel = new QLabel(aOwner);
    FRange = new QLabel(aOwner);
    FRange->setObjectName(QStringLiteral("RangeText"));
    FRange->setFrameShape(QFrame::StyledPanel);
    FRange->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FStartLabel = new QLabel(aOwner);
    FEndLabel = new QLabel(aOwner);
    FStartDate = NewDateField(aOwner, "StartDate");
    FStartTime = NewTimeField(aOwner, "StartTime");
    FEndDate = NewDateField(aOwner, "EndDate");
    FEndTime = NewTimeField(aOwner, "EndTime");
    FToStart = new QPushButton(QStringLiteral("|<-"), aOwner);
    FToStart->setObjectName(QStringLiteral("ToStartButton"));
    FToEnd = new QPushButton(QStringLiteral("->|"), aOwner);
    FToEnd->setObjectName(QStringLiteral("ToEndButton"));
    // Not auto-default, so pressing Enter in a date or time field does not fire a jump button.
    for (QPushButton* b : {FToStart, FToEnd})
        b->setAutoDefault(false);
    // FFile is read at click time, so a later Preset or SetFile changes what the button jumps to;
    // while no file is bound, the click does nothing.
    connect(FToStart, &QPushButton::clicked, this, [this] {
        if (!FFile)
            return;
        const QDateTime t = FFile->StartTime();
        FStartDate->setDate(t.date());
        FStartTime->setTime(t.time());
    });
    connect(FToEnd, &QPushButton::clicked, this, [this] {
        if (!FFile)
            return;
        const QDateTime t = FFile->EndTime();
        FEndDate->setDate(t.date());
        FEndTime->setTime(t.time());
    });
    // From aRow down: the range text spans columns 1 to 3, and each of the next two rows holds a
    // label, a date, a time and a jump button in columns 0 to 3.
    aGrid->addWidget(FRangeLabel, aRow, 0);
    aGrid->addWidget(FRange, aRow, 1, 1, 3);
    aGrid->addWidget(FStartLabel, aRow + 1, 0);
    aGrid->addWidget(FStartDate, aRow + 1, 1);
    aGrid->addWidget(FStartTime, aRow + 1, 2);
    aGrid->addWidget(FToStart, aRow + 1, 3);
    aGrid->addWidget(FEndLabel, aRow + 2, 0);
    aGrid->addWidget(FEndDate, aRow + 2, 1);
    aGrid->addWidget(FEndTime, aRow + 2, 2);
    aGrid->addWidget(FToEnd, aRow + 2, 3);
    Retranslate();
}

void TMomentFields::SetRange(const QDateTime& aX1, const QDateTime& aX2) {
    FStartDate->setDate(aX1.date());
    FStartTime->setTime(aX1.time());
    FEndDate->setDate(aX2.date());
    FEndTime->setTime(aX2.time());
}

void TMomentFields::GetRange(QDateTime& aX1, QDateTime& aX2) const {
    aX1 = AsRecTime(CombineDateTime(FStartDate->date(), FStartTime->time()));
    aX2 = AsRecTime(CombineDateTime(FEndDate->date(), FEndTime->time()));
}

int TMomentFields::Preset(TRecDocMgr* aDoc) {
    // A null document unbinds the file, disables both jump buttons, clears the range text and
    // returns the step 1.
    FFile = aDoc ? aDoc->Data() : nullptr;
    FToStart->setEnabled(FFile != nullptr);
    FToEnd->setEnabled(FFile != nullptr);
    if (!FFile) {
        FRange->clear();
        return 1;
    }
    auto* view = dynamic_cast<TChildView*>(aDoc->ActiveView());
    try {
        FRange->setText(FFile->RecordRange());
        QDateTime x1, x2;
        // A view that gives no selection falls back to the whole recording, the same as having no
        // view.
        if (!view || !view->GetSelectRange(x1, x2)) {
            x1 = FFile->StartTime();
            x2 = FFile->EndTime();
        }
        SetRange(x1, x2);
    } catch (const std::exception&) {
        // A header with an impossible time: the fields stay, and the check of the
        // moments refuses them against the file's range.
    }
    // The view's Interval, held to at least 1; an Interval of 0 gives a step of 1.
    return view ? std::max(view->Interval(), 1) : 1;
}

QString TMomentFields::Check(const QDateTime& aX1, const QDateTime& aX2) const {
    // Equal moments are refused too, so a range of zero length never passes.
    if (aX1 >= aX2)
        return tr("Be sure start time less than end time!");
    if (aX1 < FFile->StartTime())
        return tr("Out of start time!");
    if (aX2 > FFile->EndTime())
        return tr("Out of end time!");
    return QString();
}

void TMomentFields::Rows(const QDateTime& aX1, const QDateTime& aX2, int& aLo, int& aHi) const {
    // A header whose end time promises more rows than the file holds is held to its rows.
    const int last = std::max(FFile->RowCount() - 1, 0);
    aLo = std::min(FFile->TimeToRow(aX1), last);
    aHi = std::min(FFile->TimeToRow(aX2), last);
}

void TMomentFields::Retranslate() {
    FRangeLabel->setText(tr("Time Range:"));
    FStartLabel->setText(tr("Start Time:"));
    FEndLabel->setText(tr("End Time:"));
}
