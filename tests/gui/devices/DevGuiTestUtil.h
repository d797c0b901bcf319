// Shared by the device window tests: a settings file in a temporary folder, and hooks that
// answer message boxes, the colour dialog and modal dialog runs without a person.
#pragma once

#include "devices/uDevGuiUtils.h"
#include "docs/uAppHost.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"

#include <QDialog>
#include <QPixmap>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <optional>

// Saves a picture of the widget when ZYB_GRAB_DIR names a folder, for a look by eye.
inline void GrabIfAsked(QWidget* aWidget, const QString& aName) {
    const QString dir = qEnvironmentVariable("ZYB_GRAB_DIR");
    if (!dir.isEmpty())
        aWidget->grab().save(dir + QLatin1Char('/') + aName + QStringLiteral(".png"));
}

class TDevGuiEnv {
public:
    TDevGuiEnv() {
        InitTestAppUtils(FDir.path());
        SetDevMessageHook([this](QWidget*, const QString& text, int flags) {
            Messages << text;
            Flags << flags;
            return Answer;
        });
        SetDevColorHook([this](QWidget*, TColor& color) {
            if (!PickedColor)
                return false;
            color = *PickedColor;
            return true;
        });
        SetDevDialogHook([this](QDialog& dlg) { return DialogAction ? DialogAction(dlg) : 0; });
    }
    ~TDevGuiEnv() {
        SetDevMessageHook(nullptr);
        SetDevColorHook(nullptr);
        SetDevDialogHook(nullptr);
        DoneAppUtils();
    }
    QString IniName() const { return FDir.filePath(QStringLiteral("zyb.ini")); }

    QStringList Messages;
    QList<int> Flags;
    int Answer = idOK;
    std::optional<TColor> PickedColor;
    std::function<int(QDialog&)> DialogAction;

private:
    QTemporaryDir FDir;
};
