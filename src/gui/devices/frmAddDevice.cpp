/*
 * Edits one recorder device's settings. LoadSettings fills the fields from the device, and the
 * port field shows the name of the device's parent. The name is checked against its siblings
 * whenever the name field loses focus. OK runs SaveSettings, which checks the name, then the
 * address, then that the address is unused, and writes every field to the device only when all
 * checks pass. Any failed check shows a message and puts focus back on the field at fault. The
 * chosen colour is held in FColor until it is saved.
 */
#include "frmAddDevice.h"

#include "devices/uDevTreeXml.h"
#include "devices/uPortCheck.h"
#include "docs/uAppHost.h"
#include "uDevGuiUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Interval choices in seconds. LoadSettings selects by text, so an interval not in this list
// leaves nothing selected and SaveSettings keeps the device's own interval.
const QStringList cIntervals = {"1",  "2",   "4",   "6",   "15",  "30",
                                "60", "120", "240", "300", "600", "1800"};
} // namespace

TAddDevice::TAddDevice(TRecDevice* aDev, QWidget* aParent)
    : QDialog(aParent), cPort(new QLineEdit(this)), cName(new QLineEdit(this)),
      cAddr(new QSpinBox(this)), cInterval(new QComboBox(this)), cBreakAct(new QComboBox(this)),
      cBackColor(new QPushButton(this)), cDisabled(new QCheckBox(this)),
      btnOK(new QPushButton(this)), btnCancel(new QPushButton(this)), FDev(aDev),
      lPort(new QLabel(this)), lName(new QLabel(this)), lAddr(new QLabel(this)),
      lInterval(new QLabel(this)), lBreakAct(new QLabel(this)), lBackColor(new QLabel(this)) {
    setObjectName(QStringLiteral("AddDevice"));
    cPort->setObjectName(QStringLiteral("cPort"));
    cName->setObjectName(QStringLiteral("cName"));
    cAddr->setObjectName(QStringLiteral("cAddr"));
    cInterval->setObjectName(QStringLiteral("cInterval"));
    cBreakAct->setObjectName(QStringLiteral("cBreakAct"));
    cBackColor->setObjectName(QStringLiteral("cBackColor"));
    cDisabled->setObjectName(QStringLiteral("cDisabled"));

    // Read-only, without focus and painted in the window colour, so the port field reads as a
    // label.
    cPort->setReadOnly(true);
    cPort->setFocusPolicy(Qt::NoFocus);
    QPalette readOnly = cPort->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    cPort->setPalette(readOnly);
    cAddr->setRange(0, 255);
    cInterval->addItems(cIntervals);
    // Five empty items whose texts come from SetBreakActionTexts on every retranslation; an item's
    // index is the stored break action.
    for (int i = 0; i < 5; ++i)
        cBreakAct->addItem(QString());
    // Flat with its background filled, so the colour set by SetSwatchColor shows.
    cBackColor->setFixedSize(64, 22);
    cBackColor->setFlat(true);
    cBackColor->setAutoFillBackground(true);

    auto* form = new QFormLayout;
    form->addRow(lPort, cPort);
    form->addRow(lName, cName);
    form->addRow(lAddr, cAddr);
    form->addRow(lInterval, cInterval);
    form->addRow(lBreakAct, cBreakAct);
    form->addRow(lBackColor, cBackColor);
    form->addRow(cDisabled);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    LayOutSideDialog(this, right, btnOK, btnCancel);

    connect(btnOK, &QPushButton::clicked, this, &TAddDevice::btnOKClick);
    connect(cBackColor, &QPushButton::clicked, this, &TAddDevice::cBackColorClick);
    connect(cName, &QLineEdit::editingFinished, this, &TAddDevice::cNameExit);

    RetranslateUi();
    LoadSettings(aDev);
}

TAddDevice::~TAddDevice() {
    // Focus leaves the name field while the children are destroyed; that is no edit.
    disconnect(cName, nullptr, this, nullptr);
}

void TAddDevice::RetranslateUi() {
    setWindowTitle(tr("Add Device"));
    lPort->setText(tr("Port Name"));
    lName->setText(tr("Device Name"));
    lAddr->setText(tr("Device Address:"));
    lInterval->setText(tr("Interval (sec):"));
    lBreakAct->setText(tr("Break Action"));
    SetBreakActionTexts(cBreakAct);
    lBackColor->setText(tr("Back Color"));
    cDisabled->setText(tr("Device Disabled"));
    btnOK->setText(tr("&OK"));
    btnCancel->setText(tr("&Cancel"));
}

void TAddDevice::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(e);
}

void TAddDevice::SetSwatchColor(TColor aColor) {
    // FColor is the value SaveSettings writes back; the palette and the style sheet both get the
    // colour converted by BgrToColor.
    FColor = aColor;
    QPalette pal = cBackColor->palette();
    pal.setColor(QPalette::Button, BgrToColor(aColor));
    cBackColor->setPalette(pal);
    cBackColor->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                                  .arg(BgrToColor(aColor).name()));
}

void TAddDevice::LoadSettings(TRecDevice* aDev) {
    // A device without a parent shows an empty port.
    cPort->setText(aDev->Parent() ? aDev->Parent()->Name() : QString());
    cName->setText(aDev->Name());
    cAddr->setValue(aDev->Addr());
    cInterval->setCurrentIndex(cInterval->findText(QString::number(aDev->Interval())));
    // A break action outside the list selects nothing, and saving then leaves the device's value
    // unchanged.
    cBreakAct->setCurrentIndex(
        aDev->BreakAct() >= 0 && aDev->BreakAct() < cBreakAct->count() ? aDev->BreakAct() : -1);
    SetSwatchColor(aDev->BackColor());
    // Only dsDisabled ticks the box. Because saving writes dsOffline whenever the box is unticked,
    // any other state becomes dsOffline on OK.
    cDisabled->setChecked(aDev->State() == dsDisabled);
    UpdateView();
}

// The message box is modal; focus returns to the field at fault afterwards.
void TAddDevice::Refuse(QWidget* aField, const QString& aText) {
    DevMessageBox(this, aText, mbOK);
    aField->setFocus();
}

void TAddDevice::cNameExit() {
    // Leaving for Cancel is no edit; stopping it there would trap the user in the dialog.
    if (FInNameCheck || QApplication::focusWidget() == btnCancel)
        return;
    // The message box takes focus from the field, which would finish the edit again and re-enter
    // this check; the flag stops that.
    FInNameCheck = true;
    // The trimmed name is written back, so the field shows exactly what gets compared and saved.
    cName->setText(cName->text().trimmed());
    if (IsNameUsedBy(FDev->Parent(), FDev, cName->text()))
        Refuse(cName, tr("Name is used!"));
    FInNameCheck = false;
}

// Stops at the first failed check and returns false, leaving the device untouched; the name is
// trimmed here just as in cNameExit.
bool TAddDevice::SaveSettings(TRecDevice* aDev) {
    const QString name = cName->text().trimmed();
    if (IsNameUsedBy(aDev->Parent(), aDev, name)) {
        Refuse(cName, tr("Name is used!"));
        return false;
    }
    // The number box lets its text be emptied while typing.
    const auto addr = ParseXmlInt(cAddr->cleanText());
    // An empty or unparsable text, or a negative number, is refused.
    if (!addr || *addr < 0) {
        Refuse(cAddr, tr("Device Address error!"));
        return false;
    }
    if (IsAddrUsedIn(aDev->Parent(), aDev, *addr)) {
        Refuse(cAddr, tr("Device Address has been used!"));
        return false;
    }
    aDev->SetName(name);
    aDev->SetAddr(*addr);
    if (cInterval->currentIndex() >= 0)
        aDev->SetInterval(ParseXmlInt(cInterval->currentText()).value_or(aDev->Interval()));
    if (cBreakAct->currentIndex() >= 0)
        aDev->SetBreakAct(cBreakAct->currentIndex());
    aDev->SetBackColor(FColor);
    aDev->SetState(cDisabled->isChecked() ? dsDisabled : dsOffline);
    return true;
}

void TAddDevice::cBackColorClick() {
    TColor color = FColor;
    // A cancelled colour pick leaves FColor and the swatch as they were.
    if (DevPickColor(this, color))
        SetSwatchColor(color);
}

void TAddDevice::btnOKClick() {
    // A refused save keeps the dialog open, with focus already on the field at fault.
    if (SaveSettings(FDev))
        accept();
}
