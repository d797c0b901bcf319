// The report engine: its layout file, the before-print step, and the pages it draws,
// read back from a real PDF file with pdftotext.
#include "../../core/tools/GridFixture.h"
#include "tools/uCrossTab.h"
#include "tools/uGridLines.h"
#include "units/uExcept.h"
#include "views/uReport.h"

#include <QBuffer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The text of pages aFirst..aLast of a PDF file (all pages when aFirst is 0).
QString PdfText(const QString& aFile, int aFirst = 0, int aLast = 0) {
    // -layout keeps the columns of each page lined up the way they are drawn, so a row's cells
    // stay on one line of text. The page range is passed only when aFirst is positive, and then
    // aLast must be given as well; "-" sends the text to standard output.
    QStringList args{QStringLiteral("-layout")};
    if (aFirst > 0)
        args << QStringLiteral("-f") << QString::number(aFirst) << QStringLiteral("-l")
             << QString::number(aLast);
    args << aFile << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // On a timeout (30 s) or a non-zero exit, a marker string carrying pdftotext's error output is
    // returned. Any contains() check then fails and prints the reason instead of an empty page.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>")
            .arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Counts the pages by reading the "Pages:" line that pdfinfo prints. It returns -1 when that line
// is missing, for instance when pdfinfo cannot run, so a page-count comparison fails instead of
// passing by chance.
int PdfPages(const QString& aFile) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {aFile});
    p.waitForFinished(30000);
    const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Matches aWord only as a whole token bounded by whitespace or the ends of the text. So "280" does
// not match inside "1280" or "2800". The word is escaped so the parentheses in "Ch9(u)" are taken
// literally.
bool HasWord(const QString& aText, const QString& aWord) {
    return aText.contains(QRegularExpression(
        QStringLiteral("(^|\\s)") + QRegularExpression::escape(aWord) + QStringLiteral("(\\s|$)")));
}

// Wraps the bytes in an in-memory read-only buffer so ReadReportTemplate parses them as if they
// came from a file.
TReportTemplate ParseText(const QByteArray& aXml) {
    QBuffer b;
    b.setData(aXml);
    b.open(QIODevice::ReadOnly);
    return ReadReportTemplate(b);
}

// The report template filled as the data list fills it: aTitle, and the rows of aWindow.
void PrepareFileReport(TReport& r, const TRecFile& aFile, const TGridWindow& aWindow,
                       const QString& aTitle) {
    // The callback keeps aFile and aWindow by reference, so both must outlive every later Prepare
    // or render of r. aTitle is copied.
    r.LoadFromFile(QStringLiteral(":/report/RptTemplate.xml"));
    r.SetBeforePrint([&aFile, &aWindow, aTitle](TReportObject& o) {
        // Only the object named ReportTitle gets new text; every object that has a cross tab is
        // filled from the file rows inside aWindow.
        if (o.Name == QLatin1String("ReportTitle"))
            *o.Text = aTitle;
        if (o.Cross)
            FeedGridReport(aFile, aWindow, *o.Cross);
    });
    r.Prepare();
}

} // namespace

class TestGridReport : public QObject {
    Q_OBJECT
private slots:
    // The layout must expose the title and print-time texts and one cross tab whose first two
    // columns stay fixed. Those are the Index and Time columns repeated on every page across.
    void defaultTemplateHasTheThreeObjects() {
        // No catalogue is loaded: the untranslated name is not a file, the built-in
        // layout stands in.
        const QString name = FindReportTemplate(QStringLiteral("RptTemplate.fr3"));
        QCOMPARE(name, QStringLiteral(":/report/RptTemplate.xml"));
        const TReportTemplate t = LoadReportTemplate(name);
        QStringList texts;
        for (const TReportText& x : t.Texts)
            texts << x.Name;
        QVERIFY(texts.contains(QStringLiteral("ReportTitle")));
        QVERIFY(texts.contains(QStringLiteral("PrintTime")));
        QCOMPARE(t.Crosses.size(), size_t(1));
        QCOMPARE(t.Crosses[0].Name, QStringLiteral("CrossChannel"));
        QCOMPARE(t.Crosses[0].FixedColumns, 2);
    }

    // The file is removed first because QFile::copy does not overwrite an existing file.
    void templateNextToTheProgramWins() {
        const QString beside =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MyLayout.xml"));
        QFile::remove(beside);
        QVERIFY(QFile::copy(QStringLiteral(":/report/RptTemplate.xml"), beside));
        QCOMPARE(FindReportTemplate(QStringLiteral("MyLayout.xml")), beside);
        // A name with folders in it cannot reach outside the program's folder.
        QCOMPARE(FindReportTemplate(QStringLiteral("../../MyLayout.xml")), beside);
        QFile::remove(beside);
    }

    // Each row is a layout that must be refused. They include broken XML, a wrong root, an unknown
    // page size, negative, non-numeric or huge numbers, a zero column width or row height, a bad
    // colour and an unclosed element.
    void badLayoutsAreRefusedWithTheirLine_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("not xml") << QByteArray("just text");
        QTest::newRow("other root") << QByteArray("<Other/>");
        QTest::newRow("page size") << QByteArray("<Report><Page size=\"Z9\"/></Report>");
        QTest::newRow("negative") << QByteArray("<Report>\n<Text x=\"-3\"/></Report>");
        QTest::newRow("not a number") << QByteArray("<Report><Text height=\"tall\"/></Report>");
        QTest::newRow("huge") << QByteArray("<Report><Page left=\"1e9\"/></Report>");
        QTest::newRow("thin column")
            << QByteArray("<Report><CrossTab><Column width=\"0\"/></CrossTab></Report>");
        QTest::newRow("row height") << QByteArray("<Report><CrossTab rowHeight=\"0\"/></Report>");
        QTest::newRow("colour") << QByteArray(
            "<Report><CrossTab><Cell color=\"nocolour\"/></CrossTab></Report>");
        QTest::newRow("unclosed") << QByteArray("<Report><Text name=\"a\">");
    }
    // Parsing must throw EZybError whose message mentions a line. Reaching QFAIL means the layout
    // was accepted; an exception of any other type escapes the test.
    void badLayoutsAreRefusedWithTheirLine() {
        QFETCH(QByteArray, xml);
        try {
            ParseText(xml);
            QFAIL("accepted");
        } catch (const EZybError& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("line")), qPrintable(e.Message()));
        }
    }

    // The error raised for a file that cannot be opened must name the path that was asked for.
    void missingFileIsAClearError() {
        TReport r;
        try {
            r.LoadFromFile(QStringLiteral("/nonexistent/x.xml"));
            QFAIL("loaded");
        } catch (const EZybError& e) {
            QVERIFY(e.Message().contains(QStringLiteral("/nonexistent/x.xml")));
        }
    }

    // The callback records every object in the order Prepare visits it: the three texts first,
    // then the cross tab. It also overwrites each text and adds one value to the cross tab, which
    // lands in its first cell as "b".
    void beforePrintSeesEveryObjectAndFillsThem() {
        TReport r;
        r.LoadFromFile(QStringLiteral(":/report/RptTemplate.xml"));
        QStringList seen;
        r.SetBeforePrint([&](TReportObject& o) {
            seen << o.Name;
            if (o.Text)
                *o.Text = o.Name + QStringLiteral("!");
            if (o.Cross)
                o.Cross->AddValue(1, QStringLiteral("a"), QStringLiteral("b"));
        });
        r.Prepare();
        QCOMPARE(seen, (QStringList{QStringLiteral("ReportTitle"), QStringLiteral("PrintTime"),
                                    QStringLiteral("PageNo"), QStringLiteral("CrossChannel")}));
        QCOMPARE(r.TextOf(QStringLiteral("ReportTitle")), QStringLiteral("ReportTitle!"));
        QCOMPARE(r.CrossOf(QStringLiteral("CrossChannel"))->Cell(0, 0), QStringLiteral("b"));
        // A second run starts again from the template's texts, not from the last fill.
        r.SetBeforePrint(nullptr);
        r.Prepare();
        QCOMPARE(r.TextOf(QStringLiteral("ReportTitle")), QStringLiteral("Data Report"));
        QCOMPARE(r.CrossOf(QStringLiteral("CrossChannel"))->RowCount(), 0);
    }

    void wideAndLongCrossTabContinuesDownThenAcross() {
        TTempDir dir;
        // 40 rows of 16 channels. With 29 rows and 9 channels per page, page 1 holds rows 0-28
        // with Ch1-Ch9 and page 2 holds rows 29-39. Pages 3 and 4 repeat those rows for Ch10-Ch16,
        // which makes 4 pages.
        auto file = gridfix::Open(gridfix::WriteFile(dir, 40, 16));
        TGridWindow w;
        w.ShowWholeFile(file->RowCount());
        TReport r;
        PrepareFileReport(r, *file, w, QStringLiteral("WIDE TITLE"));
        // Landscape A4 holds 9 channels beside Index and Time and 29 rows under the
        // header: 2 pages down, 2 across.
        QCOMPARE(r.PageCount(QSizeF(297, 210)), 4);
        const QString pdf = dir.File(QStringLiteral("wide.pdf"));
        QVERIFY(r.ExportPdf(pdf));
        // When ZYB_GRAB_DIR is set, the PDF is copied there for a person to look at; the old copy
        // is removed because copy does not overwrite.
        if (const QString look = qEnvironmentVariable("ZYB_GRAB_DIR"); !look.isEmpty()) {
            QFile::remove(look + QStringLiteral("/grid-report-wide.pdf"));
            QFile::copy(pdf, look + QStringLiteral("/grid-report-wide.pdf"));
        }
        QCOMPARE(PdfPages(pdf), 4);

        const QString p1 = PdfText(pdf, 1, 1);
        QVERIFY2(p1.contains(QStringLiteral("WIDE TITLE")), qPrintable(p1));
        // The page number footer "1 / 4" may have any spacing in the extracted text. Only the last
        // 300 characters, where the footer sits, are shown on failure.
        QVERIFY2(p1.contains(QRegularExpression(QStringLiteral("1\\s*/\\s*4"))),
                 qPrintable(p1.right(300)));
        QVERIFY(HasWord(p1, QStringLiteral("Index")));
        QVERIFY(HasWord(p1, QStringLiteral("Ch9(u)")));
        QVERIFY(!HasWord(p1, QStringLiteral("Ch10(u)")));
        // The fixture's cell values read as row * 10 + channel index, so 280 is row 28, channel 0.
        QVERIFY(HasWord(p1, QStringLiteral("280")));  // row 28, channel 0
        QVERIFY(!HasWord(p1, QStringLiteral("290"))); // row 29 is on page 2

        const QString p2 = PdfText(pdf, 2, 2);
        QVERIFY(HasWord(p2, QStringLiteral("290")));
        QVERIFY(HasWord(p2, QStringLiteral("Ch1(u)")));

        // Across: Index and Time repeated beside the channels that did not fit.
        const QString p3 = PdfText(pdf, 3, 3);
        QVERIFY2(HasWord(p3, QStringLiteral("Index")), qPrintable(p3));
        QVERIFY(HasWord(p3, QStringLiteral("Time")));
        QVERIFY(HasWord(p3, QStringLiteral("Ch10(u)")));
        QVERIFY(HasWord(p3, QStringLiteral("Ch16(u)")));
        QVERIFY(!HasWord(p3, QStringLiteral("Ch9(u)")));
        // Row 0 on page 3: 0 * 10 + 15 = 15. The repeated Time column shows row 0's time,
        // formatted by ReportTimeText.
        QVERIFY(HasWord(p3, QStringLiteral("15"))); // row 0, channel 15
        QVERIFY(p3.contains(ReportTimeText(file->RowToTime(0))));
        QVERIFY(PdfText(pdf, 4, 4).contains(QRegularExpression(QStringLiteral("4\\s*/\\s*4"))));
    }

    // The same prepared report is printed twice: once on a printer with no margins and once with
    // 20 mm margins set after SetupDevice. The title and the Index header must land within 1 point
    // of the same place in both PDF files.
    void printerPathPlacesThePageWhateverThePrinterMargins() {
        TTempDir dir;
        auto file = gridfix::Open(gridfix::WriteFile(dir, 40, 3));
        TGridWindow w;
        w.ShowWholeFile(file->RowCount());
        TReport r;
        PrepareFileReport(r, *file, w, QStringLiteral("PRINTED"));
        auto print = [&](const QString& aName, double aMargin) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.File(aName));
            r.SetupDevice(printer);
            printer.setPageMargins(QMarginsF(aMargin, aMargin, aMargin, aMargin),
                                   QPageLayout::Millimeter);
            QVERIFY(r.Render(printer));
        };
        print(QStringLiteral("plain.pdf"), 0);
        print(QStringLiteral("margins.pdf"), 20);
        // The word's box on the page, in points, read back from each file.
        auto box = [&](const QString& aName, const QString& aWord) {
            QProcess p;
            p.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                     QStringLiteral("-l"), QStringLiteral("1"), dir.File(aName),
                     QStringLiteral("-")});
            p.waitForFinished(30000);
            const QRegularExpression re(
                QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>") + aWord +
                QStringLiteral("<"));
            const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
            return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble())
                                : QPointF(-1, -1);
        };
        for (const QString& word : {QStringLiteral("PRINTED"), QStringLiteral("Index")}) {
            const QPointF a = box(QStringLiteral("plain.pdf"), word);
            const QPointF b = box(QStringLiteral("margins.pdf"), word);
            // This guard is needed because two missing words would both read (-1, -1) and pass the
            // position check.
            QVERIFY2(a.x() > 0, qPrintable(word));
            QVERIFY2(qAbs(a.x() - b.x()) < 1 && qAbs(a.y() - b.y()) < 1,
                     qPrintable(QStringLiteral("%1: %2,%3 vs %4,%5")
                                    .arg(word)
                                    .arg(a.x())
                                    .arg(a.y())
                                    .arg(b.x())
                                    .arg(b.y())));
        }
        // 40 rows of 3 channels need 29 + 11 rows, so 2 pages, even with the wide margins.
        QCOMPARE(PdfPages(dir.File(QStringLiteral("margins.pdf"))), 2);
    }

    // With no callback the cross tab stays empty, yet the report still lays out and exports
    // exactly one page.
    void emptyCrossTabGivesOnePage() {
        TTempDir dir;
        TReport r;
        r.LoadFromFile(QStringLiteral(":/report/RptTemplate.xml"));
        r.Prepare();
        QCOMPARE(r.PageCount(QSizeF(297, 210)), 1);
        const QString pdf = dir.File(QStringLiteral("empty.pdf"));
        QVERIFY(r.ExportPdf(pdf));
        QCOMPARE(PdfPages(pdf), 1);
    }
};

QTEST_MAIN(TestGridReport)
#include "tst_GridReport.moc"
