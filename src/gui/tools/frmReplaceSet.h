// The find-and-replace dialog: in one channel over a time range, every cell above
// ("High Replace") or below ("Low Replace") a value takes that value, written into the
// file at once. The document keeps what was replaced, so that "Undo Replace" can put
// the file back.
#pragma once

#include "shell/uRecView.h"

#include <QDateTime>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

class TReplaceSet : public TDocForm {
    Q_OBJECT
public:
    explicit TReplaceSet(QWidget* parent = nullptr);

    void GetRange(QDateTime& aX1, QDateTime& aX2) const;
    void SetRange(const QDateTime& aX1, const QDateTime& aX2);
    // Replaces, keeps the undo in the document, refreshes its views and tells the
    // count; returns the count, or -1 when the file refused the change (with a message).
    int Replace(int aChan, const QDateTime& aX1, const QDateTime& aX2, double aValue, bool aLo);

public slots:
    void accept() override;

protected:
    void DoDocChanged() override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();

    QLabel* FRangeLabel;
    QLabel* FRange;
    QLabel* FStartLabel;
    QLabel* FEndLabel;
    QLabel* FChanLabel;
    QLabel* FValueLabel;
    QDateEdit* FStartDate;
    QTimeEdit* FStartTime;
    QDateEdit* FEndDate;
    QTimeEdit* FEndTime;
    QComboBox* FChan;
    QLineEdit* FValue;
    QRadioButton* FHigh;
    QRadioButton* FLow;
    QPushButton* FReplace;
    QPushButton* FCancel;
};

// "Undo Replace": puts back the newest replace of aDoc and refreshes its views; a
// refusal is told in a message box. Returns true when a replace was undone.
bool UndoDocReplace(TRecDocMgr* aDoc);
