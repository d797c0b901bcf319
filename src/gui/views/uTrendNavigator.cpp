/*
 * Turns chart mouse events and view key events into changes of the view's two range bars. Commands
 * build a target window with the uTrendNav functions and hand it to Navigate, which records the
 * zoom state before and after in FHistory, applies time then value, and refreshes the actions.
 * Back, Forward, linked-view following, auto-fit and drag moves apply without recording. Wheel
 * steps pile up in FWheelX/FWheelY until a posted event reaches the view. FDrag tracks one
 * press-move-release gesture, and FLinkedRow stops a cursor move that came from another view from
 * being sent back.
 */
#include "uTrendNavigator.h"

#include "docs/uZybConfig.h"
#include "frmTrendView.h"
#include "uRangeBar.h"
#include "uViewLink.h"
#include "units/uAppUtils.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <qcustomplot.h>

namespace {

// Wheel steps gathered since the last one applied; posted to the view, taken by the filter.
const QEvent::Type evNavWheel = QEvent::Type(QEvent::User + 41);
// Settings key under the view-settings section. It is read once in the constructor and written on
// every SetAutoFit.
const QString kAutoFitKey = QStringLiteral("AutoFitY");
// A box narrower than this (pixels) is a slip of the hand, not a zoom.
constexpr int kMinBoxPixels = 3;

// Seconds since the epoch, rounded to whole milliseconds: 12.3456 gives 12346 ms.
QDateTime FromSecs(double aSecs) {
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(aSecs * 1000.0)), Qt::UTC);
}

// A caption with its key shown in the menu's key column. The key is handled by the view
// itself, where it means something only while the chart has the focus.
QString WithKey(const QString& aText, QKeyCombination aKey) {
    // The tab puts the shortcut text into the menu's shortcut column without giving the action a
    // real shortcut.
    return aText + QLatin1Char('\t') + QKeySequence(aKey).toString(QKeySequence::NativeText);
}

} // namespace

// The view is the QObject parent, so the navigator and the actions parented to it go away with the
// view.
TTrendNavigator::TTrendNavigator(TTrendView* aView) : QObject(aView), FView(aView) {
    FAutoFit = AppIni().ReadBool(ViewSetSection(), kAutoFitKey, false);
    FBack = new QAction(this);
    FBack->setObjectName(QStringLiteral("NavBack"));
    connect(FBack, &QAction::triggered, this, [this] { Back(); });
    FForward = new QAction(this);
    FForward->setObjectName(QStringLiteral("NavForward"));
    connect(FForward, &QAction::triggered, this, [this] { Forward(); });
    FFitAll = new QAction(this);
    FFitAll->setObjectName(QStringLiteral("NavFitAll"));
    connect(FFitAll, &QAction::triggered, this, [this] { FitAll(); });
    FFitValues = new QAction(this);
    FFitValues->setObjectName(QStringLiteral("NavFitValues"));
    connect(FFitValues, &QAction::triggered, this, [this] { FitValues(); });
    FAutoFitItem = new QAction(this);
    FAutoFitItem->setObjectName(QStringLiteral("NavAutoFit"));
    FAutoFitItem->setCheckable(true);
    FAutoFitItem->setChecked(FAutoFit);
    // triggered carries the new checked state, which SetAutoFit stores and persists.
    connect(FAutoFitItem, &QAction::triggered, this, [this](bool on) { SetAutoFit(on); });
    // Texts are set before the first UpdateActions. Later language changes reach Retranslate
    // through the view's event filter.
    Retranslate();
    UpdateActions();

    QCustomPlot* chart = FView->Chart();
    // The chart is filtered for mouse and wheel events, and the view for keys, language changes
    // and the posted wheel event. StrongFocus lets the chart take focus by click or Tab.
    chart->setFocusPolicy(Qt::StrongFocus);
    chart->installEventFilter(this);
    FView->installEventFilter(this);
    AttachViewLink(FView);
}

// The source texts match the table in AddTrendNavItems under the same context, so both menus share
// one set of translations.
void TTrendNavigator::Retranslate() {
    FBack->setText(WithKey(tr("Zoom &Back"), Qt::ALT | Qt::Key_Left));
    FForward->setText(WithKey(tr("Zoom &Forward"), Qt::ALT | Qt::Key_Right));
    FFitAll->setText(tr("Show &Whole Recording"));
    FFitValues->setText(WithKey(tr("&Fit Values"), QKeyCombination(Qt::Key_F)));
    FAutoFitItem->setText(tr("&Auto-fit Value Axis"));
}

// Unlike AddMenuItems, these actions belong to aMenu, are never disabled, and look up their
// navigator only when triggered. Each command checks CanNavigate itself.
void AddTrendNavItems(QMenu* aMenu, const std::function<TTrendNavigator*()>& aTarget) {
    aMenu->addSeparator();
    struct TItem {
        const char* Text;
        QKeyCombination Key;
        void (*Run)(TTrendNavigator*);
    };
    // Static storage keeps the item references captured by the lambdas below valid for as long as
    // the actions live.
    static const TItem kItems[] = {
        {QT_TRANSLATE_NOOP("TTrendNavigator", "Zoom &Back"), Qt::ALT | Qt::Key_Left,
         [](TTrendNavigator* n) { n->Back(); }},
        {QT_TRANSLATE_NOOP("TTrendNavigator", "Zoom &Forward"), Qt::ALT | Qt::Key_Right,
         [](TTrendNavigator* n) { n->Forward(); }},
        {QT_TRANSLATE_NOOP("TTrendNavigator", "Show &Whole Recording"), QKeyCombination(),
         [](TTrendNavigator* n) { n->FitAll(); }},
        {QT_TRANSLATE_NOOP("TTrendNavigator", "&Fit Values"), QKeyCombination(Qt::Key_F),
         [](TTrendNavigator* n) { n->FitValues(); }},
    };
    for (const TItem& item : kItems) {
        auto* a = aMenu->addAction(QString());
        auto text = [a, &item] {
            const QString t = QCoreApplication::translate("TTrendNavigator", item.Text);
            a->setText(item.Key == QKeyCombination() ? t : WithKey(t, item.Key));
        };
        // The text is set once now and again on each showing, so a language change made in between
        // is picked up.
        text();
        QObject::connect(aMenu, &QMenu::aboutToShow, a, text);
        // aTarget is copied into the lambda; a null result leaves the choice without effect.
        QObject::connect(a, &QAction::triggered, a, [aTarget, &item] {
            if (TTrendNavigator* n = aTarget())
                item.Run(n);
        });
    }
}

void TTrendNavigator::UpdateActions() {
    // Back is enabled whenever navigation is possible; only Forward also asks the history. A Back
    // with nothing to return to simply returns false.
    FBack->setEnabled(CanNavigate());
    FForward->setEnabled(CanNavigate() && FHistory.CanForward());
    FFitAll->setEnabled(CanNavigate());
    FFitValues->setEnabled(CanNavigate());
}

// These are the navigator's own actions, so this menu shows the same checked and enabled state as
// anywhere else they appear. The enabled state is refreshed each time the menu opens.
void TTrendNavigator::AddMenuItems(QMenu* aMenu) {
    aMenu->addSeparator();
    aMenu->addAction(FBack);
    aMenu->addAction(FForward);
    aMenu->addAction(FFitAll);
    aMenu->addAction(FFitValues);
    aMenu->addAction(FAutoFitItem);
    aMenu->addSeparator();
    AddViewLinkItem(aMenu);
    connect(aMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
}

bool TTrendNavigator::CanNavigate() const {
    const TRecFile* f = FView->RecDoc();
    const TRangeBar* b = FView->BarX();
    // The time bar must span a positive range; with Max equal to Min no window can be formed.
    return f && f->RowCount() > 0 && FView->SeriesCount() > 0 && b->Max() > b->Min();
}

TNavLimits TTrendNavigator::TimeLimits() const {
    const TRecFile* f = FView->RecDoc();
    // The narrowest time window is one recording interval, or 1 when there is no file or interval.
    // With an interval of 2, zooming in stops at a window 2 wide.
    const double row = f && f->RecInterval() > 0 ? double(f->RecInterval()) : 1.0;
    return {FView->BarX()->Min(), FView->BarX()->Max(), row};
}

TNavLimits TTrendNavigator::ValueLimits() const {
    const TRangeBar* b = FView->BarY();
    const double full = b->Max() - b->Min();
    // The narrowest value window is a millionth of the bar's range: 0..500 gives 0.0005. A
    // zero-wide bar gives MinSpan 0, and ClampWindow then returns the whole bar.
    return {b->Min(), b->Max(), full > 0 ? full * 1e-6 : 0.0};
}

TNavWindow TTrendNavigator::TimeWindow() const {
    return {FView->BarX()->PosLo(), FView->BarX()->PosHi()};
}

TNavWindow TTrendNavigator::ValueWindow() const {
    return {FView->BarY()->PosLo(), FView->BarY()->PosHi()};
}

TZoomState TTrendNavigator::State() const {
    return {TimeWindow(), ValueWindow()};
}

void TTrendNavigator::ApplyTime(const TNavWindow& aWin) {
    TRangeBar* b = FView->BarX();
    // An unchanged window returns early, so no BarXChange is raised for it.
    if (b->PosLo() == aWin.Lo && b->PosHi() == aWin.Hi)
        return;
    b->SetPosLo(aWin.Lo);
    b->SetPosHi(aWin.Hi);
    b->update();
    FView->BarXChange();
}

void TTrendNavigator::ApplyValue(const TNavWindow& aWin) {
    TRangeBar* b = FView->BarY();
    if (b->PosLo() == aWin.Lo && b->PosHi() == aWin.Hi)
        return;
    // A fit may reach past the channels' ranges (values beyond their scales): the bar
    // grows to hold it.
    b->SetMin(std::min(b->Min(), aWin.Lo));
    // The bar's range only grows here; it is never narrowed back.
    b->SetMax(std::max(b->Max(), aWin.Hi));
    b->SetPosLo(aWin.Lo);
    b->SetPosHi(aWin.Hi);
    b->update();
    FView->BarYChange();
}

void TTrendNavigator::Navigate(const TNavWindow& aTime, const TNavWindow& aValue) {
    // The state is recorded on both sides of the change, so the history holds both the window left
    // and the window reached.
    FHistory.Record(State());
    ApplyTime(aTime);
    ApplyValue(aValue);
    FHistory.Record(State());
    UpdateActions();
}

// A live view's time bar has both ends locked: its window only pans.
static bool TimeZoomLocked(const TTrendView* aView) {
    // Either lock flag on its own counts as locked.
    return (aView->BarX()->Options() & (rboLoLock | rboHiLock)) != 0;
}

void TTrendNavigator::ZoomTime(double aAnchor, double aFactor) {
    if (!CanNavigate() || TimeZoomLocked(FView))
        return;
    // The value window is passed on unchanged. A locked time bar ignores time zooms but still
    // pans.
    Navigate(ZoomWindow(TimeWindow(), aAnchor, aFactor, TimeLimits()), ValueWindow());
}

void TTrendNavigator::ZoomValue(double aAnchor, double aFactor) {
    if (!CanNavigate())
        return;
    Navigate(TimeWindow(), ZoomWindow(ValueWindow(), aAnchor, aFactor, ValueLimits()));
}

void TTrendNavigator::Pan(double aDelta) {
    if (CanNavigate())
        Navigate(PanWindow(TimeWindow(), aDelta, TimeLimits()), ValueWindow());
}

void TTrendNavigator::PageStep(int aPages) {
    // One page is the current window's width: a 60 s window with aPages -1 pans back 60 s,
    // stopping at the start through ClampWindow.
    Pan(TimeWindow().Span() * aPages);
}

void TTrendNavigator::Home() {
    if (CanNavigate())
        Navigate(WindowAtStart(TimeWindow(), TimeLimits()), ValueWindow());
}

void TTrendNavigator::End() {
    if (CanNavigate())
        Navigate(WindowAtEnd(TimeWindow(), TimeLimits()), ValueWindow());
}

void TTrendNavigator::FitAll() {
    if (!CanNavigate() || TimeZoomLocked(FView))
        return;
    const TNavLimits l = TimeLimits();
    // Shows the whole time range at once; the value window stays as it is.
    Navigate({l.Min, l.Max}, ValueWindow());
}

// The range of the values the shown curves of the main axis draw inside the window.
// A read starts each curve with the level it ended on last time (or 0 after a load),
// drawn at the first row's time ahead of that row's value: that point is no value of the
// window and is left out. Gaps (not-a-number) have no value either.
static bool ShownValueRange(const TTrendView* aView, const TNavWindow& aTime, double& aLo,
                            double& aHi) {
    // aLo and aHi are written only from points found, with the first point setting both. When
    // false is returned they are left untouched.
    bool any = false;
    for (int i = 0; i < aView->SeriesCount(); ++i) {
        const QCPGraph* g = aView->Series(i);
        if (!g->visible() || g->valueAxis() != aView->VertAxis(0))
            continue;
        const QSharedPointer<QCPGraphDataContainer> d = g->data();
        auto it = d->constBegin();
        // Example: keys 10, 10, 11 with values 0, 5, 7 skip the first point and give the range
        // 5..7.
        if (d->size() >= 2 && it->key == (it + 1)->key)
            ++it;
        for (; it != d->constEnd(); ++it) {
            // Points lying exactly on the window's edges count.
            if (it->key < aTime.Lo || it->key > aTime.Hi || std::isnan(it->value))
                continue;
            aLo = any ? std::min(aLo, it->value) : it->value;
            aHi = any ? std::max(aHi, it->value) : it->value;
            any = true;
        }
    }
    return any;
}

void TTrendNavigator::FitValues() {
    double lo = 0, hi = 0;
    // Nothing happens when no shown point lies in the window, for example when every point is a
    // gap.
    if (CanNavigate() && ShownValueRange(FView, TimeWindow(), lo, hi))
        Navigate(TimeWindow(), FitValueWindow(lo, hi));
}

void TTrendNavigator::SetAutoFit(bool aValue) {
    FAutoFit = aValue;
    FAutoFitItem->setChecked(aValue);
    AppIni().WriteBool(ViewSetSection(), kAutoFitKey, aValue);
    // Switching on fits the value axis at once; switching off keeps the current value window.
    if (aValue)
        AfterRead();
}

void TTrendNavigator::StepCursor(int aRows) {
    const TRecFile* f = FView->RecDoc();
    if (!f || !CanNavigate())
        return;
    // StepRow holds the row at the ends, so stepping left from row 0 stays at 0.
    const int row = StepRow(FView->Row(), aRows, f->RowCount());
    if (row >= 0)
        FView->SetRow(row);
}

void TTrendNavigator::ZoomBox(const QPoint& aFrom, const QPoint& aTo) {
    if (!CanNavigate())
        return;
    QCustomPlot* c = FView->Chart();
    TNavWindow t = TimeWindow();
    TNavWindow v = ValueWindow();
    // Each axis is zoomed only if the box is at least kMinBoxPixels long on it: a drag from
    // (100,50) to (300,52) zooms time and keeps the value window. A locked time bar keeps its
    // window.
    if (std::abs(aTo.x() - aFrom.x()) >= kMinBoxPixels && !TimeZoomLocked(FView))
        t = BoxWindow(c->xAxis->pixelToCoord(aFrom.x()), c->xAxis->pixelToCoord(aTo.x()),
                      TimeLimits());
    if (std::abs(aTo.y() - aFrom.y()) >= kMinBoxPixels)
        v = BoxWindow(c->yAxis->pixelToCoord(aFrom.y()), c->yAxis->pixelToCoord(aTo.y()),
                      ValueLimits());
    Navigate(t, v);
}

bool TTrendNavigator::Back() {
    TZoomState s;
    // FHistory receives the current state and hands back the one to show. The applied state is not
    // recorded again here.
    if (!CanNavigate() || !FHistory.Back(State(), s))
        return false;
    ApplyTime(s.Time);
    ApplyValue(s.Value);
    UpdateActions();
    return true;
}

bool TTrendNavigator::Forward() {
    TZoomState s;
    if (!CanNavigate() || !FHistory.Forward(State(), s))
        return false;
    ApplyTime(s.Time);
    ApplyValue(s.Value);
    UpdateActions();
    return true;
}

void TTrendNavigator::WindowChanged() {
    if (!ViewLinkBusy() && CanNavigate())
        LinkWindow(FView, FromSecs(FView->BarX()->PosLo()));
}

void TTrendNavigator::CursorShown() {
    const TRecFile* f = FView->RecDoc();
    if (!f || f->RowCount() <= 0)
        return;
    const int row = FView->Row();
    // FollowRow stores the row before moving the cursor, so the drawing that follows returns here
    // without linking.
    if (row == FLinkedRow)
        return;
    // The first drawing puts the cursor at the start; that is no move of the user's.
    const bool first = FLinkedRow < 0;
    FLinkedRow = row;
    if (!first && !ViewLinkBusy())
        LinkCursor(FView, row);
}

void TTrendNavigator::AfterRead() {
    double lo = 0, hi = 0;
    // Applied directly, so the fit is not recorded in the history.
    if (FAutoFit && CanNavigate() && ShownValueRange(FView, TimeWindow(), lo, hi))
        ApplyValue(FitValueWindow(lo, hi));
}

void TTrendNavigator::FollowRow(int aRow) {
    FLinkedRow = aRow;
    FView->SetRow(aRow);
}

void TTrendNavigator::FollowWindow(double aLo) {
    if (!CanNavigate())
        return;
    const double span = TimeWindow().Span();
    // Keeps this view's width and moves its start to aLo: a 60 s window with aLo 1000 becomes
    // {1000, 1060}, then clamped. Nothing is recorded.
    ApplyTime(ClampWindow({aLo, aLo + span}, TimeLimits()));
}

void TTrendNavigator::ApplyWheel() {
    // The flag and factors are reset first, even when navigation is not possible, so the next
    // wheel step posts a new event and starts again from 1.
    FWheelPosted = false;
    const double fx = FWheelX, fy = FWheelY;
    FWheelX = FWheelY = 1.0;
    if (!CanNavigate())
        return;
    TNavWindow t = TimeWindow();
    TNavWindow v = ValueWindow();
    // Example: three forward notches before this runs give fx = 0.8^3 = 0.512, applied once about
    // the latest anchor.
    if (fx != 1.0 && !TimeZoomLocked(FView))
        t = ZoomWindow(t, FAnchorX, fx, TimeLimits());
    if (fy != 1.0)
        v = ZoomWindow(v, FAnchorY, fy, ValueLimits());
    Navigate(t, v);
}

bool TTrendNavigator::eventFilter(QObject* aObj, QEvent* aEvent) {
    const QEvent::Type t = aEvent->type();
    // The posted wheel event is addressed to the view, not the chart.
    if (aObj == FView) {
        if (t == evNavWheel) {
            ApplyWheel();
            return true;
        }
        // Language changes are not eaten, so the view still sees them.
        if (t == QEvent::LanguageChange)
            Retranslate();
        // Returning true keeps a handled key from reaching the view.
        if (t == QEvent::KeyPress)
            return KeyPress(static_cast<QKeyEvent*>(aEvent));
        return false;
    }
    if (aObj == FView->Chart())
        return ChartEvent(aEvent);
    return false;
}

bool TTrendNavigator::KeyPress(QKeyEvent* aEvent) {
    // The keypad flag is dropped so keypad keys act like the main ones.
    const Qt::KeyboardModifiers mod = aEvent->modifiers() & ~Qt::KeypadModifier;
    const int key = aEvent->key();
    if (mod == Qt::AltModifier) {
        if (key == Qt::Key_Left)
            Back();
        else if (key == Qt::Key_Right)
            Forward();
        else
            return false;
        return true;
    }
    // "+" needs Shift on many keyboards.
    if (key == Qt::Key_Plus && (mod == Qt::NoModifier || mod == Qt::ShiftModifier)) {
        const TNavWindow w = TimeWindow();
        const double x = FView->CursorX();
        // Zooms in one notch about the cursor if it is inside the window, otherwise about the
        // window's middle.
        ZoomTime(w.Lo <= x && x <= w.Hi ? x : (w.Lo + w.Hi) / 2, WheelZoomFactor(120));
        return true;
    }
    if (mod != Qt::NoModifier)
        return false;
    const TNavWindow w = TimeWindow();
    const double x = FView->CursorX();
    // Example: window 0..100 with the cursor at 150 anchors at 50.
    const double anchor = w.Lo <= x && x <= w.Hi ? x : (w.Lo + w.Hi) / 2;
    switch (key) {
    case Qt::Key_Home:
        Home();
        break;
    case Qt::Key_End:
        End();
        break;
    case Qt::Key_PageUp:
        PageStep(-1);
        break;
    case Qt::Key_PageDown:
        PageStep(1);
        break;
    case Qt::Key_Left:
        StepCursor(-1);
        break;
    case Qt::Key_Right:
        StepCursor(1);
        break;
    case Qt::Key_Equal:
        // = zooms in by 0.8 and - zooms out by 1.25, the same as one wheel notch each way.
        ZoomTime(anchor, WheelZoomFactor(120));
        break;
    case Qt::Key_Minus:
        ZoomTime(anchor, WheelZoomFactor(-120));
        break;
    case Qt::Key_F:
        FitValues();
        break;
    default:
        // Unlisted keys go on to the view.
        return false;
    }
    return true;
}

bool TTrendNavigator::ChartEvent(QEvent* aEvent) {
    QCustomPlot* chart = FView->Chart();
    switch (aEvent->type()) {
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(aEvent);
        int d = e->angleDelta().y();
        if (d == 0)
            d = e->angleDelta().x();
        // When both deltas are zero or navigation is not possible, the event is still eaten so the
        // chart does not handle it either.
        if (d == 0 || !CanNavigate())
            return true;
        // Shift steers the wheel to the value axis. Factors multiply, and the anchor is the
        // coordinate under the pointer at the latest step.
        if (e->modifiers() & Qt::ShiftModifier) {
            FWheelY *= WheelZoomFactor(d);
            FAnchorY = chart->yAxis->pixelToCoord(e->position().y());
        } else {
            FWheelX *= WheelZoomFactor(d);
            FAnchorX = chart->xAxis->pixelToCoord(e->position().x());
        }
        // Only one event is posted per burst; ApplyWheel clears the flag.
        if (!FWheelPosted) {
            FWheelPosted = true;
            QCoreApplication::postEvent(FView, new QEvent(evNavWheel));
        }
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(aEvent);
        const Qt::KeyboardModifiers mod = e->modifiers();
        if (e->button() == Qt::BackButton) {
            Back();
            return true;
        }
        if (e->button() == Qt::ForwardButton) {
            Forward();
            return true;
        }
        // Modifiers must match exactly, so Ctrl+Shift+left neither pans nor boxes and goes to the
        // chart.
        const bool pan = e->button() == Qt::MiddleButton ||
                         (e->button() == Qt::LeftButton && mod == Qt::ShiftModifier);
        const bool box = e->button() == Qt::LeftButton && mod == Qt::ControlModifier;
        if (!pan && !box)
            return false;
        FDragFrom = e->position().toPoint();
        // Without navigation the gesture is still claimed as dgEaten, so its moves and release are
        // eaten too.
        if (!CanNavigate()) {
            FDrag = dgEaten;
            return true;
        }
        // The state before the drag is recorded at the press; moves apply without recording.
        FHistory.Record(State());
        // The window at the press is kept so each move pans from it by the whole distance dragged,
        // not step by step.
        FDragWin = TimeWindow();
        if (pan) {
            FDrag = dgPan;
            chart->setCursor(Qt::ClosedHandCursor);
        } else {
            FDrag = dgBox;
            // Created on the first box drag as a child of the chart and reused afterwards.
            if (!FBand)
                FBand = new QRubberBand(QRubberBand::Rectangle, chart);
            FBand->setGeometry(QRect(FDragFrom, QSize()));
            FBand->show();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(aEvent);
        const QPoint p = e->position().toPoint();
        if (FDrag == dgPan) {
            const double px = double(std::max(chart->axisRect()->width(), 1));
            // Dragging right moves the window earlier: with a 100 s window over a 500 px plot
            // area, 50 px right gives a delta of -10 s. The width is held at 1 or more so the
            // division never uses zero.
            const double delta = -double(p.x() - FDragFrom.x()) * FDragWin.Span() / px;
            ApplyTime(PanWindow(FDragWin, delta, TimeLimits()));
        } else if (FDrag == dgBox) {
            FBand->setGeometry(QRect(FDragFrom, p).normalized());
        }
        // Moves are eaten only during a gesture, including an eaten one.
        return FDrag != dgNone;
    }
    case QEvent::MouseButtonRelease: {
        if (FDrag == dgNone)
            return false;
        auto* e = static_cast<QMouseEvent*>(aEvent);
        const TDrag drag = FDrag;
        // The state is reset before acting, so any release ends the gesture.
        FDrag = dgNone;
        if (drag == dgPan) {
            chart->unsetCursor();
            // The end of a pan is recorded here; its start was recorded at the press.
            FHistory.Record(State());
            UpdateActions();
        } else if (drag == dgBox) {
            FBand->hide();
            // ZoomBox checks CanNavigate again and ignores box sides shorter than kMinBoxPixels.
            ZoomBox(FDragFrom, e->position().toPoint());
        }
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(aEvent);
        // Only a plain left double-click shows the whole recording.
        if (e->button() != Qt::LeftButton || e->modifiers() != Qt::NoModifier)
            return false;
        FitAll();
        return true;
    }
    default:
        return false;
    }
}
