// The statistics dialog: per channel of the document's file, over a chosen time range,
// the minimum, maximum and average and the time spent below a low and above a high
// limit, shown as a table that can be copied. Long ranges show progress and can be
// stopped.
#pragma once

#include "shell/uRecView.h"
#include "tools/uStatData.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TMomentFields;

class TStatData : public TDocForm {
    Q_OBJECT
public:
    explicit TStatData(QWidget* parent = nullptr);

    void SetRange(const QDateTime& aX1, const QDateTime& aX2);
    // Computes over FLo..FHi every aInterval rows and fills the table; false when the
    // computation was stopped (the table keeps what it showed).
    bool StatToView(int aInterval);
    // The table as text: the header line, then one line per channel.
    QString CopyText() const;

    QTreeWidget* Table() const { return FTable; }
    QLineEdit* StepEdit() const { return FStep; }
    QProgressBar* Progress() const { return FProgress; }
    TMomentFields* Moments() const { return FMoments; }
    bool Computing() const { return FComputing; }

public slots:
    void reject() override;

protected:
    void DoDocChanged() override;
    void changeEvent(QEvent* e) override;

private:
    void DoStatistic();
    void DoCopy();
    void RetranslateUi();
    // The checked optional columns, in table order.
    std::vector<TStatColumn> Columns() const;
    QStringList Headers(const std::vector<TStatColumn>& aColumns) const;

    TStatResult FStat;
    int FLo = 0;
    int FHi = 0;
    double FLoLimit = 0;
    double FHiLimit = 0;
    bool FComputing = false;
    bool FStop = false;
    TMomentFields* FMoments;
    QLineEdit* FStep;
    QCheckBox* FMin;
    QCheckBox* FMax;
    QCheckBox* FAvg;
    QCheckBox* FLoLimitBox;
    QLineEdit* FLoVal;
    QCheckBox* FHiLimitBox;
    QLineEdit* FHiVal;
    QTreeWidget* FTable;
    QProgressBar* FProgress;
    QPushButton* FStatistic;
    QPushButton* FCopy;
    QPushButton* FCancel;
    QPushButton* FOk;
};
