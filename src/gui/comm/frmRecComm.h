// The communication window of single-device mode: while a start of acquisition reads
// the recorder's unit and channel descriptions it shows the request being made and how
// many descriptions are in, and lets the user abandon the start. The recorder owns it
// and sends it progress notices from any thread.
#pragma once

#include "docs/uAppHost.h"

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class TRecDevice;

class TRecComm : public QDialog, public TProgressSink {
    Q_OBJECT
public:
    explicit TRecComm(TRecDevice* aDevice, QWidget* parent = nullptr);
    ~TRecComm() override;

    // TProgressSink: carried over to the main thread and handled there.
    void PostProgress(int aMsg, int aVal, const QString& aText) override;
    // A notice handled at once (main thread).
    void HandleProgress(int aMsg, int aVal, const QString& aText);

    TRecDevice* Device() const { return FDevice; }
    QLabel* HintLabel() const { return lHint; }
    // Why the recorder cannot be reached; hidden while nothing is wrong.
    QLabel* ProblemLabel() const { return lProblem; }
    QProgressBar* ProgressBar() const { return pbProgress; }
    QPushButton* CancelButton() const { return btnCancel; }

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;

public slots:
    // Cancel: the recorder is deactivated, acquisition stops, the window closes.
    void reject() override;

private:
    void ShowCentred();
    void ShowProblem(const QString& aReason);
    void FitHeight();

    TRecDevice* FDevice;
    QLabel* lHint;
    QLabel* lProblem;
    QFrame* FPanel;
    QString FReason;
    QProgressBar* pbProgress;
    QPushButton* btnCancel;
};
