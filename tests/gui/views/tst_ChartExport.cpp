// The trend chart as PNG, SVG and PDF pictures at a chosen size, read back: the size, a
// curve's colour in the picture, the title in the SVG and in the PDF's text; sizes out
// of bounds and files that cannot be written; the dialog's choice of format.
#include "TrendViewKit.h"
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"
#include "shell/uViewKinds.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"
#include "views/frmTrendView.h"
#include "views/uChartExport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QXmlStreamReader>
#include <QtTest>
#include <qcustomplot.h>

namespace {

// The output is empty when the program cannot finish within 30 seconds, and also when it cannot
// start. The contains checks that follow then fail and print the empty text.
QString Run(const QString& aProgram, const QStringList& aArgs) {
    QProcess p;
    p.start(aProgram, aArgs);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestChartExport : public QObject {
    Q_OBJECT
private:
    // Made once in initTestCase. All the tests share one document and one view.
    TTempDir* FDir = nullptr;
    // Keeps the text of every message box, so the dialog test can count its failure reports.
    TTrendTestHost FHost;
    TRecDocMgr* FDoc = nullptr;
    TTrendView* FView = nullptr;

    TChartPaper Paper() const {
        TChartPaper p;
        p.Title = FView->PaperTitle();
        p.Legend = true;
        p.ScreenFace = Qt::lightGray;
        return p;
    }

private slots:
    // The host and the app utilities come before the configuration, and all three before the view
    // is opened. The file has 3 channels of 2000 rows.
    void initTestCase() {
        FDir = new TTempDir;
        SetAppHost(&FHost);
        InitTestAppUtils(FDir->Path());
        CreateZybCfg();
        TRecGenOptions o;
        o.Chans = 3;
        o.Rows = 2000;
        o.Start = QDateTime(QDate(2024, 5, 1), QTime(8, 0, 0), Qt::UTC);
        FView = OpenTrendOnNewFile(FDir->File("c.NHD"), o, QSize(800, 500), FDoc);
        // One curve, so that its colour is the one to look for.
        FView->SetAllCurveVisible(false);
        FView->SeriesList()->item(0)->setCheckState(Qt::Checked);
        // The check state is flushed, so only curve 0 is plotted before any export.
        FView->FlushRequests();
    }
    // Deleting the document also closes the view, so only the document is deleted. The rest is
    // undone in reverse order.
    void cleanupTestCase() {
        delete FDoc;
        FreeZybCfg();
        DoneAppUtils();
        SetAppHost(nullptr);
        delete FDir;
    }

    void pngHasTheSizeAskedForAndTheCurve() {
        const QString name = FDir->File("c.png");
        SaveChartImage(FView->Chart(), Paper(), name, cifPng, QSize(1280, 360));
        QImage img(name);
        QCOMPARE(img.size(), QSize(1280, 360));
        // On paper: white around and behind the plot.
        QCOMPARE(img.pixelColor(2, 2), QColor(Qt::white));
        // The curve's pen colour on screen is the colour looked for in the picture.
        const QColor pen = FView->Series(0)->pen().color();
        // Columns crossed by the curve (drawn smoothed over white: its hue, paler), so not
        // only the legend's square.
        auto near = [&pen](QColor c) {
            // Hue distance is taken around the colour circle: hues 350 and 5 differ by min(345,
            // 15) = 15. Saturation above 40 leaves out white, greys and black.
            const int dh = std::abs(c.hsvHue() - pen.hsvHue());
            return c.hsvSaturation() > 40 && std::min(dh, 360 - dh) < 20;
        };
        // Each column counts once, at its first pixel near the pen colour. A small legend square
        // cannot reach half the width this way.
        int columns = 0;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (near(img.pixelColor(x, y))) {
                    ++columns;
                    break;
                }
        // Set this variable to keep the picture for inspection.
        if (!qEnvironmentVariableIsEmpty("ZYB_GRAB_DIR"))
            img.save(qEnvironmentVariable("ZYB_GRAB_DIR") + QStringLiteral("/chart.png"));
        QVERIFY2(columns > img.width() / 2, qPrintable(QString::number(columns)));
        // The screen keeps its look.
        FView->Chart()->replot();
        QCOMPARE(FView->Chart()->axisRect()->backgroundBrush().color(), QColor(Qt::black));
    }

    // The root svg element gives the viewBox, text inside title elements gives the title, and path
    // and polyline elements count as drawing.
    void svgIsADrawingOfTheSizeWithTheTitle() {
        const QString name = FDir->File("c.svg");
        SaveChartImage(FView->Chart(), Paper(), name, cifSvg, QSize(900, 500));
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        QString viewBox, title;
        int paths = 0;
        bool inTitle = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("svg")) {
                    viewBox = xml.attributes().value(QLatin1String("viewBox")).toString();
                }
                // Any new start element resets the flag, so text of elements nested in a title is
                // not collected.
                inTitle = xml.name() == QLatin1String("title");
                paths +=
                    xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polyline");
            } else if (xml.isCharacters() && inTitle) {
                title += xml.text();
            } else if (xml.isEndElement()) {
                inTitle = false;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(viewBox, QStringLiteral("0 0 900 500"));
        QCOMPARE(title, FView->PaperTitle());
        QVERIFY(paths > 0);
    }

    void pdfPageHasTheSizeAndTheTitleAsText() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is missing");
        const QString name = FDir->File("c.pdf");
        // 842 x 595 points is A4 landscape, and pdfinfo reports the page size in that form.
        SaveChartImage(FView->Chart(), Paper(), name, cifPdf, QSize(842, 595));
        const QString info = Run(QStringLiteral("pdfinfo"), {name});
        QVERIFY2(info.contains(QStringLiteral("842 x 595 pts")), qPrintable(info));
        const QString text = Run(QStringLiteral("pdftotext"), {name, QStringLiteral("-")});
        const QString title = FView->PaperTitle();
        // Both sides are simplified, so the line breaks pdftotext puts in do not stop the match.
        QVERIFY2(text.simplified().contains(title.simplified()), qPrintable(text));
    }

    void sizesOutOfBoundsAndUnwritableFilesFail() {
        const QString name = FDir->File("small.png");
        // One pixel below the minimum and one above the maximum both throw, and no file is left
        // behind.
        QVERIFY_THROWS_EXCEPTION(EZybError, SaveChartImage(FView->Chart(), Paper(), name, cifPng,
                                                           QSize(kChartImageMin - 1, 300)));
        QVERIFY_THROWS_EXCEPTION(EZybError, SaveChartImage(FView->Chart(), Paper(), name, cifPng,
                                                           QSize(300, kChartImageMax + 1)));
        QVERIFY(!QFile::exists(name));
        // A folder of that name stays a folder; an existing picture stays whole.
        QVERIFY(QDir(FDir->Path()).mkdir(QStringLiteral("dir.png")));
        QVERIFY_THROWS_EXCEPTION(EZybError,
                                 SaveChartImage(FView->Chart(), Paper(), FDir->File("dir.png"),
                                                cifPng, QSize(300, 300)));
        QVERIFY(QFileInfo(FDir->File("dir.png")).isDir());
        QVERIFY_THROWS_EXCEPTION(EZybError, SaveChartImage(FView->Chart(), Paper(),
                                                           FDir->File("no/such/folder/c.png"),
                                                           cifPng, QSize(300, 300)));
    }

    void dialogWritesTheChosenFormatAndSize() {
        TChartImageSet dlg(FView->Chart(), Paper());
        // The box's indices follow the format values, so cifSvg selects SVG.
        dlg.FormatBox()->setCurrentIndex(cifSvg);
        dlg.WidthBox()->setValue(640);
        dlg.HeightBox()->setValue(480);
        // A name without an extension gets the format's.
        dlg.NameEdit()->setText(FDir->File("fromdialog"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(FDir->File("fromdialog.svg")));
        // Choosing another format renames the file to match.
        dlg.NameEdit()->setText(FDir->File("x.svg"));
        dlg.FormatBox()->setCurrentIndex(cifPng);
        QCOMPARE(dlg.NameEdit()->text(), FDir->File("x.png"));
        dlg.accept();
        // The size set earlier stays for the second export: 640 x 480.
        QCOMPARE(QImage(FDir->File("x.png")).size(), QSize(640, 480));
        // A failure is told and the dialog stays.
        FHost.Boxes.clear();
        TChartImageSet bad(FView->Chart(), Paper());
        bad.NameEdit()->setText(FDir->File("no/such/folder/x.png"));
        // A folder that does not exist makes the save fail. That shows exactly one message box,
        // and the dialog is not accepted.
        bad.accept();
        QCOMPARE(FHost.Boxes.size(), 1);
        QVERIFY(bad.result() != int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestChartExport)
#include "tst_ChartExport.moc"
