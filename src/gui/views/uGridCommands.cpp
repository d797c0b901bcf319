/*
 * Registers main-window command handlers that find their target when the command runs. Each looks
 * up the active MDI child at that moment, so switching windows changes which view acts.
 * Update_Actions is called after all handlers are set.
 */
#include "uGridCommands.h"

#include "frmGridView.h"
#include "shell/frmRecMgrMain.h"
#include "shell/frmSysEvent.h"
#include "tools/frmRangeSet.h"

#include <QMdiArea>
#include <QMdiSubWindow>

TChildView* ActiveViewOf(TRecMgrMain& aMain) {
    // Null when there is no MDI area or no active subwindow. qobject_cast also gives null when the
    // widget is not a TChildView.
    QMdiSubWindow* sub = aMain.MdiArea() ? aMain.MdiArea()->activeSubWindow() : nullptr;
    return sub ? qobject_cast<TChildView*>(sub->widget()) : nullptr;
}

void InstallGridCommands(TRecMgrMain& aMain) {
    TRecMgrMain* main = &aMain;
    // Select All acts only on a TGridView; other views ignore the command.
    aMain.SetCommandHandler(cmEditSelectAll, [main] {
        if (auto* grid = qobject_cast<TGridView*>(ActiveViewOf(*main)))
            grid->SelectAll();
    });
    // Copy and print act on whatever view is active; the data list is the first view
    // that needs them.
    aMain.SetCommandHandler(cmEditCopy, [main] {
        if (TChildView* v = ActiveViewOf(*main))
            v->Copy();
    });
    aMain.SetCommandHandler(cmFilePrint, [main] {
        if (TChildView* v = ActiveViewOf(*main))
            v->Print(false);
    });
    aMain.SetCommandHandler(cmFilePreview, [main] {
        if (TChildView* v = ActiveViewOf(*main))
            v->Print(true);
    });
    aMain.SetCommandHandler(cmEditRangeSet, [main] {
        // The range dialog opens only while a document is active.
        if (main->ActiveDoc())
            main->ShowModalDialog(new TRangeSet(main));
    });
    aMain.Update_Actions();
}
