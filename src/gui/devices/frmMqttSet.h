// The MQTT page of the communication settings: where live rows are published, kept in
// section Mqtt of the settings file. The password itself is never shown nor stored: the
// page names a file that holds it.
#pragma once

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TMqttSet : public QWidget {
    Q_OBJECT
public:
    explicit TMqttSet(QWidget* aParent = nullptr);

    void LoadSettings();
    // Why the fields cannot be saved, with the field to correct in aField; empty when
    // they can. The password file is read to check that only its owner can.
    QString Check(QWidget*& aField) const;
    void SaveSettings();
    // OK of the dialog holding the page: the checks (a refusal is shown over aDialog and
    // false returned), then the section saved and publishing restarted when its settings
    // changed (a restart drops the connection).
    bool CheckAndApply(QWidget* aDialog);
    // The fields enabled by "Publish live rows" and "Use TLS".
    void UpdateView();

    QCheckBox* cEnabled;
    QLineEdit* cHost;
    QSpinBox* cPort;
    QLineEdit* cClientId;
    QLineEdit* cPrefix;
    QLineEdit* cUser;
    QLineEdit* cPasswordFile;
    QPushButton* btnPasswordFile;
    QCheckBox* cUseTls;
    QLineEdit* cCaFile;
    QPushButton* btnCaFile;
    QSpinBox* cQueueSize;

protected:
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
    void Browse(QLineEdit* aField, const QString& aTitle);

    QLabel* lHost;
    QLabel* lPort;
    QLabel* lClientId;
    QLabel* lPrefix;
    QLabel* lUser;
    QLabel* lPasswordFile;
    QLabel* lCaFile;
    QLabel* lQueueSize;
    QLabel* lTopics;
};

// The page alone, for multi-device mode, where the communication settings dialog is not
// offered: the device tree window's menu opens it.
class TMqttSetDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMqttSetDlg(QWidget* aParent = nullptr);
    TMqttSet* pMqtt;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
};
