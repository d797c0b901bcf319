// Small fixtures shared by the shell's window tests.
#pragma once

#include "devices/uDevTree.h"
#include "docs/uActiveDoc.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

// A document as the main window sees it: its facts are set by the test.
class TFakeDoc : public TActiveDocIntf {
public:
    QString Name = QStringLiteral("/data/a.NHD");
    TDocSummary Sum;
    TChildViewKind Kind = cvkTrend;
    bool Device = false;
    bool Real = false;
    bool Roll = false;
    bool FindNext = false;

    QString DocFileName() const override { return Name; }
    TDocSummary Summary() const override { return Sum; }
    TChildViewKind ActiveViewKind() const override { return Kind; }
    bool HasDevice() const override { return Device; }
    bool IsReal() const override { return Real; }
    bool IsRoll() const override { return Roll; }
    void SetIsRoll(bool value) override { Roll = value; }
    bool CanFindNext() const override { return FindNext; }
};

class TFakeAcq : public TAcqSource {
public:
    TAcqState State;
    int Stops = 0;
    TAcqState AcqState() const override { return State; }
    void StopAcquisition() override {
        ++Stops;
        State.Active = false;
    }
};

// Answers every modal message box with one button and remembers the texts shown.
class TBoxAnswerer : public QObject {
public:
    explicit TBoxAnswerer(QMessageBox::StandardButton button) : FButton(button) {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            Texts << box->text();
            Titles << box->windowTitle();
            if (QAbstractButton* b = box->button(FButton))
                b->click();
            else
                box->reject();
        });
        FTimer.start();
    }
    QStringList Texts;
    QStringList Titles;

private:
    QMessageBox::StandardButton FButton;
    QTimer FTimer;
};

// Settings and program folder in a fresh temporary folder, with the message
// catalogues of the build copied in so that languages can be switched.
class TShellFolder {
public:
    TShellFolder() {
        InitTestAppUtils(FDir.Path());
        for (const QString& qm : QDir(BinDir()).entryList({QStringLiteral("ZYB_*.qm")}))
            QFile::copy(BinDir() + QLatin1Char('/') + qm, FDir.File(qm));
    }
    ~TShellFolder() {
        FreeRecTree();
        DoneAppUtils();
    }
    QString Path() const { return FDir.Path(); }

private:
    TTempDir FDir;
};
