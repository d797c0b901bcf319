/*
 * Edits one port in a dialog. The constructor builds the fields, fills them from the PortLast
 * section and then from the port. UpdateView enables either the serial or the TCP fields as "Use
 * TCP/IP" changes. On OK, CheckAndSave runs its checks in a fixed order and stops at the first
 * failure, refusing that field. Only when every check passes does SaveSettings write the port and
 * SaveLast the PortLast section. The name is also checked whenever the field loses focus, through
 * cNameExit, and all clash checks look at the port's parent.
 */
#include "frmAddPort.h"

#include "devices/uDevTree.h"
#include "devices/uDevTreeXml.h"
#include "devices/uPortCheck.h"
#include "docs/uAppHost.h"
#include "uDevGuiUtils.h"
#include "uSerialPortList.h"
#include "units/uAppUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The baud rate choices. LoadLast and SaveLast keep the selection as an index into this list, so
// the default index 3 is 19200, while LoadSettings and SaveSettings go by the text.
const QStringList cBaudrates = {"2400", "4800", "9600", "19200", "38400", "57600", "115200"};

// One decimal in the user's locale with the group separator removed, so that under an English
// locale 1234.5 shows as 1234.5 rather than 1,234.5 and the text holds only digits and the decimal
// sign.
QString PeriodText(double aValue) {
    return QLocale().toString(aValue, 'f', 1).remove(QLocale().groupSeparator());
}

} // namespace

TAddPort::TAddPort(TRecPort* aPort, QWidget* aParent)
    : QDialog(aParent), cName(new QLineEdit(this)), cTimeout(new QLineEdit(this)),
      cPeriod(new QLineEdit(this)), cDelay(new QLineEdit(this)), cUseTcp(new QCheckBox(this)),
      gSerial(new QGroupBox(this)), cComName(new QComboBox(gSerial)),
      cBaudrate(new QComboBox(gSerial)), cParity(new QComboBox(gSerial)),
      cStopBit(new QComboBox(gSerial)), gTcp(new QGroupBox(this)), cDevHost(new QLineEdit(gTcp)),
      cDevPort(new QSpinBox(gTcp)), btnOK(new QPushButton(this)), btnCancel(new QPushButton(this)),
      FPort(aPort), lName(new QLabel(this)), lTimeout(new QLabel(this)), lPeriod(new QLabel(this)),
      lDelay(new QLabel(this)), lComName(new QLabel(gSerial)), lBaudrate(new QLabel(gSerial)),
      lParity(new QLabel(gSerial)), lStopBit(new QLabel(gSerial)), lDevHost(new QLabel(gTcp)),
      lDevPort(new QLabel(gTcp)) {
    setObjectName(QStringLiteral("AddPort"));
    cName->setObjectName(QStringLiteral("cName"));
    cTimeout->setObjectName(QStringLiteral("cTimeout"));
    cPeriod->setObjectName(QStringLiteral("cPeriod"));
    cDelay->setObjectName(QStringLiteral("cDelay"));
    cUseTcp->setObjectName(QStringLiteral("cUseTcp"));
    cComName->setObjectName(QStringLiteral("cComName"));
    cBaudrate->setObjectName(QStringLiteral("cBaudrate"));
    cParity->setObjectName(QStringLiteral("cParity"));
    cStopBit->setObjectName(QStringLiteral("cStopBit"));
    cDevHost->setObjectName(QStringLiteral("cDevHost"));
    cDevPort->setObjectName(QStringLiteral("cDevPort"));

    // The helper fills the COM, parity and stop bit lists; the parity texts are set afterwards by
    // RetranslateUi.
    FillSerialLineChoices(cComName, cParity, cStopBit);
    cBaudrate->addItems(cBaudrates);
    // Any TCP port number is allowed; 502 is only the starting value before LoadLast and
    // LoadSettings set the field again.
    cDevPort->setRange(0, 65535);
    cDevPort->setValue(502);

    auto* top = new QFormLayout;
    top->addRow(lName, cName);
    top->addRow(lTimeout, cTimeout);
    top->addRow(lPeriod, cPeriod);
    top->addRow(lDelay, cDelay);
    top->addRow(cUseTcp);
    auto* serial = new QFormLayout(gSerial);
    serial->addRow(lComName, cComName);
    serial->addRow(lBaudrate, cBaudrate);
    serial->addRow(lParity, cParity);
    serial->addRow(lStopBit, cStopBit);
    auto* tcp = new QFormLayout(gTcp);
    tcp->addRow(lDevHost, cDevHost);
    tcp->addRow(lDevPort, cDevPort);
    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(gSerial);
    right->addWidget(gTcp);
    LayOutSideDialog(this, right, btnOK, btnCancel);

    connect(btnOK, &QPushButton::clicked, this, &TAddPort::btnOKClick);
    // Toggling "Use TCP/IP" switches the enabled group at once.
    connect(cUseTcp, &QCheckBox::toggled, this, &TAddPort::UpdateView);
    // editingFinished fires on Return and when focus leaves the field, so the name check also runs
    // before OK is pressed.
    connect(cName, &QLineEdit::editingFinished, this, &TAddPort::cNameExit);

    RetranslateUi();
    // LoadSettings runs after LoadLast and sets each of the same fields again, so the fields end
    // up with the port's own values.
    LoadLast(QStringLiteral("PortLast"));
    LoadSettings(aPort);
}

TAddPort::~TAddPort() {
    // Focus leaves the name field while the children are destroyed; that is no edit.
    disconnect(cName, nullptr, this, nullptr);
}

void TAddPort::RetranslateUi() {
    // The caption choice is kept in a member so that a language change retranslates the right
    // title.
    setWindowTitle(FEditCaption ? tr("Edit Port") : tr("Add Port"));
    lName->setText(tr("Port Name"));
    lTimeout->setText(tr("Timeout (ms)"));
    lPeriod->setText(tr("Comm Cycle (s)"));
    lDelay->setText(tr("Comm Delay (ms)"));
    cUseTcp->setText(tr("Use TCP/IP"));
    gSerial->setTitle(tr("Serial Port"));
    lComName->setText(tr("COM Port:"));
    lBaudrate->setText(tr("Baudrate:"));
    lParity->setText(tr("Parity:"));
    SetParityTexts(cParity);
    lStopBit->setText(tr("Stop Bit:"));
    gTcp->setTitle(tr("TCP Port"));
    lDevHost->setText(tr("Device Host"));
    lDevPort->setText(tr("Device Port"));
    btnOK->setText(tr("&OK"));
    btnCancel->setText(tr("&Cancel"));
}

void TAddPort::SetEditCaption() {
    // RetranslateUi runs again so the new title shows at once.
    FEditCaption = true;
    RetranslateUi();
}

void TAddPort::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(e);
}

void TAddPort::LoadLast(const QString& aSect) {
    TIniFile& ini = AppIni();
    // Each key falls back to the dialog's default when the section lacks it; the three lists are
    // restored by index.
    cTimeout->setText(ini.ReadString(aSect, QStringLiteral("Timout"), QStringLiteral("500")));
    cPeriod->setText(ini.ReadString(aSect, QStringLiteral("Period"), QStringLiteral("1.0")));
    cDelay->setText(ini.ReadString(aSect, QStringLiteral("Delay"), QStringLiteral("500")));
    cUseTcp->setChecked(ini.ReadBool(aSect, QStringLiteral("UseTcp"), false));
    cComName->setEditText(ini.ReadString(aSect, QStringLiteral("Port"), QStringLiteral("COM1")));
    cBaudrate->setCurrentIndex(ini.ReadInteger(aSect, QStringLiteral("Baudrate"), 3));
    cParity->setCurrentIndex(ini.ReadInteger(aSect, QStringLiteral("Parity"), 0));
    cStopBit->setCurrentIndex(ini.ReadInteger(aSect, QStringLiteral("StopBit"), 0));
    cDevHost->setText(ini.ReadString(aSect, QStringLiteral("DevHost"), cDevHost->text()));
    cDevPort->setValue(ini.ReadInteger(aSect, QStringLiteral("DevPort"), 502));
}

void TAddPort::SaveLast(const QString& aSect) {
    TIniFile& ini = AppIni();
    ini.WriteString(aSect, QStringLiteral("Timout"), cTimeout->text());
    ini.WriteString(aSect, QStringLiteral("Period"), cPeriod->text());
    ini.WriteString(aSect, QStringLiteral("Delay"), cDelay->text());
    ini.WriteBool(aSect, QStringLiteral("UseTcp"), cUseTcp->isChecked());
    // Both the serial and the TCP fields are written whatever the transport, so switching back
    // later restores the other side's values.
    ini.WriteString(aSect, QStringLiteral("Port"), cComName->currentText());
    ini.WriteInteger(aSect, QStringLiteral("Baudrate"), cBaudrate->currentIndex());
    ini.WriteInteger(aSect, QStringLiteral("Parity"), cParity->currentIndex());
    ini.WriteInteger(aSect, QStringLiteral("StopBit"), cStopBit->currentIndex());
    ini.WriteString(aSect, QStringLiteral("DevHost"), cDevHost->text());
    ini.WriteInteger(aSect, QStringLiteral("DevPort"), cDevPort->value());
}

void TAddPort::LoadSettings(TRecPort* aPort) {
    cName->setText(aPort->Name());
    cTimeout->setText(QString::number(aPort->Timeout()));
    cPeriod->setText(PeriodText(aPort->Period()));
    cDelay->setText(QString::number(aPort->Delay()));
    cUseTcp->setChecked(aPort->UseTcp());
    cComName->setEditText(aPort->ComName());
    // findText gives -1 for a rate not in cBaudrates, which leaves the list with no selection.
    cBaudrate->setCurrentIndex(cBaudrate->findText(QString::number(aPort->Baudrate)));
    cParity->setCurrentIndex(ValidIndex(cParity, aPort->Parity));
    cStopBit->setCurrentIndex(ValidIndex(cStopBit, aPort->StopBit));
    cDevHost->setText(aPort->DevHost);
    cDevPort->setValue(aPort->DevPort);
    // toggled fires only on a change, so this call sets the enabled state even when the checkbox
    // already held the port's value.
    UpdateView();
}

void TAddPort::SaveSettings(TRecPort* aPort) {
    aPort->SetName(cName->text().trimmed());
    // value_or keeps the port's current value when a text does not parse; CheckAndSave has already
    // refused such texts before it calls this.
    aPort->SetTimeout(ParseXmlInt(cTimeout->text()).value_or(aPort->Timeout()));
    aPort->SetPeriod(ParseLocaleFloat(cPeriod->text()).value_or(aPort->Period()));
    aPort->SetDelay(ParseXmlInt(cDelay->text()).value_or(aPort->Delay()));
    aPort->SetComName(cComName->currentText());
    // With no baud rate selected the text is empty, and when it does not parse the port's rate
    // stays as it was.
    aPort->Baudrate = ParseXmlInt(cBaudrate->currentText()).value_or(aPort->Baudrate);
    // Parity and stop bit are stored as list indexes, not as texts.
    aPort->Parity = cParity->currentIndex();
    aPort->StopBit = cStopBit->currentIndex();
    aPort->DevHost = cDevHost->text();
    aPort->DevPort = cDevPort->value();
    aPort->SetUseTcp(cUseTcp->isChecked());
}

void TAddPort::UpdateView() {
    const bool tcp = cUseTcp->isChecked();
    gTcp->setEnabled(tcp);
    cDevHost->setEnabled(tcp);
    cDevPort->setEnabled(tcp);
    gSerial->setEnabled(!tcp);
    for (QWidget* w : {static_cast<QWidget*>(cComName), static_cast<QWidget*>(cBaudrate),
                       static_cast<QWidget*>(cParity), static_cast<QWidget*>(cStopBit)})
        w->setEnabled(!tcp);
}

bool TAddPort::IsComNameUsed(const QString& aComName) const {
    // The clash is looked for among the ports of FPort's parent, and FPort itself is passed along
    // with it.
    return IsComNameUsedIn(FPort->Parent(), FPort, aComName);
}

bool TAddPort::IsIpPortUsed(const QString& aIp, int aPort) const {
    return IsIpPortUsedIn(FPort->Parent(), FPort, aIp, aPort);
}

void TAddPort::cNameExit() {
    // Leaving for Cancel is no edit; stopping it there would trap the user in the dialog.
    if (FInNameCheck || QApplication::focusWidget() == btnCancel)
        return;
    // The flag guards against a nested run: Refuse can take focus out of the field again, which
    // raises editingFinished once more while this call is still active.
    FInNameCheck = true;
    // The trimmed text is written back, so the field shows the name SaveSettings will store.
    cName->setText(cName->text().trimmed());
    if (IsNameUsedBy(FPort->Parent(), FPort, cName->text()))
        Refuse(cName, tr("Name is Used!"), mbIconWarning);
    FInNameCheck = false;
}

void TAddPort::Refuse(QWidget* aField, const QString& aText, int aFlags) {
    RefuseField(this, aField, aText, aFlags);
}

bool TAddPort::CheckAndSave() {
    // The normalized name is written back because SaveSettings reads the COM name from the field,
    // not from this local.
    const QString comName = NormalizePortName(cComName->currentText());
    cComName->setEditText(comName);

    // The leave check of the name field does not run when OK is pressed with the keyboard.
    const QString name = cName->text().trimmed();
    if (IsNameUsedBy(FPort->Parent(), FPort, name)) {
        Refuse(cName, tr("Name is Used!"), mbIconWarning);
        return false;
    }

    // Each number is checked twice, first that it parses and then that it lies in range, each with
    // its own message.
    const auto timeout = ParseXmlInt(cTimeout->text());
    if (!timeout) {
        Refuse(cTimeout, tr("Timeout input error!"), mbOK);
        return false;
    }
    if (*timeout < kMinTimeout || *timeout > kMaxTimeout) {
        Refuse(cTimeout, tr("Timeout out of range(100~25500)!"), mbOK);
        return false;
    }
    // The period is checked in tenths of a second; the message gives its range as 0.1 to 25.5.
    const auto tenths = PeriodTenths(cPeriod->text());
    if (!tenths) {
        Refuse(cPeriod, tr("Period input error!"), mbOK);
        return false;
    }
    if (!PeriodTenthsInRange(*tenths)) {
        Refuse(cPeriod, tr("Period out of range(0.1~25.5)!"), mbOK);
        return false;
    }
    const auto delay = ParseXmlInt(cDelay->text());
    if (!delay) {
        Refuse(cDelay, tr("Delay input error!"), mbOK);
        return false;
    }
    if (*delay < 0 || *delay > kMaxDelay) {
        Refuse(cDelay, tr("Delay out of range(0~65535)!"), mbOK);
        return false;
    }
    // Only the chosen transport's fields are checked; the other side's fields are saved as they
    // stand.
    if (cUseTcp->isChecked()) {
        // The host is trimmed and written back so the clash check and the saved value use the same
        // text.
        cDevHost->setText(cDevHost->text().trimmed());
        if (cDevHost->text().isEmpty()) {
            Refuse(cDevHost, QString(), mbOK);
            return false;
        }
        if (IsIpPortUsed(cDevHost->text(), cDevPort->value())) {
            Refuse(cDevHost, tr("IP Port is Used!"), mbIconWarning);
            return false;
        }
    } else {
        // A device path must name an existing serial device; any other text must pass as a COM
        // port name.
        if (IsDevicePathName(comName)) {
            if (!IsSerialDevice(comName)) {
                Refuse(cComName, tr("Serial device %1 does not exist!").arg(comName),
                       mbIconWarning);
                return false;
            }
        } else if (!IsComPortName(comName)) {
            Refuse(cComName, QString(), mbOK);
            return false;
        }
        // The in-use check applies to both kinds of name, once the name itself has passed.
        if (IsComNameUsed(comName)) {
            Refuse(cComName, tr("COM name is Used!"), mbIconWarning);
            return false;
        }
    }
    // Reached only when every check passed, so a refused OK leaves both the port and the PortLast
    // section untouched.
    SaveSettings(FPort);
    SaveLast(QStringLiteral("PortLast"));
    return true;
}

void TAddPort::btnOKClick() {
    // When a check fails the dialog stays open.
    if (CheckAndSave())
        accept();
}
