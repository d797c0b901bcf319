// The polar view's arithmetic: the rows of one turn, angles of rows and times of angles,
// the pixel rule, the radius axis, break rows, the cursor text and the colour rule.
#include "devices/uDevGuiUtils.h"
#include "shell/uRecView.h"
#include "views/uPolarCalc.h"

#include <QtTest>

class TestPolarCalc : public QObject {
    Q_OBJECT
private slots:
    // Live cases trace as start row = rows - MaxRows - 1, with MaxRows = span / interval. At 1 s,
    // 5000 - 3600 - 1 = 1399. At 2 s, MaxRows is 1800, so the start is 5000 - 1800 - 1 = 3199. For
    // 24 hours, 90000 - 86400 - 1 = 3599.
    void turn_data() {
        QTest::addColumn<bool>("real");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("wantSpan");
        QTest::addColumn<int>("maxRows");
        // A file from disk: one turn is the whole recording, whatever span was chosen.
        QTest::newRow("file 7200 at 1 s") << false << 7200 << 1 << 3600 << 0 << 7200 << 7200;
        // For a file the span becomes rows times interval, 100 x 5 = 500 s, and MaxRows is the row
        // count, so the 86400 s asked for has no effect.
        QTest::newRow("file 24 h span ignored") << false << 100 << 5 << 86400 << 0 << 500 << 100;
        QTest::newRow("file of one row") << false << 1 << 2 << 3600 << 0 << 2 << 1;
        // Zero rows still give a span of 1 and a MaxRows of 1, so the turn never has length zero.
        QTest::newRow("file of no row") << false << 0 << 1 << 3600 << 0 << 1 << 1;
        // A live document keeps its span and starts at the last turn.
        QTest::newRow("live 5000, 1 hour") << true << 5000 << 1 << 3600 << 1399 << 3600 << 3600;
        QTest::newRow("live 5000 at 2 s") << true << 5000 << 2 << 3600 << 3199 << 3600 << 1800;
        QTest::newRow("live shorter than span") << true << 100 << 1 << 3600 << 0 << 3600 << 3600;
        // Here 3600 - 3600 - 1 is -1, and the start row is held at 0, as it is when the live
        // document is shorter than the span.
        QTest::newRow("live exactly one span") << true << 3600 << 1 << 3600 << 0 << 3600 << 3600;
        QTest::newRow("live 24 hours") << true << 90000 << 1 << 86400 << 3599 << 86400 << 86400;
        // An interval of 0 gives MaxRows equal to the span, the same result as an interval of 1.
        QTest::newRow("no interval") << true << 10 << 0 << 3600 << 0 << 3600 << 3600;
    }
    // CalcPolarTurn takes whether the document is live, its row count, interval and chosen span,
    // and returns the start row, span and row limit of the turn.
    void turn() {
        QFETCH(bool, real);
        QFETCH(int, rows);
        QFETCH(int, interval);
        QFETCH(int, span);
        const TPolarTurn t = CalcPolarTurn(real, rows, interval, span);
        QTEST(t.StartRow, "startRow");
        QTEST(t.Span, "wantSpan");
        QTEST(t.MaxRows, "maxRows");
    }

    // The angle is (row - startRow) x interval x 360 / span in degrees and is never wrapped. For
    // example, 1800 x 360 / 7200 = 90, row 7199 gives 359.95, and a row 5400 past the start on a
    // 3600 s span lands at 540. The last case's product 2000000000 x 60 lies beyond int, and
    // 1.2e11 x 360 / 2e9 = 21600.
    void angleOfRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("span");
        QTest::addColumn<double>("angle");
        QTest::newRow("row 1800 of 7200") << 1800 << 0 << 1 << 7200 << 90.0;
        QTest::newRow("first row") << 0 << 0 << 1 << 7200 << 0.0;
        QTest::newRow("last row of 7200") << 7199 << 0 << 1 << 7200 << 359.95;
        QTest::newRow("after start row") << 1399 + 900 << 1399 << 1 << 3600 << 90.0;
        QTest::newRow("second turn") << 1399 + 3600 + 1800 << 1399 << 1 << 3600 << 540.0;
        QTest::newRow("interval 10") << 90 << 0 << 10 << 3600 << 90.0;
        // The product in integers must not overflow for a long file at a long interval.
        QTest::newRow("no overflow") << 2000000000 << 0 << 60 << 2000000000 << 21600.0;
    }
    void angleOfRow() {
        QFETCH(int, row);
        QFETCH(int, startRow);
        QFETCH(int, interval);
        QFETCH(int, span);
        QFETCH(double, angle);
        // The angle is compared within 1e-9 because it is a double built by division, and on
        // failure the message shows the angle actually returned.
        QVERIFY2(qAbs(PolarAngleOfRow(row, startRow, interval, span) - angle) < 1e-9,
                 qPrintable(QString::number(PolarAngleOfRow(row, startRow, interval, span))));
    }

    // Seconds are the angle as a fraction of 360 times the span, rounded. For example, 90 / 360 x
    // 7200 = 1800, 0.05 / 360 x 3600 = 0.5 rounds to 1, and 0.04 gives 0.4, which rounds to 0. A
    // full 360 maps back to 0, the start of the turn.
    void angleToTime_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("span");
        QTest::addColumn<qint64>("secs");
        QTest::newRow("top") << 0.0 << 3600 << qint64(0);
        QTest::newRow("quarter") << 90.0 << 7200 << qint64(1800);
        QTest::newRow("half") << 180.0 << 86400 << qint64(43200);
        QTest::newRow("full turn is the start") << 360.0 << 3600 << qint64(0);
        QTest::newRow("rounded") << 0.05 << 3600 << qint64(1); // 0.5 s
        QTest::newRow("rounded down") << 0.04 << 3600 << qint64(0);
    }
    void angleToTime() {
        QFETCH(double, angle);
        QFETCH(int, span);
        QFETCH(qint64, secs);
        QCOMPARE(PolarAngleToSecs(angle, span), secs);
        const QDateTime start(QDate(2024, 3, 1), QTime(12, 0, 0));
        // The same seconds added to a start time must equal PolarAngleToTime's result, so both
        // functions round alike.
        QCOMPARE(PolarAngleToTime(start, angle, span), start.addSecs(secs));
    }

    // At an interval of 1, row to angle and angle back to time must agree exactly for every row
    // tried, from the first row through 7199, the last row of a 7200-row turn.
    void angleAndTimeAgree() {
        // The label at the angle of a row names that row's time.
        const QDateTime start(QDate(2024, 3, 1), QTime(0, 0, 0));
        for (int row : {0, 1, 17, 1800, 3599, 7199}) {
            const double a = PolarAngleOfRow(row, 0, 1, 7200);
            QCOMPARE(PolarAngleToTime(start, a, 7200), start.addSecs(row));
        }
    }

    void timeText() {
        // The text is a two-digit year, month and day on the first line, then zero-padded hours,
        // minutes and seconds on the second.
        QCOMPARE(PolarTimeText(QDateTime(QDate(2024, 3, 1), QTime(7, 5, 9))),
                 QStringLiteral("24-03-01\n07:05:09"));
    }

    // The radius in pixels is (value - lo) / (hi - lo) times the circle's radius, placed at x = r
    // sin a, y = -r cos a, since screen y grows downward. For example, 50 of 0..100 is 100 px and
    // lands at (100, 0) at 90 degrees, while 25 at 180 degrees is (0, 50), below the centre.
    void pixel_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPoint>("pixel");
        // Range 0..100 on a circle of 200 pixels, 0 degrees at the top, clockwise.
        QTest::newRow("top, full") << 100.0 << 0.0 << QPoint(0, -200);
        QTest::newRow("right, half") << 50.0 << 90.0 << QPoint(100, 0);
        QTest::newRow("bottom, quarter") << 25.0 << 180.0 << QPoint(0, 50);
        QTest::newRow("left, full") << 100.0 << 270.0 << QPoint(-200, 0);
        QTest::newRow("centre") << 0.0 << 45.0 << QPoint(0, 0);
        // 450 degrees lands where 90 does, so angles past one turn need no wrapping before this
        // call.
        QTest::newRow("second turn") << 100.0 << 450.0 << QPoint(200, 0);
    }
    void pixel() {
        QFETCH(double, value);
        QFETCH(double, angle);
        QTEST(PolarPixel(value, angle, 200, 0, 100), "pixel");
    }

    // Accept compares a pixel only with the last one kept. The first rows are kept by row number,
    // not by how many rows were seen: after Reset, row 100 is kept but row 101 on the same pixel
    // is dropped.
    void pixelSkip() {
        TPolarPixelSkip skip;
        // The first rows are kept even on the same pixel.
        for (int row = 0; row <= TPolarPixelSkip::kAlwaysKept; ++row)
            QVERIFY(skip.Accept(row, QPoint(5, 5)));
        // Row 12 on the last kept pixel is dropped, while row 13 on a new pixel is kept.
        QVERIFY(!skip.Accept(12, QPoint(5, 5)));
        QVERIFY(skip.Accept(13, QPoint(5, 6)));
        QVERIFY(!skip.Accept(14, QPoint(5, 6)));
        // Back to an earlier pixel is not the last pixel: kept.
        QVERIFY(skip.Accept(15, QPoint(5, 5)));
        skip.Reset();
        QVERIFY(skip.Accept(100, QPoint(5, 5)));
        QVERIFY(!skip.Accept(101, QPoint(5, 5)));
    }

    // Value 50 of 0..100 on a 300-pixel radius puts every row at radius 150 px, a rim about 942
    // pixels long. A million rows must therefore thin down to between 1000 and 2000 points.
    void pixelSkipThinsADenseCurve() {
        // 1,000,000 rows of a constant value on a circle of 300 pixels: far fewer points
        // than rows, but at least one per pixel step of the rim.
        TPolarPixelSkip skip;
        int kept = 0;
        const int rows = 1000000;
        for (int row = 0; row < rows; ++row) {
            const double a = PolarAngleOfRow(row, 0, 1, rows);
            if (skip.Accept(row, PolarPixel(50, a, 300, 0, 100)))
                ++kept;
        }
        QVERIFY2(kept < 2000 && kept > 1000, qPrintable(QString::number(kept)));
    }

    // The margin is 5% of max - min rounded to a whole number, and the step is a tenth of max -
    // min. For example, 0..100 gives 5 and 10, -50..150 gives 10 and 20, 0..5 gives 0.25 rounded
    // to 0 and a step of 0.5, and 0..30 gives 1.5 rounded to 2 and a step of 3. A single value of
    // 7 is widened to 6..8, with step 0.2.
    void radius_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<double>("step");
        QTest::newRow("0..100") << 0.0 << 100.0 << -5.0 << 105.0 << 10.0;
        QTest::newRow("-50..150") << -50.0 << 150.0 << -60.0 << 160.0 << 20.0;
        QTest::newRow("margin rounded to 0") << 0.0 << 5.0 << 0.0 << 5.0 << 0.5;
        QTest::newRow("margin rounded up") << 0.0 << 30.0 << -2.0 << 32.0 << 3.0;
        QTest::newRow("single value") << 7.0 << 7.0 << 6.0 << 8.0 << 0.2;
    }
    void radius() {
        QFETCH(double, min);
        QFETCH(double, max);
        const TPolarRadius r = CalcPolarRadius(min, max);
        QTEST(r.Lo, "lo");
        QTEST(r.Hi, "hi");
        QFETCH(double, step);
        // The step is compared within a tolerance because values such as 0.2 come from a division
        // and may differ in the last bits.
        QVERIFY(qAbs(r.Step - step) < 1e-12);
    }

    // A break is drawn at the bottom value passed in, whatever its stored value was, while a
    // normal value passes through unchanged.
    void breakAtBottom() {
        QCOMPARE(PolarPlotValue(true, 1e9, -20), -20.0);
        QCOMPARE(PolarPlotValue(false, 33.5, -20), 33.5);
    }

    // The document has 100 rows here, so only rows 0..99 show "name: cell" on the third line; -1
    // and 100 show "---".
    void cursorText_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        QTest::newRow("first row") << 0 << QStringLiteral("T1: cell 0");
        QTest::newRow("last row") << 99 << QStringLiteral("T1: cell 99");
        QTest::newRow("past the last row") << 100 << QStringLiteral("---");
        QTest::newRow("before the first row") << -1 << QStringLiteral("---");
    }
    void cursorText() {
        QFETCH(int, row);
        QFETCH(QString, value);
        const QDateTime t(QDate(2025, 12, 31), QTime(23, 59, 58));
        // The lambda gives the cell text for a row, so the expected third line names the very row
        // asked for.
        const QString text = PolarCursorText(t, row, 100, QStringLiteral("T1"), [](int r) {
            return QStringLiteral("cell %1").arg(r);
        });
        QCOMPARE(text, QStringLiteral("25-12-31\n23:59:58\n") + value);
    }

    // Line colours are stored as 0xBBGGRR, so 0x0000FF is red and 0xFF0000 is blue. A line colour
    // equal to the background falls back to PaletteColor(channel mod 12), so channel 13 gives
    // palette entry 1.
    void lineColor_data() {
        QTest::addColumn<uint>("line");
        QTest::addColumn<uint>("back");
        QTest::addColumn<int>("chan");
        QTest::addColumn<QColor>("color");
        QTest::newRow("own colour") << 0x0000FFu << 0xD4D4D4u << 3 << QColor(255, 0, 0);
        QTest::newRow("blue stored BGR") << 0xFF0000u << 0xD4D4D4u << 0 << QColor(0, 0, 255);
        QTest::newRow("equal: palette") << 0xD4D4D4u << 0xD4D4D4u << 2 << PaletteColor(2);
        QTest::newRow("equal: index mod 12") << 0xD4D4D4u << 0xD4D4D4u << 13 << PaletteColor(1);
    }
    void lineColor() {
        QFETCH(uint, line);
        QFETCH(uint, back);
        QFETCH(int, chan);
        QTEST(PolarLineColor(line, back, chan), "color");
    }
};

QTEST_MAIN(TestPolarCalc)
#include "tst_PolarCalc.moc"
