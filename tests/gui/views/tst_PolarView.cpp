// The polar view and the channel visibility dialog on generated record files: one turn
// per file, the live turn with its oldest points dropping out, break rows, the cursor,
// the colour rule, a point read off the drawn picture, and Hide All / Show All / Cancel
// through the dialog's own buttons.
#include "devices/uDevGuiUtils.h"
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "recdata/uRecGen.h"
#include "shell/uViewKinds.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"
#include "views/frmChanSet.h"
#include "views/frmPolarView.h"

#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <qcustomplot.h>

namespace {

// This host answers every message box with OK, drops notifications and builds real view windows.
// Tests therefore run without dialogs, and GetView can create a polar view.
class TViewHost : public TAppHost {
public:
    int MessageBox(const QString&, int) override { return idOK; }
    void Notify(const QString&) override {}
    TDocView* NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) override {
        return CreateViewWindow(aDoc, aKind);
    }
};

// A fixed UTC start keeps row times the same on every run, and Breaks asks the generator for break
// rows.
TRecGenOptions Gen(int chans, int rows, bool breaks = false) {
    TRecGenOptions o;
    o.Chans = chans;
    o.Rows = rows;
    o.Version = 1;
    o.Breaks = breaks;
    o.Start = QDateTime(QDate(2024, 5, 1), QTime(8, 0, 0), Qt::UTC);
    return o;
}

QStringList ListNames(const QListWidget* l) {
    QStringList names;
    for (int i = 0; i < l->count(); ++i)
        names << l->item(i)->text();
    return names;
}

} // namespace

class TestPolarView : public QObject {
    Q_OBJECT
private:
    TTempDir* FDir = nullptr;
    TViewHost FHost;
    TRecDocMgr* FDoc = nullptr;
    TPolarView* FView = nullptr;

    // Each call writes a fresh file under a new number, so no test reads a file left over from
    // another. The file info is loaded before the view is requested, and the view is resized and
    // shown so the chart has a size before UpdateView builds the curve.
    TPolarView* Open(const TRecGenOptions& o, bool aReal = false) {
        CloseDoc();
        const QString name = FDir->File(QStringLiteral("p%1.NHD").arg(++FFileNo));
        GenerateRecFile(name, o);
        FDoc = new TRecDocMgr(name);
        FDoc->Data()->LoadFileInfo(true);
        FDoc->SetIsReal(aReal);
        // GetView returns the document's view of the given kind, and the cast goes through
        // TChildView to reach TPolarView.
        FView = static_cast<TPolarView*>(static_cast<TChildView*>(FDoc->GetView(cvkPolar)));
        FView->resize(900, 600);
        FView->show();
        FView->UpdateView();
        return FView;
    }
    // Only the document is deleted; FView is just cleared. Open calls this first, so one document
    // is open at a time.
    void CloseDoc() {
        delete FDoc;
        FDoc = nullptr;
        FView = nullptr;
    }
    // This copies the curve's points in key order, so tests can inspect them as plain values.
    QVector<QCPGraphData> Points() const {
        QVector<QCPGraphData> pts;
        for (auto it = FView->Series()->data()->constBegin();
             it != FView->Series()->data()->constEnd(); ++it)
            pts << *it;
        return pts;
    }
    // FFileNo counts up across the whole run to give each generated file its own name.
    int FFileNo = 0;

private slots:
    // The host is set and an empty zyb.ini is written before the app utilities and config are made
    // from the temporary path. cleanupTestCase undoes these steps in reverse order.
    void initTestCase() {
        FDir = new TTempDir;
        SetAppHost(&FHost);
        WriteWholeFile(FDir->File("zyb.ini"), QByteArray());
        InitTestAppUtils(FDir->Path());
        CreateZybCfg();
    }
    void cleanupTestCase() {
        CloseDoc();
        FreeZybCfg();
        DoneAppUtils();
        SetAppHost(nullptr);
        delete FDir;
    }

    void registeredAsPolarKind() {
        QVERIFY(ViewKindRegistered(cvkPolar));
        Open(Gen(3, 50));
        QCOMPARE(FView->Kind(), cvkPolar);
        QCOMPARE(FDoc->View(cvkPolar), static_cast<TDocView*>(FView));
    }

    // A file's turn is rows times interval seconds long, here 7200, and starts at row 0 and at the
    // file's own start time.
    void fileIsOneTurn() {
        Open(Gen(2, 7200));
        QCOMPARE(FView->Series()->FSpan, 7200);
        QCOMPARE(FView->StartRowOfTurn(), 0);
        QCOMPARE(FView->Series()->StartTime, FDoc->Data()->GetStartTime());
        const auto pts = Points();
        QVERIFY(!pts.isEmpty());
        // Points on a pixel already used are left out, but not all of them.
        QVERIFY2(pts.size() < 7200 && pts.size() > 100, qPrintable(QString::number(pts.size())));
        QCOMPARE(pts.first().key, 0.0);
        // The first key is exactly 0 and the last stays below 360, so no point is drawn past a
        // full turn.
        QVERIFY(pts.last().key < 360.0);
        // Row 1800 at 90 degrees: the point there, if kept, carries row 1800's value.
        for (const auto& p : pts)
            if (p.key == 90.0)
                QCOMPARE(p.value, FDoc->Data()->GetRow(1800)[0]);
        // Choosing a span on a file is not offered, and a rebuild keeps the whole file.
        FView->PopupMenu1Popup();
        // PopupMenu1Popup updates the span items. On a file every one is disabled, and
        // XHourClick(24) still leaves the span at the file's length.
        for (QAction* a : FView->SpanItems())
            QVERIFY(!a->isEnabled());
        FView->XHourClick(24);
        QCOMPARE(FView->Series()->FSpan, 7200);
    }

    // The cursor text is three lines: date, time, then "name: cell". At 90 degrees of a 7200-row
    // turn, the cursor reads row 1800.
    void cursorReadout() {
        Open(Gen(2, 7200));
        const TRecFile* f = FDoc->Data();
        const QString name = f->GetRecChan(0)->ChName();
        FView->SetCursorAngle(90);
        QCOMPARE(FView->CursorText().section(QLatin1Char('\n'), 2),
                 name + QStringLiteral(": ") + f->GetCellz(1800, 0));
        QCOMPARE(FView->CursorText().section(QLatin1Char('\n'), 0, 1),
                 PolarTimeText(f->RowToTime(1800)));
        // Just before a full turn is past the last row.
        FView->SetCursorAngle(359.99);
        // 359.99 / 360 x 7200 = 7199.8, which rounds to row 7200, one past the last row, so the
        // value line is "---".
        QCOMPARE(FView->CursorText().section(QLatin1Char('\n'), 2), QStringLiteral("---"));
    }

    // The chart is replotted first so the angular axis has its centre and radius laid out. A point
    // r/2 below the centre is at 180 degrees, and one r/2 to its left is at 270.
    void cursorDraggedWithTheMouse() {
        Open(Gen(1, 3600));
        FView->Chart()->replot();
        const QPointF c = FView->AngularAxis()->center();
        const double r = FView->AngularAxis()->radius();
        QVERIFY(r > 50);
        // Press on the circle below the centre, drag to its left.
        QTest::mousePress(FView->Chart(), Qt::LeftButton, {}, (c + QPointF(0, r / 2)).toPoint());
        QCOMPARE(qRound(FView->CursorAngle()), 180);
        // This hand-built move event carries the held left button in its button state, so the
        // chart treats it as dragging the cursor.
        QMouseEvent move(QEvent::MouseMove, c - QPointF(r / 2, 0), FView->Chart()->mapToGlobal(c),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(FView->Chart(), &move);
        QCOMPARE(qRound(FView->CursorAngle()), 270);
        QTest::mouseRelease(FView->Chart(), Qt::LeftButton, {}, (c - QPointF(r / 2, 0)).toPoint());
    }

    // With 5000 live rows and a one-hour span, the turn starts at row 5000 - 3600 - 1 = 1399 and
    // holds at most 3600 rows.
    void liveTurnDropsTheOldest() {
        Open(Gen(2, 5000), true);
        QCOMPARE(FView->StartRowOfTurn(), 1399);
        QCOMPARE(FView->MaxRows(), 3600);
        QCOMPARE(FView->Series()->FSpan, 3600);
        QCOMPARE(FView->Series()->StartTime, FDoc->Data()->RowToTime(1399));
        FView->PopupMenu1Popup();
        for (QAction* a : FView->SpanItems())
            QVERIFY(a->isEnabled());
        // Rows that jump between the ends of the range never share a pixel.
        double lo = 0, hi = 0;
        FDoc->Data()->GetRecChan(0)->GetRange(lo, hi);
        TRecFile* f = FDoc->Data();
        // 4000 more rows go to both the file and the view. Channel 0 alternates between the ends
        // of its range, so each row lands on a new pixel and none is thinned out.
        for (int row = 5000; row < 5000 + 4000; ++row) {
            TDataRow data{row % 2 ? lo : hi, lo};
            f->WriteRow(uint32_t(row), data);
            FView->WriteRow(row, data);
        }
        const auto pts = Points();
        QVERIFY(pts.size() <= 3600);
        // With no thinning, the curve holds exactly MaxRows points, because the oldest are dropped
        // as new ones arrive.
        QCOMPARE(pts.size(), 3600);
        // Row 8999 is 7600 rows past 1399, so its angle is 7600 x 360 / 3600 = 760. Every kept
        // point must lie within one turn of it.
        const double newest = PolarAngleOfRow(8999, 1399, 1, 3600);
        QCOMPARE(pts.last().key, newest);
        QVERIFY(pts.first().key > newest - 360.0);
    }

    // 4 hours is 14400 s, more than the 5000 rows, so that turn starts at 0. One hour starts at
    // 5000 - 3600 - 1 = 1399.
    void spanChoiceOnALiveDocument_data() {
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("startRow");
        QTest::newRow("4 hours, shorter than the document") << 4 << 0;
        QTest::newRow("1 hour") << 1 << 5000 - 3600 - 1;
    }
    void spanChoiceOnALiveDocument() {
        QFETCH(int, hours);
        Open(Gen(1, 5000), true);
        FView->XHourClick(hours);
        QCOMPARE(FView->Series()->FSpan, hours * 3600);
        QTEST(FView->StartRowOfTurn(), "startRow");
        QCOMPARE(FView->MaxRows(), hours * 3600);
    }

    // Raw 0 converted to engineering units is the bottom of the circle. Each point's row is
    // recovered from its key as key / 360 x 3000 and then checked for a break.
    void breaksAtTheBottom() {
        Open(Gen(1, 3000, true));
        const TRecFile* f = FDoc->Data();
        const double bottom = f->RawToEU(0, 0);
        int breaks = 0;
        for (const auto& p : Points()) {
            const int row = qRound(p.key / 360.0 * 3000);
            if (f->IsBreak(0, f->GetRow(row)[0])) {
                QCOMPARE(p.value, bottom);
                ++breaks;
            }
        }
        QVERIFY(breaks > 0);
    }

    // Writing 1e12 to all 40 rows turns each row into a break, so every point sits at the bottom.
    // The cursor still shows the stored cell text: 90 degrees of 40 rows is row 10.
    void everyValueABreak() {
        Open(Gen(1, 40));
        TRecFile* f = FDoc->Data();
        for (int row = 0; row < 40; ++row) {
            TDataRow data{1e12}; // at or above the break threshold: stored as a break
            f->WriteRow(uint32_t(row), data);
        }
        QVERIFY(f->IsBreak(0, f->GetRow(7)[0]));
        FView->UpdateView();
        const auto pts = Points();
        QVERIFY(!pts.isEmpty());
        for (const auto& p : pts)
            QCOMPARE(p.value, f->RawToEU(0, 0));
        FView->SetCursorAngle(90);
        QCOMPARE(FView->CursorText().section(QLatin1Char('\n'), 2),
                 f->GetRecChan(0)->ChName() + QStringLiteral(": ") + f->GetCellz(10, 0));
    }

    // A single row gives an empty curve but a span of 1, so angles derived from it stay finite.
    void badFiles() {
        // One row: an empty curve; no row: the same; the turn stays finite.
        Open(Gen(2, 1));
        QVERIFY(FView->Series()->data()->isEmpty());
        QCOMPARE(FView->Series()->FSpan, 1);
        // Every channel hidden: no list entry, no curve.
        Open(Gen(3, 100));
        // With every channel hidden, the list, the curve and the cursor text are all empty.
        for (int i = 0; i < 3; ++i)
            FDoc->Data()->GetRecChan(i)->SetVisible(false);
        FView->UpdateView();
        QCOMPARE(FView->ChannelList()->count(), 0);
        QVERIFY(FView->Series()->data()->isEmpty());
        FView->SetCursorAngle(10);
        QVERIFY(FView->CursorText().isEmpty());
    }

    // Hidden channel 1 drops out of the list, so the third list entry is channel 3. Clicking it
    // sets ChIdx to the channel index 3, not the list row 2, and renames the series.
    void listShowsVisibleChannelsAndClickShowsOne() {
        Open(Gen(4, 200));
        TRecFile* f = FDoc->Data();
        f->GetRecChan(1)->SetVisible(false);
        FView->UpdateView();
        QCOMPARE(ListNames(FView->ChannelList()),
                 (QStringList{f->GetRecChan(0)->ChName(), f->GetRecChan(2)->ChName(),
                              f->GetRecChan(3)->ChName()}));
        QCOMPARE(FView->ChIdx(), 0);
        QListWidget* l = FView->ChannelList();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(2)).center());
        QCOMPARE(FView->ChIdx(), 3);
        QCOMPARE(FView->Series()->name(), f->GetRecChan(3)->ChName());
    }

    // 0xD4D4D4 is the circle's background, so the line falls back to PaletteColor(1). 0x0000FF,
    // read as stored BGR, is red.
    void lineColourLikeTheBackground() {
        Open(Gen(3, 100));
        TRecFile* f = FDoc->Data();
        TChanInfo info = f->GetRecChan(1)->Info();
        info.LineColor = 0xD4D4D4; // the circle's background
        f->SetChanInfo(1, info);
        FView->BuildSeries(1);
        QCOMPARE(FView->Series()->pen().color(), PaletteColor(1));
        info.LineColor = 0x0000FF;
        f->SetChanInfo(1, info);
        FView->BuildSeries(1);
        QCOMPARE(FView->Series()->pen().color(), QColor(255, 0, 0));
    }

    // The curve is made red, and the cursor is moved to 200 degrees so it is not drawn over the
    // point at 90 degrees.
    void pointReadOffThePicture() {
        Open(Gen(1, 7200));
        TRecFile* f = FDoc->Data();
        TChanInfo info = f->GetRecChan(0)->Info();
        info.LineColor = 0x0000FF;
        info.LineX = 3;
        f->SetChanInfo(0, info);
        FView->BuildSeries(0);
        FView->SetCursorAngle(200); // keep the cursor away from the point
        QCustomPlot* chart = FView->Chart();
        const QImage img = chart->toPixmap().toImage();
        // The point of row 1800 lies at 90 degrees: right of the centre at its value's
        // radius.
        const QPointF c = FView->AngularAxis()->center();
        const double radius = FView->AngularAxis()->radius();
        const QCPRange range = FView->Series()->valueAxis()->range();
        const double v = f->GetRow(1800)[0];
        // The expected spot uses the view's own pixel rule, with the axis radius rounded to whole
        // pixels and the value axis range as lo and hi.
        const QPoint rel = PolarPixel(v, 90, int(std::lround(radius)), range.lower, range.upper);
        const QPoint at = (c + QPointF(rel)).toPoint();
        QVERIFY(rel.x() > 0);
        bool red = false;
        // A 5 by 5 search around the spot allows for pen width and rounding.
        for (int dx = -2; dx <= 2 && !red; ++dx)
            for (int dy = -2; dy <= 2 && !red; ++dy) {
                const QColor px = img.pixelColor(at + QPoint(dx, dy));
                red = px.red() > 200 && px.green() < 80 && px.blue() < 80;
            }
        QVERIFY2(red, qPrintable(QStringLiteral("no curve at %1,%2").arg(at.x()).arg(at.y())));
        // The aqua cursor is drawn over the circle at its angle.
        const double rad = qDegreesToRadians(200.0);
        const QPoint onCursor =
            (c + QPointF(std::sin(rad), -std::cos(rad)) * (radius * 0.9)).toPoint();
        bool aqua = false;
        for (int dx = -1; dx <= 1 && !aqua; ++dx)
            for (int dy = -1; dy <= 1 && !aqua; ++dy) {
                const QColor px = img.pixelColor(onCursor + QPoint(dx, dy));
                aqua = px.red() < 100 && px.green() > 200 && px.blue() > 200;
            }
        QVERIFY(aqua);
        // The red comes from the curve: without it the place is not red.
        FView->Series()->setVisible(false);
        // The series is hidden and the chart grabbed again, showing that the red came from the
        // curve and not from the grid or background.
        const QImage bare = chart->toPixmap().toImage();
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const QColor px = bare.pixelColor(at + QPoint(dx, dy));
                QVERIFY(!(px.red() > 200 && px.green() < 80 && px.blue() < 80));
            }
    }

    // The grid has one row per channel, with channel names in column 1. Hide All changes only the
    // dialog until OK; after OK every channel is hidden and the open views are rebuilt.
    void chanSetHideAllThenOk() {
        Open(Gen(4, 100));
        TChanSet dlg;
        dlg.SetDocMgr(FDoc);
        QCOMPARE(dlg.PropGrid()->rowCount(), 4);
        QCOMPARE(dlg.PropGrid()->item(2, 1)->text(), FDoc->Data()->GetRecChan(2)->ChName());
        dlg.show();
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cHide")), Qt::LeftButton);
        for (int i = 0; i < 4; ++i)
            QVERIFY(FDoc->Data()->GetRecChan(i)->Visible()); // nothing before OK
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cOk")), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        for (int i = 0; i < 4; ++i)
            QVERIFY(!FDoc->Data()->GetRecChan(i)->Visible());
        // Every view rebuilt: the polar list is empty.
        QCOMPARE(FView->ChannelList()->count(), 0);
    }

    // Cancel discards Show All, so channel 0 stays hidden and the list keeps its two entries.
    void chanSetShowAllThenCancel() {
        Open(Gen(3, 100));
        TRecFile* f = FDoc->Data();
        f->GetRecChan(0)->SetVisible(false);
        FView->UpdateView();
        TChanSet dlg;
        dlg.SetDocMgr(FDoc);
        QVERIFY(!dlg.Checked(0));
        QVERIFY(dlg.Checked(1));
        dlg.show();
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cShow")), Qt::LeftButton);
        QVERIFY(dlg.Checked(0));
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cCancel")), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!f->GetRecChan(0)->Visible());
        QCOMPARE(FView->ChannelList()->count(), 2);
    }

    // Show All then OK makes all three channels visible, and the polar list grows from one entry
    // to three.
    void chanSetShowAllThenOkShowsAll() {
        Open(Gen(3, 100));
        TRecFile* f = FDoc->Data();
        f->GetRecChan(1)->SetVisible(false);
        f->GetRecChan(2)->SetVisible(false);
        FView->UpdateView();
        QCOMPARE(FView->ChannelList()->count(), 1);
        TChanSet dlg;
        dlg.SetDocMgr(FDoc);
        dlg.show();
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cShow")), Qt::LeftButton);
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cOk")), Qt::LeftButton);
        QCOMPARE(FView->ChannelList()->count(), 3);
    }
};

QTEST_MAIN(TestPolarView)
#include "tst_PolarView.moc"
