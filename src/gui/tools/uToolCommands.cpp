/*
 * Registers the main window's edit and tool commands. Each handler looks up the active document
 * when it runs instead of capturing one. Find reuses a dialog the document keeps, and Find Next
 * repeats the search only when that dialog says it can. Go To, Replace and File Info each open a
 * new modal dialog, and Undo hands the document straight to UndoDocReplace.
 */
#include "uToolCommands.h"

#include "frmFileInfo.h"
#include "frmFindSet.h"
#include "frmGotoSet.h"
#include "frmReplaceSet.h"
#include "shell/frmRecMgrMain.h"

namespace {

TRecDocMgr* ActiveRecDoc(TRecMgrMain& aMain) {
    // Null when no document is active or the active one is not a TRecDocMgr.
    return dynamic_cast<TRecDocMgr*>(aMain.ActiveDoc());
}

} // namespace

void InstallToolCommands(TRecMgrMain& aMain) {
    TRecMgrMain* main = &aMain;
    aMain.SetCommandHandler(cmEditFind, [main] {
        TFindSet* find = TFindSet::ForDoc(ActiveRecDoc(*main));
        if (!find)
            return;
        // Kept by the document: shown modally, never destroyed here.
        find->adjustSize();
        // Centres the dialog on the main window's frame; adjustSize runs first so that width and
        // height are final.
        find->move(main->frameGeometry().center() - QPoint(find->width() / 2, find->height() / 2));
        find->exec();
    });
    aMain.SetCommandHandler(cmEditFindNext, [main] {
        TRecDocMgr* doc = ActiveRecDoc(*main);
        auto* find = doc ? dynamic_cast<TFindSet*>(doc->FindSet()) : nullptr;
        if (find && find->CanNext())
            find->FindNext();
    });
    aMain.SetCommandHandler(cmEditGoto, [main] {
        if (main->ActiveDoc())
            main->ShowModalDialog(new TGotoSet(main));
    });
    aMain.SetCommandHandler(cmEditReplace, [main] {
        if (main->ActiveDoc())
            main->ShowModalDialog(new TReplaceSet(main));
    });
    aMain.SetCommandHandler(cmEditUndo, [main] { UndoDocReplace(ActiveRecDoc(*main)); });
    // The main window has checked for channels and rows already.
    aMain.SetCommandHandler(cmViewFileInfo, [main] {
        if (main->ActiveDoc())
            main->ShowModalDialog(new TFileInfo(main));
    });
    aMain.Update_Actions();
}
