// The time-range part that the statistics and export dialogs share: the recording's
// range as text, the start and end moments (date and time fields with "|<-" and "->|"),
// the presets taken from the document's active view, and the checks of the moments.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <QString>

class QDateEdit;
class QGridLayout;
class QLabel;
class QPushButton;
class QTimeEdit;
class QWidget;
class TRecDocMgr;
class TRecFile;

class TMomentFields : public QObject {
    Q_OBJECT
public:
    // Adds three lines to aGrid from aRow on: "Time Range:", "Start Time:", "End Time:".
    TMomentFields(QWidget* aOwner, QGridLayout* aGrid, int aRow);

    void SetFile(TRecFile* aFile) { FFile = aFile; }
    void SetRange(const QDateTime& aX1, const QDateTime& aX2);
    void GetRange(QDateTime& aX1, QDateTime& aX2) const;
    // The recording's range text, the active view's selection (the whole recording
    // without a view) and its row step (1 without a view). Returns the step.
    int Preset(TRecDocMgr* aDoc);
    // Why the moments cannot be used, or empty: start not before end, start before the
    // recording or end after it.
    QString Check(const QDateTime& aX1, const QDateTime& aX2) const;
    // The file rows of the two moments, held to the rows the file has.
    void Rows(const QDateTime& aX1, const QDateTime& aX2, int& aLo, int& aHi) const;
    void Retranslate();

    QLabel* RangeText() const { return FRange; }

private:
    TRecFile* FFile = nullptr;
    QLabel* FRangeLabel;
    QLabel* FRange;
    QLabel* FStartLabel;
    QLabel* FEndLabel;
    QDateEdit* FStartDate;
    QTimeEdit* FStartTime;
    QDateEdit* FEndDate;
    QTimeEdit* FEndTime;
    QPushButton* FToStart;
    QPushButton* FToEnd;
};
