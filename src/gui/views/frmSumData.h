// The accumulation report: the totaliser block of the document's file, its time stamp
// and one line per accumulator with the flow and heat totals, which can be copied.
#pragma once

#include "recdata/uRecTypes.h"
#include "shell/uRecView.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class TSumDataView : public TDocForm {
    Q_OBJECT
public:
    explicit TSumDataView(QWidget* parent = nullptr);

    void ShowSumData(const TSumData& aData);
    // The lines as text on the clipboard (index TAB flow TAB therm, CR LF between).
    void CopyToClipboard(const TSumData& aData);

    QTreeWidget* List() const { return FList; }
    QLabel* TimeText() const { return FTime; }

protected:
    void DoDocChanged() override;
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();

    QLabel* FTimeLabel;
    QLabel* FTime;
    QTreeWidget* FList;
    QPushButton* FCopy;
    QPushButton* FOk;
};
