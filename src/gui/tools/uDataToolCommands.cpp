/*
 * Binds three main-window commands to handlers that each open a new modal dialog on the main
 * window, but only while a document is active; Update_Actions runs once after all three handlers
 * are set.
 */
#include "uDataToolCommands.h"

#include "frmExportSet.h"
#include "shell/frmRecMgrMain.h"
#include "views/frmStatData.h"
#include "views/frmSumData.h"

void InstallDataToolCommands(TRecMgrMain& aMain) {
    TRecMgrMain* main = &aMain;
    aMain.SetCommandHandler(cmFileExport, [main] {
        if (main->ActiveDoc())
            main->ShowModalDialog(new TExportSet(main));
    });
    aMain.SetCommandHandler(cmViewSumData, [main] {
        if (main->ActiveDoc())
            main->ShowModalDialog(new TSumDataView(main));
    });
    aMain.SetCommandHandler(cmToolStatData, [main] {
        if (main->ActiveDoc())
            main->ShowModalDialog(new TStatData(main));
    });
    aMain.Update_Actions();
}
