// Printing the trend view: on a machine without printers the print command writes a
// PDF file, read back here with pdftotext; the page carries a readable title and a
// legend of the curves shown, sized to its entries; the chart on the screen stays as it
// was while the page is drawn and the preview is open.
#include "devices/uDevGuiUtils.h"
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "recdata/uRecChan.h"
#include "recdata/uRecGen.h"
#include "shell/uViewKinds.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"
#include "views/frmPolarView.h"
#include "views/frmTrendView.h"
#include "views/uLegendSymbol.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <qcustomplot.h>

namespace {

class TPrintHost : public TAppHost {
public:
    int MessageBox(const QString&, int) override { return idOK; }
    TDocView* NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) override {
        return CreateViewWindow(aDoc, aKind);
    }
    QString SaveFileDialog(const QString& aFilter) override {
        Filters << aFilter;
        return SaveAs;
    }
    QString SaveAs;
    QStringList Filters;
};

QString PdfText(const QString& aPdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), aPdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The top-left corners of the solid squares of aColor of the legend's symbol size.
QList<QPoint> Squares(const QImage& aImage, const QColor& aColor) {
    QList<QPoint> found;
    const int n = kLegendSymbolSize;
    for (int y = 0; y + n <= aImage.height(); ++y)
        for (int x = 0; x + n <= aImage.width(); ++x) {
            if (aImage.pixelColor(x, y) != aColor)
                continue;
            bool seen = false; // a square a pixel larger is found once
            for (const QPoint& p : found)
                seen = seen || (std::abs(p.x() - x) <= 2 && std::abs(p.y() - y) <= 2);
            if (seen)
                continue;
            bool solid = true;
            for (int dy = 0; dy < n && solid; ++dy)
                for (int dx = 0; dx < n && solid; ++dx)
                    solid = aImage.pixelColor(x + dx, y + dy) == aColor;
            if (solid) {
                found << QPoint(x, y);
                x += n; // not the same square again one pixel on
            }
        }
    return found;
}

} // namespace

class TestChartPrint : public QObject {
    Q_OBJECT
private:
    TTempDir* FDir = nullptr;
    TPrintHost FHost;
    TRecDocMgr* FDoc = nullptr;
    TTrendView* FView = nullptr;

    TTrendView* Open(int aChans) {
        delete FDoc;
        FDoc = nullptr;
        TRecGenOptions o;
        o.Chans = aChans;
        o.Rows = 300;
        o.Start = QDateTime(QDate(2024, 5, 1), QTime(8, 0, 0), Qt::UTC);
        const QString name = FDir->File(QStringLiteral("t.NHD"));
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
    QImage Screen() {
        FView->Chart()->replot();
        FView->FlushRequests();
        return FView->Chart()->toPixmap().toImage();
    }

private slots:
    void initTestCase() {
        FDir = new TTempDir;
        InitTestAppUtils(FDir->Path());
        CreateZybCfg();
        SetAppHost(&FHost);
    }
    void cleanupTestCase() {
        delete FDoc;
        SetAppHost(nullptr);
        FreeZybCfg();
        DoneAppUtils();
        delete FDir;
    }

    void withoutPrinterPrintWritesAPdfWithTitleAndTheShownCurves() {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has printers; the PDF path is for machines without");
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is missing");
        TTrendView* v = Open(10);
        // Channel 9 hidden: its name must not reach the page.
        v->Series(9)->setVisible(false);
        const QString hidden = v->Series(9)->name();
        const QString shown = v->Series(0)->name();
        QVERIFY(!hidden.isEmpty() && !shown.isEmpty() && hidden != shown);
        FHost.SaveAs = FDir->File(QStringLiteral("trend")); // the extension is added
        FHost.Filters.clear();
        v->Print(false);
        QCOMPARE(FHost.Filters.size(), 1);
        QVERIFY2(FHost.Filters[0].contains(QStringLiteral("*.pdf")), qPrintable(FHost.Filters[0]));
        const QString pdf = FDir->File(QStringLiteral("trend.pdf"));
        QVERIFY(QFileInfo(pdf).size() > 0);
        const QString text = PdfText(pdf);
        // The title: device, channel count, the time range shown.
        QVERIFY2(text.contains(QStringLiteral("10 Channels")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("2024-05-01")), qPrintable(text));
        QVERIFY2(text.contains(v->RecDoc()->GetDeviceName().trimmed()), qPrintable(text));
        // The legend: every shown curve, the GBK unit included, and not the hidden one.
        for (int i = 0; i < 9; ++i)
            QVERIFY2(text.contains(v->Series(i)->name()), qPrintable(v->Series(i)->name()));
        QVERIFY2(!text.contains(hidden), qPrintable(text));
        // A cancelled save prints nothing.
        QFile::remove(pdf);
        FHost.SaveAs.clear();
        v->Print(false);
        QVERIFY(!QFileInfo::exists(pdf));
    }

    void thePolarViewPrintsItsTitleToo() {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has printers; the PDF path is for machines without");
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is missing");
        Open(3);
        auto* polar = static_cast<TPolarView*>(static_cast<TChildView*>(FDoc->GetView(cvkPolar)));
        polar->resize(700, 600);
        polar->show();
        polar->UpdateView();
        QCoreApplication::processEvents();
        const QImage before = polar->grab().toImage();
        FHost.SaveAs = FDir->File(QStringLiteral("polar.pdf"));
        polar->Print(false);
        if (!qEnvironmentVariableIsEmpty("ZYB_GRAB_DIR"))
            QFile::copy(FHost.SaveAs, qEnvironmentVariable("ZYB_GRAB_DIR") + "/polar.pdf");
        const QString text = PdfText(FHost.SaveAs);
        // Device and channel in the title, both in Chinese, and the moment it starts.
        QVERIFY2(text.contains(FDoc->Data()->GetDeviceName().trimmed()), qPrintable(text));
        QVERIFY2(text.contains(FDoc->Data()->GetRecChan(0)->ChName()), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("2024-05-01")), qPrintable(text));
        QCoreApplication::processEvents();
        QCOMPARE(polar->grab().toImage(), before);
    }

    void thePageHasTheLegendOfTheShownCurvesBelowAFullPlot() {
        // Twelve curves, one per colour of the palette; three hidden leave nine, two rows.
        TTrendView* v = Open(12);
        for (int i : {3, 7, 10})
            v->Series(i)->setVisible(false);
        QImage page(v->Chart()->size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        v->RenderPrint(&page, page.rect());
        if (!qEnvironmentVariableIsEmpty("ZYB_GRAB_DIR"))
            page.save(qEnvironmentVariable("ZYB_GRAB_DIR") + QStringLiteral("/trend-page.png"));
        // One square per shown curve in its colour; none for a hidden one.
        int top = page.height(); // of the legend's first row
        for (int i = 0; i < 12; ++i) {
            const QList<QPoint> sq = Squares(page, v->Series(i)->pen().color());
            const bool visible = v->Series(i)->visible();
            QVERIFY2(sq.size() == (visible ? 1 : 0),
                     qPrintable(QStringLiteral("curve %1: %2 squares").arg(i).arg(sq.size())));
            if (visible)
                top = std::min(top, sq[0].y());
        }
        // Nine entries make two rows at the foot of the page: the plot keeps the rest.
        QVERIFY2(top > page.height() * 4 / 5, qPrintable(QString::number(top)));
        // The title is ink across the top, not blobs: dark pixels, but far from all.
        int ink = 0;
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < page.width(); ++x)
                ink += page.pixelColor(x, y).lightness() < 100;
        QVERIFY2(ink > 100 && ink < page.width() * 22 / 4, qPrintable(QString::number(ink)));
    }

    void theScreenIsUntouchedByPrintingAndThePreview() {
        TTrendView* v = Open(4);
        const QImage before = Screen();
        const int rows = v->Chart()->plotLayout()->rowCount();
        const QColor back = v->Chart()->axisRect()->backgroundBrush().color();
        QString title;
        bool legendOnScreen = true;
        QImage during;
        int pages = 0;
        SetDevDialogHook([&](QDialog& d) {
            title = d.windowTitle();
            // The preview draws its pages; the chart meanwhile shows what it showed.
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&d)) {
                QPrinter printer(QPrinter::ScreenResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(FDir->File(QStringLiteral("preview.pdf")));
                emit preview->paintRequested(&printer);
                ++pages;
            }
            legendOnScreen = v->Chart()->legend->visible();
            during = Screen();
            return 0;
        });
        v->Print(true);
        SetDevDialogHook(nullptr);
        QCOMPARE(title, QString("Trend print preview"));
        QCOMPARE(pages, 1);
        QVERIFY(!legendOnScreen);
        QCOMPARE(during, before);
        QCOMPARE(Screen(), before);
        QCOMPARE(v->Chart()->plotLayout()->rowCount(), rows);
        QCOMPARE(v->Chart()->axisRect()->backgroundBrush().color(), back);
        QCOMPARE(v->Chart()->legend->itemCount(), 0);
    }
};

QTEST_MAIN(TestChartPrint)
#include "tst_ChartPrint.moc"
