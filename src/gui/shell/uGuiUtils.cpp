/*
 * Holds the helpers behind the program's message boxes, text prompt, folder picker, fonts and date
 * and time fields. A message flag word holds the button set in its low four bits and the icon in
 * the next four bits. MsgButtons and MsgIcon decode those bits, and MsgResult maps the pressed Qt
 * button back to the program's id values. Fonts are built through FamiliesFor, so a named family
 * leads only when it draws the Chinese glyphs and unit symbols.
 */
#include "uGuiUtils.h"

#include "docs/uAppHost.h"
#include "uFonts.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimeEdit>
#include <QVBoxLayout>

QString AppTitle() {
    return QCoreApplication::translate("TRecMgrMain", "ZYB");
}

QString AppVersionText() {
    return QStringLiteral("2.0.2");
}

QMessageBox::StandardButtons MsgButtons(int flags) {
    // Unknown button codes, as well as mbOK, give a single OK button.
    switch (flags & 0x0F) {
    case mbOKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case mbYesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case mbYesNo:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon MsgIcon(int flags) {
    // Unknown icon bits give no icon.
    switch (flags & 0xF0) {
    case mbIconError:
        return QMessageBox::Critical;
    case mbIconQuestion:
        return QMessageBox::Question;
    case mbIconWarning:
        return QMessageBox::Warning;
    case mbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Any button other than Yes, No or a cancel-like result counts as idOK.
int MsgResult(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Yes:
        return idYes;
    case QMessageBox::No:
        return idNo;
    case QMessageBox::Cancel:
    case QMessageBox::Escape:
    case QMessageBox::NoButton:
        return idCancel;
    default:
        return idOK;
    }
}

int ShowAppMessageBox(QWidget* owner, const QString& text, int flags) {
    QMessageBox box(MsgIcon(flags), AppTitle(), text, MsgButtons(flags), owner);
    const auto result = QMessageBox::StandardButton(box.exec());
    // Closing a question box with its window button counts as its last button.
    if (result == QMessageBox::NoButton || result == QMessageBox::Escape) {
        // Example: closing a Yes/No box with the window button gives idNo, not idCancel. OK/Cancel
        // and Yes/No/Cancel boxes fall through to MsgResult and give idCancel.
        if ((flags & 0x0F) == mbYesNo)
            return idNo;
        if ((flags & 0x0F) == mbOK)
            return idOK;
    }
    return MsgResult(result);
}

bool InputQueryBox(const QString& caption, const QString& prompt, QString& value) {
    QDialog dlg;
    dlg.setWindowTitle(caption);
    // Tahoma leads only when FamiliesFor finds it installed and drawing the Chinese glyphs and
    // symbols; otherwise the program's chosen families are used.
    dlg.setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));
    auto* label = new QLabel(prompt, &dlg);
    auto* edit = new QLineEdit(&dlg);
    edit->setObjectName(QStringLiteral("Edit"));
    edit->setMaxLength(255);
    edit->setText(value);
    edit->selectAll();
    auto* ok = new QPushButton(QCoreApplication::translate("TRecMgrMain", "&OK"), &dlg);
    auto* cancel = new QPushButton(QCoreApplication::translate("TRecMgrMain", "&Cancel"), &dlg);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(&dlg);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addSpacing(15);
    layout->addLayout(buttons);

    // At least 300 pixels, otherwise the prompt's width plus 10; the extra 16 covers the two
    // 8-pixel margins. Example: a 400-pixel prompt gives 410, so the dialog is 426 wide.
    const int width = std::max(300, label->fontMetrics().horizontalAdvance(prompt) + 10);
    dlg.setFixedWidth(width + 16);
    dlg.adjustSize();
    // Centred on the primary screen's free area rather than on any owner; without a screen the
    // dialog keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        dlg.move(area.center() - QPoint(dlg.width() / 2, dlg.height() / 2));
    }
    edit->setFocus();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    value = edit->text();
    return true;
}

bool BrowseFolder(QWidget* owner, const QString& title, const QString& root, QString& folder) {
    const QString start =
        root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : root;
    const QString chosen = QFileDialog::getExistingDirectory(
        owner, title, start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // An empty result means the picker was cancelled, and folder is left unchanged.
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

QFont ProgramFont(const QString& family, int pixelSize) {
    QFont font;
    font.setFamilies(FamiliesFor(family));
    font.setPixelSize(pixelSize);
    return font;
}

QFont ProgramFontPt(const QString& family, int pointSize) {
    QFont font;
    font.setFamilies(FamiliesFor(family));
    font.setPointSize(pointSize);
    return font;
}

QDateEdit* NewDateField(QWidget* parent, const char* aName) {
    auto* e = new QDateEdit(parent);
    e->setObjectName(QLatin1String(aName));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The size hint leaves no room for the whole date beside the calendar button.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("8888-88-88")) + 48);
    return e;
}

QTimeEdit* NewTimeField(QWidget* parent, const char* aName) {
    auto* e = new QTimeEdit(parent);
    e->setObjectName(QLatin1String(aName));
    e->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return e;
}
