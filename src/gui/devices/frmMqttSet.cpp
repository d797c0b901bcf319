/*
 * Presents the MQTT publishing settings as a form page, and wraps that page in a small OK/Cancel
 * dialog. LoadSettings fills the fields from the application settings file and UpdateView enables
 * them according to the two check boxes. On OK, CheckAndApply runs Check (first failing field
 * wins, its text selected and focused), then SaveSettings, then restarts publishing when the
 * stored section differs from before or publishing is on but no publisher exists. Only the
 * dialog's OK path saves; Cancel leaves the settings file untouched.
 */
#include "frmMqttSet.h"

#include "mqtt/uMqttService.h"
#include "mqtt/uMqttSettings.h"
#include "uDevGuiUtils.h"
#include "units/uAppUtils.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A line edit with its "..." button beside it.
QWidget* WithButton(QLineEdit* aEdit, QPushButton* aButton) {
    // The box is created without a parent; adding it to the form layout reparents it to the page.
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(aEdit, 1);
    row->addWidget(aButton);
    return box;
}

} // namespace

TMqttSet::TMqttSet(QWidget* aParent)
    : QWidget(aParent), cEnabled(new QCheckBox(this)), cHost(new QLineEdit(this)),
      cPort(new QSpinBox(this)), cClientId(new QLineEdit(this)), cPrefix(new QLineEdit(this)),
      cUser(new QLineEdit(this)), cPasswordFile(new QLineEdit(this)),
      btnPasswordFile(new QPushButton(this)), cUseTls(new QCheckBox(this)),
      cCaFile(new QLineEdit(this)), btnCaFile(new QPushButton(this)),
      cQueueSize(new QSpinBox(this)), lHost(new QLabel(this)), lPort(new QLabel(this)),
      lClientId(new QLabel(this)), lPrefix(new QLabel(this)), lUser(new QLabel(this)),
      lPasswordFile(new QLabel(this)), lCaFile(new QLabel(this)), lQueueSize(new QLabel(this)),
      lTopics(new QLabel(this)) {
    setObjectName(QStringLiteral("MqttSet"));
    cEnabled->setObjectName(QStringLiteral("cEnabled"));
    cHost->setObjectName(QStringLiteral("cHost"));
    cPort->setObjectName(QStringLiteral("cPort"));
    cClientId->setObjectName(QStringLiteral("cClientId"));
    cPrefix->setObjectName(QStringLiteral("cPrefix"));
    cUser->setObjectName(QStringLiteral("cUser"));
    cPasswordFile->setObjectName(QStringLiteral("cPasswordFile"));
    cUseTls->setObjectName(QStringLiteral("cUseTls"));
    cCaFile->setObjectName(QStringLiteral("cCaFile"));
    cQueueSize->setObjectName(QStringLiteral("cQueueSize"));
    // The port range keeps 0 out, so every saved port is at least 1.
    cPort->setRange(1, 65535);
    cQueueSize->setRange(1, TMqttSettings::kMaxQueueSize);
    // Client IDs are capped at 23 characters at typing time, so an over-long one can never reach
    // the settings.
    cClientId->setMaxLength(23);
    btnPasswordFile->setText(QStringLiteral("..."));
    btnCaFile->setText(QStringLiteral("..."));
    // Room for a host name and a path; the browse buttons as narrow as their dots.
    const int wide = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36;
    for (QLineEdit* e : {cHost, cClientId, cPrefix, cUser, cPasswordFile, cCaFile})
        e->setMinimumWidth(wide);
    for (QPushButton* b : {btnPasswordFile, btnCaFile})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) * 3);
    lTopics->setWordWrap(true);

    auto* form = new QFormLayout;
    // Single-widget rows span both columns, so the check boxes carry their own text instead of a
    // label.
    form->addRow(cEnabled);
    form->addRow(lHost, cHost);
    form->addRow(lPort, cPort);
    form->addRow(lClientId, cClientId);
    form->addRow(lPrefix, cPrefix);
    form->addRow(lUser, cUser);
    form->addRow(lPasswordFile, WithButton(cPasswordFile, btnPasswordFile));
    form->addRow(cUseTls);
    form->addRow(lCaFile, WithButton(cCaFile, btnCaFile));
    form->addRow(lQueueSize, cQueueSize);
    auto* page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addWidget(lTopics);
    page->addStretch(1);

    // Toggling either box re-runs the enable rules at once.
    connect(cEnabled, &QCheckBox::toggled, this, &TMqttSet::UpdateView);
    connect(cUseTls, &QCheckBox::toggled, this, &TMqttSet::UpdateView);
    connect(btnPasswordFile, &QPushButton::clicked, this,
            [this] { Browse(cPasswordFile, tr("Password File")); });
    connect(btnCaFile, &QPushButton::clicked, this,
            [this] { Browse(cCaFile, tr("Certificate Authority File")); });

    // Texts are set before loading so the first UpdateView already acts on labelled widgets;
    // LoadSettings runs after the connections exist.
    RetranslateUi();
    LoadSettings();
}

void TMqttSet::RetranslateUi() {
    cEnabled->setText(tr("Publish live rows to an MQTT broker"));
    lHost->setText(tr("Broker Host"));
    lPort->setText(tr("Broker Port"));
    lClientId->setText(tr("Client ID"));
    cClientId->setPlaceholderText(tr("zyb- and the computer's name"));
    lPrefix->setText(tr("Topic Prefix"));
    lUser->setText(tr("User Name"));
    lPasswordFile->setText(tr("Password File"));
    cPasswordFile->setPlaceholderText(tr("a file only you can read"));
    cUseTls->setText(tr("Use TLS"));
    lCaFile->setText(tr("CA File"));
    lQueueSize->setText(tr("Rows kept per recorder while the broker is away"));
    lTopics->setText(tr("Topics: prefix/port/recorder/data, /meta and /status. Changes take "
                        "effect when OK is pressed."));
}

void TMqttSet::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(e);
}

// The dialog opens at the path already typed; cancelling returns an empty name and leaves the
// field as it was.
void TMqttSet::Browse(QLineEdit* aField, const QString& aTitle) {
    const QString name = QFileDialog::getOpenFileName(this, aTitle, aField->text());
    if (!name.isEmpty())
        aField->setText(name);
}

void TMqttSet::LoadSettings() {
    TMqttSettings s;
    s.Load(AppIni());
    cEnabled->setChecked(s.Enabled);
    cHost->setText(s.Host);
    cPort->setValue(s.Port);
    cClientId->setText(s.ClientId);
    cPrefix->setText(s.Prefix);
    cUser->setText(s.User);
    cPasswordFile->setText(s.PasswordFile);
    cUseTls->setChecked(s.UseTls);
    cCaFile->setText(s.CaFile);
    cQueueSize->setValue(s.QueueSize);
    // Called explicitly because setChecked emits toggled only when the state actually changes.
    UpdateView();
}

void TMqttSet::SaveSettings() {
    TMqttSettings s;
    s.Enabled = cEnabled->isChecked();
    // Text fields are trimmed before saving, except the user name, which is stored exactly as
    // typed.
    s.Host = cHost->text().trimmed();
    s.Port = cPort->value();
    s.ClientId = cClientId->text().trimmed();
    s.Prefix = cPrefix->text().trimmed();
    s.User = cUser->text();
    s.PasswordFile = cPasswordFile->text().trimmed();
    s.UseTls = cUseTls->isChecked();
    s.CaFile = cCaFile->text().trimmed();
    s.QueueSize = cQueueSize->value();
    s.Save(AppIni());
}

QString TMqttSet::Check(QWidget*& aField) const {
    // Cleared first so callers never see a field left over from an earlier call.
    aField = nullptr;
    // Publishing switched off keeps whatever was typed, for the next time.
    if (!cEnabled->isChecked())
        return QString();
    // Only the fields the checks look at are copied; Enabled, User and PasswordFile stay at their
    // defaults here.
    TMqttSettings s;
    s.Host = cHost->text().trimmed();
    s.Port = cPort->value();
    s.ClientId = cClientId->text().trimmed();
    s.Prefix = cPrefix->text().trimmed();
    s.UseTls = cUseTls->isChecked();
    s.CaFile = cCaFile->text().trimmed();
    s.QueueSize = cQueueSize->value();
    // With no host the settings' own check supplies the message, but the host field is the one
    // blamed.
    if (s.Host.isEmpty()) {
        aField = cHost;
        return s.Check();
    }
    if (const QString why = CheckTopicPrefix(s.Prefix); !why.isEmpty()) {
        aField = cPrefix;
        return why;
    }
    if (const QString why = s.Check(); !why.isEmpty()) {
        // The error is pinned on the CA file when TLS is on with no CA file named, otherwise on
        // the client ID.
        aField = s.UseTls && s.CaFile.isEmpty() ? cCaFile : cClientId;
        return why;
    }
    // The password file is checked last and only when named: reading it must succeed, and the
    // exception text becomes the refusal.
    if (!cPasswordFile->text().trimmed().isEmpty()) {
        try {
            ReadPasswordFile(cPasswordFile->text().trimmed());
        } catch (const std::exception& e) {
            aField = cPasswordFile;
            return QString::fromUtf8(e.what());
        }
    }
    return QString();
}

void TMqttSet::UpdateView() {
    const bool on = cEnabled->isChecked();
    // The Enabled box itself and the topics note are left out, so publishing can always be
    // switched back on.
    for (QWidget* w : std::initializer_list<QWidget*>{
             cHost, cPort, cClientId, cPrefix, cUser, cPasswordFile, btnPasswordFile, cUseTls,
             cQueueSize, lHost, lPort, lClientId, lPrefix, lUser, lPasswordFile, lQueueSize})
        w->setEnabled(on);
    // The CA fields need both publishing and TLS on.
    const bool tls = on && cUseTls->isChecked();
    cCaFile->setEnabled(tls);
    btnCaFile->setEnabled(tls);
    lCaFile->setEnabled(tls);
}

bool TMqttSet::CheckAndApply(QWidget* aDialog) {
    QWidget* field = nullptr;
    if (const QString why = Check(field); !why.isEmpty()) {
        RefuseField(aDialog, field, why);
        return false;
    }
    // Both snapshots go through Load, so any normalisation applied by saving and loading affects
    // both sides of the comparison equally.
    TMqttSettings before;
    before.Load(AppIni());
    SaveSettings();
    TMqttSettings after;
    after.Load(AppIni());
    // Restarts when anything changed, and also when publishing is enabled but no publisher is
    // running, e.g. it failed to start earlier.
    if (!(after == before) || (after.Enabled && !MqttPublisher()))
        StartMqttFromSettings();
    return true;
}

TMqttSetDlg::TMqttSetDlg(QWidget* aParent)
    : QDialog(aParent), pMqtt(new TMqttSet(this)), btnOK(new QPushButton(this)),
      btnCancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("MqttSetDlg"));
    auto* right = new QVBoxLayout;
    right->addWidget(pMqtt);
    LayOutSideDialog(this, right, btnOK, btnCancel);
    // The dialog closes only when the checks pass and the settings were applied; a refusal keeps
    // it open with the bad field focused.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (pMqtt->CheckAndApply(this))
            accept();
    });
    RetranslateUi();
}

void TMqttSetDlg::RetranslateUi() {
    setWindowTitle(tr("MQTT Setting"));
    btnOK->setText(tr("&OK"));
    btnCancel->setText(tr("&Cancel"));
}

void TMqttSetDlg::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(e);
}
