// The file information dialog: the header of a document's record file, with the
// instrument name and, channel by channel, tag name, unit, colour, line width,
// visibility and axis editable. Edits stay in working copies until OK writes them.
#pragma once

#include "recdata/uRecTypes.h"
#include "shell/uRecView.h"

#include <QColor>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFileInfo : public TDocForm {
    Q_OBJECT
public:
    explicit TFileInfo(QWidget* parent = nullptr);

    int ChanIndex() const { return FIdx; }
    // Shows the working copy of channel aIdx.
    void ShowChanInfo(int aIdx);
    // Keeps the channel fields in the working copy of the channel shown.
    void SaveChanInfo();
    void PrevChan();
    void NextChan();
    // The working copy of channel aIdx.
    const TChanInfo& ChanCopy(int aIdx) const { return FChanInfos[size_t(aIdx)]; }
    QColor ChanColor() const { return FColorValue; }
    void SetChanColor(const QColor& aColor);

public slots:
    void accept() override;

protected:
    void DoDocChanged() override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
    QLineEdit* AddField(QWidget* aBox, class QGridLayout* aGrid, int aRow, int aCol,
                        QLabel*& aLabel, const char* aName);

    std::vector<TChanInfo> FChanInfos;
    int FIdx = 0;
    QColor FColorValue;

    QGroupBox* FFileBox;
    QGroupBox* FChanBox;
    QLabel* FFileNameLabel;
    QLabel* FProductLabel;
    QLabel* FUnitNameLabel;
    QLabel* FUnitTypeLabel;
    QLabel* FChanCountLabel;
    QLabel* FRecTimeLabel;
    QLabel* FIntervalLabel;
    QLineEdit* FFileName;
    QLineEdit* FProduct;
    QLineEdit* FUnitName;
    QLineEdit* FUnitType;
    QLineEdit* FChanCount;
    QLineEdit* FRecTime;
    QLineEdit* FInterval;

    QLabel* FTagLabel;
    QLabel* FUnitLabel;
    QLabel* FSignalLabel;
    QLabel* FAxisLabel;
    QLabel* FColorLabel;
    QLabel* FWidthLabel;
    QLineEdit* FTag;
    QLineEdit* FUnit;
    QLineEdit* FSignal;
    QComboBox* FAxis;
    QCheckBox* FVisible;
    QPushButton* FColor;
    QComboBox* FWidth;
    // "Scale L:" .. "Alarm DBand HH:", in the order of the rows.
    std::vector<QLabel*> FScaleLabels;
    std::vector<QLineEdit*> FScales;

    QPushButton* FPrev;
    QPushButton* FNext;
    QPushButton* FOk;
    QPushButton* FCancel;
};
