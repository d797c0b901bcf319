/*
 * Edits the communication settings of single-device mode on two tabs: a recorder page and an MQTT
 * page. LoadSettings fills the fields from section ComSet when the dialog is built. OK runs
 * CheckAndSave, which checks the port name and the period, then lets the MQTT page check and apply
 * its own values, and only then writes the section through SaveSettings. FBaudrate and FInterval
 * remember what the file held, so a value missing from its list is written back unchanged.
 */
#include "frmComSet.h"

#include "devices/uDevTreeXml.h"
#include "devices/uPortCheck.h"
#include "frmMqttSet.h"
#include "uDevGuiUtils.h"
#include "units/uAppUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kSect = QStringLiteral("ComSet");
// Baud rates and intervals are listed as texts; a stored value that is not among them shows as no
// selection.
const int kBaudrates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600};
const int kIntervals[] = {1, 2, 4, 6, 15, 30, 60, 120, 240};
// The number of break action items. Their texts are set by SetBreakActionTexts in RetranslateUi,
// which needs the items to exist already.
constexpr int kBreakActs = 5;

// The item showing aValue, or -1 (no selection) when the list has none.
int IndexOfNumber(const QComboBox* aBox, int aValue) {
    return aBox->findText(QString::number(aValue));
}

// An index read from the file, or no selection when the list has no such item.
} // namespace

TComSet::TComSet(QWidget* aParent)
    : QDialog(aParent), cPort(new QComboBox(this)), cBaudrate(new QComboBox(this)),
      cParity(new QComboBox(this)), cStopBit(new QComboBox(this)), cAddress(new QSpinBox(this)),
      cInterval(new QComboBox(this)), cBreakAct(new QComboBox(this)), cUseTcp(new QCheckBox(this)),
      cDevHost(new QLineEdit(this)), cDevPort(new QSpinBox(this)), cPeriod(new QLineEdit(this)),
      btnOK(new QPushButton(this)), btnCancel(new QPushButton(this)), lPort(new QLabel(this)),
      lBaudrate(new QLabel(this)), lParity(new QLabel(this)), lStopBit(new QLabel(this)),
      lAddress(new QLabel(this)), lInterval(new QLabel(this)), lBreakAct(new QLabel(this)),
      lDevHost(new QLabel(this)), lDevPort(new QLabel(this)), lPeriod(new QLabel(this)) {
    setObjectName(QStringLiteral("ComSet"));
    cPort->setObjectName(QStringLiteral("cPort"));
    cBaudrate->setObjectName(QStringLiteral("cBaudrate"));
    cParity->setObjectName(QStringLiteral("cParity"));
    cStopBit->setObjectName(QStringLiteral("cStopBit"));
    cAddress->setObjectName(QStringLiteral("cAddress"));
    cInterval->setObjectName(QStringLiteral("cInterval"));
    cBreakAct->setObjectName(QStringLiteral("cBreakAct"));
    cUseTcp->setObjectName(QStringLiteral("cUseTcp"));
    cDevHost->setObjectName(QStringLiteral("cDevHost"));
    cDevPort->setObjectName(QStringLiteral("cDevPort"));
    cPeriod->setObjectName(QStringLiteral("cPeriod"));

    FillSerialLineChoices(cPort, cParity, cStopBit);
    for (int b : kBaudrates)
        cBaudrate->addItem(QString::number(b));
    cAddress->setRange(0, 255);
    for (int i : kIntervals)
        cInterval->addItem(QString::number(i));
    for (int i = 0; i < kBreakActs; ++i)
        cBreakAct->addItem(QString());
    cDevPort->setRange(0, 65535);

    auto* form = new QFormLayout;
    form->addRow(lPort, cPort);
    form->addRow(lBaudrate, cBaudrate);
    form->addRow(lParity, cParity);
    form->addRow(lStopBit, cStopBit);
    form->addRow(lAddress, cAddress);
    form->addRow(lInterval, cInterval);
    form->addRow(lBreakAct, cBreakAct);
    form->addRow(cUseTcp);
    form->addRow(lDevHost, cDevHost);
    form->addRow(lDevPort, cDevPort);
    form->addRow(lPeriod, cPeriod);
    auto* commPage = new QWidget;
    commPage->setLayout(form);
    // The tab widget is made in the body, and RetranslateUi names both of its tabs, so
    // RetranslateUi must run after the two addTab calls.
    cPages = new QTabWidget(this);
    cPages->addTab(commPage, QString());
    // The MQTT page is a child of the tab widget and checks its own fields when OK is pressed.
    pMqtt = new TMqttSet(cPages);
    cPages->addTab(pMqtt, QString());
    auto* right = new QVBoxLayout;
    right->addWidget(cPages);
    LayOutSideDialog(this, right, btnOK, btnCancel);

    connect(btnOK, &QPushButton::clicked, this, &TComSet::btnOKClick);
    connect(cUseTcp, &QCheckBox::toggled, this, &TComSet::UpdateView);

    RetranslateUi();
    LoadSettings();
}

void TComSet::RetranslateUi() {
    setWindowTitle(tr("Comm Setting"));
    lPort->setText(tr("COM Port:"));
    lBaudrate->setText(tr("Baudrate:"));
    lParity->setText(tr("Parity:"));
    SetParityTexts(cParity);
    lStopBit->setText(tr("Stop Bit:"));
    lAddress->setText(tr("Device Address:"));
    lInterval->setText(tr("Interval (sec):"));
    lBreakAct->setText(tr("Break Action"));
    SetBreakActionTexts(cBreakAct);
    cUseTcp->setText(tr("Use TCP/IP"));
    lDevHost->setText(tr("Device Host"));
    lDevPort->setText(tr("Device Port"));
    lPeriod->setText(tr("Comm Cycle (s)"));
    btnOK->setText(tr("&OK"));
    btnCancel->setText(tr("&Cancel"));
    cPages->setTabText(0, tr("Recorder"));
    cPages->setTabText(1, tr("MQTT"));
}

void TComSet::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(e);
}

void TComSet::LoadSettings() {
    TIniFile& ini = AppIni();
    cPort->setEditText(ini.ReadString(kSect, QStringLiteral("Port"), QStringLiteral("COM1")));
    // Worked example: a file holding 115200 finds no item, so the list shows no selection and
    // FBaudrate keeps 115200 for SaveSettings.
    FBaudrate = ini.ReadInteger(kSect, QStringLiteral("Baudrate"), 9600);
    cBaudrate->setCurrentIndex(IndexOfNumber(cBaudrate, FBaudrate));
    cParity->setCurrentIndex(
        ValidIndex(cParity, ini.ReadInteger(kSect, QStringLiteral("Parity"), 0)));
    cStopBit->setCurrentIndex(
        ValidIndex(cStopBit, ini.ReadInteger(kSect, QStringLiteral("StopBit"), 0)));
    cAddress->setValue(ini.ReadInteger(kSect, QStringLiteral("Address"), 1));
    cBreakAct->setCurrentIndex(
        ValidIndex(cBreakAct, ini.ReadInteger(kSect, QStringLiteral("BreakAct"), 0)));
    // The period is always shown with one decimal, so a stored 2 appears as 2.0.
    cPeriod->setText(
        QString::asprintf("%.1f", ini.ReadFloat(kSect, QStringLiteral("Period"), 1.0)));
    FInterval = ini.ReadInteger(kSect, QStringLiteral("Interval"), 6);
    cInterval->setCurrentIndex(IndexOfNumber(cInterval, FInterval));
    cDevHost->setText(ini.ReadString(kSect, QStringLiteral("DevHost"), cDevHost->text()));
    cDevPort->setValue(ini.ReadInteger(kSect, QStringLiteral("DevPort"), 502));
    // UseTcp is set last and UpdateView is called explicitly, because toggled fires only on a
    // change and an unchanged box would leave the enabled state unset.
    cUseTcp->setChecked(ini.ReadBool(kSect, QStringLiteral("UseTcp"), false));
    UpdateView();
}

void TComSet::SaveSettings() {
    TIniFile& ini = AppIni();
    ini.WriteString(kSect, QStringLiteral("Port"), cPort->currentText());
    // With no selection the remembered value goes back to the file, so a rate that is not in the
    // list is kept.
    ini.WriteInteger(kSect, QStringLiteral("Baudrate"),
                     cBaudrate->currentIndex() >= 0 ? cBaudrate->currentText().toInt() : FBaudrate);
    ini.WriteInteger(kSect, QStringLiteral("Parity"), cParity->currentIndex());
    ini.WriteInteger(kSect, QStringLiteral("StopBit"), cStopBit->currentIndex());
    ini.WriteInteger(kSect, QStringLiteral("Address"), cAddress->value());
    ini.WriteInteger(kSect, QStringLiteral("BreakAct"), cBreakAct->currentIndex());
    // A period that does not parse is stored as 1.0; CheckAndSave refuses such text before it
    // calls this.
    ini.WriteFloat(kSect, QStringLiteral("Period"),
                   ParseLocaleFloat(cPeriod->text()).value_or(1.0));
    ini.WriteInteger(kSect, QStringLiteral("Interval"),
                     cInterval->currentIndex() >= 0 ? cInterval->currentText().toInt() : FInterval);
    ini.WriteString(kSect, QStringLiteral("DevHost"), cDevHost->text());
    ini.WriteInteger(kSect, QStringLiteral("DevPort"), cDevPort->value());
    ini.WriteBool(kSect, QStringLiteral("UseTcp"), cUseTcp->isChecked());
}

void TComSet::UpdateView() {
    const bool tcp = cUseTcp->isChecked();
    // This page has no group boxes, so the fields themselves are switched.
    cDevHost->setEnabled(tcp);
    cDevPort->setEnabled(tcp);
    for (QWidget* w : {static_cast<QWidget*>(cPort), static_cast<QWidget*>(cBaudrate),
                       static_cast<QWidget*>(cParity), static_cast<QWidget*>(cStopBit)})
        w->setEnabled(!tcp);
}

void TComSet::Refuse(QWidget* aField, const QString& aText) {
    RefuseField(this, aField, aText);
}

bool TComSet::CheckAndSave() {
    const QString port = NormalizePortName(cPort->currentText());
    cPort->setEditText(port);
    // The name must be valid even for TCP: the port falls back to it.
    if (!IsComPortName(port) && !IsDevicePathName(port)) {
        Refuse(cPort, QString());
        return false;
    }
    const auto tenths = PeriodTenths(cPeriod->text());
    if (!tenths) {
        Refuse(cPeriod, tr("Period input error!"));
        return false;
    }
    if (!PeriodTenthsInRange(*tenths)) {
        Refuse(cPeriod, tr("Period out of range(0.1~25.5)!"));
        return false;
    }
    // The MQTT check runs last, so its values are applied only once the recorder page has passed;
    // on failure its tab is brought to the front to show the refused field.
    if (!pMqtt->CheckAndApply(this)) {
        cPages->setCurrentWidget(pMqtt);
        return false;
    }
    // The section is written only after every check, the MQTT page's included, has passed.
    SaveSettings();
    return true;
}

void TComSet::btnOKClick() {
    if (CheckAndSave())
        accept();
}
