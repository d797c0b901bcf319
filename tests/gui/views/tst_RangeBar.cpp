// The time-range bar: handle geometry, hit testing, drag rules, locks, reversal and the
// change events, driven by real mouse events on the widget.
#include "views/uRangeBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace {

// Press and release name the left button as the one that changed, while a move names none and
// carries only the held buttons.
void Send(QWidget* w, QEvent::Type t, QPoint pos, Qt::MouseButtons held) {
    const Qt::MouseButton b = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(t, QPointF(pos), w->mapToGlobal(QPointF(pos)), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Events records Moving() at each change, so a drag yields true for each move that changed
// something and false for the release.
struct TBarRig {
    explicit TBarRig(int w, int h, int options = 0) {
        Bar.setFixedSize(w, h);
        Bar.SetOptions(options);
        Bar.OnChange = [this](TRangeBar* b) { Events << b->Moving(); };
    }
    void Press(QPoint p) { Send(&Bar, QEvent::MouseButtonPress, p, Qt::LeftButton); }
    void Move(QPoint p) { Send(&Bar, QEvent::MouseMove, p, Qt::LeftButton); }
    void Release(QPoint p) { Send(&Bar, QEvent::MouseButtonRelease, p, Qt::NoButton); }
    // The release happens at the last step, or at the press point when there are no steps.
    void Drag(QPoint from, QList<QPoint> steps) {
        Press(from);
        for (QPoint p : steps)
            Move(p);
        Release(steps.isEmpty() ? from : steps.last());
    }
    TRangeBar Bar;
    QList<bool> Events; // Moving() as each change handler saw it
};

} // namespace

class TestRangeBar : public QObject {
    Q_OBJECT
private slots:
    // Positions use L - 4S pixels: the low handle sits at round((L - 4S) x fraction) + S, and the
    // high handle at the same rounding + 3S. On a 500 x 12 bar with L = 499 and S = 4, a full
    // range gives P = 4 and Q = 483 + 12 = 495.
    void handlesOf500x12() {
        const TRangeBarRange full{100, 0, 100, 0};
        TRangeBarGeom g = RangeBarHandles(500, 12, 0, full);
        QVERIFY(g.Valid);
        QCOMPARE(g.L, 499);
        QCOMPARE(g.T, 11);
        QCOMPARE(g.S, 4);
        QCOMPARE(g.P, 4);
        QCOMPARE(g.Q, 495);
        // Equal positions leave the handles 2s apart.
        g = RangeBarHandles(500, 12, 0, {100, 0, 50, 50});
        QCOMPARE(g.Q - g.P, 2 * g.S);
        // Reversed: mirrored, p becomes the high handle.
        g = RangeBarHandles(500, 12, rboReverse, {100, 0, 25, 0});
        // When reversed, the high handle at 25% sits at 121 + 12 = 133 from the start and is
        // mirrored to 499 - 133 = 366, while the low handle at 0 mirrors to 495.
        QCOMPARE(g.P, 499 - (qRound(483 * 0.25) + 12));
        QCOMPARE(g.Q, 499 - 4);
        // Vertical: length and thickness exchanged.
        g = RangeBarHandles(12, 500, rboVertical, full);
        QCOMPARE(g.L, 499);
        QCOMPARE(g.S, 4);
        // An empty range has no handles and no parts.
        g = RangeBarHandles(500, 12, 0, {5, 5, 5, 5});
        // Equal min and max make the range empty, so there is no geometry, and every hit test
        // falls on no part.
        QVERIFY(!g.Valid);
        QCOMPARE(RangeBarHitTest(g, 0, 4), int(rbpNone));
    }

    void halvesRoundToEven() {
        // (L - 4s) = 16 for a 33 x 12 bar: 16 * 0.15625 = 2.5 -> 2, 16 * 0.21875 = 3.5 -> 4.
        QCOMPARE(RangeBarHandles(33, 12, 0, {1, 0, 1, 0.15625}).P, 2 + 4);
        QCOMPARE(RangeBarHandles(33, 12, 0, {1, 0, 1, 0.21875}).P, 4 + 4);
    }

    // The low handle's hit area stops before P + S = 8, while 494 lies within the high handle
    // around Q = 495. Reversal swaps which end is low.
    void hitTest_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("part");
        QTest::newRow("low handle") << 0 << 4 << int(rbpLo);
        QTest::newRow("low handle edge is outside") << 0 << 8 << int(rbpNone);
        QTest::newRow("body") << 0 << 250 << int(rbpBody);
        QTest::newRow("high handle") << 0 << 494 << int(rbpHi);
        QTest::newRow("reversed: left is high") << int(rboReverse) << 4 << int(rbpHi);
        QTest::newRow("reversed: right is low") << int(rboReverse) << 495 << int(rbpLo);
        QTest::newRow("reversed body") << int(rboReverse) << 100 << int(rbpBody);
    }
    void hitTest() {
        QFETCH(int, options);
        QFETCH(int, a);
        QFETCH(int, part);
        const TRangeBarGeom g = RangeBarHandles(500, 12, options, {100, 0, 100, 0});
        QCOMPARE(RangeBarHitTest(g, options, a), part);
    }

    // Value = distance x (max - min) / (L - 2T), so 477 px covers the whole 100. The distance
    // across the bar is ignored.
    void pixelsToValue() {
        const TRangeBarRange r{100, 0, 100, 0};
        // Horizontal: (width - 1) - 2 (height - 1) = 499 - 22 = 477 pixels for the range.
        QCOMPARE(RangeBarPixelsToValue(500, 12, 0, r, 477, 99), 100.0);
        QCOMPARE(RangeBarPixelsToValue(12, 500, rboVertical, r, 99, -477), -100.0);
        // Too small to carry its handles: no distance at all rather than a division by 0.
        QCOMPARE(RangeBarPixelsToValue(23, 12, 0, r, 5, 0), 0.0);
    }

    // A low handle dragged past the high one stops T = 11 px below it, which is 100 x 11 / 477
    // units.
    void dragLowPastHighStopsAtHighMinusM() {
        TBarRig rig(500, 12);
        rig.Bar.InitRange(100, 0, 60, 10);
        const int p = RangeBarHandles(500, 12, 0, rig.Bar.Range()).P;
        rig.Drag(QPoint(p, 5), {QPoint(p + 400, 5)});
        const double m = 100.0 * 11 / 477;
        QVERIFY(qAbs(rig.Bar.PosLo() - (60 - m)) < 1e-9);
        QCOMPARE(rig.Bar.PosHi(), 60.0);
        QCOMPARE(rig.Events, QList<bool>({true, false}));
    }

    // Two moves past the end each raise a change with Moving true, and the release raises one with
    // false. The high end is held at max 100.
    void dragHighBeyondMaxStopsAtMax() {
        TBarRig rig(500, 12);
        rig.Bar.InitRange(100, 0, 60, 10);
        const int q = RangeBarHandles(500, 12, 0, rig.Bar.Range()).Q;
        rig.Drag(QPoint(q, 5), {QPoint(q + 100, 5), QPoint(q + 300, 5)});
        QCOMPARE(rig.Bar.PosHi(), 100.0);
        QCOMPARE(rig.Bar.PosLo(), 10.0);
        QCOMPARE(rig.Events, QList<bool>({true, true, false}));
    }

    // 100 px is 100 x 100 / 477, about 20.96 units, more than the 10 units between the low end and
    // min, so the pan is refused outright. A 20 px pan, about 4.19 units, moves both ends.
    void panBelowMinimumIsRefusedNotClamped() {
        TBarRig rig(500, 12);
        rig.Bar.InitRange(100, 0, 60, 10);
        const TRangeBarGeom g = RangeBarHandles(500, 12, 0, rig.Bar.Range());
        const int mid = (g.P + g.Q) / 2;
        rig.Drag(QPoint(mid, 5), {QPoint(mid - 100, 5)}); // 21 units < 10 - min
        QCOMPARE(rig.Bar.PosLo(), 10.0);
        QCOMPARE(rig.Bar.PosHi(), 60.0);
        // A small pan moves both ends by the same amount.
        rig.Events.clear();
        rig.Drag(QPoint(mid, 5), {QPoint(mid - 20, 5)});
        const double e = -100.0 * 20 / 477;
        QVERIFY(qAbs(rig.Bar.PosLo() - (10 + e)) < 1e-9);
        QVERIFY(qAbs(rig.Bar.PosHi() - (60 + e)) < 1e-9);
        QCOMPARE(rig.Events, QList<bool>({true, false}));
    }

    // With both ends locked, handle drags move nothing and raise no events, and hovering a handle
    // shows the arrow. Only the body pans, and it keeps the width of 50.
    void locksLeaveOnlyTheBody() {
        TBarRig rig(500, 12, rboLoLock | rboHiLock);
        rig.Bar.InitRange(100, 0, 60, 10);
        const TRangeBarGeom g = RangeBarHandles(500, 12, rig.Bar.Options(), rig.Bar.Range());
        rig.Drag(QPoint(g.P, 5), {QPoint(g.P + 50, 5)});
        rig.Drag(QPoint(g.Q, 5), {QPoint(g.Q + 50, 5)});
        QCOMPARE(rig.Bar.PosLo(), 10.0);
        QCOMPARE(rig.Bar.PosHi(), 60.0);
        QVERIFY(rig.Events.isEmpty());
        Send(&rig.Bar, QEvent::MouseMove, QPoint(g.P, 5), Qt::NoButton);
        QCOMPARE(rig.Bar.cursor().shape(), Qt::ArrowCursor);
        Send(&rig.Bar, QEvent::MouseMove, QPoint((g.P + g.Q) / 2, 5), Qt::NoButton);
        QCOMPARE(rig.Bar.cursor().shape(), Qt::PointingHandCursor);
        rig.Drag(QPoint((g.P + g.Q) / 2, 5), {QPoint((g.P + g.Q) / 2 + 40, 5)});
        QVERIFY(rig.Bar.PosLo() > 10.0);
        QVERIFY(qAbs(rig.Bar.PosHi() - rig.Bar.PosLo() - 50.0) < 1e-9);
        // Without locks the handle shows the resize cursor.
        TBarRig free(500, 12);
        free.Bar.InitRange(100, 0, 60, 10);
        Send(&free.Bar, QEvent::MouseMove, QPoint(g.P, 5), Qt::NoButton);
        QCOMPARE(free.Bar.cursor().shape(), Qt::SizeHorCursor);
    }

    // On a reversed vertical bar, dragging down the screen lowers both ends by the same amount.
    void reversedVerticalMouseDownLowersBoth() {
        TBarRig rig(12, 500, rboVertical | rboReverse);
        rig.Bar.InitRange(100, 0, 60, 10);
        const TRangeBarGeom g = RangeBarHandles(12, 500, rig.Bar.Options(), rig.Bar.Range());
        const int mid = (g.P + g.Q) / 2;
        QCOMPARE(RangeBarHitTest(g, rig.Bar.Options(), mid), int(rbpBody));
        rig.Drag(QPoint(5, mid), {QPoint(5, mid + 30)});
        QVERIFY(rig.Bar.PosLo() < 10.0);
        QVERIFY(rig.Bar.PosHi() < 60.0);
        QVERIFY(qAbs(rig.Bar.PosHi() - rig.Bar.PosLo() - 50.0) < 1e-9);
    }

    // A press and release at one point, or a move only across the bar, covers no distance and
    // raises no event.
    void dragWithoutMovingRaisesNothing() {
        TBarRig rig(500, 12);
        rig.Bar.InitRange(100, 0, 60, 10);
        rig.Drag(QPoint(250, 5), {QPoint(250, 5)});
        rig.Drag(QPoint(250, 5), {QPoint(250, 8)}); // across the bar: no distance
        QVERIFY(rig.Events.isEmpty());
        QVERIFY(!rig.Bar.Moving());
        // Setters and InitRange never raise a change.
        rig.Bar.SetPosLo(-5);
        rig.Bar.InitRange(10, 0, 5, 1);
        QVERIFY(rig.Events.isEmpty());
    }

    // The handles and the body are painted in their own colours, and the point 2S beyond Q lies
    // outside the body.
    void paintsHandlesAndBody() {
        TRangeBar bar;
        bar.setFixedSize(500, 12);
        bar.InitRange(100, 0, 60, 10);
        const QImage img = bar.grab().toImage();
        const TRangeBarGeom g = RangeBarHandles(500, 12, 0, bar.Range());
        QCOMPARE(img.pixelColor(g.P, 6), QColor(231, 242, 167));
        QCOMPARE(img.pixelColor((g.P + g.Q) / 2, 6), QColor(75, 243, 167));
        QCOMPARE(img.pixelColor(g.Q, 6), QColor(231, 242, 167));
        QVERIFY(img.pixelColor(g.Q + 2 * g.S, 6) != QColor(75, 243, 167));
    }
};

QTEST_MAIN(TestRangeBar)
#include "tst_RangeBar.moc"
