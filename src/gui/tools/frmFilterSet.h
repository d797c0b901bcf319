// The row-step dialog of the data list: one whole number greater than zero, the step
// between the rows the list shows.
#pragma once

#include <QDialog>

class QLineEdit;
class QLabel;
class QPushButton;

class TFilterSet : public QDialog {
    Q_OBJECT
public:
    explicit TFilterSet(int aInterval, QWidget* parent = nullptr);
    // The step in the edit; 1 when it holds no whole number.
    int Interval() const;
    QLineEdit* StepEdit() const { return FEdit; }

    // Whole numbers greater than zero, blanks around them ignored; 0 for anything else.
    static int ParseStep(const QString& aText);

public slots:
    void accept() override;

protected:
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();

    QLabel* FPrompt;
    QLabel* FUnit;
    QLineEdit* FEdit;
    QPushButton* FOk;
    QPushButton* FCancel;
};
