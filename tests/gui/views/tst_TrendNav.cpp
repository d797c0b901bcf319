// Moving about the trend view with mouse and keys, driven by synthetic events on a real
// view of a generated record file: each case starts from a known window and cursor and
// checks where the window (the range bars and the axis) or the cursor ends up. Also the
// clamping at the ends of the recording and at one row, a burst of wheel steps costing
// one read, the zoom history, empty and one-row files, and the plain window arithmetic.
#include "TrendViewKit.h"
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "recdata/uRecGen.h"
#include "shell/uViewKinds.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"
#include "views/frmTrendView.h"
#include "views/uRangeBar.h"
#include "views/uTrendNav.h"
#include "views/uTrendNavigator.h"
#include "views/uZoomHistory.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <QtTest>
#include <qcustomplot.h>

namespace {

enum TAct {
    acWheelIn,
    acWheelOut,
    acWheelIn5,
    acCtrlBox,
    acShiftPan,
    acMiddlePan,
    acDoubleClick,
    acHome,
    acEnd,
    acPageDown,
    acPageUp,
    acPlus,
    acMinus,
    acAltLeftAfterWheel,
    acMouseBackAfterBox,
};

} // namespace

Q_DECLARE_METATYPE(TAct)

class TestTrendNav : public QObject {
    Q_OBJECT
private:
    TTempDir* FDir = nullptr;
    TTrendTestHost FHost;
    TRecDocMgr* FDoc = nullptr;
    TTrendView* FView = nullptr;
    double FT0 = 0; // the recording's start, seconds

    TTrendView* Open(int aRows, int aChans = 4) {
        CloseDoc();
        FreeZybCfg();
        DoneAppUtils();
        WriteWholeFile(FDir->File("zyb.ini"), QByteArray());
        InitTestAppUtils(FDir->Path());
        CreateZybCfg();
        const QString name = FDir->File("n.NHD");
        TRecGenOptions o;
        o.Chans = aChans;
        o.Rows = aRows;
        o.Start = QDateTime(QDate(2024, 5, 1), QTime(8, 0, 0), Qt::UTC);
        FT0 = double(o.Start.toMSecsSinceEpoch()) / 1000.0;
        FView = OpenTrendOnNewFile(name, o, QSize(900, 600), FDoc);
        return FView;
    }
    void CloseDoc() {
        delete FDoc;
        FDoc = nullptr;
        FView = nullptr;
    }
    QCustomPlot* Chart() const { return FView->Chart(); }
    // The window relative to the recording's start, in seconds.
    double Lo() const { return FView->BarX()->PosLo() - FT0; }
    double Hi() const { return FView->BarX()->PosHi() - FT0; }
    void SetWindow(double aLo, double aHi) {
        FView->SetTimeRange(QDateTime::fromMSecsSinceEpoch(qint64((FT0 + aLo) * 1000), Qt::UTC),
                            QDateTime::fromMSecsSinceEpoch(qint64((FT0 + aHi) * 1000), Qt::UTC));
        FView->FlushRequests();
    }
    // The chart's pixel of a time (relative to the start) and of a value, mid-height.
    QPoint At(double aSecs, double aValue = qQNaN()) const {
        const double y = qIsNaN(aValue) ? Chart()->axisRect()->center().y()
                                        : Chart()->yAxis->coordToPixel(aValue);
        return QPoint(qRound(Chart()->xAxis->coordToPixel(FT0 + aSecs)), qRound(y));
    }
    // The time under a pixel, relative to the start.
    double TimeAt(int aX) const { return Chart()->xAxis->pixelToCoord(aX) - FT0; }

    void Wheel(QPoint aAt, int aDelta, Qt::KeyboardModifiers aMods = Qt::NoModifier) {
        QWheelEvent e(QPointF(aAt), Chart()->mapToGlobal(QPointF(aAt)), QPoint(), QPoint(0, aDelta),
                      Qt::NoButton, aMods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Chart(), &e);
    }
    void Mouse(QEvent::Type aType, QPoint aAt, Qt::MouseButton aButton,
               Qt::KeyboardModifiers aMods = Qt::NoModifier) {
        const Qt::MouseButtons held = aType == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : aType == QEvent::MouseMove ? Qt::MouseButtons(aButton)
                                                                   : Qt::MouseButtons(aButton);
        QMouseEvent e(aType, QPointF(aAt), Chart()->mapToGlobal(QPointF(aAt)),
                      aType == QEvent::MouseMove ? Qt::NoButton : aButton, held, aMods);
        QApplication::sendEvent(Chart(), &e);
    }
    void Drag(QPoint aFrom, QPoint aTo, Qt::MouseButton aButton, Qt::KeyboardModifiers aMods) {
        Mouse(QEvent::MouseButtonPress, aFrom, aButton, aMods);
        const QPoint mid = (aFrom + aTo) / 2;
        Mouse(QEvent::MouseMove, mid, aButton, aMods);
        Mouse(QEvent::MouseMove, aTo, aButton, aMods);
        Mouse(QEvent::MouseButtonRelease, aTo, aButton, aMods);
        FView->FlushRequests();
    }
    void Key(int aKey, Qt::KeyboardModifiers aMods = Qt::NoModifier) {
        QTest::keyClick(Chart(), Qt::Key(aKey), aMods);
        FView->FlushRequests();
    }
    // The bars are what the user sees; the axis must show exactly their window.
    void CheckAxisFollowsBar() {
        QCOMPARE(Chart()->xAxis->range().lower, FView->BarX()->PosLo());
        QCOMPARE(Chart()->xAxis->range().upper, FView->BarX()->PosHi());
        QCOMPARE(Chart()->yAxis->range().lower, FView->BarY()->PosLo());
        QCOMPARE(Chart()->yAxis->range().upper, FView->BarY()->PosHi());
    }

private slots:
    void initTestCase() {
        FDir = new TTempDir;
        SetAppHost(&FHost);
    }
    void cleanupTestCase() {
        CloseDoc();
        FreeZybCfg();
        DoneAppUtils();
        SetAppHost(nullptr);
        delete FDir;
    }

    // The recording: 1001 rows one second apart, so the window runs over 0..1000 s.
    void mouseAndKeyCases_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<TAct>("act");
        QTest::addColumn<double>("wantLo");
        QTest::addColumn<double>("wantHi");
        // One notch narrows the window by a fifth around the pointer (here its middle).
        QTest::newRow("wheel in at the middle") << 100.0 << 600.0 << acWheelIn << 150.0 << 550.0;
        QTest::newRow("wheel out at the middle") << 100.0 << 600.0 << acWheelOut << 37.5 << 662.5;
        // Near the start: the point under the pointer (200 s) keeps its place.
        QTest::newRow("wheel in off-centre") << 100.0 << 600.0 << acWheelIn5 << 100.0 << 100.0;
        QTest::newRow("wheel out past the recording")
            << 0.0 << 900.0 << acWheelOut << 0.0 << 1000.0;
        // The pointer 1/5 into the window keeps its share while the width stops at one row.
        QTest::newRow("wheel in below one row") << 500.0 << 502.0 << acWheelIn5 << 500.2 << 501.2;
        QTest::newRow("ctrl+drag box") << 100.0 << 600.0 << acCtrlBox << 200.0 << 300.0;
        // Dragged from 400 s to 250 s: the window follows the hand by 150 s.
        QTest::newRow("shift+drag pan") << 100.0 << 600.0 << acShiftPan << 250.0 << 750.0;
        QTest::newRow("middle drag pan") << 100.0 << 600.0 << acMiddlePan << 250.0 << 750.0;
        QTest::newRow("pan stops at the end") << 600.0 << 900.0 << acShiftPan << 700.0 << 1000.0;
        QTest::newRow("double-click fits all") << 100.0 << 200.0 << acDoubleClick << 0.0 << 1000.0;
        QTest::newRow("home") << 300.0 << 500.0 << acHome << 0.0 << 200.0;
        QTest::newRow("end") << 300.0 << 500.0 << acEnd << 800.0 << 1000.0;
        QTest::newRow("page down") << 100.0 << 300.0 << acPageDown << 300.0 << 500.0;
        QTest::newRow("page down at the end") << 600.0 << 900.0 << acPageDown << 700.0 << 1000.0;
        QTest::newRow("page up at the start") << 100.0 << 400.0 << acPageUp << 0.0 << 300.0;
        // The cursor (at 350 s) is the centre of a key zoom.
        QTest::newRow("plus key") << 100.0 << 600.0 << acPlus << 150.0 << 550.0;
        QTest::newRow("minus key") << 100.0 << 600.0 << acMinus << 37.5 << 662.5;
        QTest::newRow("alt+left undoes a wheel")
            << 100.0 << 600.0 << acAltLeftAfterWheel << 100.0 << 600.0;
        QTest::newRow("mouse back undoes a box")
            << 100.0 << 600.0 << acMouseBackAfterBox << 100.0 << 600.0;
    }
    void mouseAndKeyCases() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(TAct, act);
        QFETCH(double, wantLo);
        QFETCH(double, wantHi);
        Open(1001);
        // The cursor first: put outside the window, it would move the window.
        FView->SetRow(350);
        SetWindow(lo, hi);
        const int reads = FView->ReadCount();
        Chart()->setFocus();
        // One pixel of the plot, in seconds: how close a pointer can aim.
        const double px = (hi - lo) / Chart()->axisRect()->width();
        double tol = 1e-6;
        switch (act) {
        case acWheelIn:
            Wheel(At((lo + hi) / 2), 120);
            tol = px;
            break;
        case acWheelOut:
            Wheel(At((lo + hi) / 2), -120);
            tol = px;
            break;
        case acWheelIn5: {
            // The pointer aims at the row 1/5 into the window; after five notches the
            // window is 0.8^5 as wide and that row is still 1/5 into it.
            const double at = lo + (hi - lo) / 5;
            const double aimed = TimeAt(At(at).x());
            for (int i = 0; i < 5; ++i)
                Wheel(At(at), 120);
            FView->FlushRequests();
            const double span = std::max((hi - lo) * std::pow(0.8, 5), 1.0);
            if (wantLo == wantHi) {
                wantLo = aimed - span / 5;
                wantHi = wantLo + span;
            }
            tol = px;
            break;
        }
        case acCtrlBox:
            Drag(At(200), At(300), Qt::LeftButton, Qt::ControlModifier);
            tol = px;
            break;
        case acShiftPan:
        case acMiddlePan: {
            const QPoint from = At(400), to = At(250);
            const double grabbed = TimeAt(from.x());
            if (act == acShiftPan)
                Drag(from, to, Qt::LeftButton, Qt::ShiftModifier);
            else
                Drag(from, to, Qt::MiddleButton, Qt::NoModifier);
            // Unless stopped at an end, the time grabbed stays under the hand.
            if (wantHi < 1000)
                QVERIFY(qAbs(TimeAt(to.x()) - grabbed) <= 2 * px);
            QCOMPARE(FView->Row(), 350); // a pan is not a cursor move
            tol = 2 * px;
            break;
        }
        case acDoubleClick: {
            QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(At(150)),
                          Chart()->mapToGlobal(QPointF(At(150))), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(Chart(), &e);
            break;
        }
        case acHome:
            Key(Qt::Key_Home);
            break;
        case acEnd:
            Key(Qt::Key_End);
            break;
        case acPageDown:
            Key(Qt::Key_PageDown);
            break;
        case acPageUp:
            Key(Qt::Key_PageUp);
            break;
        case acPlus:
            Key(Qt::Key_Plus, Qt::ShiftModifier);
            break;
        case acMinus:
            Key(Qt::Key_Minus);
            break;
        case acAltLeftAfterWheel:
            Wheel(At(300), 120);
            FView->FlushRequests();
            QVERIFY(Hi() - Lo() < 450);
            Key(Qt::Key_Left, Qt::AltModifier);
            QCOMPARE(FView->Row(), 350); // Alt+Left is no cursor step
            break;
        case acMouseBackAfterBox:
            Drag(At(200), At(300), Qt::LeftButton, Qt::ControlModifier);
            QVERIFY(Hi() - Lo() < 150);
            Mouse(QEvent::MouseButtonPress, At(250), Qt::BackButton);
            Mouse(QEvent::MouseButtonRelease, At(250), Qt::BackButton);
            break;
        }
        FView->FlushRequests();
        QVERIFY2(
            qAbs(Lo() - wantLo) <= tol && qAbs(Hi() - wantHi) <= tol,
            qPrintable(
                QStringLiteral("%1..%2, want %3..%4").arg(Lo()).arg(Hi()).arg(wantLo).arg(wantHi)));
        CheckAxisFollowsBar();
        // Every change went through the bar rules: the window was read again.
        QVERIFY(FView->ReadCount() > reads);
        // The window stays inside the recording and at least a row wide.
        QVERIFY(Lo() >= 0 && Hi() <= 1000 && Hi() - Lo() >= 1.0 - 1e-9);
    }

    void boxIsAlsoAValueZoom() {
        Open(1001);
        const double v0 = FView->BarY()->PosLo(), v1 = FView->BarY()->PosHi();
        const double a = v0 + (v1 - v0) * 0.6, b = v0 + (v1 - v0) * 0.2;
        const QPoint from = At(200, a), to = At(400, b);
        Drag(from, to, Qt::LeftButton, Qt::ControlModifier);
        const double vpx = (v1 - v0) / Chart()->axisRect()->height();
        QVERIFY(qAbs(FView->BarY()->PosLo() - b) <= vpx);
        QVERIFY(qAbs(FView->BarY()->PosHi() - a) <= vpx);
        CheckAxisFollowsBar();
        // A click with Ctrl (no box) changes nothing and draws no band left behind.
        const double lo = Lo(), hi = Hi();
        Drag(At(300), At(300) + QPoint(1, 1), Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(Lo(), lo);
        QCOMPARE(Hi(), hi);
        auto* band = Chart()->findChild<QRubberBand*>();
        QVERIFY(band && !band->isVisible());
    }

    void shiftWheelZoomsTheValueAxis() {
        Open(1001);
        const double t0 = Lo(), t1 = Hi();
        const double v0 = FView->BarY()->PosLo(), v1 = FView->BarY()->PosHi();
        const double mid = (v0 + v1) / 2;
        Wheel(At(500, mid), 120, Qt::ShiftModifier);
        FView->FlushRequests();
        const double vpx = (v1 - v0) / Chart()->axisRect()->height();
        QVERIFY(qAbs((FView->BarY()->PosHi() - FView->BarY()->PosLo()) - 0.8 * (v1 - v0)) < 1e-9);
        QVERIFY(qAbs((FView->BarY()->PosHi() + FView->BarY()->PosLo()) / 2 - mid) <= vpx);
        QCOMPARE(Lo(), t0);
        QCOMPARE(Hi(), t1);
        CheckAxisFollowsBar();
    }

    void plainClickStillMovesTheCursor() {
        Open(1001);
        SetWindow(0, 1000);
        Mouse(QEvent::MouseButtonPress, At(600), Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, At(600), Qt::LeftButton);
        FView->FlushRequests();
        QVERIFY(qAbs(FView->Row() - 600) <= 2);
        QCOMPARE(Lo(), 0.0);
        QCOMPARE(Hi(), 1000.0);
    }

    void leftRightStepTheCursorByOneRow() {
        Open(1001);
        SetWindow(100, 300);
        Chart()->setFocus();
        FView->SetRow(200);
        Key(Qt::Key_Right);
        QCOMPARE(FView->Row(), 201);
        Key(Qt::Key_Left);
        Key(Qt::Key_Left);
        QCOMPARE(FView->Row(), 199);
        // Past the window's right edge the window moves along, keeping its width.
        FView->SetRow(300);
        Key(Qt::Key_Right);
        QCOMPARE(FView->Row(), 301);
        QVERIFY(Lo() > 100 && Hi() >= 301);
        QCOMPARE(Hi() - Lo(), 200.0);
        // The cursor stops at either end of the recording.
        FView->SetRow(0);
        Key(Qt::Key_Left);
        QCOMPARE(FView->Row(), 0);
        FView->SetRow(1000);
        Key(Qt::Key_Right);
        QCOMPARE(FView->Row(), 1000);
    }

    void burstOfWheelStepsCostsOneRead() {
        Open(20001);
        SetWindow(0, 20000);
        const int reads = FView->ReadCount();
        for (int i = 0; i < 6; ++i)
            Wheel(At(10000), 120);
        // Nothing moves until the burst is over.
        QCOMPARE(Hi() - Lo(), 20000.0);
        FView->FlushRequests();
        QCOMPARE(FView->ReadCount(), reads + 1);
        QVERIFY(qAbs((Hi() - Lo()) - 20000 * std::pow(0.8, 6)) < 1e-6);
        // The burst is one step of the history.
        FView->Nav()->Back();
        FView->FlushRequests();
        QCOMPARE(Lo(), 0.0);
        QCOMPARE(Hi(), 20000.0);
    }

    void fitValuesTakesTheShownChannelsInTheWindow() {
        Open(1001, 4);
        SetWindow(200, 400);
        FView->Series(1)->setVisible(false); // hidden channels do not count
        const TRecFile& f = *FDoc->Data();
        double lo = 1e300, hi = -1e300;
        for (int r = 200; r <= 400; ++r)
            for (int c : {0, 2, 3}) {
                const double v = f.GetCell(r, c);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        Chart()->setFocus();
        Key(Qt::Key_F);
        const double m = (hi - lo) * 0.05;
        QVERIFY2(qAbs(FView->BarY()->PosLo() - (lo - m)) < 1e-6 * (hi - lo) &&
                     qAbs(FView->BarY()->PosHi() - (hi + m)) < 1e-6 * (hi - lo),
                 qPrintable(QStringLiteral("%1..%2 want %3..%4")
                                .arg(FView->BarY()->PosLo())
                                .arg(FView->BarY()->PosHi())
                                .arg(lo - m)
                                .arg(hi + m)));
        CheckAxisFollowsBar();
        // Auto-fit follows each new window.
        FView->Nav()->SetAutoFit(true);
        Key(Qt::Key_Home);
        double lo2 = 1e300, hi2 = -1e300;
        for (int r = 0; r <= 200; ++r)
            for (int c : {0, 2, 3}) {
                lo2 = std::min(lo2, f.GetCell(r, c));
                hi2 = std::max(hi2, f.GetCell(r, c));
            }
        const double m2 = (hi2 - lo2) * 0.05;
        QVERIFY(qAbs(FView->BarY()->PosLo() - (lo2 - m2)) < 1e-6 * (hi2 - lo2));
        QVERIFY(qAbs(FView->BarY()->PosHi() - (hi2 + m2)) < 1e-6 * (hi2 - lo2));
        FView->Nav()->SetAutoFit(false);
    }

    void historyBranchesLikeABrowser() {
        Open(1001);
        SetWindow(0, 1000);
        Chart()->setFocus();
        Key(Qt::Key_Plus, Qt::ShiftModifier); // A -> B
        const double bLo = Lo(), bHi = Hi();
        Key(Qt::Key_End); // -> C
        Key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Lo(), bLo);
        QCOMPARE(Hi(), bHi);
        Key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Lo(), 0.0);
        QCOMPARE(Hi(), 1000.0);
        // Nothing before the first window.
        QVERIFY(!FView->Nav()->Back());
        Key(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(Lo(), bLo);
        QCOMPARE(Hi(), bHi);
        // A new move here drops what lay ahead.
        Wheel(At(400), 120);
        FView->FlushRequests();
        QVERIFY(Hi() - Lo() < bHi - bLo);
        QVERIFY(!FView->Nav()->Forward());
        // A hand on the range bar counts too: Back returns from it.
        const double hLo = Lo(), hHi = Hi();
        FView->BarX()->SetPosLo(FT0 + 500);
        FView->BarX()->SetPosHi(FT0 + 600);
        FView->BarXChange();
        FView->FlushRequests();
        QVERIFY(FView->Nav()->Back());
        QCOMPARE(Lo(), hLo);
        QCOMPARE(Hi(), hHi);
        QVERIFY(FView->Nav()->Forward());
        QCOMPARE(Lo(), 500.0);
    }

    void emptyAndOneRowFilesIgnoreEverything() {
        for (int rows : {0, 1}) {
            Open(rows);
            const TRangeBarRange before = FView->BarX()->Range();
            const int reads = FView->ReadCount();
            Chart()->setFocus();
            Wheel(At(0), 120);
            Wheel(At(0), -480);
            Drag(QPoint(100, 100), QPoint(300, 200), Qt::LeftButton, Qt::ControlModifier);
            Drag(QPoint(300, 100), QPoint(100, 100), Qt::MiddleButton, Qt::NoModifier);
            for (int k : {Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Minus, Qt::Key_F,
                          Qt::Key_Right})
                Key(k);
            Key(Qt::Key_Left, Qt::AltModifier);
            FView->FlushRequests();
            QCOMPARE(FView->BarX()->PosLo(), before.PosLo);
            QCOMPARE(FView->BarX()->PosHi(), before.PosHi);
            QCOMPARE(FView->ReadCount(), reads);
        }
    }

    void liveViewOnlyPans() {
        Open(1001);
        FView->BarX()->SetOptions(FView->BarX()->Options() | rboLoLock | rboHiLock);
        SetWindow(100, 300);
        Wheel(At(200), 120);
        FView->FlushRequests();
        QCOMPARE(Hi() - Lo(), 200.0);
        Chart()->setFocus();
        Key(Qt::Key_PageDown);
        QCOMPARE(Lo(), 300.0);
        QCOMPARE(Hi(), 500.0);
    }

    // The arithmetic on its own, at the edges a view rarely reaches.
    void windowArithmetic() {
        const TNavLimits l{0, 100, 1};
        // Reversed input is put in order; a span below a row grows about its middle.
        QCOMPARE(ClampWindow({60, 40}, l), (TNavWindow{40, 60}));
        QCOMPARE(ClampWindow({50, 50.2}, l), (TNavWindow{49.6, 50.6}));
        // A range shorter than a row is the only window there is.
        QCOMPARE(ClampWindow({3, 7}, TNavLimits{0, 0.5, 1}), (TNavWindow{0, 0.5}));
        // Bad factors change nothing but the clamping.
        QCOMPARE(ZoomWindow({10, 20}, 15, 0, l), (TNavWindow{10, 20}));
        QCOMPARE(ZoomWindow({10, 20}, 15, qQNaN(), l), (TNavWindow{10, 20}));
        // A pan stops at the end instead of being refused.
        QCOMPARE(PanWindow({80, 90}, 50, l), (TNavWindow{90, 100}));
        QCOMPARE(FitValueWindow(10, 30), (TNavWindow{9, 31}));
        QCOMPARE(FitValueWindow(4, 4), (TNavWindow{2, 6}));
        QCOMPARE(FitValueWindow(0, 0), (TNavWindow{-0.5, 0.5}));
        QCOMPARE(StepRow(5, -10, 8), 0);
        QCOMPARE(StepRow(5, 10, 8), 7);
        QCOMPARE(StepRow(0, 1, 0), -1);
        QCOMPARE(StepRow(2147483600, 1000, 2147483647), 2147483646);
    }

    void historyKeepsAHundredEntries() {
        TZoomHistory h;
        for (int i = 0; i < 150; ++i)
            h.Record({{double(i), double(i + 1)}, {0, 1}});
        QCOMPARE(h.Count(), TZoomHistory::kMaxEntries);
        TZoomState s;
        int backs = 0;
        TZoomState cur{{149, 150}, {0, 1}};
        while (h.Back(cur, s)) {
            cur = s;
            ++backs;
        }
        QCOMPARE(backs, 99);
        QCOMPARE(cur.Time.Lo, 50.0);
    }
};

QTEST_MAIN(TestTrendNav)
#include "tst_TrendNav.moc"
