/*
 * Wraps the modal steps of the device dialogs (message box, colour picker, dialog exec) behind
 * replaceable hooks held in one lazily built static record. It also builds the shared dialog frame
 * with its side picture, converts between 0x00BBGGRR integers and QColor, and fills and translates
 * the serial line and break action combo boxes. The side picture is drawn once on demand unless
 * one was handed in.
 */
#include "uDevGuiUtils.h"

#include "uSerialPortList.h"

#include <QComboBox>
#include <QCoreApplication>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/uGuiUtils.h"

#include <QColorDialog>
#include <QDialog>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {

struct THooks {
    TDevMessageHook Message;
    TDevColorHook Color;
    TDevDialogHook Dialog;
    QPixmap Side;
};

// A function-local static, so the hooks exist on first use regardless of static initialisation
// order.
THooks& Hooks() {
    static THooks hooks;
    return hooks;
}

QPixmap DrawnSidePixmap() {
    QPixmap pix(96, 320);
    QPainter p(&pix);
    QLinearGradient g(0, 0, 0, pix.height());
    g.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    g.setColorAt(1, QColor(0x8F, 0xB8, 0xE8));
    p.fillRect(pix.rect(), g);
    p.setPen(QColor(255, 255, 255, 200));
    QFont f = p.font();
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 16, pix.width(), 40), Qt::AlignCenter, QStringLiteral("ZYB"));
    return pix;
}

} // namespace

QColor BgrToColor(TColor aColor) {
    // Red sits in the low byte: 0x00332211 gives red 0x11, green 0x22, blue 0x33.
    return QColor(int(aColor & 0xFF), int((aColor >> 8) & 0xFF), int((aColor >> 16) & 0xFF));
}

TColor ColorToBgr(const QColor& aColor) {
    // Alpha is dropped; the top byte is always zero.
    return TColor(aColor.red()) | (TColor(aColor.green()) << 8) | (TColor(aColor.blue()) << 16);
}

int DevMessageBox(QWidget* aOwner, const QString& aText, int aFlags) {
    if (Hooks().Message)
        return Hooks().Message(aOwner, aText, aFlags);
    return ShowAppMessageBox(aOwner, aText, aFlags);
}

bool DevPickColor(QWidget* aOwner, TColor& aColor) {
    if (Hooks().Color)
        return Hooks().Color(aOwner, aColor);
    // A cancelled dialog returns an invalid colour, so aColor keeps its old value and false is
    // returned.
    const QColor chosen = QColorDialog::getColor(BgrToColor(aColor), aOwner);
    if (!chosen.isValid())
        return false;
    aColor = ColorToBgr(chosen);
    return true;
}

int DevExecDialog(QDialog& aDialog) {
    if (Hooks().Dialog)
        return Hooks().Dialog(aDialog);
    return aDialog.exec();
}

void SetDevMessageHook(TDevMessageHook aHook) {
    Hooks().Message = std::move(aHook);
}
void SetDevColorHook(TDevColorHook aHook) {
    Hooks().Color = std::move(aHook);
}
void SetDevDialogHook(TDevDialogHook aHook) {
    Hooks().Dialog = std::move(aHook);
}

QPixmap DialogSidePixmap() {
    // Drawn only while no picture is stored; handing in a null pixmap makes the next call draw the
    // panel again.
    if (Hooks().Side.isNull())
        Hooks().Side = DrawnSidePixmap();
    return Hooks().Side;
}

void SetDialogSidePixmap(const QPixmap& aPixmap) {
    Hooks().Side = aPixmap;
}

QLabel* NewSidePicture(QWidget* aParent) {
    auto* side = new QLabel(aParent);
    side->setObjectName(QStringLiteral("cSidePic"));
    const QPixmap pix = DialogSidePixmap();
    side->setPixmap(pix);
    side->setScaledContents(true);
    // Fixed to the picture's width, while the height stretches with the dialog through scaled
    // contents.
    side->setFixedWidth(pix.width());
    side->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return side;
}

void RefuseField(QWidget* aDialog, QWidget* aField, const QString& aText, int aFlags) {
    if (!aText.isEmpty())
        DevMessageBox(aDialog, aText, aFlags);
    // An editable combo box is reached through its line edit; other widgets only get the focus.
    // aField must not be null.
    if (auto* edit = qobject_cast<QLineEdit*>(aField))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(aField); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    aField->setFocus();
}

void SetBreakActionTexts(QComboBox* aBox) {
    // One translation context for both dialogs that offer the break actions.
    static const char* const texts[] = {QT_TRANSLATE_NOOP("TAddDevice", "Shutdown Comm"),
                                        QT_TRANSLATE_NOOP("TAddDevice", "Keep Current"),
                                        QT_TRANSLATE_NOOP("TAddDevice", "Fill Max Value"),
                                        QT_TRANSLATE_NOOP("TAddDevice", "Fill Min Value"),
                                        QT_TRANSLATE_NOOP("TAddDevice", "Fill in -.--")};
    // The box is expected to already hold the five entries, in stored-value order.
    for (int i = 0; i < 5; ++i)
        aBox->setItemText(i, QCoreApplication::translate("TAddDevice", texts[i]));
}

void FillSerialLineChoices(QComboBox* aPort, QComboBox* aParity, QComboBox* aStopBit) {
    aPort->setEditable(true);
    // NoInsert lets any name be typed without adding it to the list.
    aPort->setInsertPolicy(QComboBox::NoInsert);
    // The serial lines this machine really has come first, by their device names; the
    // COMn names follow for settings made elsewhere.
    aPort->addItems(SystemSerialPorts());
    for (int i = 1; i <= 32; ++i)
        aPort->addItem(QStringLiteral("COM%1").arg(i));
    // Three placeholder parity entries; SetParityTexts gives them their texts later.
    aParity->addItems({QString(), QString(), QString()});
    aStopBit->addItems({QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")});
}

void SetParityTexts(QComboBox* aParity) {
    // One translation context for both dialogs that offer the parity.
    aParity->setItemText(0, QCoreApplication::translate("TAddPort", "None"));
    aParity->setItemText(1, QCoreApplication::translate("TAddPort", "Odd"));
    aParity->setItemText(2, QCoreApplication::translate("TAddPort", "Even"));
}

int ValidIndex(const QComboBox* aBox, int aIndex) {
    // For example, with three entries index 3 gives -1, which as a current index clears the
    // selection.
    return aIndex >= 0 && aIndex < aBox->count() ? aIndex : -1;
}

void LayOutSideDialog(QDialog* aDialog, QVBoxLayout* aFields, QPushButton* aOK,
                      QPushButton* aCancel) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(aOK);
    buttons->addWidget(aCancel);
    // The stretch sits above the buttons and pushes them to the bottom.
    aFields->addStretch();
    aFields->addLayout(buttons);
    auto* main = new QHBoxLayout(aDialog);
    main->addWidget(NewSidePicture(aDialog));
    // Only the fields column gets stretch, so the side picture keeps its fixed width.
    main->addLayout(aFields, 1);
    aOK->setDefault(true);
    QObject::connect(aCancel, &QPushButton::clicked, aDialog, &QDialog::reject);
}
