// The go-to dialog: a moment inside the recording that the active view moves to.
#pragma once

#include "shell/uRecView.h"

#include <QDateTime>

class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;

class TGotoSet : public TDocForm {
    Q_OBJECT
public:
    explicit TGotoSet(QWidget* parent = nullptr);

    QDateTime Moment() const;
    void SetMoment(const QDateTime& aTime);

public slots:
    void accept() override;

protected:
    void DoDocChanged() override;
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
    // The active view, else any view of the document.
    TDocView* TargetView() const;

    QLabel* FLabel;
    QDateEdit* FDate;
    QTimeEdit* FTime;
    QPushButton* FGo;
    QPushButton* FClose;
};
