// The main window: a multi-document frame holding the open documents' views.
#pragma once

#include <QMainWindow>

class QMdiArea;

class TRecMgrMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TRecMgrMain(QWidget* parent = nullptr);
    ~TRecMgrMain() override;

    QMdiArea* MdiArea() const { return FMdiArea; }

private:
    QMdiArea* FMdiArea;
};
