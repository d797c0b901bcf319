// The program: brings up the process-wide objects in order, then the windows, and
// takes them down in reverse order.
#include "comm/uZybDevice.h"
#include "docs/uZybConfig.h"
#include "mqtt/uMqttService.h"
#include "shell/frmRecMgrMain.h"
#include "shell/frmSysEvent.h"
#include "shell/uDemo.h"
#include "shell/uDocOpen.h"
#include "shell/uFileDrop.h"
#include "shell/uGuiUtils.h"
#include "shell/uLanguage.h"
#include "shell/uRecView.h"
#include "shell/uRecentFiles.h"
#include "shell/uSignalQuit.h"
#include "shell/uSingleInstance.h"
#include "shell/uStartArgs.h"
#include "shell/uWorkspace.h"
#include "shell/uZybApp.h"
#include "tools/uDataToolCommands.h"
#include "tools/uToolCommands.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"
#include "units/uIniFile.h"
#include "views/uGridCommands.h"
#include "views/uTrendCommands.h"

#include <QIcon>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace {

// "--screenshot FILE [--delay MS]": show the main window, save a picture of it after
// the delay and quit. Used to look at the program without a person at the screen.
struct TScreenshot {
    QString File;
    int DelayMs = 1000;
};

TScreenshot ParseScreenshot(const QStringList& args) {
    TScreenshot shot;
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--screenshot"))
            shot.File = args[i + 1];
        else if (args[i] == QLatin1String("--delay"))
            shot.DelayMs = std::clamp(args[i + 1].toInt(), 0, 600000);
    }
    return shot;
}

void SetUpLook(QApplication& app) {
    // Without a desktop session there is no icon theme; the one we depend on has the
    // icons the commands use.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& dir :
             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            paths << dir + QStringLiteral("/icons");
        paths.removeDuplicates();
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/zyb.svg")));
    app.setFont(ProgramFont(QStringLiteral("Tahoma"), 12));
}

} // namespace

int main(int argc, char** argv) {
    // The toolkit wants its application object before translators, sockets and windows.
    TZybApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZYB"));
    app.setApplicationVersion(AppVersionText());
    const bool demo = IsDemoRun(QCoreApplication::arguments());
    // File names on the command line mean the folder the user is in, which the start-up
    // is about to leave for the program folder.
    NoteStartDir();
    try {
        TAppStartOptions options;
        if (demo) {
            // The demo never touches the user's own settings and data.
            options.ProgramDir = DemoFolder();
            options.IniName = QStringLiteral("zyb.ini");
        }
        InitAppUtils(options);
    } catch (const std::exception& e) {
        // Before any window exists the program can only say why it cannot start.
        std::fprintf(stderr, "zyb: %s\n", e.what());
        return 1;
    }
    SelectLanguage(AppIni().ReadString(QStringLiteral("ExeSet"), QStringLiteral("Lang"),
                                       QString::fromLatin1(kLangChinese)));
    // No display name: the window system would add it to every caption, and the main
    // window's caption starts with the title already.

    const QStringList args = QCoreApplication::arguments();
    const TScreenshot shot = ParseScreenshot(args);
    const TStartArgs start = ParseStartArgs(args, StartDir());
    const bool skipCheck = start.SkipCheck || !shot.File.isEmpty() || demo;
    if (!skipCheck && CheckSingleInstance(QStringLiteral("{13A61B39351D}"),
                                          QStringLiteral("TRecMgrMain"), start.File)) {
        DoneAppUtils();
        return 0;
    }
    SetUpLook(app);
    CreateZybCfg();
    LoadChannelColors();

    // The demo's recorder runs before the main window reads the run mode and the port.
    TDemoRun demoRun;
    if (demo)
        demoRun.Prepare(QCoreApplication::applicationDirPath() + QStringLiteral("/zybsim"));

    int rc = 0;
    // What the program keeps at its end reaches the settings file in one write.
    std::optional<TIniBatch> endWrites;
    {
        TRecMgrMain mainForm;
        InstallShellWork(mainForm);
        TSysEvent eventView(&mainForm);
        mainForm.SetEventView(&eventView);
        // After the event view, which shows why publishing could not start.
        StartMqttFromSettings();
        InstallQuitSignals([&mainForm] { mainForm.QuitBySignal(); });
        InstallGridCommands(mainForm);
        InstallTrendCommands(mainForm);
        InstallToolCommands(mainForm);
        InstallDataToolCommands(mainForm);
        InstallRecentFiles(mainForm);
        InstallFileDrop(mainForm);
        // A later start hands its file over instead of starting a second program.
        SetInstanceFileHandler([&mainForm](const QString& aFile) {
            WriteAppLog(0x0015, QStringLiteral("TRecMgrMain"), lkInfo,
                        QStringLiteral("File handed over: ") + aFile);
            mainForm.OpenRecordFile(aFile);
        });
        mainForm.showMaximized();
        if (demo) {
            QTimer::singleShot(0, &mainForm, [&mainForm, &demoRun] { demoRun.Run(mainForm); });
        }
        if (!shot.File.isEmpty()) {
            QTimer::singleShot(shot.DelayMs, &mainForm, [&mainForm, &shot] {
                // A testing aid ends without a person: live data is not offered for saving.
                if (auto* dev = dynamic_cast<TZybDevice*>(mainForm.CurrentDevice()))
                    dev->SetSaved(true);
                if (!mainForm.grab().save(shot.File))
                    std::fprintf(stderr, "zyb: cannot write %s\n", qPrintable(shot.File));
                mainForm.QuitBySignal();
            });
        }
        // The files open the last time come back when asked for, unless a file was named.
        if (!demo && shot.File.isEmpty() && start.File.isEmpty())
            QTimer::singleShot(0, &mainForm, [&mainForm] { OfferWorkspace(mainForm); });
        rc = app.exec();
        endWrites.emplace(AppIni());
        // A picture taken for testing leaves the user's workspace alone.
        if (shot.File.isEmpty())
            SaveWorkspace(mainForm);
        SetInstanceFileHandler(nullptr);
        mainForm.BeforeDestroy();
        // The recorders have said "stopped"; the broker gets a moment to take it.
        StopMqtt();
    }
    demoRun.Stop();
    ReleaseSingleInstance();
    // Ending the program writes every ruler and line section.
    FreeZybCfg();
    endWrites.reset();
    DoneAppUtils();
    return rc;
}
