// The recorder dialog: name, address, save interval, break action, own colour and the
// disabled flag of one recorder of a port.
#pragma once

#include "devices/uDevTree.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TAddDevice : public QDialog {
    Q_OBJECT
public:
    // aDev must stay alive while the dialog does; its parent is the port.
    explicit TAddDevice(TRecDevice* aDev, QWidget* aParent = nullptr);

    ~TAddDevice() override;

    void LoadSettings(TRecDevice* aDev);
    // The checks of the OK button; true when they passed and the recorder was written.
    bool SaveSettings(TRecDevice* aDev);
    void UpdateView() {}

    TColor SwatchColor() const { return FColor; }
    void SetSwatchColor(TColor aColor);

    QLineEdit* cPort;
    QLineEdit* cName;
    QSpinBox* cAddr;
    QComboBox* cInterval;
    QComboBox* cBreakAct;
    QPushButton* cBackColor;
    QCheckBox* cDisabled;
    QPushButton* btnOK;
    QPushButton* btnCancel;

public slots:
    void cNameExit();
    void cBackColorClick();
    void btnOKClick();

protected:
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
    void Refuse(QWidget* aField, const QString& aText);

    TRecDevice* FDev;
    TColor FColor = clSilver;
    bool FInNameCheck = false;
    QLabel* lPort;
    QLabel* lName;
    QLabel* lAddr;
    QLabel* lInterval;
    QLabel* lBreakAct;
    QLabel* lBackColor;
};
