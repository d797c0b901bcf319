// The About box: program icon, title and version.
#pragma once

#include <QDialog>

class QLabel;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProductName() const { return FProductName; }
    QLabel* Version() const { return FVersion; }

private:
    QLabel* FProductName;
    QLabel* FVersion;
};
