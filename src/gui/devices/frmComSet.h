// The communication settings of single-device mode: the one port and its recorder,
// kept in section ComSet of the settings file. The port reads them each time it opens,
// so a change takes effect at the next start.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TMqttSet;

class TComSet : public QDialog {
    Q_OBJECT
public:
    explicit TComSet(QWidget* aParent = nullptr);

    // Section into the fields, each key with the dialog's default.
    void LoadSettings();
    // Fields into the section (every key but Timeout).
    void SaveSettings();
    // TCP fields enabled with "Use TCP/IP", the serial fields without.
    void UpdateView();
    // The checks of "OK"; true when they passed and the section was written.
    bool CheckAndSave();

    QComboBox* cPort;
    QComboBox* cBaudrate;
    QComboBox* cParity;
    QComboBox* cStopBit;
    QSpinBox* cAddress;
    QComboBox* cInterval;
    QComboBox* cBreakAct;
    QCheckBox* cUseTcp;
    QLineEdit* cDevHost;
    QSpinBox* cDevPort;
    QLineEdit* cPeriod;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    // The second page: where live rows are published.
    QTabWidget* cPages;
    TMqttSet* pMqtt;

public slots:
    void btnOKClick();

protected:
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
    void Refuse(QWidget* aField, const QString& aText);

    // What the file held for the two lists, kept when the list shows no selection.
    int FBaudrate = 9600;
    int FInterval = 6;
    QLabel* lPort;
    QLabel* lBaudrate;
    QLabel* lParity;
    QLabel* lStopBit;
    QLabel* lAddress;
    QLabel* lInterval;
    QLabel* lBreakAct;
    QLabel* lDevHost;
    QLabel* lDevPort;
    QLabel* lPeriod;
};
