// Mouse and keyboard navigation of a trend view: the wheel zooms time around the pointer
// (Shift+wheel the value axis), Ctrl+drag zooms into a box, the middle button or
// Shift+left drags pan, a double-click shows the whole recording, Back/Forward walk the
// zoom history (Alt+Left/Right and the mouse's side buttons), and the keys Home, End,
// PgUp, PgDn, Left, Right, +, - and F. Every change moves the view's range bars as a
// hand on them would, so the view reads and draws exactly as after a drag of the bar.
// A burst of wheel steps is gathered and applied once, costing one read.
//
// The navigator also carries the view's side of linked views: it tells the other views
// of the file where the cursor and the window went, and follows them.
#pragma once

#include "uTrendNav.h"
#include "uZoomHistory.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QAction;
class QMenu;
class QRubberBand;
class TTrendView;

class TTrendNavigator : public QObject {
    Q_OBJECT
public:
    explicit TTrendNavigator(TTrendView* aView);

    // Windows the view may show: the recording, at least one row wide.
    TNavLimits TimeLimits() const;
    TNavLimits ValueLimits() const;
    TNavWindow TimeWindow() const;
    TNavWindow ValueWindow() const;
    // False for a view without at least one row: then every command is ignored.
    bool CanNavigate() const;

    void ZoomTime(double aAnchor, double aFactor);
    void ZoomValue(double aAnchor, double aFactor);
    void Pan(double aDelta);
    void PageStep(int aPages);
    void Home();
    void End();
    void FitAll();
    // The main value axis fitted to the shown channels over the visible window.
    void FitValues();
    void StepCursor(int aRows);
    void ZoomBox(const QPoint& aFrom, const QPoint& aTo);
    bool Back();
    bool Forward();
    const TZoomHistory& History() const { return FHistory; }

    bool AutoFit() const { return FAutoFit; }
    void SetAutoFit(bool aValue);

    // Hooks the view calls: its time window changed (any cause); its cursor was drawn;
    // a read of the window finished.
    void WindowChanged();
    void CursorShown();
    void AfterRead();
    // Another view of the file moved its cursor to aRow or its window to start at aLo.
    void FollowRow(int aRow);
    void FollowWindow(double aLo);

    // Appends the navigation items to the view's popup menu.
    void AddMenuItems(QMenu* aMenu);
    QAction* BackAction() const { return FBack; }
    QAction* ForwardAction() const { return FForward; }

protected:
    bool eventFilter(QObject* aObj, QEvent* aEvent) override;

private:
    bool ChartEvent(QEvent* aEvent);
    bool KeyPress(class QKeyEvent* aEvent);
    void ApplyWheel();
    void Navigate(const TNavWindow& aTime, const TNavWindow& aValue);
    void ApplyTime(const TNavWindow& aWin);
    void ApplyValue(const TNavWindow& aWin);
    TZoomState State() const;
    void Retranslate();
    void UpdateActions();

    TTrendView* FView;
    TZoomHistory FHistory;
    // Wheel steps waiting to be applied: the product of their factors, the latest anchor.
    double FWheelX = 1.0, FWheelY = 1.0;
    double FAnchorX = 0.0, FAnchorY = 0.0;
    bool FWheelPosted = false;
    enum TDrag { dgNone, dgPan, dgBox, dgEaten } FDrag = dgNone;
    QPoint FDragFrom;
    TNavWindow FDragWin;
    QRubberBand* FBand = nullptr;
    bool FAutoFit = false;
    int FLinkedRow = -1;
    QAction* FBack = nullptr;
    QAction* FForward = nullptr;
    QAction* FFitAll = nullptr;
    QAction* FFitValues = nullptr;
    QAction* FAutoFitItem = nullptr;
};

// Appends to aMenu (the main window's curve menu) the navigation commands, carried out on
// the navigator aTarget gives when chosen (none: nothing happens).
void AddTrendNavItems(QMenu* aMenu, const std::function<TTrendNavigator*()>& aTarget);
