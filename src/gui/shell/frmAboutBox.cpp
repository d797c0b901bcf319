/*
 * Builds a modal About dialog with the application icon at 64 pixels on the left, the title and
 * version stacked beside it, and a centred default OK button that accepts the dialog. The title
 * and version labels stay reachable through accessors after construction.
 */
#include "frmAboutBox.h"

#include "uGuiUtils.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent), FProductName(new QLabel(this)), FVersion(new QLabel(this)) {
    setObjectName(QStringLiteral("AboutBox"));
    const QString title = AppTitle();
    const QString version = AppVersionText();
    // The translated pattern is filled printf-style, so both texts pass as UTF-8 bytes and a
    // translation must keep two %s placeholders in the same order.
    setWindowTitle(QString::asprintf(tr("About %s %s").toUtf8().constData(),
                                     title.toUtf8().constData(), version.toUtf8().constData()));

    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    FProductName->setText(title);
    FProductName->setFont(ProgramFont(QStringLiteral("Tahoma"), 20));
    FVersion->setText(version);

    auto* ok = new QPushButton(tr("&OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(FProductName);
    texts->addWidget(FVersion);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}
