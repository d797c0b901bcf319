// The MQTT page of the communication settings: what a fresh settings file shows, what OK
// stores (never a password), and the fields OK refuses with the dialog left open.
#include "DevGuiTestUtil.h"
#include "devices/frmComSet.h"
#include "devices/frmDevTree.h"
#include "devices/frmMqttSet.h"
#include "devices/uDevTree.h"
#include "mqtt/uMqttPublisher.h"
#include "mqtt/uMqttService.h"
#include "mqtt/uMqttSettings.h"
#include "shell/uLanguage.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

// Each test gets a fresh environment from init, and cleanup stops any publishing an OK started, so
// every test begins with no publisher and an untouched settings file.
class TMqttSetTest : public QObject {
    Q_OBJECT
private:
    // Recreated by init for every test; the tests read the dialog's messages, the settings file
    // name and the dialog hook from it.
    std::unique_ptr<TDevGuiEnv> FEnv;
    // Lives as long as the test object, so password files written here stay in place while the
    // dialog and the stored settings point at them.
    QTemporaryDir FFiles;

    // Writes a password file and gives it the permission bits aMode, then returns its path; the
    // tests pass 0600 for a file OK accepts and 0644 for one it refuses.
    QString Secret(const QString& aName, int aMode) {
        const QString f = FFiles.filePath(aName);
        WriteWholeFile(f, "s3cret-pass\n");
        ::chmod(QFile::encodeName(f).constData(), mode_t(aMode));
        return f;
    }
    // OK pressed: whether the dialog closed; what it said is in FEnv->Messages.
    bool Ok(TComSet& aDlg) {
        // Clearing first means that after the click the list holds only what this press said,
        // which lets the refusal test demand exactly one message.
        FEnv->Messages.clear();
        QTest::mouseClick(aDlg.btnOK, Qt::LeftButton);
        // A refused OK leaves the dialog open, so its result never becomes Accepted.
        return aDlg.result() == QDialog::Accepted;
    }

private slots:
    void init() {
        FEnv = std::make_unique<TDevGuiEnv>();
        // Fixes the default locale to C so the tests do not depend on the machine's locale.
        QLocale::setDefault(QLocale::c());
    }
    void cleanup() {
        // Stops what an accepted OK started, so that the next test's checks of MqttPublisher()
        // against nullptr start from nothing.
        StopMqtt(0);
        FEnv.reset();
    }

    void freshFileShowsThePageOffWithItsDefaults() {
        TComSet dlg;
        TMqttSet* p = dlg.pMqtt;
        QVERIFY(!p->cEnabled->isChecked());
        QCOMPARE(p->cHost->text(), QStringLiteral("localhost"));
        QCOMPARE(p->cPort->value(), 1883);
        QCOMPARE(p->cPrefix->text(), QStringLiteral("zyb"));
        QCOMPARE(p->cQueueSize->value(), 3600);
        // Each switch enables the fields below it: Enabled unlocks the host, and TLS unlocks the
        // CA file.
        QVERIFY(!p->cHost->isEnabled());
        p->cEnabled->setChecked(true);
        QVERIFY(p->cHost->isEnabled());
        QVERIFY(!p->cCaFile->isEnabled());
        p->cUseTls->setChecked(true);
        QVERIFY(p->cCaFile->isEnabled());
        // Both are switched back before OK; TLS left on with no CA file would be refused, as the
        // "TLS without CA" row shows.
        p->cUseTls->setChecked(false);
        p->cEnabled->setChecked(false);
        // Switched off, OK leaves the section off and starts nothing.
        QVERIFY(Ok(dlg));
        // Reading the section back from the settings file checks what OK wrote, not what the
        // widgets still show.
        TMqttSettings s;
        s.Load(AppIni());
        QVERIFY(!s.Enabled);
        QCOMPARE(MqttPublisher(), nullptr);
    }

    void okStoresTheSectionButNoPassword() {
        TComSet dlg;
        TMqttSet* p = dlg.pMqtt;
        p->cEnabled->setChecked(true);
        // Nothing listens there: publishing starts and waits for the broker.
        p->cHost->setText(QStringLiteral("127.0.0.1"));
        // Port 1 on the loopback address has no broker, so the publisher can start but never
        // connects.
        p->cPort->setValue(1);
        p->cClientId->setText(QStringLiteral("site7"));
        p->cPrefix->setText(QStringLiteral("plant/site7"));
        p->cUser->setText(QStringLiteral("zyb"));
        // Owner-only bits (0600) pass the permission check that the "open password file" row fails
        // with 0644.
        p->cPasswordFile->setText(Secret(QStringLiteral("ok.pw"), 0600));
        p->cQueueSize->setValue(7200);
        // Shows the MQTT page for an optional screenshot, then makes the first page current again
        // before OK is pressed.
        cleanupShot(dlg);
        QVERIFY(Ok(dlg));
        QVERIFY2(FEnv->Messages.isEmpty(), qPrintable(FEnv->Messages.join('\n')));
        TMqttSettings s;
        s.Load(AppIni());
        QVERIFY(s.Enabled);
        QCOMPARE(s.Host, QStringLiteral("127.0.0.1"));
        QCOMPARE(s.Port, 1);
        QCOMPARE(s.ClientId, QStringLiteral("site7"));
        QCOMPARE(s.Prefix, QStringLiteral("plant/site7"));
        QCOMPARE(s.User, QStringLiteral("zyb"));
        QCOMPARE(s.PasswordFile, FFiles.filePath(QStringLiteral("ok.pw")));
        QCOMPARE(s.QueueSize, 7200);
        // Only the path of the password file is stored, never its contents.
        QVERIFY(!ReadWholeFile(FEnv->IniName()).contains("s3cret"));
        // OK starts publishing on the new settings.
        QVERIFY(MqttPublisher() != nullptr);
        QCOMPARE(MqttPublisher()->Settings().Prefix, QStringLiteral("plant/site7"));
    }

    // Each row names the line edit by object name, the text put in it, and a fragment that the one
    // message OK shows must contain.
    void okRefusesWhatCannotWork_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("says");
        QTest::newRow("wildcard +") << "cPrefix"
                                    << "plant/+"
                                    << "wildcards";
        QTest::newRow("wildcard #") << "cPrefix"
                                    << "#"
                                    << "wildcards";
        QTest::newRow("empty level") << "cPrefix"
                                     << "a//b"
                                     << "empty";
        QTest::newRow("no host") << "cHost"
                                 << ""
                                 << "host";
        // "open" is a marker: the test replaces it with the path of a freshly written 0644 file.
        QTest::newRow("open password file") << "cPasswordFile"
                                            << "open"
                                            << "chmod 600";
        QTest::newRow("missing password file") << "cPasswordFile"
                                               << "/nowhere/pw"
                                               << "does not exist";
        QTest::newRow("TLS without CA") << "cCaFile"
                                        << ""
                                        << "certificate authority";
    }
    void okRefusesWhatCannotWork() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, says);
        TComSet dlg;
        TMqttSet* p = dlg.pMqtt;
        p->cEnabled->setChecked(true);
        // The CA file is only required with TLS on, so that row turns TLS on first.
        if (field == "cCaFile")
            p->cUseTls->setChecked(true);
        // Found by object name, so each field in the rows must carry exactly that object name.
        auto* edit = p->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->setText(value == "open" ? Secret(QStringLiteral("open.pw"), 0644) : value);
        QVERIFY(!Ok(dlg));
        QCOMPARE(FEnv->Messages.size(), 1);
        QVERIFY2(FEnv->Messages[0].contains(says), qPrintable(FEnv->Messages[0]));
        // After a refusal the MQTT page is current, so the user sees the faulty field.
        QCOMPARE(dlg.cPages->currentWidget(), p);
        // The settings file was fresh, so a missing Enabled key shows that a refused OK wrote
        // nothing.
        QVERIFY(!AppIni().ValueExists(QStringLiteral("Mqtt"), QStringLiteral("Enabled")));
        QCOMPARE(MqttPublisher(), nullptr);
    }

    // The device tree's miMqtt action opens the MQTT page in a dialog of its own, and OK there
    // stores and starts publishing just as in the full settings dialog.
    void treeMenuOpensThePageAlone() {
        TRecTree tree;
        TDevTreeForm form(&tree);
        auto* action = form.findChild<QAction*>(QStringLiteral("miMqtt"));
        QVERIFY(action);
        QVERIFY(!action->text().isEmpty());
        // The lambda fills the page and presses OK on the dialog it is handed; a dialog of any
        // other type is answered Rejected.
        FEnv->DialogAction = [](QDialog& d) {
            auto* dlg = qobject_cast<TMqttSetDlg*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            GrabIfAsked(dlg, QStringLiteral("MqttSetDlg"));
            dlg->pMqtt->cEnabled->setChecked(true);
            dlg->pMqtt->cHost->setText(QStringLiteral("127.0.0.1"));
            dlg->pMqtt->cPort->setValue(1);
            dlg->pMqtt->cPrefix->setText(QStringLiteral("site9"));
            QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
            return dlg->result();
        };
        // The dialog has finished by the time trigger returns, so the stored settings can be
        // checked right after.
        action->trigger();
        TMqttSettings s;
        s.Load(AppIni());
        QVERIFY(s.Enabled);
        QCOMPARE(s.Prefix, QStringLiteral("site9"));
        QVERIFY(MqttPublisher() != nullptr);
    }

private:
    // With ZYB_GRAB_LANG set, copies every .qm catalogue from the binary folder into the settings
    // file's folder, switches to that language, grabs "MqttSet-<lang>", and switches back to
    // English; with it unset, the grab is named "MqttSet-en".
    void cleanupShot(TComSet& aDlg) {
        const QString lang = qEnvironmentVariable("ZYB_GRAB_LANG");
        if (!lang.isEmpty()) {
            for (const QString& qm : QDir(BinDir()).entryList({QStringLiteral("*.qm")}))
                QFile::copy(QDir(BinDir()).filePath(qm),
                            QFileInfo(FEnv->IniName()).dir().filePath(qm));
            SelectLanguage(lang);
        }
        aDlg.cPages->setCurrentWidget(aDlg.pMqtt);
        aDlg.show();
        // Processing events lets the shown dialog lay out and paint before it is grabbed.
        QCoreApplication::processEvents();
        GrabIfAsked(&aDlg,
                    QStringLiteral("MqttSet-") + (lang.isEmpty() ? QStringLiteral("en") : lang));
        // Leaves the first page current, as in a freshly opened dialog.
        aDlg.cPages->setCurrentIndex(0);
        if (!lang.isEmpty())
            SelectLanguage(QStringLiteral("en"));
    }
};

QTEST_MAIN(TMqttSetTest)
#include "tst_MqttSet.moc"
