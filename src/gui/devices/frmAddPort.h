// The port dialog: name, timing, and either the serial line or the TCP address of a port.
// Fields start from the remembered settings of the last port and then from the port.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TRecPort;

class TAddPort : public QDialog {
    Q_OBJECT
public:
    // Fills the fields from section PortLast and then from aPort, which must stay alive
    // while the dialog does. The port's parent (the tree) is where names are compared.
    explicit TAddPort(TRecPort* aPort, QWidget* aParent = nullptr);

    ~TAddPort() override;

    void LoadSettings(TRecPort* aPort);
    void SaveSettings(TRecPort* aPort);
    void UpdateView();
    bool IsComNameUsed(const QString& aComName) const;
    bool IsIpPortUsed(const QString& aIp, int aPort) const;
    void LoadLast(const QString& aSect);
    void SaveLast(const QString& aSect);

    // The checks of the OK button; true when everything passed and the port was written.
    bool CheckAndSave();

    TRecPort* Port() const { return FPort; }
    // Captions the dialog "Edit Port" instead of "Add Port".
    void SetEditCaption();

    QLineEdit* cName;
    QLineEdit* cTimeout;
    QLineEdit* cPeriod;
    QLineEdit* cDelay;
    QCheckBox* cUseTcp;
    QGroupBox* gSerial;
    QComboBox* cComName;
    QComboBox* cBaudrate;
    QComboBox* cParity;
    QComboBox* cStopBit;
    QGroupBox* gTcp;
    QLineEdit* cDevHost;
    QSpinBox* cDevPort;
    QPushButton* btnOK;
    QPushButton* btnCancel;

public slots:
    void cNameExit();
    void btnOKClick();

protected:
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
    void Refuse(QWidget* aField, const QString& aText, int aFlags);

    TRecPort* FPort;
    bool FInNameCheck = false;
    bool FEditCaption = false;
    QLabel* lName;
    QLabel* lTimeout;
    QLabel* lPeriod;
    QLabel* lDelay;
    QLabel* lComName;
    QLabel* lBaudrate;
    QLabel* lParity;
    QLabel* lStopBit;
    QLabel* lDevHost;
    QLabel* lDevPort;
};
