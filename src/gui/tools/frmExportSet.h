// The export dialog: a time range and row step of the active document written as a
// spreadsheet file (XML spreadsheet ".xls", Office Open XML ".xlsx" or CSV), with
// progress and a Cancel that stops a running export.
#pragma once

#include "shell/uRecView.h"
#include "tools/uExport.h"

#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TMomentFields;

class TExportSet : public TDocForm {
    Q_OBJECT
public:
    explicit TExportSet(QWidget* parent = nullptr);

    void SetRange(const QDateTime& aX1, const QDateTime& aX2);
    // Writes rows aLoRow..aHiRow every aInterval rows into the file the user names.
    void ExportExcel2(int aLoRow, int aHiRow, int aInterval);

    // The save dialog: (folder, filter) -> the chosen name, empty when cancelled. Tests
    // answer it without a person.
    using TNameAsker = std::function<QString(const QString& aDir, const QString& aFilter)>;
    void SetNameAsker(TNameAsker aAsker) { FAskName = std::move(aAsker); }

    // Only the channels shown in the views.
    void SetVisibleOnly(bool aOn);
    bool VisibleOnly() const;
    TExportFormat Format() const;
    void SetFormat(TExportFormat aFormat);
    bool Exporting() const { return FExporting; }
    QLineEdit* StepEdit() const { return FStep; }
    QProgressBar* Progress() const { return FProgress; }
    TMomentFields* Moments() const { return FMoments; }

public slots:
    void reject() override;

protected:
    void DoDocChanged() override;
    void changeEvent(QEvent* e) override;

private:
    void DoExport();
    void DoCancel();
    void RetranslateUi();
    QString AskName(const QString& aDir, const QString& aFilter);

    int FLo = 0;
    int FHi = 0;
    int FInterval = 1;
    bool FCancel = false;
    bool FExporting = false;
    TNameAsker FAskName;
    TMomentFields* FMoments;
    QLabel* FStepLabel;
    QLabel* FStepUnit;
    QLineEdit* FStep;
    QLabel* FFormatLabel;
    QComboBox* FFormat;
    QCheckBox* FVisibleOnly;
    QProgressBar* FProgress;
    QPushButton* FExport;
    QPushButton* FCancelButton;
};
