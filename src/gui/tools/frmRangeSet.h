// The time-range dialog: a start and an end moment inside the recording and a row step,
// applied to the document's active view (or to the view it was opened for).
#pragma once

#include "shell/uRecView.h"

#include <QDateTime>
#include <QPointer>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

class TRangeSet : public TDocForm {
    Q_OBJECT
public:
    // aView: the view to act on; null takes the document's active view.
    explicit TRangeSet(QWidget* parent = nullptr, TChildView* aView = nullptr);

    void GetRange(QDateTime& aX1, QDateTime& aX2) const;
    void SetRange(const QDateTime& aX1, const QDateTime& aX2);
    TChildView* View() const;

    QLineEdit* StepEdit() const { return FStep; }
    QLabel* RangeText() const { return FRange; }

public slots:
    void accept() override;

protected:
    void DoDocChanged() override;
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
    // The reason the moments cannot be used, or empty.
    QString CheckRange(const QDateTime& aX1, const QDateTime& aX2) const;

    QPointer<TChildView> FView;
    QLabel* FRangeLabel;
    QLabel* FRange;
    QLabel* FStartLabel;
    QLabel* FEndLabel;
    QLabel* FStepLabel;
    QLabel* FStepUnit;
    QDateEdit* FStartDate;
    QTimeEdit* FStartTime;
    QDateEdit* FEndDate;
    QTimeEdit* FEndTime;
    QPushButton* FToStart;
    QPushButton* FToEnd;
    QLineEdit* FStep;
    QPushButton* FOk;
    QPushButton* FClose;
};
