// Linked views of one file: with "Link views" on, the cursor and the window moved in the
// trend, the data list or the polar view move in the file's other views; with it off,
// and for another file's views, nothing follows. Real views on a generated record file.
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "recdata/uRecGen.h"
#include "shell/uLanguage.h"
#include "shell/uViewKinds.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"
#include "views/frmGridView.h"
#include "views/frmPolarView.h"
#include "views/frmTrendView.h"
#include "views/uGridModel.h"
#include "views/uRangeBar.h"
#include "views/uTrendNavigator.h"
#include "views/uViewLink.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>
#include <qcustomplot.h>

namespace {

// Test host for the application: MessageBox answers idOK at once without showing anything, Notify
// drops its text, and NewDocView builds real view windows through CreateViewWindow, so GetView in
// ShowView hands back working widgets.
class TViewHost : public TAppHost {
public:
    int MessageBox(const QString&, int) override { return idOK; }
    void Notify(const QString&) override {}
    TDocView* NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) override {
        return CreateViewWindow(aDoc, aKind);
    }
};

} // namespace

// Each test starts from a fresh temporary folder, an empty settings file and one generated
// hour-long file with its trend, list and polar views shown and linking switched on; cleanup tears
// this down in the reverse order.
class TestViewLink : public QObject {
    Q_OBJECT
private:
    TTempDir* FDir = nullptr;
    TViewHost FHost;
    TRecDocMgr* FDoc = nullptr;
    // Second document, opened only by the test that checks that another file's views do not
    // follow; it stays null in the other tests.
    TRecDocMgr* FOther = nullptr;
    TTrendView* FTrend = nullptr;
    TGridView* FGrid = nullptr;
    TPolarView* FPolar = nullptr;
    // Start time of FDoc in seconds since the epoch; Lo and Hi subtract it, so with rows a second
    // apart a window edge of 300.0 is row 300.
    double FT0 = 0;

    // Writes a three-channel record file of aRows rows from a fixed UTC start, then opens it and
    // loads its file info; the caller deletes the returned document, as cleanup does for FDoc and
    // FOther.
    static TRecDocMgr* OpenFile(const QString& aName, int aRows) {
        TRecGenOptions o;
        o.Chans = 3;
        o.Rows = aRows;
        o.Start = QDateTime(QDate(2024, 5, 1), QTime(8, 0, 0), Qt::UTC);
        GenerateRecFile(aName, o);
        auto* doc = new TRecDocMgr(aName);
        doc->Data()->LoadFileInfo(true);
        return doc;
    }
    template <class T>
    static T* ShowView(TRecDocMgr* aDoc, TChildViewKind aKind) {
        // GetView takes the kind, and the cast to T is unchecked, so aKind must be the kind that
        // builds a T; the fixed 900x600 size gives the pixel maths in the click tests the same
        // layout on every run.
        auto* v = static_cast<T*>(static_cast<TChildView*>(aDoc->GetView(aKind)));
        v->resize(900, 600);
        v->show();
        v->UpdateView();
        return v;
    }
    // Three rounds of the trend's pending requests and posted events, so that a change passed from
    // one view to the next, and on from there, has settled before anything is compared.
    void Flush() {
        for (int i = 0; i < 3; ++i) {
            FTrend->FlushRequests();
            QCoreApplication::sendPostedEvents();
        }
    }
    double Lo() const { return FTrend->BarX()->PosLo() - FT0; }
    double Hi() const { return FTrend->BarX()->PosHi() - FT0; }
    // rowAt(0) is the list line at the top of the viewport, and the model's window maps that line
    // to a file row.
    int GridTopRow() const {
        const int line = FGrid->Grid()->rowAt(0);
        return FGrid->Model()->Window().LineRow(line);
    }
    int GridCurrentRow() const {
        return FGrid->Model()->Window().LineRow(FGrid->Grid()->currentIndex().row());
    }
    // Turns the polar cursor's angle into a time and that time into a row of FDoc, so it can be
    // compared with the trend and list rows.
    int PolarRow() const {
        const TRecFile* f = FDoc->Data();
        return f->TimeToRow(FPolar->Series()->AngleToTime(FPolar->CursorAngle()));
    }
    // Keys go to the trend's chart, so the caller gives it the focus first.
    void Key(int aKey) {
        QTest::keyClick(FTrend->Chart(), Qt::Key(aKey));
        Flush();
    }

private slots:
    void init() {
        FDir = new TTempDir;
        SetAppHost(&FHost);
        // An empty settings file, so every setting starts at its default.
        WriteWholeFile(FDir->File("zyb.ini"), QByteArray());
        InitTestAppUtils(FDir->Path());
        CreateZybCfg();
        // 3601 rows a second apart: one hour, the polar view's turn.
        FDoc = OpenFile(FDir->File("a.NHD"), 3601);
        FT0 = double(FDoc->Data()->GetStartTime().toMSecsSinceEpoch()) / 1000.0;
        FTrend = ShowView<TTrendView>(FDoc, cvkTrend);
        FGrid = ShowView<TGridView>(FDoc, cvkGrid);
        FPolar = ShowView<TPolarView>(FDoc, cvkPolar);
        Flush();
        // Linking is switched on only after the views are shown and flushed.
        SetViewLinksOn(true);
    }
    void cleanup() {
        delete FDoc;
        // FOther is null in most tests; deleting a null pointer does nothing.
        delete FOther;
        FDoc = FOther = nullptr;
        FreeZybCfg();
        DoneAppUtils();
        SetAppHost(nullptr);
        delete FDir;
    }

    void trendCursorMovesTheListAndThePolarCursor() {
        FTrend->SetRow(1200);
        Flush();
        QCOMPARE(GridCurrentRow(), 1200);
        QCOMPARE(PolarRow(), 1200);
        FTrend->Chart()->setFocus();
        // Right arrow steps the trend cursor one row, 1200 to 1201, and the list and polar cursor
        // follow.
        Key(Qt::Key_Right);
        QCOMPARE(FTrend->Row(), 1201);
        QCOMPARE(GridCurrentRow(), 1201);
        QCOMPARE(PolarRow(), 1201);
        // A click on the chart too.
        const int x = qRound(FTrend->Chart()->xAxis->coordToPixel(FT0 + 1500));
        QTest::mouseClick(FTrend->Chart(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, FTrend->Chart()->height() / 2));
        Flush();
        QVERIFY(qAbs(GridCurrentRow() - 1500) <= 5);
        QCOMPARE(GridCurrentRow(), FTrend->Row());
    }

    void listLineMovesTheTrendCursorAndItsWindow() {
        // A 600 s window at the start of the file, far from row 3000, so following the list has to
        // move it.
        FTrend->SetTimeRange(QDateTime::fromSecsSinceEpoch(qint64(FT0), Qt::UTC),
                             QDateTime::fromSecsSinceEpoch(qint64(FT0 + 600), Qt::UTC));
        Flush();
        FGrid->Grid()->setFocus();
        FGrid->Grid()->setCurrentIndex(FGrid->Model()->index(3000, 1));
        Flush();
        QCOMPARE(FTrend->Row(), 3000);
        QCOMPARE(PolarRow(), 3000);
        // The trend's window went to the row, keeping its width.
        QVERIFY(Lo() <= 3000 && 3000 <= Hi());
        QCOMPARE(Hi() - Lo(), 600.0);
        // Down-arrow in the list: the trend follows row by row.
        QTest::keyClick(FGrid->Grid(), Qt::Key_Down);
        Flush();
        QCOMPARE(FTrend->Row(), 3001);
    }

    void polarCursorMovesTheOthers() {
        Flush();
        QCPPolarAxisAngular* ang = FPolar->AngularAxis();
        FPolar->Chart()->replot();
        const QPointF c = ang->center();
        // A quarter turn clockwise from the top: 15 minutes into the hour.
        const QPoint p = (c + QPointF(ang->radius() / 2, 0)).toPoint();
        QTest::mousePress(FPolar->Chart(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(FPolar->Chart(), Qt::LeftButton, Qt::NoModifier, p);
        Flush();
        QVERIFY2(qAbs(PolarRow() - 900) <= 10, qPrintable(QString::number(PolarRow())));
        QCOMPARE(FTrend->Row(), PolarRow());
        QCOMPARE(GridCurrentRow(), PolarRow());
    }

    void trendWindowScrollsTheListAndBack() {
        FTrend->SetTimeRange(QDateTime::fromSecsSinceEpoch(qint64(FT0), Qt::UTC),
                             QDateTime::fromSecsSinceEpoch(qint64(FT0 + 300), Qt::UTC));
        Flush();
        FTrend->Chart()->setFocus();
        // PageDown moves the window by its width: 0..300 becomes 300..600, and the list's top row
        // follows to 300.
        Key(Qt::Key_PageDown);
        QCOMPARE(Lo(), 300.0);
        QCOMPARE(GridTopRow(), 300);
        // End takes the window to the last 300 s: 3600 - 300 = 3300 is the top row when the list
        // can scroll that far, otherwise its last line shows at the bottom.
        Key(Qt::Key_End);
        // The list cannot scroll its last lines to the top; it shows the end.
        const int last = FGrid->Model()->rowCount() - 1;
        QVERIFY(FGrid->Grid()->rowAt(FGrid->Grid()->viewport()->height() - 2) == last ||
                GridTopRow() == 3300);
        // Scrolling the list moves the trend's window to its first line, width kept.
        FGrid->Grid()->scrollTo(FGrid->Model()->index(1000, 0), QAbstractItemView::PositionAtTop);
        Flush();
        QCOMPARE(GridTopRow(), 1000);
        QCOMPARE(Lo(), 1000.0);
        QCOMPARE(Hi() - Lo(), 300.0);
        // The move went through the bar rules: the axis shows it.
        QCOMPARE(FTrend->Chart()->xAxis->range().lower, FT0 + 1000);
    }

    void nothingFollowsWhenOffOrForAnotherFile() {
        FOther = OpenFile(FDir->File("b.NHD"), 3601);
        auto* otherGrid = ShowView<TGridView>(FOther, cvkGrid);
        otherGrid->Grid()->setCurrentIndex(otherGrid->Model()->index(10, 0));
        FTrend->SetRow(2000);
        Flush();
        QCOMPARE(GridCurrentRow(), 2000);
        QCOMPARE(otherGrid->Model()->Window().LineRow(otherGrid->Grid()->currentIndex().row()), 10);
        // With linking off, the trend's cursor at 2500 leaves the list at 2000 and the polar
        // cursor elsewhere, and a list scroll to 100 leaves the trend's window where it was.
        SetViewLinksOn(false);
        FTrend->SetRow(2500);
        Flush();
        QCOMPARE(GridCurrentRow(), 2000);
        QVERIFY(PolarRow() != 2500);
        FGrid->Grid()->scrollTo(FGrid->Model()->index(100, 0), QAbstractItemView::PositionAtTop);
        Flush();
        QVERIFY(Lo() != 100.0);
    }

    // The items in both languages; with ZYB_GRAB_DIR the linked trend and list are saved
    // side by side, with the trend's menu, for a look by eye.
    void linkedViewsInBothLanguages() {
        const QString bin = qEnvironmentVariable("ZYB_BIN_DIR");
        // The translation catalogues come from ZYB_BIN_DIR into the temporary folder; if
        // SelectLanguage fails the test is skipped.
        for (const QString& qm : {QStringLiteral("ZYB_zh_CN.qm"), QStringLiteral("ZYB_en.qm")})
            QFile::copy(bin + QLatin1Char('/') + qm, FDir->File(qm));
        const QList<std::pair<QString, QString>> langs = {
            {QStringLiteral("zh_CN"), QStringLiteral("联动视图(&L)")},
            {QStringLiteral("en"), QStringLiteral("&Link views")}};
        for (const auto& [lang, caption] : langs) {
            if (!SelectLanguage(lang))
                QSKIP("the catalogues are not built");
            QCoreApplication::sendPostedEvents();
            FTrend->SetTimeRange(QDateTime::fromSecsSinceEpoch(qint64(FT0 + 600), Qt::UTC),
                                 QDateTime::fromSecsSinceEpoch(qint64(FT0 + 1200), Qt::UTC));
            Flush();
            QCOMPARE(GridTopRow(), 600);
            FTrend->SetRow(900);
            Flush();
            QCOMPARE(GridCurrentRow(), 900);
            QMenu* menu = FTrend->Popup();
            // aboutToShow is emitted by hand so the menu brings its items up to date without the
            // menu being shown.
            emit menu->aboutToShow();
            QAction* item = menu->findChild<QAction*>(QStringLiteral("ViewLink"));
            QCOMPARE(item->text(), caption);
            const QString dir = qEnvironmentVariable("ZYB_GRAB_DIR");
            if (dir.isEmpty())
                continue;
            menu->popup(FTrend->mapToGlobal(QPoint(300, 100)));
            // Trend and list side by side at the trend's height, with the menu drawn at (300,
            // 100), the spot where it was popped up.
            QImage pic(FTrend->width() + FGrid->width(), FTrend->height(), QImage::Format_RGB32);
            pic.fill(Qt::white);
            QPainter p(&pic);
            p.drawPixmap(0, 0, FTrend->grab());
            p.drawPixmap(FTrend->width(), 0, FGrid->grab());
            p.drawPixmap(300, 100, menu->grab());
            p.end();
            menu->hide();
            pic.save(dir + QStringLiteral("/linked-%1.png").arg(lang));
        }
    }

    void switchIsKeptAndShownInEveryMenu() {
        SetViewLinksOn(false);
        QVERIFY(!ViewLinksOn());
        // The trend's popup item switches it; the setting is in the settings file.
        QAction* item = FTrend->Popup()->findChild<QAction*>(QStringLiteral("ViewLink"));
        QVERIFY(item);
        // The item's check state is checked after aboutToShow, and the polar menu's item is read
        // the same way, so it shows the switch set from the trend's menu.
        emit FTrend->Popup()->aboutToShow();
        QVERIFY(!item->isChecked());
        item->trigger();
        QVERIFY(ViewLinksOn());
        QVERIFY(AppIni().ReadBool(QStringLiteral("ViewSet"), QStringLiteral("LinkViews"), false));
        QAction* polarItem = FPolar->Popup()->findChild<QAction*>(QStringLiteral("ViewLink"));
        QVERIFY(polarItem);
        emit FPolar->Popup()->aboutToShow();
        QVERIFY(polarItem->isChecked());
    }
};

QTEST_MAIN(TestViewLink)
#include "tst_ViewLink.moc"
