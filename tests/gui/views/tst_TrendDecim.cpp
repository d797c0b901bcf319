// Decimation by pixel column: the min/max summary against a plain scan, the columns'
// rows, the same points with and without the summary, and the drawn envelope of a
// million rows against every row drawn.
#include "views/uTrendDecim.h"

#include <QtTest>
#include <qcustomplot.h>

#include <random>

namespace {

struct TPoint {
    int Ch;
    double X, Y;
    bool operator==(const TPoint& o) const { return Ch == o.Ch && X == o.X && Y == o.Y; }
};

// Rows of aChans channels: slow waves, noise, a few spikes and runs of one value.
std::vector<double> MakeRows(int aRows, int aChans, unsigned aSeed) {
    // A fixed seed gives the same rows on every run, so any failure can be repeated.
    std::mt19937 rng(aSeed);
    std::normal_distribution<double> noise(0, 2);
    std::vector<double> v(size_t(aRows) * size_t(aChans));
    for (int r = 0; r < aRows; ++r)
        for (int c = 0; c < aChans; ++c) {
            // Each channel has its own slow wave: the frequency rises and the phase shifts with c.
            // Values sit around 50 ± 30, plus noise with a standard deviation of 2.
            double y = 50 + 30 * std::sin(r * (0.00002 + 0.00001 * c) + c) + noise(rng);
            // About one value in 50000 is replaced by a spike at 95.
            if (rng() % 50000 == 0)
                y = 95; // a spike
            // Rows come in stretches of 70000. The stretches whose index is 3 modulo 5 (rows
            // 210000..279999, 560000..629999, …) are flat at 20 + c. This is checked after the
            // spike, so it overrides any spike inside those rows.
            if ((r / 70000) % 5 == 3)
                y = 20 + c; // a flat run
            // Rows are stored one after another, and channel c of row r sits at r * aChans + c.
            v[size_t(r) * size_t(aChans) + size_t(c)] = y;
        }
    return v;
}

// Reset comes first because the loop runs over BreakY as Reset sized it. Every channel then gets
// the same BreakY of 1e9 and BottomY of 0, so each case starts from the same settings.
TCurveDecimator Dec(int aChans, double tolX, double tolY) {
    TCurveDecimator d;
    d.Reset(aChans);
    d.TolX = tolX;
    d.TolY = tolY;
    for (size_t i = 0; i < d.BreakY.size(); ++i) {
        d.BreakY[i] = 1e9;
        d.BottomY[i] = 0;
    }
    return d;
}

// The decimator is taken by value, so each call starts from the same state. A run with a summary
// and one without can then be compared point for point.
QList<TPoint> Columns(const std::vector<double>& aRows, int aChans, const TColumnGrid& g, int lo,
                      int hi, double t0, double step, const TMinMaxSummary* s, TCurveDecimator d) {
    QList<TPoint> pts;
    DecimateColumns(
        g, lo, hi, t0, step, aChans, s, d,
        [&](int r, double* out) {
            // Copies the aChans values of row r into the buffer DecimateColumns asks to be filled.
            std::copy_n(aRows.data() + size_t(r) * size_t(aChans), aChans, out);
        },
        [&](int c, double x, double y) {
            // Points are kept in the order they were emitted, so comparisons check the order too.
            pts << TPoint{c, x, y};
        });
    return pts;
}

// Only the first aCount rows are fed in. The rest of aRows stays outside the summary.
TMinMaxSummary Summary(const std::vector<double>& aRows, int aChans, int aCount) {
    TMinMaxSummary s;
    s.Reset(aChans);
    for (int r = 0; r < aCount; ++r)
        s.AddRow(aRows.data() + size_t(r) * size_t(aChans));
    return s;
}

} // namespace

class TestTrendDecim : public QObject {
    Q_OBJECT
private slots:
    void summaryMatchesAPlainScan() {
        const int chans = 3;
        const auto rows = MakeRows(100000, chans, 7);
        // The counts 63, 64 and 65 lie on either side of one 64-row group: the plain scan below
        // assumes 64 rows a group. 99999 leaves a partial group at the end.
        const int counts[] = {63, 64, 65, 1000, 4096, 99999};
        std::mt19937 rng(3);
        for (int count : counts) {
            const TMinMaxSummary s = Summary(rows, chans, count);
            QCOMPARE(s.Rows(), count);
            // Only whole groups count: 65 rows give 1 group, and 63 give none.
            QCOMPARE(s.Groups(), count / TMinMaxSummary::kBaseRows);
            for (int k = 0; k < 200; ++k) {
                const int groups = s.Groups();
                // With no whole group there is no range to pick.
                if (groups == 0)
                    break;
                // a lies in 0..groups-1 and b in 0..groups, so ranges can be empty (a == b). An
                // empty range must leave mn and mx at their starting values, just as the scan
                // leaves lo and hi.
                int a = int(rng() % unsigned(groups)), b = int(rng() % unsigned(groups + 1));
                if (a > b)
                    std::swap(a, b);
                std::vector<double> mn(chans, 1e300), mx(chans, -1e300);
                s.CoverGroups(a, b, mn.data(), mx.data());
                for (int c = 0; c < chans; ++c) {
                    double lo = 1e300, hi = -1e300;
                    // The range b is exclusive: groups a..b-1 cover rows a*64 up to b*64-1.
                    for (int r = a * 64; r < b * 64; ++r) {
                        lo = std::min(lo, rows[size_t(r * chans + c)]);
                        hi = std::max(hi, rows[size_t(r * chans + c)]);
                    }
                    QCOMPARE(mn[size_t(c)], lo);
                    QCOMPARE(mx[size_t(c)], hi);
                }
            }
            // Groups beyond the whole ones add nothing.
            std::vector<double> mn(chans, 1e300), mx(chans, -1e300);
            // Only channel 0 is checked. It must still hold its 1e300 start.
            s.CoverGroups(s.Groups(), s.Groups() + 5, mn.data(), mx.data());
            QCOMPARE(mn[0], 1e300);
        }
    }

    void everyRowLandsInItsColumn() {
        struct TCase {
            double X0, Px, T0, Step;
            int Cols, Lo, Hi;
        };
        // In the fourth case the rows run from 4000 s to 6000 s, while the grid spans only
        // 5000..5300 s. About a thousand rows lie before the grid and about seven hundred after
        // it. In the last case both the edges and the row times are multiples of 1/3, computed in
        // two different ways, so rounding decides ties.
        const TCase cases[] = {
            {1000.0, 7.3, 1000.0, 1.0, 120, 0, 999},     // several rows a column
            {999.5, 1.0, 1000.0, 1.0, 50, 10, 59},       // one row a column, on the centres
            {100.0, 0.1, 100.0, 2.0, 400, 0, 19},        // rows sparser than columns
            {5000.0, 10.0, 4000.0, 1.0, 30, 0, 2000},    // rows before and after the grid
            {0.0, 1.0 / 3.0, 0.0, 1.0 / 3.0, 90, 0, 89}, // times on the column edges
        };
        for (const TCase& k : cases) {
            const TColumnGrid g{k.X0, k.Px, k.Cols};
            // Column 0 always starts at Lo and the column one past the last always starts at Hi+1,
            // wherever the grid lies. In the fourth case, rows 0..999 lie before X0 = 5000, yet
            // column 0 still starts at row 0.
            QCOMPARE(ColumnFirstRow(g, 0, k.Lo, k.Hi, k.T0, k.Step), k.Lo);
            QCOMPARE(ColumnFirstRow(g, g.Cols, k.Lo, k.Hi, k.T0, k.Step), k.Hi + 1);
            int prev = k.Lo;
            for (int c = 1; c < g.Cols; ++c) {
                const int b = ColumnFirstRow(g, c, k.Lo, k.Hi, k.T0, k.Step);
                // The first rows of successive columns never go backwards.
                QVERIFY(b >= prev);
                QVERIFY(b <= k.Hi + 1);
                const double edge = g.X0 + c * g.Px;
                // Row b is the first one at or after the column's left edge: b lies on or past the
                // edge, and b-1 lies before it.
                if (b <= k.Hi)
                    QVERIFY(k.T0 + (b - k.Lo) * k.Step >= edge);
                if (b > k.Lo)
                    QVERIFY(k.T0 + (b - 1 - k.Lo) * k.Step < edge);
                prev = b;
            }
        }
    }

    void summaryChangesNoPoint() {
        const int chans = 4, count = 300000;
        const auto rows = MakeRows(count, chans, 11);
        // 299963 rows give 4686 whole groups (299904 rows). Rows 299904..299999 are read row by
        // row. The window that starts at 299000 crosses into that tail.
        const TMinMaxSummary s = Summary(rows, chans, count - 37); // a tail not summarised
        struct TWin {
            int Lo, Hi, Cols;
        };
        for (const TWin w : {TWin{0, count - 1, 800}, TWin{12345, 200000, 613},
                             TWin{299000, count - 1, 900}, TWin{5, 70, 1000}}) {
            const double t0 = 1e6, step = 1;
            const double span = double(w.Hi - w.Lo + 1) * step;
            // The columns are span/Cols wide and begin half a column before t0, with two spare
            // ones. For 0..299999 over 800 columns this gives 375 s columns from 1e6-187.5,
            // reaching past the last row.
            const TColumnGrid g{t0 - span / w.Cols / 2, span / w.Cols, w.Cols + 2};
            // TolX is one column wide, and TolY is 0.2 in value.
            const TCurveDecimator d = Dec(chans, span / w.Cols, 0.2);
            const auto plain = Columns(rows, chans, g, w.Lo, w.Hi, t0, step, nullptr, d);
            const auto fast = Columns(rows, chans, g, w.Lo, w.Hi, t0, step, &s, d);
            QCOMPARE(fast.size(), plain.size());
            QVERIFY(fast == plain);
            // A few points a column and channel, not one a row.
            QVERIFY2(plain.size() <= chans * 6 * (w.Cols + 2),
                     qPrintable(QString::number(plain.size())));
        }
    }

    void stepRuleCarriesAcrossColumns() {
        // Rows ten columns apart: each is its own column, and a jump is drawn as a step
        // from the last level, as the row-by-row rule draws it.
        const std::vector<double> rows{10, 10, 50, 50};
        // The columns are 1 wide and centred on whole numbers. The rows at 0, 10, 20 and 30 s fall
        // in columns 0, 10, 20 and 30.
        const TColumnGrid g{-0.5, 1.0, 40};
        TCurveDecimator d = Dec(1, 1.0, 1.0);
        // This state is as though a point at (0, 10) had already been drawn.
        d.LastX[0] = 0;
        d.LastY[0] = 10;
        const auto pts = Columns(rows, 1, g, 0, 3, 0.0, 10.0, nullptr, d);
        // Row 0 matches the last point, so it adds only (0,10). Each later row lies 10 s on, more
        // than the tolerance allows. Each of them first repeats the last level at its own time,
        // then adds its value. For example, row 2 adds (20,10), then (20,50).
        const QList<TPoint> want{{0, 0, 10},  {0, 10, 10}, {0, 10, 10}, {0, 20, 10},
                                 {0, 20, 50}, {0, 30, 50}, {0, 30, 50}};
        QCOMPARE(pts.size(), want.size());
        QVERIFY(pts == want);
    }

    void millionRowsDrawTheSameEnvelope() {
        // Every row drawn (with the step rule and no skipping) against the columns' points,
        // both without antialiasing so that a pixel is a pixel.
        const int chans = 3, count = 1000000, w = 700, h = 300;
        const auto rows = MakeRows(count, chans, 5);
        const TMinMaxSummary s = Summary(rows, chans, count);
        QCustomPlot plot;
        // Without antialiasing, each pixel is either inked or background.
        plot.setNotAntialiasedElements(QCP::aeAll);
        plot.resize(w, h);
        // With no margins the axis rect fills the widget, and pixel columns match image columns.
        plot.axisRect()->setAutoMargins(QCP::msNone);
        plot.axisRect()->setMargins(QMargins(0, 0, 0, 0));
        plot.xAxis->setVisible(false);
        plot.yAxis->setVisible(false);
        const double t0 = 0, step = 1;
        plot.xAxis->setRange(t0, t0 + (count - 1) * step);
        plot.yAxis->setRange(-5, 105);
        // The pictures are drawn at w × h with no margins: the plot is w pixels wide.
        plot.setViewport(QRect(0, 0, w, h));
        plot.replot();
        const int pw = plot.axisRect()->width();
        QCOMPARE(pw, w);
        // Each pixel column covers 999999 / 700 ≈ 1428.6 s.
        const double px = (count - 1) * step / pw;
        // One pixel in value: a range of 110 over 300 pixels gives about 0.367.
        const double tolY = 110.0 / plot.axisRect()->height();
        // There are pw+1 columns. The last begins at t0 + 700 * px, the time of the last row, so
        // that row has a column of its own.
        const TColumnGrid g{t0, px, pw + 1};
        const auto fast = Columns(rows, chans, g, 0, count - 1, t0, step, &s, Dec(chans, px, tolY));
        // Fewer than 3 × 6 × 702 = 12636 points stand in for three million row values.
        QVERIFY(fast.size() < chans * 6 * (pw + 2));

        // Each call rebuilds one graph per channel and returns the picture in RGB32, so pixels
        // compare as plain values.
        auto render = [&](const std::vector<QVector<QCPGraphData>>& pts) {
            plot.clearGraphs();
            for (int c = 0; c < chans; ++c) {
                QCPGraph* gr = plot.addGraph();
                // With adaptive sampling off, QCustomPlot draws every point it is given.
                gr->setAdaptiveSampling(false);
                gr->setPen(QPen(QColor::fromHsv(c * 120, 255, 255), 1));
                gr->data()->set(pts[size_t(c)], true);
            }
            return plot.toPixmap(w, h).toImage().convertToFormat(QImage::Format_RGB32);
        };
        std::vector<QVector<QCPGraphData>> sparse(chans);
        for (const TPoint& p : fast)
            sparse[size_t(p.Ch)].append(QCPGraphData(p.X, p.Y));
        std::vector<QVector<QCPGraphData>> full(chans);
        {
            // The full picture uses the same step rule row by row. When a value moves more than 3
            // tolY, or the time jumps more than 3 px, a point at the previous level comes first.
            TCurveDecimator d = Dec(chans, px, tolY);
            for (int r = 0; r < count; ++r) {
                const double t = t0 + r * step;
                for (int c = 0; c < chans; ++c) {
                    const double v = rows[size_t(r * chans + c)];
                    const double dY = std::fabs(d.LastY[size_t(c)] - v);
                    const double dX = std::fabs(d.LastX[size_t(c)] - t);
                    if (dY > 3 * tolY || dX > 3 * px)
                        full[size_t(c)].append(QCPGraphData(t, d.LastY[size_t(c)]));
                    full[size_t(c)].append(QCPGraphData(t, v));
                    d.LastY[size_t(c)] = v;
                    d.LastX[size_t(c)] = t;
                }
            }
        }
        // One curve at a time, so that curves drawn over each other hide nothing.
        for (int c = 0; c < chans; ++c) {
            // Only channel c has points. The other graphs are empty, so each picture shows one
            // curve.
            std::vector<QVector<QCPGraphData>> one(chans), oneFull(chans);
            one[size_t(c)] = sparse[size_t(c)];
            oneFull[size_t(c)] = full[size_t(c)];
            const QImage a = render(oneFull), b = render(one);
            // The top-left pixel is taken as the background. Any other colour counts as ink.
            const QRgb bg = a.pixel(0, 0);
            int inked = 0, differ = 0;
            // For each pixel column, this finds the highest and lowest inked row in both pictures,
            // which gives the envelope.
            for (int x = 0; x < w; ++x) {
                int aLo = h, aHi = -1, bLo = h, bHi = -1;
                for (int y = 0; y < h; ++y) {
                    if (a.pixel(x, y) != bg) {
                        aLo = std::min(aLo, y);
                        aHi = std::max(aHi, y);
                    }
                    if (b.pixel(x, y) != bg) {
                        bLo = std::min(bLo, y);
                        bHi = std::max(bHi, y);
                    }
                }
                inked += aHi >= 0;
                if (aLo == bLo && aHi == bHi)
                    continue;
                ++differ;
                // The raster engine rounds coordinates to 1/64 pixel: a row that close to
                // the column's edge may be drawn on either side of it, and only there may
                // the pictures part.
                const double left = t0 + x * px, right = t0 + (x + 1) * px, tol = px / 64;
                auto near = [&](double edge) {
                    // Rounds the edge to the nearest row index, then checks whether that row's
                    // time lies within tol of the edge.
                    const double r = std::round((edge - t0) / step);
                    return std::fabs(t0 + r * step - edge) <= tol;
                };
                QVERIFY2(near(left) || near(right),
                         qPrintable(QStringLiteral("channel %1 column %2: every row %3..%4, "
                                                   "columns %5..%6")
                                        .arg(c)
                                        .arg(x)
                                        .arg(aLo)
                                        .arg(aHi)
                                        .arg(bLo)
                                        .arg(bHi)));
            }
            // Ink is needed in at least 630 of the 700 columns, so an empty pair of pictures
            // cannot pass.
            QVERIFY(inked > w * 9 / 10);
            // At most 7 of the 700 columns may differ.
            QVERIFY2(differ <= w / 100, qPrintable(QString::number(differ)));
        }
    }
};

QTEST_MAIN(TestTrendDecim)
#include "tst_TrendDecim.moc"
