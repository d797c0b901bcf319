// What the core asks of the user interface. The program's main window implements it
// with windows; zybtool and the tests implement it without. Views appear in the core
// only through interfaces like this one.
#pragma once

#include <QString>

class TRecFile;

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
};

// The host of this process; without one, messages go to standard error and every
// question is answered with its first button (OK or Yes).
TAppHost* AppHost();
void SetAppHost(TAppHost* host);

int AppMessageBox(const QString& text, int flags = mbOK);
