// Shared by the data list tests: a program folder in a temporary place, a host that
// creates real view windows and records message boxes, documents on fixture files, and
// a way to answer the next modal dialog without a person.
#pragma once

#include "../../core/tools/GridFixture.h"
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "shell/uLanguage.h"
#include "shell/uViewKinds.h"
#include "units/uAppUtils.h"
#include "views/frmGridView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <mutex>

class TGridTestHost : public TAppHost {
public:
    int MessageBox(const QString& text, int flags) override {
        (void)flags;
        Messages << text;
        return idOK;
    }
    TDocView* NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) override {
        return CreateViewWindow(aDoc, aKind);
    }
    QStringList Messages;
};

class TGridEnv {
public:
    TGridEnv() {
        InitTestAppUtils(Dir.Path());
        SetAppHost(&Host);
        // For a look by eye in another language (ZYB_GRAB_LANG=zh_CN).
        const QString lang = qEnvironmentVariable("ZYB_GRAB_LANG");
        if (!lang.isEmpty()) {
            for (const QString& qm : QDir(BinDir()).entryList({QStringLiteral("*.qm")}))
                QFile::copy(QDir(BinDir()).filePath(qm), Dir.File(qm));
            SelectLanguage(lang);
        }
    }
    ~TGridEnv() {
        SetAppHost(nullptr);
        DoneAppUtils();
    }
    // A document on a fixture file with its data list shown; the view owns the
    // document's life (closing it releases the document).
    TGridView* OpenGrid(int aRows, int aChans = 2,
                        const std::function<void(int, int, uint16_t&)>& aCode = nullptr) {
        const QString name =
            gridfix::WriteFile(Dir, aRows, aChans, aCode, QStringLiteral("g%1.NHD").arg(++FCount));
        auto* doc = new TRecDocMgr(name);
        doc->Data()->LoadFileInfo(true);
        auto* view = dynamic_cast<TGridView*>(doc->GetView(cvkGrid));
        view->resize(900, 500);
        view->UpdateView();
        doc->SetActiveView(view);
        return view;
    }

    TTempDir Dir;
    TGridTestHost Host;

private:
    int FCount = 0;
};

// Saves a picture of the widget when ZYB_GRAB_DIR names a folder, for a look by eye.
inline void GrabIfAsked(QWidget* aWidget, const QString& aName) {
    const QString dir = qEnvironmentVariable("ZYB_GRAB_DIR");
    if (!dir.isEmpty())
        aWidget->grab().save(dir + QLatin1Char('/') + aName + QStringLiteral(".png"));
}
// A copy of a file for a look by eye, when ZYB_GRAB_DIR names a folder.
inline void KeepIfAsked(const QString& aFile, const QString& aName) {
    const QString dir = qEnvironmentVariable("ZYB_GRAB_DIR");
    if (!dir.isEmpty()) {
        QFile::remove(dir + QLatin1Char('/') + aName);
        QFile::copy(aFile, dir + QLatin1Char('/') + aName);
    }
}

// Runs aAction on the next modal dialog as soon as it shows (polling, up to 10 s). The
// poll can be stopped early by deleting the timer returned.
inline QPointer<QTimer> OnNextModal(std::function<void(QWidget*)> aAction) {
    auto* timer = new QTimer;
    auto start = std::make_shared<QElapsedTimer>();
    start->start();
    QObject::connect(timer, &QTimer::timeout, [timer, aAction, start] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w && start->elapsed() < 10000)
            return;
        timer->stop();
        timer->deleteLater();
        if (w)
            aAction(w);
    });
    timer->start(10);
    return timer;
}
