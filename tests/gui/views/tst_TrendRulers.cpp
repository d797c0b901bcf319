// The auxiliary rulers of the trend view against its main value axis: a ruler with the
// main axis's range lies on it tick for tick, automatic range or fixed, and the top
// labels of both are drawn.
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "recdata/uRecGen.h"
#include "shell/uViewKinds.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"
#include "views/frmTrendView.h"
#include "views/uTrendAxes.h"

#include <QtTest>
#include <qcustomplot.h>

namespace {

// Message boxes are answered with idOK at once, so no dialog waits for a click, and each requested
// view is made by CreateViewWindow for the given document.
class TViewHost : public TAppHost {
public:
    int MessageBox(const QString&, int) override { return idOK; }
    TDocView* NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) override {
        return CreateViewWindow(aDoc, aKind);
    }
};

} // namespace

class TestTrendRulers : public QObject {
    Q_OBJECT
private:
    // Holds zyb.ini and the generated record file for every Open in the run.
    TTempDir* FDir = nullptr;
    TViewHost FHost;
    // Owns the trend view; deleting it also ends the view an earlier Open returned.
    TRecDocMgr* FDoc = nullptr;

    // The document goes first, then config and app utils are freed, so the new zyb.ini is read by
    // the following InitTestAppUtils and CreateZybCfg. Any view pointer from an earlier call is
    // gone after this.
    TTrendView* Open(const QByteArray& aIni) {
        delete FDoc;
        FDoc = nullptr;
        FreeZybCfg();
        DoneAppUtils();
        WriteWholeFile(FDir->File("zyb.ini"), aIni);
        InitTestAppUtils(FDir->Path());
        CreateZybCfg();
        const QString name = FDir->File("t.NHD");
        TRecGenOptions o;
        o.Chans = 4;
        o.Rows = 600;
        o.Start = QDateTime(QDate(2024, 5, 1), QTime(8, 0, 0), Qt::UTC);
        GenerateRecFile(name, o);
        FDoc = new TRecDocMgr(name);
        FDoc->Data()->LoadFileInfo(true);
        auto* v = static_cast<TTrendView*>(static_cast<TChildView*>(FDoc->TrendView()));
        v->resize(900, 600);
        v->show();
        // Updating, flushing the queued requests and replotting make the axis ranges and pixel
        // mappings current before the caller reads them.
        v->UpdateView();
        v->FlushRequests();
        v->Chart()->replot();
        return v;
    }
    // Dark pixels in a band of rows around y, between x0 and x1 of the chart's picture.
    static int InkAround(const QImage& img, int y, int x0, int x1) {
        // Counts pixels with lightness below 100 in the 13 rows from y - 6 to y + 6, cut at the
        // image's top and bottom; a 40-column span thus holds at most 520 pixels.
        int n = 0;
        for (int x = std::max(x0, 0); x < x1; ++x)
            for (int yy = std::max(y - 6, 0); yy <= y + 6 && yy < img.height(); ++yy)
                n += img.pixelColor(x, yy).lightness() < 100;
        return n;
    }

private slots:
    void initTestCase() {
        FDir = new TTempDir;
        SetAppHost(&FHost);
    }
    void cleanupTestCase() {
        delete FDoc;
        FreeZybCfg();
        DoneAppUtils();
        SetAppHost(nullptr);
        delete FDir;
    }

    void rulerRangeFollowsTheMainAxisMargin() {
        // Without the margin the range comes back unchanged; with it each end moves out by 5 % of
        // the span, so 0..100 (span 100) becomes -5..105.
        QCOMPARE(RulerRange(0, 100, false), QCPRange(0, 100));
        const QCPRange r = RulerRange(0, 100, true);
        QCOMPARE(r.lower, -5.0);
        QCOMPARE(r.upper, 105.0);
        QVERIFY(TopLabelRoom(QFont()) > 6);
    }

    void aRulerWithTheMainRangeLiesOnTheMainAxis_data() {
        QTest::addColumn<bool>("automatic");
        // Each row runs the test once, with the automatic range and then with the fixed 0..100
        // range.
        QTest::newRow("automatic range") << true;
        QTest::newRow("fixed range") << false;
    }
    void aRulerWithTheMainRangeLiesOnTheMainAxis() {
        QFETCH(bool, automatic);
        const QByteArray view = automatic ? QByteArray("[ViewSet]\nY_EU=1\n")
                                          : "[ViewSet]\nY_Auto=0\nY_Min=0\nY_Max=100\n";
        // The main axis's own range, without the margin an automatic range keeps.
        TTrendView* v = Open(view);
        const QCPRange shown = v->Chart()->yAxis->range();
        // An automatic range shows the span plus 5 % at each end, 1.1 times the span in all. Shown
        // as -5..105 (size 110), span is 100 and lo is -5 + 5 = 0.
        const double span = automatic ? shown.size() / 1.1 : shown.size();
        const double lo = automatic ? shown.lower + span * 0.05 : shown.lower;
        const double hi = lo + span;
        // The ruler is given the main axis's own range. Seventeen significant digits let lo and hi
        // read back as the same doubles, so the two axes can agree within a pixel.
        v = Open(view + QStringLiteral("[Ruler1]\nEnable=1\nMin=%1\nMax=%2\n")
                            .arg(lo, 0, 'g', 17)
                            .arg(hi, 0, 'g', 17)
                            .toLatin1());
        // v is the view of the new document; the first one was deleted by this second Open.
        QCPAxis* main = v->Chart()->yAxis;
        QCPAxis* ruler = v->VertAxis(1);
        QVERIFY(ruler->visible());
        // Both ends and the middle must map to the same pixel within one on both axes.
        for (double value : {lo, (lo + hi) / 2, hi})
            QVERIFY2(std::abs(ruler->coordToPixel(value) - main->coordToPixel(value)) < 1.0,
                     qPrintable(QStringLiteral("%1: ruler %2, main %3")
                                    .arg(value)
                                    .arg(ruler->coordToPixel(value))
                                    .arg(main->coordToPixel(value))));
        // The top labels: there is room for them above the plot, and they are drawn.
        QCPAxisRect* ar = v->Chart()->axisRect();
        QVERIFY(ar->top() >= TopLabelRoom(main->tickLabelFont()));
        // The picture is only checked for the fixed range, where 100 is the top of the axis and
        // the row searched for labels.
        if (!automatic) {
            const QImage img = v->Chart()->toPixmap().toImage();
            if (!qEnvironmentVariableIsEmpty("ZYB_GRAB_DIR"))
                img.save(qEnvironmentVariable("ZYB_GRAB_DIR") + "/rulers.png");
            const int top = qRound(main->coordToPixel(100));
            // Main axis labels are looked for 4 to 44 pixels left of the plot, the ruler's 50 to
            // 92 pixels left; each band needs more than 10 dark pixels.
            QVERIFY2(InkAround(img, top, ar->left() - 44, ar->left() - 4) > 10, "main axis 100");
            QVERIFY2(InkAround(img, top, ar->left() - 92, ar->left() - 50) > 10, "ruler 100");
        }
    }
};

QTEST_MAIN(TestTrendRulers)
#include "tst_TrendRulers.moc"
