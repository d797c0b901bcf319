// What the core asks of the user interface. The program's main window implements it
// with windows; zybtool and the tests implement it without. Views appear in the core
// only through interfaces like this one.
#pragma once

#include "uActiveDoc.h"

#include <QString>
#include <memory>

class TRecFile;
class TRecDevice;
class TRecDocMgr;
class TDocView;

// Receives a recorder's progress notices (code, value, hint text). Called from any
// thread; the receiver carries them over to its own thread.
class TProgressSink {
public:
    virtual ~TProgressSink() = default;
    virtual void PostProgress(int aMsg, int aVal, const QString& aText) = 0;
};

// Buttons and icons of a message box, and the button pressed (the values of the
// platform's standard message box: Yes/No = 4, result Yes = 6, plain OK = 0).
enum TMsgFlags : int {
    mbOK = 0x0000,
    mbOKCancel = 0x0001,
    mbYesNoCancel = 0x0003,
    mbYesNo = 0x0004,
    mbIconError = 0x0010,
    mbIconQuestion = 0x0020,
    mbIconWarning = 0x0030,
    mbIconInformation = 0x0040,
};
enum TMsgResult : int {
    idOK = 1,
    idCancel = 2,
    idYes = 6,
    idNo = 7,
};

class TAppHost {
public:
    virtual ~TAppHost() = default;
    // A modal message box captioned with the application title; returns the button.
    virtual int MessageBox(const QString& text, int flags) = 0;
    // The record file of the open document whose file name equals aFileName (any
    // letter case), or null. Lets work on files (the merge) borrow what is already open.
    virtual TRecFile* OpenedRecFile(const QString& aFileName) {
        (void)aFileName;
        return nullptr;
    }

    // What acquisition asks of the main window. All are called in the main thread.
    // The run mode fixed at start: false single device, true multi device.
    virtual bool MultiDeviceMode() const { return false; }
    // A short notice in the status bar.
    virtual void Notify(const QString& aText);
    // The stop command of acquisition: every port deactivated.
    virtual void OnlineStop() {}
    // The availability of the commands may have changed.
    virtual void UpdateActions() {}
    // The document's status (row count) has changed.
    virtual void ShowDocStatus(TRecDocMgr* aDoc) { (void)aDoc; }
    // The save dialog for a record file; the chosen name, empty when cancelled.
    virtual QString SaveFileDialog(const QString& aFilter) {
        (void)aFilter;
        return QString();
    }
    // The communication window of single-device mode, bound to aDev; null without one.
    virtual std::unique_ptr<TProgressSink> NewCommWindow(TRecDevice* aDev) {
        (void)aDev;
        return nullptr;
    }
    // A view window of aDoc, created on demand; the document owns it. Null without views.
    virtual TDocView* NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) {
        (void)aDoc;
        (void)aKind;
        return nullptr;
    }
    // aDoc is going away: the host drops it wherever it keeps it (the active document).
    virtual void DocDestroyed(TRecDocMgr* aDoc) { (void)aDoc; }
};

// The host of this process; without one, messages go to standard error and every
// question is answered with its first button (OK or Yes).
TAppHost* AppHost();
void SetAppHost(TAppHost* host);

int AppMessageBox(const QString& text, int flags = mbOK);
