/*
 * Asks for a row step in a modal dialog. accept refuses to close until the edit holds a whole
 * number above zero, and Interval reads the value back afterwards. The export dialog uses
 * ParseStep to check its own step field.
 */
#include "frmFilterSet.h"

#include "docs/uAppHost.h"
#include "shell/uGuiUtils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFilterSet::TFilterSet(int aInterval, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FilterSet"));
    setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));
    FPrompt = new QLabel(this);
    FUnit = new QLabel(this);
    FEdit = new QLineEdit(QString::number(aInterval), this);
    FEdit->setObjectName(QStringLiteral("StepEdit"));
    FEdit->setMaxLength(10);
    FOk = new QPushButton(this);
    FOk->setObjectName(QStringLiteral("OkButton"));
    FOk->setDefault(true);
    FCancel = new QPushButton(this);
    FCancel->setObjectName(QStringLiteral("CancelButton"));
    connect(FOk, &QPushButton::clicked, this, &TFilterSet::accept);
    connect(FCancel, &QPushButton::clicked, this, &TFilterSet::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(FPrompt);
    row->addWidget(FEdit, 1);
    row->addWidget(FUnit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    RetranslateUi();
    FEdit->selectAll();
}

int TFilterSet::ParseStep(const QString& aText) {
    bool ok = false;
    const int v = aText.trimmed().toInt(&ok);
    // " 12 " gives 12. "0", "-4", "1.5", "abc" and numbers beyond the int range make toInt fail or
    // fall below 1, so they give 0.
    return ok && v > 0 ? v : 0;
}

int TFilterSet::Interval() const {
    const int v = ParseStep(FEdit->text());
    // A value the edit no longer holds as a valid step reads as 1.
    return v > 0 ? v : 1;
}

void TFilterSet::accept() {
    // The message is shown and the dialog stays open, with the text selected for retyping.
    if (ParseStep(FEdit->text()) <= 0) {
        AppMessageBox(tr("Please enter an integer greater than zero"), mbOK);
        FEdit->selectAll();
        FEdit->setFocus();
        return;
    }
    QDialog::accept();
}

void TFilterSet::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(e);
}

void TFilterSet::RetranslateUi() {
    setWindowTitle(tr("Filter"));
    FPrompt->setText(tr("The intervening time:"));
    FUnit->setText(tr("interval"));
    FOk->setText(tr("&OK"));
    FCancel->setText(tr("&Cancel"));
}
