// The merge window: a folder of record files, a destination and which part of the
// history to keep (all, before or after a reference time), merged by TRecFileMerge.
#pragma once

#include "recdata/uRecFileMerge.h"

#include <QDateTime>
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class TActiveDocIntf;

// The record file the merge starts from: the active document's, unless it is a live
// acquisition (still being written) or there is none.
TRecFile* MergeReferenceFile(TActiveDocIntf* aDoc);
// The destination offered for a merge of aSrcDir without a reference file.
QString DefaultMergeDest(const QString& aSrcDir);
// The destination offered next to a reference file: its full name without extension
// + "Merged.NHD".
QString MergedNameOf(const QString& aFileName);

class TMergeFile : public QDialog {
    Q_OBJECT
public:
    // aData: the reference file (borrowed), or null.
    explicit TMergeFile(QWidget* parent = nullptr, TRecFile* aData = nullptr);

    TRecFile* Data() const { return FData; }
    TMergeRange Range() const { return FRange; }
    QDateTime ReferTime() const;
    void SetReferTime(const QDateTime& aTime);
    // "&Merge": refuses an existing destination and input it cannot use (the window
    // stays open); otherwise merges and closes with OK, also when the merger stopped at
    // one of its checks (it has said why).
    void Merge();

    QLineEdit* SrcDirEdit() const { return cSrcDir; }
    QLineEdit* DestFileEdit() const { return cDestFile; }
    QDateEdit* ReferDate() const { return cReferDate; }
    QTimeEdit* ReferTimeEdit() const { return cReferTime; }
    QRadioButton* MergeAllButton() const { return cMergeAll; }
    QRadioButton* MergeBeforeButton() const { return cMergeBefore; }
    QRadioButton* MergeAfterButton() const { return cMergeAfter; }
    QProgressBar* ProgressBar() const { return ProgressBar1; }
    QPushButton* MergeButton() const { return cMerge; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
    void SetRange(TMergeRange aRange);
    void BrowseSrcDir();
    // Why the typed folders and names cannot be merged; empty when they can.
    QString InputProblem(const QString& aSrcDir, const QString& aDest) const;

    TRecFile* FData = nullptr;
    TMergeRange FRange = mrAll;

    QLabel* lSrcDir;
    QLineEdit* cSrcDir;
    QPushButton* btnBrowse;
    QLabel* lReferTime;
    QDateEdit* cReferDate;
    QTimeEdit* cReferTime;
    QRadioButton* cMergeAll;
    QRadioButton* cMergeBefore;
    QRadioButton* cMergeAfter;
    QLabel* lDestFile;
    QLineEdit* cDestFile;
    QProgressBar* ProgressBar1;
    QPushButton* cMerge;
    QPushButton* cCancel;
};
