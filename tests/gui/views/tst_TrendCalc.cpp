// The trend view's arithmetic: decimation, the re-read rule, groups of four curves,
// go-to moves, ruler placement, readout placement, the rolling window and which labels
// carry a grid line.
#include "views/uTrendAxes.h"
#include "views/uTrendCalc.h"

#include <QtTest>

namespace {

struct TPoint {
    int Ch;
    double X, Y;
    bool operator==(const TPoint& o) const { return Ch == o.Ch && X == o.X && Y == o.Y; }
};

// Feeds rows (one value per channel, one row per second) and collects the points.
QList<TPoint> Decimate(TCurveDecimator& d, const QList<QList<double>>& rows, double t0 = 100) {
    QList<TPoint> pts;
    double t = t0;
    for (const auto& r : rows) {
        d.AddRow(t, int(r.size()), r.data(), [&](int c, double x, double y) {
            pts << TPoint{c, x, y};
        });
        t += 1;
    }
    return pts;
}

TCurveDecimator Decimator(int chans, double tolX, double tolY, double breakY = 1e9,
                          double bottom = 0) {
    TCurveDecimator d;
    d.Reset(chans);
    d.TolX = tolX;
    d.TolY = tolY;
    for (int i = 0; i <= chans; ++i) {
        d.BreakY[size_t(i)] = breakY;
        d.BottomY[size_t(i)] = bottom;
    }
    return d;
}

} // namespace

class TestTrendCalc : public QObject {
    Q_OBJECT
private slots:
    void constantChannelGivesTwoPoints() {
        // Rows well apart in time compared with a pixel: only the value decides.
        TCurveDecimator d = Decimator(1, 1000, 0.5);
        QList<QList<double>> rows(50, QList<double>{20.0});
        const auto pts = Decimate(d, rows);
        // The step point from the initial (0, 0) and the first value.
        QCOMPARE(pts.size(), 2);
        QVERIFY(pts[0] == (TPoint{0, 100, 0}));
        QVERIFY(pts[1] == (TPoint{0, 100, 20}));
    }

    void spikeGivesStepSpikeAndReturn() {
        TCurveDecimator d = Decimator(1, 1000, 0.5);
        QList<QList<double>> rows(10, QList<double>{5.0});
        rows[4] = {9.0}; // 8 pixels up
        const auto pts = Decimate(d, rows);
        // (t0, 0) (t0, 5) | (104, 5) (104, 9) | (105, 9) (105, 5)
        QCOMPARE(pts.size(), 6);
        QVERIFY(pts[2] == (TPoint{0, 104, 5}));
        QVERIFY(pts[3] == (TPoint{0, 104, 9}));
        QVERIFY(pts[4] == (TPoint{0, 105, 9}));
        QVERIFY(pts[5] == (TPoint{0, 105, 5}));
    }

    void smallMovesWithinThreePixelsAddNoStep() {
        TCurveDecimator d = Decimator(1, 1000, 1.0);
        const auto pts = Decimate(d, {{0.0}, {0.5}, {2.0}, {4.5}});
        // 0 and 0.5 lie within a pixel of the start (0, 0); 2.0 is 2 pixels and 4.5 is
        // 2.5 pixels from the point before: points, but no steps.
        QCOMPARE(pts.size(), 2);
        QVERIFY(pts[0] == (TPoint{0, 102, 2.0}));
        QVERIFY(pts[1] == (TPoint{0, 103, 4.5}));
    }

    void timeAloneAddsPointsOnePerPixel() {
        // A constant value, rows 1 s apart, 2 s per pixel: every second row, no steps.
        TCurveDecimator d = Decimator(1, 2.0, 1.0);
        d.LastX[0] = 100;
        QList<QList<double>> rows(6, QList<double>{0.0});
        const auto pts = Decimate(d, rows, 100);
        QCOMPARE(pts.size(), 2);
        QCOMPARE(pts[0].X, 102.0);
        QCOMPARE(pts[1].X, 104.0);
        // A gap in time of more than three pixels holds the level up to the new row.
        const auto gap = Decimate(d, {{3.0}}, 120);
        QCOMPARE(gap.size(), 2);
        QVERIFY(gap[0] == (TPoint{0, 120, 0}));
        QVERIFY(gap[1] == (TPoint{0, 120, 3}));
    }

    void breakRowsDrawnAtTheBottomOnlyWhenTheyMatch() {
        // Version-1 style: the break value is 65535's value, drawn at raw 0's value.
        TCurveDecimator d = Decimator(2, 1000, 0.5, 1000.0, -50.0);
        d.BreakY[1] = 1e9; // channel 1 never breaks
        const auto pts = Decimate(d, {{10.0, 1000.0}, {1000.0, 1000.0}, {10.0, 10.0}});
        QList<TPoint> ch0, ch1;
        for (const TPoint& p : pts)
            (p.Ch == 0 ? ch0 : ch1) << p;
        QCOMPARE(ch0.size(), 6);
        QCOMPARE(ch0[3].Y, -50.0); // the break row at the range bottom
        QCOMPARE(ch0[4].Y, -50.0);
        QCOMPARE(ch0[5].Y, 10.0);
        QCOMPARE(ch1[1].Y, 1000.0); // not a break in this channel
        QCOMPARE(d.LastY[0], 10.0);
    }

    void channelsBeyondTheArraysAreIgnored() {
        TCurveDecimator d = Decimator(1, 1000, 0.5);
        int points = 0;
        const double row[3] = {1, 2, 3};
        d.AddRow(0, 3, row, [&](int c, double, double) {
            QVERIFY(c < 2);
            ++points;
        });
        // Channel 0 moves 2 pixels (one point), the spare slot 4 (step and point).
        QCOMPARE(points, 3);
    }

    void gridEveryNthLabel_data() {
        QTest::addColumn<QVector<double>>("ticks");
        QTest::addColumn<int>("every");
        QTest::addColumn<QVector<double>>("lines");
        const QVector<double> tens{0, 10, 20, 30, 40, 50};
        QTest::newRow("every label") << tens << 1 << tens;
        QTest::newRow("below one counts as one") << tens << 0 << tens;
        QTest::newRow("every second") << tens << 2 << QVector<double>{0, 20, 40};
        QTest::newRow("every third") << tens << 3 << QVector<double>{0, 30};
        // Panned so that the first label in view is an odd one: the lines stay on the
        // even multiples instead of moving to the labels in between.
        QTest::newRow("panned") << QVector<double>{10, 20, 30, 40} << 2 << QVector<double>{20, 40};
        QTest::newRow("negative values")
            << QVector<double>{-30, -20, -10, 0, 10} << 2 << QVector<double>{-20, 0};
        // Time labels five minutes apart: whole multiples of the step, seconds since 1970.
        QTest::newRow("time") << QVector<double>{1714550700, 1714551000, 1714551300, 1714551600}
                              << 4 << QVector<double>{1714550400 + 1200};
        QTest::newRow("more than labels") << tens << 20 << QVector<double>{0};
        QTest::newRow("single label") << QVector<double>{7} << 5 << QVector<double>{7};
        QTest::newRow("none") << QVector<double>{} << 2 << QVector<double>{};
    }
    void gridEveryNthLabel() {
        QFETCH(QVector<double>, ticks);
        QFETCH(int, every);
        QFETCH(QVector<double>, lines);
        QCOMPARE(EveryNthTick(ticks, every), lines);
    }

    void rereadRule_data() {
        QTest::addColumn<double>("oldZoom");
        QTest::addColumn<double>("newZoom");
        QTest::addColumn<bool>("reread");
        QTest::newRow("forced") << 0.0 << 3.0 << true;
        QTest::newRow("same") << 2.0 << 2.0 << false;
        QTest::newRow("4% wider") << 1.0 << 1.0 / 1.04 << false;
        QTest::newRow("5% wider") << 1.05 << 1.0 << true;
        QTest::newRow("10% wider window") << 1.0 << 1.0 / 1.1 << true;
        QTest::newRow("5% narrower") << 0.95 << 1.0 << true;
        QTest::newRow("4% narrower") << 0.96 << 1.0 << false;
    }
    void rereadRule() {
        QFETCH(double, oldZoom);
        QFETCH(double, newZoom);
        QFETCH(bool, reread);
        QCOMPARE(ZoomNeedsReread(oldZoom, newZoom), reread);
    }

    void groupsOfTen() {
        auto shown = [](int idx, int n) {
            QList<int> r;
            const auto m = CurveGroupMask(idx, n);
            for (int i = 0; i < n; ++i)
                if (m[size_t(i)])
                    r << i;
            return r;
        };
        int idx = -1;
        QList<QList<int>> prior;
        for (int k = 0; k < 3; ++k) {
            idx = NextCurveGroup(idx, 10, true);
            prior << shown(idx, 10);
        }
        QCOMPARE(prior, (QList<QList<int>>{{6, 7, 8, 9}, {2, 3, 4, 5}, {0, 1, 8, 9}}));
        idx = -1;
        QList<QList<int>> next;
        for (int k = 0; k < 4; ++k) {
            idx = NextCurveGroup(idx, 10, false);
            next << shown(idx, 10);
        }
        QCOMPARE(next, (QList<QList<int>>{{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 8, 9}, {2, 3, 4, 5}}));
        // Three curves: a group shows all three, whichever way.
        QCOMPARE(shown(NextCurveGroup(-1, 3, true), 3), (QList<int>{0, 1, 2}));
        QCOMPARE(shown(NextCurveGroup(0, 3, false), 3), (QList<int>{0, 1, 2}));
        QCOMPARE(NextCurveGroup(-1, 0, false), -1);
    }

    void gotoMoves() {
        // Window 100..200: a row at 50 puts the window at 40..140 (row 10 % inside).
        TGotoMove m = GotoWindow(50, 100, 200);
        QVERIFY(m.Move);
        QCOMPARE(m.Lo, 40.0);
        QCOMPARE(m.Hi, 140.0);
        m = GotoWindow(150, 100, 200);
        QVERIFY(!m.Move);
        m = GotoWindow(100, 100, 200);
        QVERIFY(!m.Move);
        m = GotoWindow(300, 100, 200);
        QVERIFY(m.Move);
        QCOMPARE(m.Lo, 210.0);
        QCOMPARE(m.Hi, 310.0);
    }

    void twoLeftRulersAndOneRight() {
        std::array<TCfgRuler, kRulerCount> r{TCfgRuler("Ruler1"), TCfgRuler("Ruler2"),
                                             TCfgRuler("Ruler3"), TCfgRuler("Ruler4")};
        TRulerPlacement p = PlaceRulers(r);
        QCOMPARE(p.LeftMargin, 3);
        QCOMPARE(p.RightMargin, 3);
        r[0].Enable = true;
        r[2].Enable = true;
        p = PlaceRulers(r);
        QCOMPARE(p.Position[0], -48);
        QCOMPARE(p.Position[2], -98);
        QCOMPARE(p.LeftMargin, 103);
        r[1].Enable = true;
        r[1].LocRight = true;
        r[1].Width = 60;
        r[3].LocRight = true; // not enabled: takes no room
        p = PlaceRulers(r);
        QCOMPARE(p.Position[1], -3);
        QCOMPARE(p.RightMargin, 63);
        QCOMPARE(p.LeftMargin, 103);
    }

    void rulerTickStep() {
        TCfgRuler r("Ruler1");
        r.Min = 0;
        r.Max = 50;
        r.ScaleNum = 5;
        QCOMPARE(RulerTickStep(r), 10.0);
        r.AutoScale = true;
        QCOMPARE(RulerTickStep(r), 5.0);
        r.AutoScale = false;
        r.ScaleNum = 0;
        QCOMPARE(RulerTickStep(r), 0.0);
        r.ScaleNum = -3;
        QCOMPARE(RulerTickStep(r), 0.0);
    }

    void readoutPlacement() {
        // Axis 0..100 drawn from pixel 50 to 850, box 195 wide.
        QCOMPARE(ReadoutLeft(70, 0, 100, 50, 850, 195), 50);
        QCOMPARE(ReadoutLeft(50, 0, 100, 50, 850, 195), 50);
        QCOMPARE(ReadoutLeft(20, 0, 100, 50, 850, 195), 850 - 195);
        TReadoutSize s = ReadoutSize(3, 10, 500);
        QCOMPARE(s.PaintHeight, 80);
        QCOMPARE(s.BoxHeight, 84);
        s = ReadoutSize(40, 10, 300);
        QCOMPARE(s.PaintHeight, 42 * 16);
        QCOMPARE(s.BoxHeight, 290);
    }

    void rollingWindow() {
        auto rowTime = [](int r) { return 1000.0 + 2.0 * r; };
        TRollWindow w = RollWindow(100, 555, rowTime);
        QCOMPARE(w.Lo, rowTime(40));
        QCOMPARE(w.Hi, rowTime(100));
        w = RollWindow(30, 555, rowTime);
        QCOMPARE(w.Lo, 555.0);
        QCOMPARE(w.Hi, rowTime(30));
        QVERIFY(RollingAt(99, 100));
        QVERIFY(RollingAt(98.6, 100));
        QVERIFY(!RollingAt(98.5, 100));
    }
};

QTEST_MAIN(TestTrendCalc)
#include "tst_TrendCalc.moc"
