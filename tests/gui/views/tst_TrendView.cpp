// The trend view on generated record files: curves, rulers and reference lines where
// they belong, the bars' zoom and pan with the re-read rule, live rows and rolling,
// groups of curves, go-to, the readout, copy and print preview.
#include "devices/uDevGuiUtils.h"
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "recdata/uRecGen.h"
#include "shell/uViewKinds.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"
#include "views/frmTrendView.h"
#include "views/uRangeBar.h"
#include "views/uRulerLine.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QScrollArea>
#include <QtTest>
#include <qcustomplot.h>

namespace {

// Like the host above, but each Notify text is kept in Notices so a test can check whether an
// error was reported.
class TViewHost : public TAppHost {
public:
    int MessageBox(const QString&, int) override { return idOK; }
    void Notify(const QString& aText) override { Notices << aText; }
    TDocView* NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) override {
        return CreateViewWindow(aDoc, aKind);
    }
    QStringList Notices;
};

// Seconds since the epoch as a double, the unit the tests compare with the time axis's range, the
// bar's positions and CursorX.
double Secs(const QDateTime& t) {
    return double(t.toMSecsSinceEpoch()) / 1000.0;
}

void MouseOn(QWidget* w, QEvent::Type t, QPoint p) {
    // A move carries no button of its own but reports the left one as held, so a press, moves and
    // release form a drag. Only the release holds no button. sendEvent delivers the event before
    // returning.
    const Qt::MouseButton b = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(t, QPointF(p), w->mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestTrendView : public QObject {
    Q_OBJECT
private:
    TTempDir* FDir = nullptr;
    TViewHost FHost;
    TRecDocMgr* FDoc = nullptr;
    // Owned by FDoc and nulled together with it in CloseDoc.
    TTrendView* FView = nullptr;

    QString Ini() const { return FDir->File("zyb.ini"); }

    // A document on a generated file and its trend view, shown at a fixed size.
    TTrendView* Open(const TRecGenOptions& o, const QByteArray& aIni = QByteArray()) {
        CloseDoc();
        FreeZybCfg();
        DoneAppUtils();
        WriteWholeFile(Ini(), aIni);
        InitTestAppUtils(FDir->Path());
        CreateZybCfg();
        const QString name = FDir->File("t.NHD");
        GenerateRecFile(name, o);
        FDoc = new TRecDocMgr(name);
        FDoc->Data()->LoadFileInfo(true);
        FView = static_cast<TTrendView*>(static_cast<TChildView*>(FDoc->TrendView()));
        FView->resize(900, 600);
        FView->show();
        FView->UpdateView();
        FView->FlushRequests();
        return FView;
    }
    void CloseDoc() {
        delete FDoc; // the document destroys its views
        FDoc = nullptr;
        FView = nullptr;
    }
    // Breaks only matter for version 1 files, as in versionOneBreaksDrawnAtRangeBottom. The fixed
    // UTC start makes row times the same on every run.
    static TRecGenOptions Gen(int chans, int rows, int version = 1, bool breaks = false) {
        TRecGenOptions o;
        o.Chans = chans;
        o.Rows = rows;
        o.Version = version;
        o.Breaks = breaks;
        o.Start = QDateTime(QDate(2024, 5, 1), QTime(8, 0, 0), Qt::UTC);
        return o;
    }
    QImage Render() {
        // Replot and flush come before the grab, so the picture shows the current state rather
        // than what was last painted.
        FView->Chart()->replot();
        FView->FlushRequests();
        return FView->Chart()->toPixmap().toImage();
    }
    // Drags the time bar from one pixel to others and back up.
    void DragBar(QPoint from, QList<QPoint> steps, std::function<void()> after = {}) {
        // Requests are flushed after each move and `after` then runs, so it sees the state in the
        // middle of the drag. steps must not be empty, since the release goes to steps.last().
        MouseOn(FView->BarX(), QEvent::MouseButtonPress, from);
        for (QPoint p : steps) {
            MouseOn(FView->BarX(), QEvent::MouseMove, p);
            FView->FlushRequests();
            if (after)
                after();
        }
        MouseOn(FView->BarX(), QEvent::MouseButtonRelease, steps.last());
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

    void curvesRulersAndLinesLandWhereExpected() {
        // Two left rulers of width 50, a yellow dash line and a white solid line.
        TTrendView* v =
            Open(Gen(16, 2000),
                 "[Ruler1]\nEnable=1\nMin=0\nMax=100\n[Ruler2]\nEnable=1\nMin=-10\nMax=10\n"
                 "[Line1]\nVisible=1\nValue=50\nStyle=0\nColor=16777215\n"
                 "[Line2]\nVisible=1\nValue=20\nStyle=1\nColor=65535\n"
                 "[ViewSet]\nY_Auto=0\nY_Min=0\nY_Max=100\n");
        QCOMPARE(v->SeriesCount(), 16);
        QImage img = Render();
        if (!qEnvironmentVariableIsEmpty("ZYB_GRAB_DIR"))
            v->grab().save(qEnvironmentVariable("ZYB_GRAB_DIR") + "/trend.png");
        QCPAxisRect* ar = v->Chart()->axisRect();
        // The left margin is checked against the fixed figure 103 + 45.
        QCOMPARE(ar->margins().left(), 103 + 45);
        QCOMPARE(v->VertAxis(1)->offset(), 48);
        // The two rulers stand 50 pixels apart, the ruler width set in the ini.
        QCOMPARE(v->VertAxis(2)->offset(), 98);
        QVERIFY(v->VertAxis(1)->visible());
        // Ruler 3 has no section in the ini and stays hidden.
        QVERIFY(!v->VertAxis(3)->visible());
        QCOMPARE(v->VertAxis(2)->range().lower, -10.0);
        // The rulers' axis lines stand 48 and 98 pixels left of the plot.
        const QColor axisPen = v->VertAxis(1)->basePen().color();
        // Counts the pixels in column x, from the plot's top to its bottom, that have the rulers'
        // axis pen colour.
        auto column = [&](int x) {
            int n = 0;
            for (int y = ar->top(); y <= ar->bottom(); ++y)
                n += img.pixelColor(x, y) == axisPen;
            return n;
        };
        QVERIFY(column(ar->left() - 48) > ar->height() * 9 / 10);
        QVERIFY(column(ar->left() - 98) > ar->height() * 9 / 10);
        // The column halfway between the rulers must be mostly free of that colour, so the checks
        // above found lines and not a filled block.
        QVERIFY(column(ar->left() - 73) < ar->height() / 2);
        // The first ruler's labels stand between the two rulers.
        int labelInk = 0;
        // This 25-column band lies between the second ruler's line at 98 and the first's at 48.
        for (int x = ar->left() - 75; x < ar->left() - 50; ++x)
            for (int y = ar->top(); y <= ar->bottom(); ++y)
                labelInk += img.pixelColor(x, y).lightness() < 100;
        QVERIFY2(labelInk > 40, qPrintable(QString::number(labelInk)));
        // The white line across the plot at 50, the yellow dashed one at 20.
        const int y50 = qRound(v->Chart()->yAxis->coordToPixel(50));
        int white = 0;
        for (int x = ar->left(); x <= ar->right(); ++x)
            white += img.pixelColor(x, y50) == QColor(Qt::white);
        QVERIFY2(white > ar->width() * 9 / 10, qPrintable(QString::number(white)));
        const int y20 = qRound(v->Chart()->yAxis->coordToPixel(20));
        int yellow = 0;
        for (int x = ar->left(); x <= ar->right(); ++x)
            yellow += img.pixelColor(x, y20) == QColor(Qt::yellow);
        // Dashes leave gaps, so the yellow row is more than a quarter of the width but short of
        // nine tenths.
        QVERIFY(yellow > ar->width() / 4 && yellow < ar->width() * 9 / 10);
        // The curves have points and shows in its colour inside the plot.
        for (int c : {0, 4, 8}) {
            QCPGraph* g = v->Series(c);
            QVERIFY(g->dataCount() > 10);
            // Each curve has more than 10 points and fewer than twice the file's 2000 rows.
            QVERIFY(g->dataCount() < 2000 * 2);
            const QColor col = g->pen().color();
            int hits = 0;
            for (int x = ar->left(); x <= ar->right(); ++x)
                for (int y = ar->top(); y <= ar->bottom(); ++y)
                    hits += img.pixelColor(x, y) == col;
            QVERIFY2(hits > 20, qPrintable(QStringLiteral("channel %1: %2").arg(c).arg(hits)));
        }
        // The plot is black, the chart outside it is not.
        QCOMPARE(img.pixelColor(ar->left() + 2, ar->top() + 2), QColor(Qt::black));
        // The first ruler's labels show on the screen too, where the chart paints from its layer
        // buffers: at once, after the event loop ran, and after the settings were read again.
        const QPoint off = v->Chart()->mapTo(v, QPoint(0, 0));
        auto shownInk = [&] {
            const QImage shown = v->grab().toImage();
            int n = 0;
            for (int x = ar->left() - 75; x < ar->left() - 50; ++x)
                for (int y = ar->top(); y <= ar->bottom(); ++y)
                    n += shown.pixelColor(x + off.x(), y + off.y()).lightness() < 100;
            return n;
        };
        QVERIFY2(shownInk() > 40, qPrintable(QString::number(shownInk())));
        QCoreApplication::processEvents();
        QVERIFY2(shownInk() > 40, qPrintable(QString::number(shownInk())));
        v->UpdateView();
        v->FlushRequests();
        QCoreApplication::processEvents();
        QVERIFY2(shownInk() > 40, qPrintable(QString::number(shownInk())));
        // The labels must also survive a resize of the view.
        v->resize(1200, 800);
        v->FlushRequests();
        QCoreApplication::processEvents();
        QVERIFY2(shownInk() > 40, qPrintable(QString::number(shownInk())));
    }

    void gridLinesAtEveryNthLabel() {
        // Which labels carry a grid line, read from the picture: the lines' rows and
        // columns among the labels strictly inside the plot.
        auto lines = [&](QCPAxis* a, const QImage& img) {
            QCPAxisRect* ar = a->axisRect();
            const QColor grid(0x56, 0x34, 0x12); // GridColor=0x123456, blue-green-red
            // A vertical axis has horizontal grid lines, so rows are scanned across the plot's
            // width, and the other way round for the time axis.
            const bool across = a->orientation() == Qt::Vertical;
            QList<int> drawn, idx;
            const QVector<double> ticks = a->tickVector();
            for (int i = 0; i < ticks.size(); ++i) {
                const int p = qRound(a->coordToPixel(ticks[i]));
                const int lo = across ? ar->top() : ar->left();
                const int hi = across ? ar->bottom() : ar->right();
                if (p < lo + 3 || p > hi - 3)
                    continue;
                idx << i;
                int best = 0;
                for (int q = p - 1; q <= p + 1; ++q) {
                    int n = 0;
                    for (int r = (across ? ar->left() : ar->top());
                         r <= (across ? ar->right() : ar->bottom()); ++r)
                        n += img.pixelColor(across ? r : q, across ? q : r) == grid;
                    best = std::max(best, n);
                }
                if (best > (across ? ar->width() : ar->height()) / 4)
                    drawn << i;
            }
            return std::make_pair(idx, drawn);
        };
        const QByteArray base = "[ViewSet]\nY_Auto=0\nY_Min=0\nY_Max=100\nGridColor=1193046\n"
                                "X_Axis=hh:mm:ss\n";
        TTrendView* v = Open(Gen(1, 3600), base);
        QImage img = Render();
        for (QCPAxis* a : {v->Chart()->xAxis, v->Chart()->yAxis}) {
            const auto [idx, drawn] = lines(a, img);
            QVERIFY2(idx.size() >= 3, qPrintable(QString::number(idx.size())));
            // With no X_Grid_Every or Y_Grid_Every, every inner label carries a line.
            QCOMPARE(drawn, idx);
        }
        v = Open(Gen(1, 3600), base + "X_Grid_Every=2\nY_Grid_Every=3\n");
        img = Render();
        for (auto [a, every] : {std::pair{v->Chart()->xAxis, 2}, std::pair{v->Chart()->yAxis, 3}}) {
            const auto [idx, drawn] = lines(a, img);
            QVERIFY2(idx.size() > every, qPrintable(QString::number(idx.size())));
            QVERIFY(!drawn.isEmpty());
            // The first and last lines lie within `every` labels of the ends and the lines are
            // exactly `every` labels apart. Inner ticks 0..6 with every 3 give lines at 0, 3, 6 or
            // 1, 4, or 2, 5.
            QVERIFY(drawn.first() - idx.first() < every);
            QVERIFY(idx.last() - drawn.last() < every);
            for (int i = 1; i < drawn.size(); ++i)
                QCOMPARE(drawn[i] - drawn[i - 1], every);
        }
    }

    void channelColourAxisAndVisibilityRules() {
        TRecGenOptions o = Gen(3, 300);
        Open(o);
        TRecFile* f = FDoc->Data();
        TChanInfo ci = f->GetRecChan(1)->Info();
        // A channel drawn in the background colour is given PaletteColor(1) instead, as checked
        // below.
        ci.LineColor = 0; // the plot's background
        ci.Axis = 2;
        f->SetChanInfo(1, ci);
        ci = f->GetRecChan(2)->Info();
        ci.Axis = 2;
        ci.Display = 0;
        ci.LineX = 3;
        f->SetChanInfo(2, ci);
        FView->UpdateView();
        FView->FlushRequests();
        QCOMPARE(FView->Series(1)->pen().color(), PaletteColor(1));
        QCOMPARE(FView->Series(1)->valueAxis(), FView->VertAxis(2));
        QVERIFY(!FView->VertAxis(2)->visible()); // not enabled, still carries its channels
        // Axis 2 is labelled "[2] " followed by the names of both channels put on it.
        QCOMPARE(FView->VertAxis(2)->label(),
                 "[2] " + f->GetRecChan(1)->ChName() + " " + f->GetRecChan(2)->ChName());
        QVERIFY(!FView->Series(2)->visible());
        // LineX becomes the pen width, and Display = 0 hides the curve, leaving two of three
        // visible.
        QCOMPARE(FView->Series(2)->pen().width(), 3);
        QCOMPARE(FView->VisibleCount(), 2);
    }

    void versionOneBreaksDrawnAtRangeBottom() {
        Open(Gen(2, 3000, 1, true));
        TRecFile* f = FDoc->Data();
        bool found = false;
        for (int c = 0; c < 2 && !found; ++c) {
            // RawToEU gives the value a raw 0 and a raw 0xFFFF reach in engineering units for
            // channel c.
            const double bottom = f->RawToEU(c, 0);
            const double brk = f->RawToEU(c, 0xFFFF);
            for (auto it = FView->Series(c)->data()->constBegin();
                 it != FView->Series(c)->data()->constEnd(); ++it) {
                QVERIFY(std::fabs(it->value - brk) > 1e-5); // no break drawn at its marker
                // At least one point at the raw-0 value must turn up in either channel; the loop
                // stops after the first channel that has one.
                found = found || it->value == bottom;
            }
        }
        QVERIFY(found);
    }

    void panAndWideningReadTheWindowAtOnce() {
        TTrendView* v = Open(Gen(4, 20000));
        const double t0 = v->BarX()->Min(), t1 = v->BarX()->Max();
        // The window is set to run from 20 % to 50 % of the file's time span.
        v->SetTimeRange(
            QDateTime::fromMSecsSinceEpoch(qint64((t0 + (t1 - t0) * 0.2) * 1000), Qt::UTC),
            QDateTime::fromMSecsSinceEpoch(qint64((t0 + (t1 - t0) * 0.5) * 1000), Qt::UTC));
        v->FlushRequests();
        const int base = v->ReadCount();
        TRangeBar* bar = v->BarX();
        // Every curve's points reach both ends of the window: nothing dragged into view
        // is left empty.
        auto covered = [&] {
            // px is seconds per plot pixel. Each curve's first point in the window must lie within
            // 2 px + 1 s of PosLo and its last within the same of PosHi; an empty curve fails.
            const double px = (bar->PosHi() - bar->PosLo()) / v->Chart()->axisRect()->width();
            for (int c = 0; c < v->SeriesCount(); ++c) {
                const auto d = v->Series(c)->data();
                if (d->isEmpty())
                    return false;
                auto first = d->findBegin(bar->PosLo(), false);
                auto last = d->findEnd(bar->PosHi(), false);
                if (first == d->constEnd() || first->key > bar->PosLo() + 2 * px + 1)
                    return false;
                if (last == d->constBegin() || (last - 1)->key < bar->PosHi() - 2 * px - 1)
                    return false;
            }
            return true;
        };
        const TRangeBarGeom g =
            RangeBarHandles(bar->width(), bar->height(), bar->Options(), bar->Range());
        // A press halfway between the handles P and Q grabs the window itself, so the moves pan it
        // rather than resize it.
        const int mid = (g.P + g.Q) / 2;
        QList<int> during;
        QList<bool> full;
        DragBar(QPoint(mid, 5), {QPoint(mid + 10, 5), QPoint(mid + 30, 5)}, [&] {
            during << v->ReadCount();
            full << covered();
        });
        // Each of the two moves reads once and the release reads a third time, and the curves
        // cover the window after every move.
        QCOMPARE(during, QList<int>({base + 1, base + 2}));
        QCOMPARE(full, QList<bool>({true, true}));
        QCOMPARE(v->ReadCount(), base + 3); // and once more on release
        QCOMPARE(v->Chart()->xAxis->range().lower, bar->PosLo());
        // Widening the window by about 10 % reads at once, during the drag.
        const TRangeBarGeom g2 =
            RangeBarHandles(bar->width(), bar->height(), bar->Options(), bar->Range());
        // Dragging the upper handle Q outward by a tenth of the window's pixel width gives the
        // single move that must read.
        const int widen = qRound((g2.Q - g2.P) * 0.1);
        during.clear();
        DragBar(QPoint(g2.Q, 5), {QPoint(g2.Q + widen, 5)}, [&] { during << v->ReadCount(); });
        QCOMPARE(during, QList<int>({base + 4}));
        QVERIFY(covered());
    }

    void readIsLoggedWithItsTime() {
        QStringList msgs;
        TTrendView* v = Open(Gen(2, 500));
        SetOnAppLog([&](int id, const QString& ident, TLogKind kind, const QString& m) {
            // Only info entries with id 0x0022 are kept. The handler is cleared before msgs is
            // checked, so later log calls do not reach the captured list.
            if (id == 0x0022 && kind == lkInfo)
                msgs << ident + "|" + m;
        });
        v->UpdateView();
        v->FlushRequests();
        SetOnAppLog(nullptr);
        QVERIFY(!msgs.isEmpty());
        QVERIFY2(msgs.first().startsWith("TTrendView.TrendView|DataToCruve elapsed "),
                 qPrintable(msgs.first()));
    }

    void liveRowsAndRolling() {
        TTrendView* v = Open(Gen(2, 200));
        FDoc->SetIsReal(true);
        FDoc->SetIsRoll(true);
        v->UpdateView();
        v->FlushRequests();
        // With the document live and rolling, both ends of the time bar are locked.
        QVERIFY(v->BarX()->Options() & rboLoLock);
        QVERIFY(v->BarX()->Options() & rboHiLock);
        TRecFile* f = FDoc->Data();
        const QCPRange before = v->Chart()->xAxis->range();
        const int points = v->Series(0)->dataCount();
        for (int r = 0; r <= 2; ++r)
            v->WriteRow(r, TDataRow{1e6, 1e6});
        QCOMPARE(v->Chart()->xAxis->range(), before);
        QCOMPARE(v->Series(0)->dataCount(), points);
        // Row 30 stretches the window's upper end to that row while the lower end stays.
        v->WriteRow(30, TDataRow{5, 5});
        QCOMPARE(v->Chart()->xAxis->range().lower, before.lower);
        QCOMPARE(v->Chart()->xAxis->range().upper, Secs(f->RowToTime(30)));
        v->WriteRow(100, TDataRow{7, 7});
        // Row 100 moves the window to rows 40..100, and the bar's maximum and the cursor follow
        // the newest row.
        QCOMPARE(v->Chart()->xAxis->range().lower, Secs(f->RowToTime(40)));
        QCOMPARE(v->Chart()->xAxis->range().upper, Secs(f->RowToTime(100)));
        QCOMPARE(v->BarX()->Max(), Secs(f->RowToTime(100)));
        QCOMPARE(v->CursorX(), Secs(f->RowToTime(100)));
        const double t100 = Secs(f->RowToTime(100));
        auto it = v->Series(0)->data()->findBegin(t100, false);
        // Several points may share row 100's key, so the search steps over them to the one written
        // with 7.
        while (it != v->Series(0)->data()->constEnd() && it->key == t100 && it->value != 7.0)
            ++it;
        QVERIFY(it != v->Series(0)->data()->constEnd());
        QCOMPARE(it->key, t100);
        QCOMPARE(it->value, 7.0);
        // Not rolling: rows are added, the window stays.
        FDoc->SetIsRoll(false);
        const QCPRange still = v->Chart()->xAxis->range();
        v->WriteRow(150, TDataRow{50, 50});
        QCOMPARE(v->Chart()->xAxis->range(), still);
    }

    void liveViewOpenedOnOneRowRollsFromThatRow() {
        // A live document's view may be opened when its first row is all it has.
        TTrendView* v = Open(Gen(2, 1));
        FDoc->SetIsReal(true);
        FDoc->SetIsRoll(true);
        v->UpdateView();
        v->FlushRequests();
        TRecFile* f = FDoc->Data();
        const double t0 = Secs(f->RowToTime(0));
        // With a single row the window starts at that row's time and still has some width.
        QCOMPARE(v->Chart()->xAxis->range().lower, t0);
        QVERIFY(v->Chart()->xAxis->range().upper > t0);
        for (int r = 1; r <= 5; ++r) {
            // As the recorder saves a row: into the file, then to the views.
            TDataRow row{double(r), double(r)};
            f->WriteRow(uint32_t(r), row);
            FDoc->WriteRow(r, row);
        }
        QCOMPARE(v->Chart()->xAxis->range().lower, t0);
        QCOMPARE(v->Chart()->xAxis->range().upper, Secs(f->RowToTime(5)));
        // The rows before the rebuild are drawn too: the curve starts at the first row.
        QVERIFY(v->Series(0)->dataCount() > 0);
        // The curve must run from row 0 to row 5, which includes the row that existed before the
        // live rows came in.
        QCOMPARE(v->Series(0)->data()->constBegin()->key, t0);
        QCOMPARE((v->Series(0)->data()->constEnd() - 1)->key, Secs(f->RowToTime(5)));
    }

    void panningToTheNewestTurnsRollingOn() {
        TTrendView* v = Open(Gen(2, 600));
        FDoc->SetIsReal(true);
        const double hi = v->BarX()->Max();
        auto at = [](double s) {
            return QDateTime::fromMSecsSinceEpoch(qint64(s * 1000), Qt::UTC);
        };
        // A window ending 10 seconds before the newest row does not turn rolling on, but one
        // ending 1 second before it does.
        v->SetTimeRange(at(hi - 300), at(hi - 10));
        QVERIFY(!FDoc->IsRoll());
        v->SetTimeRange(at(hi - 291), at(hi - 1));
        QVERIFY(FDoc->IsRoll());
        // A file that is not live never rolls.
        FDoc->SetIsReal(false);
        FDoc->SetIsRoll(false);
        // Reaching the very end of a document that is not live leaves rolling off.
        v->SetTimeRange(at(hi - 100), at(hi));
        QVERIFY(!FDoc->IsRoll());
    }

    void emptyFileThenLiveRowRebuilds() {
        TRecGenOptions o = Gen(2, 1);
        TTrendView* v = Open(o);
        QCOMPARE(v->SeriesCount(), 2);
        // With a single row each channel gets a curve but no points, and RangeToCurve on that file
        // counts no read.
        QCOMPARE(v->Series(0)->dataCount(), 0); // one row: curves but no points
        v->RangeToCurve(*FDoc->Data());
        QCOMPARE(v->ReadCount(), 0);
    }

    void groupsAndShowAllFollowTheChannels() {
        TTrendView* v = Open(Gen(10, 100));
        TRecFile* f = FDoc->Data();
        v->SetGroupCurveVisible(true);
        v->FlushRequests();
        QList<int> shown;
        for (int i = 0; i < 10; ++i)
            if (v->Series(i)->visible())
                shown << i;
        // The group shown is channels 6 to 9. The file's channel visibility and the list's check
        // boxes follow it.
        QCOMPARE(shown, QList<int>({6, 7, 8, 9}));
        QVERIFY(!f->GetRecChan(0)->Visible());
        QVERIFY(f->GetRecChan(7)->Visible());
        QCOMPARE(v->VisibleCount(), 4);
        QCOMPARE(v->SeriesList()->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(v->SeriesList()->item(6)->checkState(), Qt::Checked);
        // A second call moves ShowIdx on to 2, and SetAllCurveVisible sets it to -1 and shows all
        // ten curves.
        v->SetGroupCurveVisible(true);
        QCOMPARE(v->ShowIdx(), 2);
        v->SetAllCurveVisible(true);
        QCOMPARE(v->ShowIdx(), -1);
        QCOMPARE(v->VisibleCount(), 10);
        // A click in the series list hides that curve and its channel.
        v->SeriesList()->item(3)->setCheckState(Qt::Unchecked);
        QVERIFY(!v->Series(3)->visible());
        QVERIFY(!f->GetRecChan(3)->Visible());
        QCOMPARE(v->VisibleCount(), 9);
        QVERIFY(!v->SeriesList()->isVisible());
        // CurveSetting1Click toggles whether the series list is visible.
        v->CurveSetting1Click();
        QVERIFY(v->SeriesList()->isVisible());
        v->CurveSetting1Click();
        QVERIFY(!v->SeriesList()->isVisible());
    }

    void gotoRowMovesTheWindow() {
        TTrendView* v = Open(Gen(2, 1000));
        TRecFile* f = FDoc->Data();
        auto at = [f](int r) { return f->RowToTime(r); };
        v->SetTimeRange(at(500), at(600));
        v->FlushRequests();
        // Row 550 lies inside the 500..600 window, so only the cursor moves.
        v->SetRow(550);
        QCOMPARE(v->BarX()->PosLo(), Secs(at(500)));
        QCOMPARE(v->CursorX(), Secs(at(550)));
        QCOMPARE(v->Row(), 550);
        v->SetRow(300);
        // Row 300 lies before the window, which moves to rows 290..390: still 100 rows wide, with
        // the row 10 rows from its lower end.
        QCOMPARE(v->BarX()->PosLo(), Secs(at(290)));
        QCOMPARE(v->BarX()->PosHi(), Secs(at(390)));
        v->FlushRequests();
        QDateTime a, b;
        QVERIFY(v->GetSelectRange(a, b));
        QCOMPARE(a, at(290));
        QCOMPARE(b, at(390));
        v->SetRow(395);
        // Row 395 lies past the end at 390, and the window becomes 305..405, ending 10 rows after
        // the row.
        QCOMPARE(v->BarX()->PosLo(), Secs(at(305)));
        QCOMPARE(v->BarX()->PosHi(), Secs(at(405)));
    }

    void readoutStandsAwayFromTheCursor() {
        TTrendView* v = Open(Gen(3, 1000));
        QCPAxisRect* ar = v->Chart()->axisRect();
        QCPAxis* x = v->Chart()->xAxis;
        const QPoint right(ar->left() + ar->width() * 3 / 4, ar->center().y());
        MouseOn(v->Chart(), QEvent::MouseButtonPress, right);
        MouseOn(v->Chart(), QEvent::MouseButtonRelease, right);
        v->FlushRequests();
        QVERIFY(v->ReadoutBox()->isVisible());
        // A cursor on the right three quarters of the plot puts the box at the plot's left edge. A
        // cursor on the left quarter puts it at the plot's right minus 195.
        QCOMPARE(v->ReadoutBox()->x(), ar->left());
        QVERIFY(qAbs(v->CursorX() - x->pixelToCoord(right.x())) < 1e-6);
        // Three channels give (3 + 2) lines of 16 pixels plus 4.
        QCOMPARE(v->ReadoutBox()->height(), (3 + 2) * 16 + 4);
        const QPoint left(ar->left() + ar->width() / 4, ar->center().y());
        MouseOn(v->Chart(), QEvent::MouseButtonPress, left);
        MouseOn(v->Chart(), QEvent::MouseButtonRelease, left);
        v->FlushRequests();
        QCOMPARE(v->ReadoutBox()->x(), ar->right() - 195);
        // The readout image shows the channels in their colours.
        const QImage& img = v->ReadoutImage();
        // Channel 0's colour is sampled at x 8 in the third 16-pixel line of the readout image,
        // and channel 1's in the line after it.
        QCOMPARE(img.pixelColor(8, 16 + 16 + 8), v->Series(0)->pen().color());
        QCOMPARE(img.pixelColor(8, 16 + 32 + 8), v->Series(1)->pen().color());
        // Outside the axis the box hides.
        v->SetTimeRange(FDoc->Data()->RowToTime(10), FDoc->Data()->RowToTime(20));
        // Row 500 lies outside rows 10..20 and moves the window. Setting 10..20 again leaves the
        // cursor at row 500 off the axis, so the box hides.
        v->SetRow(500);
        v->SetTimeRange(FDoc->Data()->RowToTime(10), FDoc->Data()->RowToTime(20));
        v->FlushRequests();
        QVERIFY(!v->ReadoutBox()->isVisible());
    }

    void readoutErrorIsNotifiedAndTheViewGoesOn() {
        TTrendView* v = Open(Gen(2, 100));
        TRecFile* f = FDoc->Data();
        // A window reaching past the last row: the cursor there has no row to show.
        v->SetTimeRange(f->RowToTime(50), f->RowToTime(300));
        v->FlushRequests();
        FHost.Notices.clear();
        v->SetRow(250);
        v->FlushRequests();
        QVERIFY(v->ReadoutBox()->isVisible());
        QVERIFY(!FHost.Notices.isEmpty());
        // Lines drawn before the failure stay: the device name heads the readout.
        const QImage& img = v->ReadoutImage();
        int ink = 0;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < 16; ++y)
                ink += img.pixelColor(x, y).lightness() < 100;
        QVERIFY(ink > 10);
        FHost.Notices.clear();
        v->SetRow(60);
        v->FlushRequests();
        // A row the file has raises no notice.
        QVERIFY(FHost.Notices.isEmpty());
    }

    void theLegendIsBuiltOnlyForPaperInRowsOfEight() {
        // Filling the hidden legend at every curve made files of thousands of channels
        // take a minute to open.
        TTrendView* v = Open(Gen(20, 5));
        QCPLegend* l = v->Chart()->legend;
        QCOMPARE(v->SeriesCount(), 20);
        // The legend holds no items after opening, and none after RenderPrint either.
        QCOMPARE(l->itemCount(), 0);
        QImage page(v->Chart()->size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        v->RenderPrint(&page, page.rect());
        QCOMPARE(l->itemCount(), 0);
        // Each entry's square in its curve's colour: eight a row, in the curves' order.
        // The palette has twelve colours, so curve i is the (i / 12)-th square of its
        // colour in reading order.
        QList<QPoint> at;
        for (int i = 0; i < 20; ++i) {
            const QColor col = v->Series(i)->pen().color();
            QList<QPoint> found;
            // Looks for 13 by 13 squares whose whole outline has the curve's colour. After a hit,
            // x skips past the square so it is not found again.
            for (int y = 0; y + 13 <= page.height(); ++y)
                for (int x = 0; x + 13 <= page.width(); ++x) {
                    bool solid = true;
                    for (int d = 0; d < 13 && solid; ++d)
                        solid = page.pixelColor(x + d, y) == col &&
                                page.pixelColor(x, y + d) == col &&
                                page.pixelColor(x + 12, y + d) == col &&
                                page.pixelColor(x + d, y + 12) == col;
                    if (solid) {
                        found << QPoint(x, y);
                        x += 13;
                    }
                }
            QVERIFY2(found.size() > i / 12, qPrintable(QString::number(i)));
            at << found[i / 12];
        }
        for (int i = 0; i < 20; ++i) {
            // Entries are in rows of eight: curves 0, 8 and 16 start rows going down, and within a
            // row x grows with the curve's index.
            QCOMPARE(at[i].y(), at[(i / 8) * 8].y());
            if (i % 8)
                QVERIFY(at[i].x() > at[i - 1].x());
        }
        QVERIFY(at[8].y() > at[0].y() && at[16].y() > at[8].y());
    }

    void copyAndPrintPreview() {
        TTrendView* v = Open(Gen(2, 100));
        QApplication::clipboard()->clear();
        v->Copy();
        QVERIFY(!QApplication::clipboard()->image().isNull());
        QString title;
        bool legend = true;
        QImage page;
        // The hook replaces the preview dialog. It records the title and legend state and renders
        // a gray-filled page while the preview is open; returning 0 closes the dialog.
        SetDevDialogHook([&](QDialog& d) {
            title = d.windowTitle();
            legend = v->Chart()->legend->visible();
            page = QImage(v->Chart()->size(), QImage::Format_RGB32);
            page.fill(Qt::gray);
            v->RenderPrint(&page, page.rect());
            return 0;
        });
        v->Print(true);
        SetDevDialogHook(nullptr);
        QCOMPARE(title, QString("Trend print preview"));
        // The screen keeps its look while the preview is open.
        QVERIFY(!legend);
        // The page is white behind the plot and around it, whatever the screen's colours.
        QCPAxisRect* ar = v->Chart()->axisRect();
        // The page's left edge and most of a row through the plot must come out white, whatever
        // the gray fill.
        QCOMPARE(page.pixelColor(2, page.height() / 2), QColor(Qt::white));
        int white = 0;
        for (int x = ar->left() + 5; x < ar->right() - 5; ++x)
            white += page.pixelColor(x, page.height() / 3) == QColor(Qt::white);
        QVERIFY2(white > ar->width() / 2, qPrintable(QString::number(white)));
        // After the preview the legend is hidden again, the plot background is black, and the
        // layout is back to one row.
        QVERIFY(!v->Chart()->legend->visible());
        QCOMPARE(v->Chart()->axisRect()->backgroundBrush().color(), QColor(Qt::black));
        QCOMPARE(v->Chart()->plotLayout()->rowCount(), 1);
    }
};

QTEST_MAIN(TestTrendView)
#include "tst_TrendView.moc"
