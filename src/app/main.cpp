// The program: brings up the process-wide objects in order, then the main window.
#include "shell/frmRecMgrMain.h"
#include "shell/uZybApp.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"

#include <cstdio>

int main(int argc, char** argv) {
    try {
        InitAppUtils();
    } catch (const std::exception& e) {
        // Before any window exists the program can only say why it cannot start.
        std::fprintf(stderr, "zyb: %s\n", e.what());
        return 1;
    }
    int rc = 0;
    {
        TZybApplication app(argc, argv);
        app.setApplicationName(QStringLiteral("ZYB"));
        app.setApplicationVersion(QStringLiteral("2.0.2"));
        TRecMgrMain main;
        main.showMaximized();
        rc = app.exec();
    }
    DoneAppUtils();
    return rc;
}
