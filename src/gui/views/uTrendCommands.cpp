/*
 * Registers the main window's handlers for the curve commands and the display-settings command. It
 * also adds trend-navigation and view-link items to the menus it finds by object name, skipping
 * any menu that does not exist.
 */
#include "uTrendCommands.h"

#include "frmTrendView.h"
#include "frmViewSet.h"
#include "shell/frmRecMgrMain.h"
#include "uGridCommands.h"
#include "uTrendNavigator.h"
#include "uViewLink.h"

#include <QMenu>

void InstallTrendCommands(TRecMgrMain& aMain) {
    TRecMgrMain* main = &aMain;
    // onTrend wraps an action so that it runs on the view active when the command fires, and does
    // nothing unless that view is a trend view.
    auto onTrend = [main](auto aWork) {
        return [main, aWork] {
            if (auto* v = qobject_cast<TTrendView*>(ActiveViewOf(*main)))
                aWork(v);
        };
    };
    aMain.SetCommandHandler(cmCurveSetting,
                            onTrend([](TTrendView* v) { v->CurveSetting1Click(); }));
    aMain.SetCommandHandler(cmCurveShowAll,
                            onTrend([](TTrendView* v) { v->SetAllCurveVisible(true); }));
    aMain.SetCommandHandler(cmCurveHideAll,
                            onTrend([](TTrendView* v) { v->SetAllCurveVisible(false); }));
    aMain.SetCommandHandler(cmCurvePriorX,
                            onTrend([](TTrendView* v) { v->SetGroupCurveVisible(true); }));
    aMain.SetCommandHandler(cmCurveNextX,
                            onTrend([](TTrendView* v) { v->SetGroupCurveVisible(false); }));
    if (auto* menu = aMain.findChild<QMenu*>(QStringLiteral("mnCurve")))
        AddTrendNavItems(menu, [main]() -> TTrendNavigator* {
            auto* v = qobject_cast<TTrendView*>(ActiveViewOf(*main));
            return v ? v->Nav() : nullptr;
        });
    if (auto* menu = aMain.findChild<QMenu*>(QStringLiteral("mnView"))) {
        menu->addSeparator();
        AddViewLinkItem(menu);
    }
    aMain.SetCommandHandler(cmToolViewSet, [main] {
        // When HasZybCfg is false, the command does nothing.
        if (!HasZybCfg())
            return;
        main->ShowModalDialog(new TViewSet(main));
        // Whichever button closed the dialog, the active view shows the settings now held.
        if (TChildView* v = ActiveViewOf(*main))
            v->UpdateView();
    });
}
