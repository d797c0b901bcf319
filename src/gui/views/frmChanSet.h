// The channel visibility dialog: one row per channel of the active document with a
// check box; OK writes every channel's visibility and rebuilds every view, Cancel
// changes nothing.
#pragma once

#include "shell/uRecView.h"

class QTableWidget;
class QPushButton;

class TChanSet : public TDocForm {
    Q_OBJECT
public:
    explicit TChanSet(QWidget* parent = nullptr);

    // Checks or unchecks every row.
    void SetAllChecked(bool aVal);
    QTableWidget* PropGrid() const { return FGrid; }
    // Whether the row of channel aRow is checked.
    bool Checked(int aRow) const;

public slots:
    void accept() override;

protected:
    void DoDocChanged() override;
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();

    QTableWidget* FGrid;
    QPushButton* cShow;
    QPushButton* cHide;
    QPushButton* cOk;
    QPushButton* cCancel;
};
