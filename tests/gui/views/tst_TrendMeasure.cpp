// The trend view's measuring tools on generated record files: the cursors A and B placed
// by Alt+click and by the popup, their table against the statistics of the core, the
// statistics and export dialogs preset from the view, the markers where the cursor
// crosses the curves, and break rows drawn as gaps.
#include "TrendViewKit.h"
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"
#include "shell/uViewKinds.h"
#include "tools/frmExportSet.h"
#include "tools/uMomentFields.h"
#include "tools/uStatData.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"
#include "views/frmStatData.h"
#include "views/frmTrendView.h"
#include "views/uMeasureCursors.h"
#include "views/uRangeBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <qcustomplot.h>

#include <cmath>

namespace {

// Milliseconds since the epoch over 1000: seconds, with the fraction kept.
double Secs(const QDateTime& t) {
    return double(t.toMSecsSinceEpoch()) / 1000.0;
}

QDateTime FromSecs(double s) {
    // Rounds to the nearest millisecond and gives a UTC time.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(s * 1000.0)), Qt::UTC);
}

// Press and release are sent at the same point, one after the other, and both are handled before
// sendEvent returns. The release holds no buttons.
void Click(QWidget* w, QPoint p, Qt::KeyboardModifiers aMods) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), w->mapToGlobal(QPointF(p)),
                      Qt::LeftButton, Qt::LeftButton, aMods);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), w->mapToGlobal(QPointF(p)),
                        Qt::LeftButton, Qt::NoButton, aMods);
    QApplication::sendEvent(w, &release);
}

// The picture is saved only when ZYB_GRAB_DIR is set and not empty.
void Grab(QWidget* w, const QString& aName) {
    const QString dir = qEnvironmentVariable("ZYB_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + aName);
}

} // namespace

class TestTrendMeasure : public QObject {
    Q_OBJECT
private:
    TTempDir* FDir = nullptr;
    TTrendTestHost FHost;
    TRecDocMgr* FDoc = nullptr;
    // FView is cleared together with FDoc in CloseDoc and is never deleted on its own.
    TTrendView* FView = nullptr;

    // The old document and configuration are released first. The ini (empty unless one is given)
    // is written before the configuration is created again. Only then is a new file generated and
    // opened at 900 × 700.
    TTrendView* Open(const TRecGenOptions& o, const QByteArray& aIni = QByteArray()) {
        CloseDoc();
        FreeZybCfg();
        DoneAppUtils();
        WriteWholeFile(FDir->File("zyb.ini"), aIni);
        InitTestAppUtils(FDir->Path());
        CreateZybCfg();
        const QString name = FDir->File("t.NHD");
        FView = OpenTrendOnNewFile(name, o, QSize(900, 700), FDoc);
        return FView;
    }
    void CloseDoc() {
        delete FDoc;
        FDoc = nullptr;
        FView = nullptr;
    }
    static TRecGenOptions Gen(int chans, int rows, bool breaks = false) {
        TRecGenOptions o;
        o.Chans = chans;
        o.Rows = rows;
        // Rows lie 2 s apart, as the durations checked below assume.
        o.Interval = 2;
        o.Breaks = breaks;
        o.Start = QDateTime(QDate(2024, 5, 1), QTime(8, 0, 0), Qt::UTC);
        return o;
    }
    TRecFile* File() const { return FDoc->Data(); }
    double RowSecs(int r) const { return Secs(File()->RowToTime(r)); }
    // Gives the rounded pixel x of a time on the chart's time axis.
    int PixelOf(double aSecs) const {
        return int(std::lround(FView->Chart()->xAxis->coordToPixel(aSecs)));
    }
    QPoint ChartPoint(double aSecs) const {
        // The point is taken at the vertical middle of the plot.
        return QPoint(PixelOf(aSecs), FView->Chart()->axisRect()->center().y());
    }
    // Sets the window and flushes it, then replots so that pixel conversions use the new range. It
    // flushes again after the replot.
    void ShowWindow(int aLoRow, int aHiRow) {
        FView->SetTimeRange(File()->RowToTime(aLoRow), File()->RowToTime(aHiRow));
        FView->FlushRequests();
        FView->Chart()->replot();
        FView->FlushRequests();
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

    void altClickPlacesAThenBThenMovesTheNearer() {
        Open(Gen(4, 400));
        TMeasureCursors* m = FView->Measure();
        QVERIFY(!m->Panel()->isVisible());
        ShowWindow(100, 200);
        const double cursor0 = FView->CursorX();
        // With neither cursor placed, the first Alt+click places A.
        Click(FView->Chart(), ChartPoint(RowSecs(120)), Qt::AltModifier);
        QCOMPARE(m->Row(mcA), 120);
        QCOMPARE(m->Row(mcB), -1);
        // Placing a measuring cursor leaves the readout cursor where it was.
        QCOMPARE(FView->CursorX(), cursor0);
        QVERIFY(m->Panel()->isVisible());
        Click(FView->Chart(), ChartPoint(RowSecs(180)), Qt::AltModifier);
        QCOMPARE(m->Row(mcB), 180);
        // Nearer to B: B moves, A stays.
        Click(FView->Chart(), ChartPoint(RowSecs(170)), Qt::AltModifier);
        QCOMPARE(m->Row(mcA), 120);
        QCOMPARE(m->Row(mcB), 170);
        // 110 lies 10 rows from A and 60 from B, so A moves.
        Click(FView->Chart(), ChartPoint(RowSecs(110)), Qt::AltModifier);
        QCOMPARE(m->Row(mcA), 110);
        // A plain click moves the readout cursor only.
        Click(FView->Chart(), ChartPoint(RowSecs(150)), Qt::NoModifier);
        FView->FlushRequests();
        QCOMPARE(FView->Row(), 150);
        QCOMPARE(m->Row(mcA), 110);
        QCOMPARE(m->Row(mcB), 170);
        m->Clear();
        QVERIFY(!m->Panel()->isVisible());
        QCOMPARE(m->Table()->rowCount(), 0);
    }

    void popupItemsPlaceTheCursorsWhereTheMenuWasAsked() {
        Open(Gen(3, 300));
        ShowWindow(0, 299);
        QMenu* menu = FView->Popup();
        // Matches on the whole text, mnemonic included. It returns nullptr when no item has that
        // text.
        auto item = [menu](const QString& aText) -> QAction* {
            for (QAction* a : menu->actions())
                if (a->text() == aText)
                    return a;
            return nullptr;
        };
        QAction* setA = item(QStringLiteral("Set Cursor &A Here"));
        QAction* setB = item(QStringLiteral("Set Cursor &B Here"));
        QVERIFY(setA && setB);
        // The signal is emitted directly, as a right-click at that point would emit it. The menu
        // is hidden again before its item is triggered.
        emit FView->Chart()->customContextMenuRequested(ChartPoint(RowSecs(40)));
        menu->hide();
        setA->trigger();
        emit FView->Chart()->customContextMenuRequested(ChartPoint(RowSecs(250)));
        menu->hide();
        setB->trigger();
        // One row is about three pixels here: the nearest row to the pixel.
        QVERIFY(std::abs(FView->Measure()->Row(mcA) - 40) <= 1);
        QVERIFY(std::abs(FView->Measure()->Row(mcB) - 250) <= 1);
    }

    void theTableAgreesWithTheStatisticsOfTheCore() {
        Open(Gen(5, 2000, true));
        FView->SetAllCurveVisible(true);
        // Two curves hidden: the table has a line for each curve shown.
        FView->SeriesList()->item(1)->setCheckState(Qt::Unchecked);
        FView->SeriesList()->item(3)->setCheckState(Qt::Unchecked);
        FView->FlushRequests();
        TMeasureCursors* m = FView->Measure();
        // Across the first stretch of break rows (from row 666).
        m->PlaceRow(mcB, 1500);
        m->PlaceRow(mcA, 600);
        QCOMPARE(m->TableChans(), (std::vector<int>{0, 2, 4}));
        QCOMPARE(m->Table()->rowCount(), 3);
        TStatResult ref;
        QVERIFY(CalcStatData(*File(), 600, 1500, 1, 0, 0, ref));
        for (int line = 0; line < 3; ++line) {
            const int c = m->TableChans()[size_t(line)];
            auto cell = [&](int k) { return m->Table()->item(line, k)->text(); };
            // Column 0 shows the channel number counting from 1.
            QCOMPARE(cell(0), QString::number(c + 1));
            QCOMPARE(cell(2), File()->GetCellz(600, c));
            QCOMPARE(cell(3), File()->GetCellz(1500, c));
            // 1500 - 600 = 900 rows of 2 s is 1800 s.
            QCOMPARE(cell(4), QStringLiteral("00:30:00")); // 900 rows of 2 s
            QCOMPARE(cell(6), StatCellText(*File(), ref, c, scMin));
            QCOMPARE(cell(7), StatCellText(*File(), ref, c, scMax));
            QCOMPARE(cell(8), StatCellText(*File(), ref, c, scAvg));
            const double dv = File()->GetCell(1500, c) - File()->GetCell(600, c);
            // Column 9 is the change per second over 1800 s, compared at four significant digits.
            QCOMPARE(cell(9).toDouble(), QString::number(dv / 1800.0, 'g', 4).toDouble());
        }
        // The copy: a header and a line per curve shown, TAB between fields, CR LF between lines.
        m->CopyTable();
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        // A header and three lines give exactly four pieces, so the text does not end with CR LF.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0].split(QLatin1Char('\t')).size(), 10);
        QCOMPARE(lines[2].split(QLatin1Char('\t'))[2], File()->GetCellz(600, 2));
        // Showing a curve again brings its line back with the next cursor drawing.
        FView->SeriesList()->item(3)->setCheckState(Qt::Checked);
        FView->FlushRequests();
        QCOMPARE(m->TableChans(), (std::vector<int>{0, 2, 3, 4}));
        Grab(FView, QStringLiteral("trend-measure.png"));
    }

    void cursorsOutsideTheRecordingStopAtItsEnds() {
        Open(Gen(2, 100));
        TMeasureCursors* m = FView->Measure();
        // One hour before the first row, and far past the last.
        m->Place(mcA, RowSecs(0) - 3600);
        m->Place(mcB, RowSecs(99) + 1e9);
        QCOMPARE(m->Row(mcA), 0);
        QCOMPARE(m->Row(mcB), 99);
        m->PlaceRow(mcA, -5);
        QCOMPARE(m->Row(mcA), 0);
        // 99 rows of 2 s are 198 s, shown as 00:03:18.
        QCOMPARE(m->Table()->item(0, 4)->text(), QStringLiteral("00:03:18"));
    }

    void aFileWithOneRowHasNoRateAndAnEmptyFileNoCursor() {
        Open(Gen(2, 1));
        TMeasureCursors* m = FView->Measure();
        m->PlaceRow(mcA, 0);
        // Row 3 is past the only row, so B stays at row 0.
        m->PlaceRow(mcB, 3);
        QCOMPARE(m->Row(mcB), 0);
        // One row draws no curves but measures: the same moment, no rate.
        QCOMPARE(m->Stats().DeltaT, 0.0);
        // With no time between the cursors, the rate is NaN.
        QVERIFY(std::isnan(m->Stats().Chans[0].Rate));
        CloseDoc();
        FreeZybCfg();
        DoneAppUtils();
        // The ini is not written again, so the previous one stays in place.
        InitTestAppUtils(FDir->Path());
        CreateZybCfg();
        // A new, empty file.
        FDoc = new TRecDocMgr(FDir->File("empty.NHD"));
        FView = static_cast<TTrendView*>(static_cast<TChildView*>(FDoc->TrendView()));
        FView->UpdateView();
        FView->Measure()->Place(mcA, 0);
        // A file with no rows takes no cursor.
        QCOMPARE(FView->Measure()->Row(mcA), -1);
        QVERIFY(!FView->Measure()->Panel()->isVisible());
    }

    void statisticsDialogOpensPresetToAB() {
        Open(Gen(3, 1000));
        TMeasureCursors* m = FView->Measure();
        m->PlaceRow(mcA, 700);
        // B is placed before A in time. The dialog range below still runs from 250 to 700.
        m->PlaceRow(mcB, 250);
        std::unique_ptr<TStatData> dlg(m->MakeStatDialog(nullptr));
        QDateTime x1, x2;
        dlg->Moments()->GetRange(x1, x2);
        QCOMPARE(x1, File()->RowToTime(250));
        QCOMPARE(x2, File()->RowToTime(700));
        for (const char* box : {"cMin", "cMax", "cAvg"})
            dlg->findChild<QCheckBox*>(QLatin1String(box))->setChecked(true);
        dlg->findChild<QPushButton*>(QStringLiteral("StatisticButton"))->click();
        TStatResult ref;
        QVERIFY(CalcStatData(*File(), 250, 700, 1, 0, 0, ref));
        // What the dialog works out over its preset range is what the table says.
        const QStringList first = dlg->CopyText().split(QStringLiteral("\r\n"))[1].split('\t');
        auto cell = [m](int k) { return m->Table()->item(0, k)->text(); };
        QCOMPARE(first.mid(2), (QStringList{cell(6), cell(7), cell(8)}));
        QCOMPARE(cell(6), StatCellText(*File(), ref, 0, scMin));
        QCOMPARE(m->Table()->item(0, 6)->text(), StatCellText(*File(), ref, 0, scMin));
    }

    void exportDialogOpensPresetToTheWindowAndTheCurvesShown() {
        Open(Gen(4, 1000));
        FView->SetAllCurveVisible(true);
        FView->SeriesList()->item(2)->setCheckState(Qt::Unchecked);
        ShowWindow(300, 420);
        std::unique_ptr<TExportSet> dlg(FView->Measure()->MakeExportDialog(nullptr));
        QVERIFY(dlg->VisibleOnly());
        QDateTime x1, x2;
        dlg->Moments()->GetRange(x1, x2);
        QCOMPARE(x1, File()->RowToTime(300));
        QCOMPARE(x2, File()->RowToTime(420));
        // Exported as CSV and read back: the rows of the window, the curves shown.
        dlg->SetFormat(efCsv);
        const QString out = FDir->File("window.csv");
        // The asker always answers with this path, so no file dialog opens.
        dlg->SetNameAsker([out](const QString&, const QString&) { return out; });
        // "Data exported" is answered as a person would.
        QTimer ok;
        // Every 20 ms this accepts whatever modal dialog is active, so the message after the
        // export does not wait for a click.
        QObject::connect(&ok, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->accept();
        });
        ok.start(20);
        dlg->ExportExcel2(300, 420, 1);
        ok.stop();
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The byte order mark is removed. Splitting on LF and skipping empty pieces keeps a
        // trailing newline from adding a line.
        const QStringList lines = QString::fromUtf8(f.readAll())
                                      .remove(QChar(0xFEFF))
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A header plus rows 300..420 inclusive, which is 121 rows.
        QCOMPARE(lines.size(), 1 + 121);
        // Two leading columns plus the three curves shown.
        QCOMPARE(lines[0].split(QLatin1Char(',')).size(), 2 + 3);
        QVERIFY(!lines[0].contains(File()->GetRecChan(2)->ChName()));
        QVERIFY(lines[0].contains(File()->GetRecChan(3)->ChName()));
        // A window reaching past the recording exports what there is of it.
        FView->SetTimeRange(FromSecs(RowSecs(900)), FromSecs(RowSecs(999) + 500));
        FView->FlushRequests();
        std::unique_ptr<TExportSet> past(FView->Measure()->MakeExportDialog(nullptr));
        past->Moments()->GetRange(x1, x2);
        // The end of the range stops at row 999.
        QCOMPARE(x2, File()->RowToTime(999));
    }

    void markersSitWhereTheCursorCrossesTheCurves() {
        Open(Gen(3, 500));
        FView->SetAllCurveVisible(true);
        // With curve 1 hidden, only curves 0 and 2 should get a marker.
        FView->SeriesList()->item(1)->setCheckState(Qt::Unchecked);
        // 40 rows across the plot: each row is a point of its own.
        ShowWindow(200, 240);
        FView->SetRow(217);
        FView->FlushRequests();
        TMeasureCursors* m = FView->Measure();
        // One marker for each curve shown.
        QCOMPARE(m->MarkerCount(), 2);
        int checked = 0;
        for (int c : {0, 2}) {
            // The pixel height at which curve c crosses row 217.
            const double y = FView->Series(c)->valueAxis()->coordToPixel(File()->GetCell(217, c));
            bool found = false;
            for (int i = 0; i < m->MarkerCount(); ++i) {
                const QPointF p = m->Marker(i)->position->pixelPosition();
                // A marker counts as found if it lies within one pixel of the crossing on both
                // axes.
                found = found || (std::fabs(p.y() - y) < 1.0 &&
                                  std::fabs(p.x() - PixelOf(RowSecs(217))) < 1.0);
            }
            QVERIFY2(found, qPrintable(QStringLiteral("channel %1").arg(c)));
            ++checked;
        }
        QCOMPARE(checked, 2);
        // The cursor outside the window: no markers.
        FView->SetTimeRange(File()->RowToTime(300), File()->RowToTime(400));
        FView->FlushRequests();
        FView->Measure()->CursorMoved(RowSecs(217));
        QCOMPARE(m->MarkerCount(), 0);
    }

    void breakRowsCanBeDrawnAsGaps_data() {
        QTest::addColumn<bool>("gaps");
        QTest::newRow("range bottom") << false;
        QTest::newRow("gaps") << true;
    }
    void breakRowsCanBeDrawnAsGaps() {
        QFETCH(bool, gaps);
        // 600 rows: breaks in rows 200..211.
        Open(Gen(1, 600, true), gaps ? QByteArray("[ViewSet]\nBreakGap=1\n") : QByteArray());
        // IsBreak takes a channel and a value. Row 205 holds a break value, and row 190 does not.
        QVERIFY(File()->IsBreak(0, File()->GetCell(205, 0)));
        QVERIFY(!File()->IsBreak(0, File()->GetCell(190, 0)));
        // The reference lines and the cursor stay out of the way.
        FView->SetRow(0);
        ShowWindow(180, 230);
        const QImage img = FView->Chart()->toPixmap().toImage();
        const QColor pen = FView->Series(0)->pen().color();
        const QRect plot = FView->Chart()->axisRect()->rect();
        // Scans the pixel column of a row for a pixel near the pen's hue, with saturation and
        // value above 60.
        auto curveIn = [&](int aRow) {
            const int x = PixelOf(RowSecs(aRow));
            // Drawn smoothed: the curve's hue, darker at its edges.
            for (int y = plot.top(); y <= plot.bottom(); ++y) {
                const QColor c = img.pixelColor(x, y);
                // Hue distance wraps around the circle: 350 against 5 gives 345, and 360 - 345 =
                // 15. Grey pixels fail the saturation test.
                const int dh = std::abs(c.hsvHue() - pen.hsvHue());
                if (c.hsvSaturation() > 60 && c.value() > 60 && std::min(dh, 360 - dh) < 15)
                    return true;
            }
            return false;
        };
        QVERIFY(curveIn(190));
        QVERIFY(curveIn(222));
        // In the middle of the breaks: a gap, or the line along the range bottom.
        QCOMPARE(curveIn(205), !gaps);
        bool nanPoints = false;
        // Only drawing the breaks as gaps puts NaN values into the series.
        for (auto it = FView->Series(0)->data()->constBegin();
             it != FView->Series(0)->data()->constEnd(); ++it)
            nanPoints = nanPoints || std::isnan(it->value);
        QCOMPARE(nanPoints, gaps);
        Grab(FView, gaps ? QStringLiteral("trend-gaps.png") : QStringLiteral("trend-bottom.png"));
    }
};

QTEST_MAIN(TestTrendMeasure)
#include "tst_TrendMeasure.moc"
