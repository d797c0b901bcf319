// Reference lines on a real chart: drawing in the line's colour and style, lines outside
// the axis, value limiting, hit testing, dragging, and drawing behind the curves.
#include "views/uRulerLine.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace {

struct TPlotRig {
    TPlotRig() {
        Plot.resize(400, 300);
        // Fixed margins stop tick-label widths from moving the axis rectangle, so it spans 320 by
        // 240 pixels from (50, 20) and every pixel position below is predictable.
        Plot.axisRect()->setAutoMargins(QCP::msNone);
        Plot.axisRect()->setMargins(QMargins(50, 20, 30, 40));
        Plot.yAxis->setRange(0, 100);
        Plot.xAxis->setRange(0, 10);
        // The grids are hidden and the background is black so that only the ruler lines and the
        // graph can match the colours the tests count.
        Plot.xAxis->grid()->setVisible(false);
        Plot.yAxis->grid()->setVisible(false);
        Plot.setBackground(Qt::black);
        Tool = new TRulerLineTool(&Plot, Plot.yAxis);
        // With eight lines, index 8 is the first out-of-range index that the first test relies on.
        Tool->SetLineCount(8);
        Plot.replot();
    }
    // Replotting first means that changes made through Tool after construction appear in the
    // grabbed image.
    QImage Image() {
        Plot.replot();
        return Plot.toPixmap(400, 300).toImage();
    }
    // Rounds the axis's pixel for a value; for example, 25 maps to 260 - 0.25 * 240 = 200, since
    // the axis rect's bottom is at 260.
    int Y(double v) const { return qRound(Plot.yAxis->coordToPixel(v)); }
    void Mouse(QEvent::Type t, QPoint p, Qt::MouseButtons held) {
        // Press and release report LeftButton as the button that changed, while moves report
        // NoButton; held gives the buttons down during the event.
        const Qt::MouseButton b = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // The global position is derived from the widget point, so the event is consistent
        // wherever the widget sits on screen.
        QMouseEvent e(t, QPointF(p), Plot.mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(&Plot, &e);
    }
    QCustomPlot Plot;
    TRulerLineTool* Tool;
};

// Pixels of colour c along row y across the plot.
int CountRow(const QImage& img, int y, QColor c) {
    // Only exact colour matches count, so blended edge pixels of a line add nothing.
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += img.pixelColor(x, y) == c;
    return n;
}

} // namespace

class TestRulerLine : public QObject {
    Q_OBJECT
private slots:
    void linesStoredAndReadByIndex() {
        TPlotRig rig;
        QCOMPARE(TRulerLineTool::Description(), QString("Axis Assistant Lines"));
        rig.Tool->SetLine(2, true, 40, 1, 0x0000FF);
        TRulerLine l;
        QVERIFY(rig.Tool->GetLine(2, l));
        QVERIFY(l.Visible);
        QCOMPARE(l.Value, 40.0);
        QCOMPARE(l.Style, 1);
        // Index 8 equals the line count, so it and -1 fall outside the valid range and must leave
        // the count at 8.
        rig.Tool->SetLine(8, true, 99, 0, 0xFFFFFF); // no such line: nothing changes
        rig.Tool->SetLine(-1, true, 99, 0, 0xFFFFFF);
        QCOMPARE(rig.Tool->LineCount(), 8);
        // keep is filled in advance to show that a failed GetLine leaves its output untouched.
        TRulerLine keep{true, 12.5, 3, 7};
        QVERIFY(!rig.Tool->GetLine(8, keep));
        QCOMPARE(keep.Value, 12.5);
        // Growing the count adds lines that start invisible with colour 0.
        rig.Tool->SetLineCount(10);
        QVERIFY(rig.Tool->GetLine(9, l));
        QVERIFY(!l.Visible);
        QCOMPARE(l.Color, 0u);
    }

    void visibleLinesDrawnAcrossThePlotInTheirColour() {
        TPlotRig rig;
        rig.Tool->AllowDrag = false;
        // 0x0000FF is drawn as red and 0xFF0000 as blue, so the low byte of the colour value is
        // the red channel.
        rig.Tool->SetLine(0, true, 25, 0, 0x0000FF); // red, solid
        rig.Tool->SetLine(1, false, 75, 0, 0x00FF00);
        rig.Tool->SetLine(2, true, 50, 2, 0xFF0000); // blue, dotted
        const QImage img = rig.Image();
        const int plotW = rig.Plot.axisRect()->rect().width();
        // Two pixels of slack allow for the ends of the row at the rectangle's edges.
        QVERIFY(CountRow(img, rig.Y(25), Qt::red) >= plotW - 2);
        QCOMPARE(CountRow(img, rig.Y(75), Qt::green), 0);
        const int dots = CountRow(img, rig.Y(50), Qt::blue);
        // A dotted pen covers more than a quarter and less than three quarters of the row, which
        // separates it from both solid and empty.
        QVERIFY(dots > plotW / 4);
        QVERIFY(dots < plotW * 3 / 4);
        // Nothing outside the plot rectangle.
        QVERIFY(img.pixelColor(10, rig.Y(25)) != QColor(Qt::red));
    }

    void lineOutsideTheAxisIsNotDrawnAndIsPulledIn() {
        TPlotRig rig;
        rig.Tool->SetLine(0, true, 150, 0, 0x0000FF);
        rig.Tool->AllowDrag = false;
        QImage img = rig.Image();
        // Value 150 would sit above the axis, so no red pixel appears even on the axis's top row.
        QCOMPARE(CountRow(img, rig.Y(100), Qt::red), 0);
        TRulerLine l;
        rig.Tool->GetLine(0, l);
        QCOMPARE(l.Value, 150.0); // no dragging: the value stays
        // Enabling dragging makes the next replot pull the stored value back into the axis range.
        rig.Tool->AllowDrag = true;
        img = rig.Image();
        rig.Tool->GetLine(0, l);
        QVERIFY(qAbs(l.Value - 100.0) < 1.0); // pulled to the nearer end
        rig.Tool->SetLine(0, true, -20, 0, 0x0000FF);
        // NoLimitDrag keeps an out-of-range value as it was set.
        rig.Tool->NoLimitDrag = true;
        rig.Image();
        rig.Tool->GetLine(0, l);
        QCOMPARE(l.Value, -20.0);
        rig.Tool->ShowOutsideAxis = true;
        rig.Tool->SetLine(0, true, 105, 0, 0x0000FF);
        img = rig.Image();
        // Y(105) is 260 - 1.05 * 240 = 8, well above the rectangle's top at 20, so any red on that
        // row comes from ShowOutsideAxis.
        QVERIFY(rig.Y(105) < rig.Plot.axisRect()->rect().top() - 5);
        QVERIFY(CountRow(img, rig.Y(105), Qt::red) > 0);
    }

    void limitValueAndClicked() {
        TPlotRig rig;
        // LimitValue returns values inside 0..100 unchanged and clamps others to the nearer end.
        QCOMPARE(rig.Tool->LimitValue(40), 40.0);
        QVERIFY(qAbs(rig.Tool->LimitValue(1e6) - 100) < 1.0);
        QVERIFY(qAbs(rig.Tool->LimitValue(-1e6) - 0) < 1.0);
        rig.Tool->SetLine(3, false, 60, 0, 0); // invisible lines are hit too
        const int y = rig.Y(60);
        const QRect r = rig.Plot.axisRect()->rect();
        // Two pixels off the line still hit, and three pixels miss, which sets the hit tolerance
        // this test expects.
        QVERIFY(rig.Tool->Clicked(r.center().x(), y + 2));
        QCOMPARE(rig.Tool->Idx(), 3);
        QVERIFY(!rig.Tool->Clicked(r.center().x(), y + 3));
        // A miss resets Idx to -1.
        QCOMPARE(rig.Tool->Idx(), -1);
        // On the line's level but left of the plot: the line is found, the point is out.
        QVERIFY(!rig.Tool->Clicked(r.left() - 5, y));
        // Idx keeps the found line even though Clicked returns false for a point outside the plot.
        QCOMPARE(rig.Tool->Idx(), 3);
    }

    void draggingMovesTheLineAndRaisesEvents() {
        TPlotRig rig;
        rig.Tool->SetLine(0, true, 50, 0, 0x0000FF);
        QStringList events;
        rig.Tool->OnBeginDragLine = [&](TRulerLineTool*) { events << "begin"; };
        rig.Tool->OnDragLine = [&](TRulerLineTool*) { events << "drag"; };
        rig.Tool->OnEndDragLine = [&](TRulerLineTool*) { events << "end"; };
        const int x = rig.Plot.axisRect()->rect().center().x();
        // A press on a line with dragging allowed starts a drag at once.
        rig.Mouse(QEvent::MouseButtonPress, QPoint(x, rig.Y(50)), Qt::LeftButton);
        QVERIFY(rig.Tool->Dragging());
        rig.Mouse(QEvent::MouseMove, QPoint(x, rig.Y(80)), Qt::LeftButton);
        // A move above the plot clamps the value to the axis top instead of following the pointer.
        rig.Mouse(QEvent::MouseMove, QPoint(x, 0), Qt::LeftButton); // above the plot
        rig.Mouse(QEvent::MouseButtonRelease, QPoint(x, 0), Qt::NoButton);
        // Each move raises exactly one drag event between a single begin and end.
        QCOMPARE(events, QStringList({"begin", "drag", "drag", "end"}));
        QVERIFY(!rig.Tool->Dragging());
        TRulerLine l;
        rig.Tool->GetLine(0, l);
        QVERIFY(qAbs(l.Value - 100.0) < 1.0); // limited to the axis
        // Dragging off: a press on the line starts nothing.
        events.clear();
        rig.Tool->AllowDrag = false;
        // l.Value is about 100, so the press lands on the line's current row.
        rig.Mouse(QEvent::MouseButtonPress, QPoint(x, rig.Y(l.Value)), Qt::LeftButton);
        rig.Mouse(QEvent::MouseButtonRelease, QPoint(x, rig.Y(l.Value)), Qt::NoButton);
        QVERIFY(events.isEmpty());
    }

    void drawnBehindOrInFrontOfTheCurves() {
        TPlotRig rig;
        QCPGraph* g = rig.Plot.addGraph();
        // A white graph five pixels thick along 40 covers the ruler line's row.
        g->setPen(QPen(Qt::white, 5));
        g->setData({0, 10}, {40, 40});
        rig.Tool->AllowDrag = false;
        rig.Tool->SetLine(0, true, 40, 0, 0x0000FF);
        const int x = rig.Plot.axisRect()->rect().center().x();
        // By default the ruler is drawn over the curves, so the red line wins at the centre.
        QCOMPARE(rig.Image().pixelColor(x, rig.Y(40)), QColor(Qt::red));
        rig.Tool->SetDrawBehind(true);
        // Drawing behind lets the white graph cover the line, and switching back restores red.
        QCOMPARE(rig.Image().pixelColor(x, rig.Y(40)), QColor(Qt::white));
        rig.Tool->SetDrawBehind(false);
        QCOMPARE(rig.Image().pixelColor(x, rig.Y(40)), QColor(Qt::red));
    }

    void penStyles() {
        QCOMPARE(RulerPenStyle(0), Qt::SolidLine);
        QCOMPARE(RulerPenStyle(1), Qt::DashLine);
        QCOMPARE(RulerPenStyle(2), Qt::DotLine);
        QCOMPARE(RulerPenStyle(3), Qt::DashDotLine);
        QCOMPARE(RulerPenStyle(4), Qt::DashDotDotLine);
        // Style numbers outside 0..4 fall back to a solid line.
        QCOMPARE(RulerPenStyle(200), Qt::SolidLine);
    }
};

QTEST_MAIN(TestRulerLine)
#include "tst_RulerLine.moc"
