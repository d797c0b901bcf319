// Channel tiles: the grid layout, the order of the digital view's tiles, the bar's fill
// read off a rendered picture, alarm red, repainting only on a change, and the digital
// and bar views on documents of record files built by code.
#include "../../core/recdata/RecFixture.h"
#include "devices/uDevTree.h"
#include "docs/uDocNotice.h"
#include "docs/uRecDocMgr.h"
#include "shell/frmRecMgrMain.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"
#include "views/frmBarView.h"
#include "views/frmDigitView.h"
#include "views/uChanBox.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

namespace {

// Channel c: range 0..100 with one decimal, alarm outside 10..90.
TChanInfo RangeChan(int c, int32_t aLow = 0, int32_t aRange = 100) {
    // Builds the channel through the shared fixture, then sets the alarm limits by hand, so every
    // channel made here alarms below 10 and above 90 whatever aLow and aRange are. The flat 5..5
    // channel in aRangeTooNarrowIsWidened keeps the same limits.
    TChanInfo ci = recfix::Chan(QStringLiteral("Ch%1").arg(c + 1), aLow, 0, aRange, 0, 1);
    ci.AlmL = 10;
    ci.AlmL_point = 0;
    ci.AlmH = 90;
    ci.AlmH_point = 0;
    return ci;
}

// A record file of aChans channels and no rows; version 0, so values beyond the range
// read as they are.
QString WriteChanFile(const TTempDir& aDir, const QString& aName, int aChans, int32_t aLow = 0,
                      int32_t aRange = 100) {
    // One channel per index, named Ch1, Ch2 and so on, which the tests look up by those names.
    std::vector<TChanInfo> chans;
    for (int c = 0; c < aChans; ++c)
        chans.push_back(RangeChan(c, aLow, aRange));
    // The same fixed moment is given twice to recfix::Rec, and the row list passed to FileBytes is
    // empty, so the file holds the channel headers and no data.
    const QDateTime t(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC);
    const QString name = aDir.File(aName);
    WriteWholeFile(name,
                   recfix::FileBytes(recfix::Unit(aChans, 1, 0), recfix::Rec(t, t, 0), chans, {}));
    return name;
}

// The caller owns the returned document. LoadFileInfo(true) is called before anything reads its
// channels, the same way OpenTrendOnNewFile does it. Tests that attach a device call
// SetDevice(nullptr) before deleting it.
TRecDocMgr* OpenDoc(const QString& aName) {
    auto* doc = new TRecDocMgr(aName);
    doc->Data()->LoadFileInfo(true);
    return doc;
}

// The image is filled with magenta first, a colour no tile uses. Any pixel the tile leaves
// unpainted cannot pass for the black, white or red that the checks count.
QImage Render(const TChanBox& aBox) {
    QImage img(aBox.Bounds().size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    aBox.Paint(p);
    return img;
}

// The area is clipped to the image first, so rectangles that reach past the picture count only
// what is inside. The loops include bottom() and right(), because QRect gives those as the last
// pixel inside, not one past it. Only exact colour matches count.
int CountColour(const QImage& aImg, const QRect& aArea, QColor aColour) {
    int n = 0;
    const QRect r = aArea.intersected(aImg.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += QColor(aImg.pixel(x, y)) == aColour;
    return n;
}

// The line height of each tile item's font, in item order. CalcBarGeometry gets these heights so
// that the geometry worked out here can be laid over the painted picture.
std::array<int, kChanBoxItems> Heights(const TChanBoxStyle& aStyle) {
    std::array<int, kChanBoxItems> h{};
    for (int k = 0; k < kChanBoxItems; ++k)
        h[size_t(k)] = QFontMetrics(aStyle.GetFonts(k).Font).height();
    return h;
}

// Counts what tiles ask to have painted.
class TCountHost : public TChanBoxHost {
public:
    // One count per repaint request, so a test can tell whether a value change asked for a
    // repaint.
    void BoxInvalidated(const TChanBox*) override { ++Count; }
    int Count = 0;
};

} // namespace

// Tests of tile layout, ordering, painting and repaint requests, and of the digital and bar views
// built on them.
class TChanBoxTest : public QObject {
    Q_OBJECT
private:
    // A new folder for each test function, because init runs before each one and cleanup removes
    // it afterwards.
    std::unique_ptr<TTempDir> FDir;

private slots:
    // The folder is made first, because the app utilities are started on its path.
    void init() {
        FDir = std::make_unique<TTempDir>();
        InitTestAppUtils(FDir->Path());
    }
    // This undoes init in reverse: the recorder tree is freed before the app utilities, and the
    // folder is removed last, once nothing uses its path.
    void cleanup() {
        FreeRecTree();
        DoneAppUtils();
        FDir.reset();
    }

    // Each row gives the tile count, the window size and the cell kind, then the expected columns,
    // rows and tile size. Rows follow from count over columns: ten tiles in two columns make five
    // rows, and ten in four make rows of 4, 4 and 2. In "five rebalanced to three", four columns
    // would fit, but rows of 3 and 2 are chosen with wider tiles (424 against 317). Tile width
    // never goes below 1, and zero tiles give zero rows.
    void gridLayout_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        // avail = width - 17 - 4
        QTest::newRow("ten in 900") << 10 << 900 << 600 << kDigitCell << 2 << 5 << 437 << 153;
        QTest::newRow("ten in 1300") << 10 << 1300 << 400 << kDigitCell << 4 << 3 << 317 << 153;
        QTest::newRow("seven where four fit")
            << 7 << 1300 << 200 << kDigitCell << 4 << 2 << 317 << 153;
        QTest::newRow("five rebalanced to three")
            << 5 << 1300 << 200 << kDigitCell << 3 << 2 << 424 << 153;
        QTest::newRow("tall window grows tiles")
            << 10 << 1300 << 2000 << kDigitCell << 4 << 3 << 317 << 662;
        QTest::newRow("narrower than a tile")
            << 3 << 100 << 100 << kDigitCell << 1 << 3 << 77 << 153;
        QTest::newRow("no room at all") << 3 << 10 << 100 << kDigitCell << 1 << 3 << 1 << 153;
        QTest::newRow("bars") << 9 << 1000 << 500 << kBarCell << 3 << 3 << 324 << 294;
        QTest::newRow("none") << 0 << 900 << 600 << kDigitCell << 2 << 0 << 437 << 153;
    }
    void gridLayout() {
        QFETCH(int, n);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, cell);
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(int, w);
        QFETCH(int, h);
        // 17 is the amount taken off the width in the avail note of the data table.
        const TGridLayout g = CalcGrid(n, width, height, 17, cell);
        QCOMPARE(g.Cols, cols);
        QCOMPARE(g.Rows, rows);
        QCOMPARE(g.W, w);
        QCOMPARE(g.H, h);
    }

    // Ten tiles in four columns, at 317 x 153, with a 1-pixel gap. Index k goes to column k % 4
    // and row k / 4. Box 5 is column 1, row 1, so x = 317 + 1 = 318 and y = 153 + 1 = 154. Box 9
    // is column 1, row 2, so y = 2 * 154 = 308.
    void arrangePlacesTilesRowByRow() {
        TChanBoxStyle style;
        std::vector<std::unique_ptr<TChanValBox>> owned;
        std::vector<TChanBox*> boxes;
        for (int i = 0; i < 10; ++i) {
            owned.push_back(std::make_unique<TChanValBox>(&style));
            boxes.push_back(owned.back().get());
        }
        const TGridLayout g = CalcGrid(10, 1300, 400, 17, kDigitCell);
        Arrange(boxes, g);
        QCOMPARE(boxes[0]->Bounds(), QRect(0, 0, 317, 153));
        QCOMPARE(boxes[5]->Bounds(), QRect(318, 154, 317, 153));
        QCOMPARE(boxes[9]->Bounds(), QRect(318, 308, 317, 153));
        // Rows of 4, 4 and 2.
        QCOMPARE(boxes[8]->Bounds().top(), 308);
        QCOMPARE(boxes[7]->Bounds().top(), 154);
        // The grid is three rows of tile height plus gap: 3 * 154 = 462.
        QCOMPARE(GridHeight(g), 3 * 154);
    }

    // DigitSortId must order by port, then recorder, then channel. The steps 255 to 256 and 65535
    // to the next recorder show that a large channel or recorder number never runs over into the
    // field above it.
    void sortIdsOrderPortsThenRecordersThenChannels() {
        // Each later entry must sort after the one before it.
        const QList<std::array<int, 3>> order = {{0, 0, 0},     {0, 0, 1}, {0, 0, 255}, {0, 0, 256},
                                                 {0, 0, 65535}, {0, 1, 0}, {0, 255, 3}, {0, 256, 0},
                                                 {1, 0, 0},     {2, 3, 4}};
        for (qsizetype i = 1; i < order.size(); ++i) {
            const auto& a = order[i - 1];
            const auto& b = order[i];
            QVERIFY2(DigitSortId(a[0], a[1], a[2]) < DigitSortId(b[0], b[1], b[2]),
                     qPrintable(QString("%1/%2/%3 before %4/%5/%6")
                                    .arg(a[0])
                                    .arg(a[1])
                                    .arg(a[2])
                                    .arg(b[0])
                                    .arg(b[1])
                                    .arg(b[2])));
        }
        // SortedInsertPos gives the index at which a new id keeps the vector sorted. Id (0,1,0)
        // falls between (0,0,1) and (1,0,0), so the result is 2. An id equal to the first entry
        // goes before it (0), an id past the end goes to size() (3), and an empty vector gives 0.
        const std::vector<int64_t> ids = {DigitSortId(0, 0, 0), DigitSortId(0, 0, 1),
                                          DigitSortId(1, 0, 0)};
        QCOMPARE(SortedInsertPos(ids, DigitSortId(0, 1, 0)), size_t(2));
        QCOMPARE(SortedInsertPos(ids, DigitSortId(0, 0, 0)), size_t(0));
        QCOMPARE(SortedInsertPos(ids, DigitSortId(2, 0, 0)), size_t(3));
        QCOMPARE(SortedInsertPos({}, DigitSortId(2, 0, 0)), size_t(0));
    }

    // A share of -1 marks a value above the range. Below the range, as with -10, the bar is empty,
    // the same as at 0.
    void barFillIsReadOffThePicture_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("filledShare"); // of the bar's inner height; -1: above it
        QTest::newRow("50") << 50.0 << 0.5;
        QTest::newRow("150") << 150.0 << -1.0;
        QTest::newRow("-10") << -10.0 << 0.0;
        QTest::newRow("0") << 0.0 << 0.0;
        QTest::newRow("100") << 100.0 << 1.0;
    }
    void barFillIsReadOffThePicture() {
        QFETCH(double, value);
        QFETCH(double, filledShare);
        // A one-channel file with range 0..100 and alarms outside 10..90.
        std::unique_ptr<TRecDocMgr> doc(OpenDoc(WriteChanFile(*FDir, "bar.NHD", 1)));
        TChanBoxStyle style;
        TChanBarBox bar(&style);
        bar.SetChan(doc->Data()->GetRecChan(0));
        bar.SetBackColor(Qt::black);
        bar.SetValue(value);
        // The texts cbiSum and cbiDevice hold the two ends of the channel's range, 100 and 0.
        QCOMPARE(bar.Texts(cbiSum), QString("100"));
        QCOMPARE(bar.Texts(cbiDevice), QString("0"));
        const QImage img = Render(bar);
        double hi = 100;
        // The geometry is worked out again from the same size, font heights, range 0..100 and
        // value, to know where the painted bar and ticks should be.
        const TBarGeometry g = CalcBarGeometry(img.size(), Heights(style), 0, hi, value);
        const TBoxRect b = g.Bar;
        // A bar over 100 pixels high keeps the 2-pixel tolerance below to about 2% of the share.
        QVERIFY(b.Height() > 100);
        // The column through the bar's middle, between its outline's top and bottom.
        const int x = (b.Left + b.Right) / 2;
        // The column starts one pixel below Top and is two pixels shorter than the bar, so the
        // outline's top and bottom pixels are left out.
        const QRect inner(x, b.Top + 1, 1, b.Height() - 2);
        const int filled = CountColour(img, inner, kBarFill);
        // Above the range, every inner pixel is fill, and the fill also shows 3 pixels above the
        // outline.
        if (filledShare < 0) {
            QCOMPARE(filled, inner.height());
            // Over the range: the fill goes on above the outline.
            QCOMPARE(QColor(img.pixel(x, b.Top - 3)), kBarFill);
        } else {
            // At 50, about half of Height() - 1 pixels should be fill, give or take 2. At 0 and at
            // -10 the column should have none.
            QVERIFY2(std::abs(filled - filledShare * (b.Height() - 1)) <= 2,
                     qPrintable(QString("filled %1 of %2").arg(filled).arg(b.Height())));
            QVERIFY(QColor(img.pixel(x, b.Top - 3)) != kBarFill);
        }
        // Only for a share strictly between 0 and 1: 2 pixels above the bottom is fill, and 2
        // below the top is the black background.
        if (filledShare > 0 && filledShare < 1) {
            // The lower part is filled, the upper part is not.
            QCOMPARE(QColor(img.pixel(x, b.Bottom - 2)), kBarFill);
            QCOMPARE(QColor(img.pixel(x, b.Top + 2)), QColor(Qt::black));
        }
        // The middle tick is twice as long as the others.
        const QLine mid = g.Ticks[4];
        QCOMPARE(mid.y1(), b.Top + 5 * (b.Height() / 10));
        QCOMPARE(QColor(img.pixel(mid.x1() - 15, mid.y1())), QColor(Qt::white));
        const QLine first = g.Ticks[0];
        QCOMPARE(QColor(img.pixel(first.x1() - 5, first.y1())), QColor(Qt::white));
        QVERIFY(QColor(img.pixel(first.x1() - 15, first.y1())) != QColor(Qt::white));
    }

    void aRangeTooNarrowIsWidened() {
        // The file gets low 5 and range 5, so the channel's lowest and highest values are the
        // same.
        std::unique_ptr<TRecDocMgr> doc(OpenDoc(WriteChanFile(*FDir, "flat.NHD", 1, 5, 5)));
        TChanBoxStyle style;
        TChanBarBox bar(&style);
        bar.SetChan(doc->Data()->GetRecChan(0));
        QCOMPARE(bar.Min(), 5.0);
        QVERIFY(bar.Max() > bar.Min());
        // An empty range is widened to Min + 1e-5, so the bar always has a span to divide by.
        QVERIFY(std::abs(bar.Max() - bar.Min() - 1e-5) < 1e-9);
        // A value at the single point, then one far above it. The picture must still show fill.
        bar.SetValue(5.0);
        bar.SetValue(1e300);
        const QImage img = Render(bar);
        QVERIFY(CountColour(img, img.rect(), kBarFill) > 0);
    }

    void alarmTurnsValueAndFrameRed() {
        TChanBoxStyle style;
        TChanValBox box(&style);
        // Black background, so white and red can be counted apart from it.
        box.SetBackColor(Qt::black);
        box.SetTexts(cbiName, "T1");
        box.ValueChanged("12.5", false);
        QImage img = Render(box);
        // Pixel (1, 70) lies on the tile's left frame. It is white without an alarm and red with
        // one.
        QCOMPARE(QColor(img.pixel(1, 70)), QColor(Qt::white));
        QCOMPARE(CountColour(img, img.rect(), Qt::red), 0);
        // A band through the middle of the tile holds the digits. It has over 100 white pixels
        // when there is no alarm.
        QVERIFY(CountColour(img, QRect(0, 38, 296, 76), Qt::white) > 100); // the digits

        box.ValueChanged("12.5", true);
        img = Render(box);
        QCOMPARE(QColor(img.pixel(1, 70)), QColor(Qt::red));
        // Pixel (150, 1) is on the top frame, which also turns red.
        QCOMPARE(QColor(img.pixel(150, 1)), QColor(Qt::red));
        // The frame and the digits are red, the small texts stay cream.
        QVERIFY(CountColour(img, QRect(3, 38, 290, 76), Qt::red) > 100);
        QCOMPARE(CountColour(img, QRect(3, 38, 290, 76), Qt::white), 0);

        // The bar tile: the value text, not the frame.
        std::unique_ptr<TRecDocMgr> doc(OpenDoc(WriteChanFile(*FDir, "alarm.NHD", 1)));
        TChanBarBox bar(&style);
        bar.SetChan(doc->Data()->GetRecChan(0));
        bar.SetBackColor(Qt::black);
        // 95 is above the alarm limit of 90.
        bar.SetValue(95);
        QVERIFY(bar.Alarming());
        double hi = 100;
        const TBarGeometry g = CalcBarGeometry(bar.Bounds().size(), Heights(style), 0, hi, 95);
        img = Render(bar);
        // On the bar tile the alarm shows in the value text's rectangle from the geometry…
        QVERIFY(CountColour(img, g.ValueRect.ToQRect(), Qt::red) > 50);
        // …while the frame at (2, 100) stays white.
        QCOMPARE(QColor(img.pixel(2, 100)), QColor(Qt::white));
        bar.SetValue(50);
        QVERIFY(!bar.Alarming());
        // Back at 50, inside 10..90, the whole picture has no red. img.rect() is used only for its
        // size, which is the same.
        QCOMPARE(CountColour(Render(bar), img.rect(), Qt::red), 0);
    }

    void onlyAChangeRepaints() {
        std::unique_ptr<TRecDocMgr> doc(OpenDoc(WriteChanFile(*FDir, "same.NHD", 2)));
        TChanBoxStyle style;
        TCountHost host;
        TChanBarBox bar(&style);
        bar.SetHost(&host);
        bar.SetChan(doc->Data()->GetRecChan(0));
        // SetChan may already ask for a repaint, so the count starts from zero after it.
        host.Count = 0;
        bar.SetValue(0.0); // the first value is shown although it equals the start
        QCOMPARE(host.Count, 1);
        QCOMPARE(bar.Texts(cbiValue), QString("0.0"));
        bar.SetValue(50.0);
        QCOMPARE(host.Count, 2);
        // Changes of +5e-6 and -9e-6 from 50 count as no change, but 0.1 does.
        bar.SetValue(50.0 + 5e-6);
        bar.SetValue(50.0 - 9e-6);
        QCOMPARE(host.Count, 2);
        bar.SetValue(50.1);
        QCOMPARE(host.Count, 3);

        // The value tile hears the channel and repaints only when its text changes.
        TChanValBox val(&style);
        val.SetHost(&host);
        TRecChan* ch = doc->Data()->GetRecChan(1);
        val.SetChan(ch);
        QCOMPARE(val.Texts(cbiName), QString("Ch2"));
        QCOMPARE(val.Texts(cbiUnit), QString("u"));
        host.Count = 0;
        ch->SetValue(42.0);
        QCOMPARE(val.Texts(cbiValue), QString("42.0"));
        QCOMPARE(host.Count, 1);
        // The text keeps one decimal, so 42.01 still reads "42.0". The text does not change, so
        // there is no repaint.
        ch->SetValue(42.01); // shows as 42.0
        QCOMPARE(host.Count, 1);
        // 95 changes both the text and the alarm, yet only one repaint is asked for.
        ch->SetValue(95.0);
        QVERIFY(val.Alarming());
        QCOMPARE(host.Count, 2);
    }

    void digitTilesFollowPortsAndRecordersWhateverOrderTheyStart() {
        TRecMgrMain main; // the host: documents that go take their tiles along
        TRecTree& tree = RecTree();
        TRecPort* p1 = tree.AddPort(tree.NewPort());
        TRecPort* p2 = tree.AddPort(tree.NewPort());
        TRecDevice* d11 = tree.AddDevice(p1, tree.NewDevice(p1));
        TRecDevice* d12 = tree.AddDevice(p1, tree.NewDevice(p1));
        TRecDevice* d21 = tree.AddDevice(p2, tree.NewDevice(p2));
        TRecDevice* d22 = tree.AddDevice(p2, tree.NewDevice(p2)); // no channels
        // Colours are stored with red in the low byte. 0x000000FF reads back as (255, 0, 0), and
        // 0x00FF0000 reads back as blue.
        d11->SetBackColor(0x000000FF);
        d12->SetBackColor(0x0000FF00);
        d21->SetBackColor(0x00FF0000);
        // Channels per recorder. d22 has none, so it adds no tiles even though it is started.
        const QList<std::pair<TRecDevice*, int>> devs = {{d11, 2}, {d12, 3}, {d21, 2}, {d22, 0}};
        QMap<TRecDevice*, TRecDocMgr*> docs;
        for (const auto& [dev, chans] : devs) {
            // Each file is named after its port and recorder, so the four files never clash.
            TRecDocMgr* doc =
                OpenDoc(WriteChanFile(*FDir, dev->Parent()->Name() + dev->Name() + ".NHD", chans));
            doc->SetDevice(dev);
            docs[dev] = doc;
        }
        // A raw pointer, because the test deletes the view itself partway through.
        auto* view = new TDigitView;
        view->resize(1300, 600);
        view->show();
        // Started in reverse order, and one twice (sampling resumed after a break).
        for (TRecDevice* dev : {d22, d21, d12, d21, d11})
            view->AddDevBoxes(docs[dev]);
        // 2 + 3 + 2 + 0 = 7. d21 was added twice but has its tiles only once.
        QCOMPARE(view->Count(), 7);
        // Each tile is read as port/recorder/channel so that the whole order can be compared in
        // one step.
        QStringList seen;
        for (int i = 0; i < view->Count(); ++i) {
            const TChanValBox* b = view->Box(i);
            seen << b->Doc()->Device()->Parent()->Name() + "/" + b->Texts(cbiDevice) + "/" +
                        b->Texts(cbiName);
        }
        const QString n1 = p1->Name(), n2 = p2->Name(), a = d11->Name(), b = d12->Name();
        QCOMPARE(seen,
                 QStringList({n1 + "/" + a + "/Ch1", n1 + "/" + a + "/Ch2", n1 + "/" + b + "/Ch1",
                              n1 + "/" + b + "/Ch2", n1 + "/" + b + "/Ch3",
                              n2 + "/" + d21->Name() + "/Ch1", n2 + "/" + d21->Name() + "/Ch2"}));
        // Box 0 is d11's first channel, box 2 is d12's first, and box 6 is d21's second.
        QCOMPARE(view->Box(0)->BackColor(), QColor(255, 0, 0));
        QCOMPARE(view->Box(2)->BackColor(), QColor(0, 255, 0));
        QCOMPARE(view->Box(6)->BackColor(), QColor(0, 0, 255));
        // Seven tiles where four fit: rows of four and three.
        QCOMPARE(view->ScrollBox()->Grid().Cols, 4);
        // Box 4 is the first of the second row. Its top is one tile height plus the 1-pixel gap.
        QCOMPARE(view->Box(4)->Bounds().top(), view->Box(0)->Bounds().height() + 1);

        // Renamed recorder and channel show after UpdateView.
        d12->SetName("Boiler");
        docs[d12]->Data()->GetRecChan(0)->SetChName("Flow");
        view->UpdateView();
        QCOMPARE(view->Box(2)->Texts(cbiDevice), QString("Boiler"));
        QCOMPARE(view->Box(2)->Texts(cbiName), QString("Flow"));

        // A value reaches its tile through the document's row.
        docs[d21]->WriteRow(0, {12.5, 95.0});
        QCOMPARE(view->Box(5)->Texts(cbiValue), QString("12.5"));
        QVERIFY(!view->Box(5)->Alarming());
        QVERIFY(view->Box(6)->Alarming());

        // A recorder's document that goes takes its tiles along; the others stay.
        docs[d12]->SetDevice(nullptr);
        delete docs[d12];
        // 7 - 3 = 4. d12's tiles go, so d21's first tile moves from index 5 to index 2.
        QCOMPARE(view->Count(), 4);
        QCOMPARE(view->Box(2)->Texts(cbiDevice), d21->Name());
        // After the tiles are numbered again, d21's rows still reach the right tile.
        docs[d21]->WriteRow(1, {13.5, 50.0});
        QCOMPARE(view->Box(2)->Texts(cbiValue), QString("13.5"));

        // Once the view is gone, rows reach nobody.
        delete view;
        docs[d21]->WriteRow(2, {14.5, 50.0});
        for (TRecDevice* dev : {d11, d21, d22}) {
            docs[dev]->SetDevice(nullptr);
            delete docs[dev];
        }
    }

    void digitViewUpdatesOnNoticesAndWheelScrollsByATile() {
        TRecMgrMain main;
        TRecTree& tree = RecTree();
        TRecPort* port = tree.AddPort(tree.NewPort());
        TRecDevice* dev = tree.AddDevice(port, tree.NewDevice(port));
        std::unique_ptr<TRecDocMgr> doc(OpenDoc(WriteChanFile(*FDir, "w.NHD", 40)));
        doc->SetDevice(dev);
        TDigitView view;
        view.resize(900, 500);
        view.show();
        // The view has to be shown and exposed before posted notices and wheel events are handled
        // as on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The notice is posted, not sent. QTRY_COMPARE keeps the event loop running until the 40
        // tiles exist.
        PostDocNotice(&view, 68, doc.get());
        QTRY_COMPARE(view.Count(), 40);
        QScrollBar* bar = view.ScrollBox()->verticalScrollBar();
        // 40 tiles do not fit in 500 pixels, so the scroll bar has a range.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(view.BoxH(), 153);
        // One notch down (delta -120) moves the bar by exactly one tile height, 153. One notch up
        // brings it back to 0.
        QWheelEvent down(QPointF(50, 50), view.ScrollBox()->mapToGlobal(QPointF(50, 50)), {},
                         QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.ScrollBox()->viewport(), &down);
        QCOMPARE(bar->value(), 153);
        QWheelEvent up(QPointF(50, 50), view.ScrollBox()->mapToGlobal(QPointF(50, 50)), {},
                       QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.ScrollBox()->viewport(), &up);
        QCOMPARE(bar->value(), 0);

        // The rename reaches the tiles only through the posted progress message. That is why
        // QTRY_COMPARE waits for it.
        dev->SetName("Renamed");
        view.PostProgress(51, 0, QString());
        QTRY_COMPARE(view.Box(0)->Texts(cbiDevice), QString("Renamed"));
        // A notice for a document that is gone is ignored.
        auto* gone = OpenDoc(WriteChanFile(*FDir, "gone.NHD", 3));
        gone->SetDevice(dev);
        // The notice is queued, then its document is deleted before the loop runs. qWait lets the
        // notice arrive, and the tile count must stay 40.
        PostDocNotice(&view, 68, gone);
        gone->SetDevice(nullptr);
        delete gone;
        QTest::qWait(50);
        QCOMPARE(view.Count(), 40);
        doc->SetDevice(nullptr);
    }

    void manyChannelsCostOnlyWhatIsShown() {
        TRecMgrMain main;
        TRecTree& tree = RecTree();
        TRecPort* port = tree.AddPort(tree.NewPort());
        TRecDevice* dev = tree.AddDevice(port, tree.NewDevice(port));
        // 65535 channels, the largest channel number DigitSortId was checked with.
        std::unique_ptr<TRecDocMgr> doc(OpenDoc(WriteChanFile(*FDir, "wide.NHD", 65535)));
        QCOMPARE(doc->Data()->ColCount(), 65535);
        doc->SetDevice(dev);
        TDigitView view;
        view.resize(1000, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.AddDevBoxes(doc.get());
        QCOMPARE(view.Count(), 65535);
        QCOMPARE(view.Box(65534)->Texts(cbiName), QString("Ch65535"));
        // repaint() paints at once, so PaintedLastTime counts this pass only. 4 * 6 is a loose
        // bound on the tiles a 1000 x 700 window can show, far below 65535.
        view.ScrollBox()->viewport()->repaint();
        const int shown = view.ScrollBox()->PaintedLastTime();
        QVERIFY2(shown > 0 && shown <= 4 * 6, qPrintable(QString::number(shown)));
        // A new row changes every tile's text, yet only the shown ones are painted.
        TDataRow row(65535, 33.0);
        doc->WriteRow(0, row);
        // Tiles off screen still get their text…
        QCOMPARE(view.Box(65534)->Texts(cbiValue), QString("33.0"));
        view.ScrollBox()->viewport()->repaint();
        // …but the next paint covers no more tiles than before.
        QVERIFY(view.ScrollBox()->PaintedLastTime() <= shown);
        doc->SetDevice(nullptr);
    }

    void barViewTilesComeWithRowsAndGoWithTheRecorder() {
        TRecMgrMain main;
        TRecTree& tree = RecTree();
        TRecPort* port = tree.AddPort(tree.NewPort());
        TRecDevice* dev = tree.AddDevice(port, tree.NewDevice(port));
        // With red in the low byte, 0x00112233 reads back as (0x33, 0x22, 0x11).
        dev->SetBackColor(0x00112233);
        TRecDocMgr* doc = OpenDoc(WriteChanFile(*FDir, "live.NHD", 3));
        doc->SetDevice(dev);
        // GetView makes the bar view through the document. dynamic_cast checks that the kind asked
        // for is what came back.
        auto* view = dynamic_cast<TBarView*>(doc->GetView(cvkChBar));
        QVERIFY(view);
        QCOMPARE(view->Kind(), cvkChBar);
        // The tiles come with the first row, not with the view.
        QCOMPARE(view->ChanNum(), 0);

        // The first row makes three tiles. 150 is above the alarm limit of 90, and 50 is not.
        doc->WriteRow(0, {50.0, 150.0, -10.0});
        QCOMPARE(view->ChanNum(), 3);
        QCOMPARE(view->Bar(0)->BackColor(), QColor(0x33, 0x22, 0x11));
        QCOMPARE(view->Bar(1)->Texts(cbiValue), QString("150.0"));
        QVERIFY(view->Bar(1)->Alarming());
        QVERIFY(!view->Bar(0)->Alarming());
        // A short row touches only the tiles it has values for.
        doc->WriteRow(1, {60.0});
        QCOMPARE(view->Bar(0)->Value(), 60.0);
        QCOMPARE(view->Bar(2)->Value(), -10.0);

        // After ExecEvt(69) the view has no tiles left. The next row builds all three again.
        doc->ExecEvt(69);
        QCOMPARE(view->ChanNum(), 0);
        QCOMPARE(view->ScrollBox()->Count(), 0);
        doc->WriteRow(2, {1.0, 2.0, 3.0});
        QCOMPARE(view->ChanNum(), 3);
        QCOMPARE(view->Bar(2)->Value(), 3.0);

        // UpdateView keeps the tiles but empties their value text until the next row.
        view->UpdateView();
        QCOMPARE(view->ChanNum(), 3);
        QVERIFY(view->Bar(0)->Texts(cbiValue).isEmpty());
        doc->SetDevice(nullptr);
        delete view; // releases the document
    }
};

QTEST_MAIN(TChanBoxTest)
#include "tst_ChanBox.moc"
