// The user guide that Help (F1) opens: a page for each language, found where the program
// looks for its shared files, in the language chosen, whose pictures and links all lead
// somewhere, and the two languages covering the same sections.
#include "shell/frmRecMgrMain.h"
#include "shell/uHelpWindow.h"
#include "shell/uLanguage.h"
#include "uShellTestKit.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QtTest>

#ifndef ZYB_HELP_PICTURES_BUILT
#define ZYB_HELP_PICTURES_BUILT 0
#endif

namespace {

// Stands in for the desktop's browser: keeps what the program asked to open.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void Open(const QUrl& url) { Urls << url; }
};

QStringList Captures(const QString& text, const QString& pattern) {
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

QString ReadText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

class THelpPagesTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TShellFolder> FFolder;
    TUrlCatcher FCatcher;

    // What Help opens in the given language, the page copied from the build as the
    // program would find it.
    QString HelpPageFor(const QString& lang) {
        SelectLanguage(lang);
        TRecMgrMain w;
        FCatcher.Urls.clear();
        TBoxAnswerer ok(QMessageBox::Ok);
        w.Action(cmHelpContent)->trigger();
        if (!ok.Texts.isEmpty())
            qWarning() << "Help said:" << ok.Texts;
        // The guide is shown inside the program; no browser is asked.
        if (!FCatcher.Urls.isEmpty())
            return {};
        const auto* help = w.findChild<THelpWindow*>();
        if (!help || !help->isVisible())
            return {};
        return help->Browser()->source().toLocalFile();
    }

private slots:
    void initTestCase() {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &FCatcher, "Open");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void init() {
        FFolder = std::make_unique<TShellFolder>();
        // The shared files of the build, where an installed program has them.
        const QDir bin(BinDir());
        for (const QString& page : bin.entryList({QStringLiteral("*Help.html")}))
            QVERIFY(QFile::copy(bin.filePath(page), QDir(FFolder->Path()).filePath(page)));
        QDir(FFolder->Path()).mkpath(QStringLiteral("help"));
        const QDir pics(bin.filePath(QStringLiteral("help")));
        for (const QString& pic : pics.entryList({QStringLiteral("*.png")}))
            QVERIFY(QFile::copy(pics.filePath(pic),
                                QDir(FFolder->Path()).filePath(QStringLiteral("help/") + pic)));
    }
    void cleanup() {
        SelectLanguage(kLangEnglish);
        FFolder.reset();
    }

    void eachLanguageOpensItsOwnPage_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("htmlLang");
        QTest::newRow("Chinese") << QString::fromLatin1(kLangChinese)
                                 << QStringLiteral("cHelp.html") << QStringLiteral("zh-CN");
        QTest::newRow("English") << QString::fromLatin1(kLangEnglish)
                                 << QStringLiteral("eHelp.html") << QStringLiteral("en");
    }
    void eachLanguageOpensItsOwnPage() {
        QFETCH(QString, lang);
        QFETCH(QString, page);
        QFETCH(QString, htmlLang);
        const QString opened = HelpPageFor(lang);
        QCOMPARE(QFileInfo(opened).fileName(), page);
        QVERIFY2(QFileInfo(opened).isFile(), qPrintable(opened));
        const QString text = ReadText(opened);
        QVERIFY(text.contains(QStringLiteral("<html lang=\"%1\">").arg(htmlLang)));

        // Every picture is the one of this language, and there when the build took them.
        const QStringList pictures = Captures(text, QStringLiteral("<img[^>]*\\ssrc=\"([^\"]+)\""));
        QVERIFY(!pictures.isEmpty());
        const QString suffix = QStringLiteral("-%1.png").arg(lang);
        for (const QString& pic : pictures) {
            QVERIFY2(pic.startsWith(QLatin1String("help/")) && pic.endsWith(suffix),
                     qPrintable(pic));
            if (ZYB_HELP_PICTURES_BUILT) {
                const QString path = QFileInfo(opened).dir().filePath(pic);
                QVERIFY2(QFileInfo(path).size() > 1000, qPrintable(path));
            }
        }

        // Every link inside the page has its target.
        const QStringList ids = Captures(text, QStringLiteral("\\sid=\"([^\"]+)\""));
        const QStringList links = Captures(text, QStringLiteral("<a\\s+href=\"#([^\"]+)\""));
        QVERIFY(!links.isEmpty());
        for (const QString& link : links)
            QVERIFY2(ids.contains(link), qPrintable(link));
        // No link leaves the guide: it is read without a network.
        QVERIFY(Captures(text, QStringLiteral("\\s(?:href|src)=\"(https?:[^\"]*)\"")).isEmpty());
    }

    void bothLanguagesHaveTheSameSections() {
        const QString zh = ReadText(HelpPageFor(QString::fromLatin1(kLangChinese)));
        const QString en = ReadText(HelpPageFor(QString::fromLatin1(kLangEnglish)));
        const QStringList zhIds = Captures(zh, QStringLiteral("<h2 id=\"([^\"]+)\""));
        const QStringList enIds = Captures(en, QStringLiteral("<h2 id=\"([^\"]+)\""));
        QVERIFY(enIds.size() >= 10);
        QCOMPARE(zhIds, enIds);
        // The same shortcuts are taught in both.
        const QStringList zhKeys = Captures(zh, QStringLiteral("<kbd>([^<]+)</kbd>"));
        const QStringList enKeys = Captures(en, QStringLiteral("<kbd>([^<]+)</kbd>"));
        QCOMPARE(QSet<QString>(zhKeys.begin(), zhKeys.end()),
                 QSet<QString>(enKeys.begin(), enKeys.end()));
    }

    // Every link of the guide works in the program's own window: a link within the page
    // scrolls to its target, Back returns, and a link that leaves the guide goes to the
    // desktop instead of replacing the page.
    void linksWorkInTheHelpWindow() {
        SelectLanguage(QString::fromLatin1(kLangEnglish));
        TRecMgrMain w;
        TBoxAnswerer ok(QMessageBox::Ok);
        QTest::keyClick(&w, Qt::Key_F1);
        w.Action(cmHelpContent)->trigger();
        QVERIFY(ok.Texts.isEmpty());
        auto* help = w.findChild<THelpWindow*>();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        THelpBrowser* b = help->Browser();
        const QUrl page = b->source();
        QCOMPARE(QFileInfo(page.toLocalFile()).fileName(), QStringLiteral("eHelp.html"));
        QCOMPARE(help->windowTitle(), QStringLiteral("ZYB Help"));
        const QString text = ReadText(page.toLocalFile());
        const QStringList links = Captures(text, QStringLiteral("<a\\s+href=\"#([^\"]+)\""));
        QVERIFY(!links.isEmpty());
        for (const QString& id : links)
            QVERIFY2(b->HasAnchor(id), qPrintable(id));
        // The last section lies far below the top.
        b->setSource(QUrl(QStringLiteral("#keys")));
        QTRY_VERIFY(b->verticalScrollBar()->value() > 0);
        QCOMPARE(b->source().adjusted(QUrl::RemoveFragment), page);
        b->backward();
        QTRY_COMPARE(b->verticalScrollBar()->value(), 0);
        // Leaving the guide: the desktop gets it, the page stays.
        FCatcher.Urls.clear();
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &FCatcher, "Open");
        b->setSource(QUrl(QStringLiteral("https://example.org/")));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(FCatcher.Urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
        QCOMPARE(b->source().adjusted(QUrl::RemoveFragment), page);
        // The pictures are found next to the page.
        if (ZYB_HELP_PICTURES_BUILT)
            QVERIFY(!b->document()
                         ->resource(QTextDocument::ImageResource,
                                    page.resolved(QUrl(QStringLiteral("help/trend-en.png"))))
                         .isNull());
        // A language switch shows the other language's page in the open window.
        SelectLanguage(QString::fromLatin1(kLangChinese));
        QTRY_COMPARE(QFileInfo(b->source().toLocalFile()).fileName(), QStringLiteral("cHelp.html"));
        if (const QString dir = qEnvironmentVariable("ZYB_GRAB_DIR"); !dir.isEmpty())
            help->grab().save(dir + QStringLiteral("/help-zh.png"));
    }

    void chineseFallsBackToTheMissingPageMessage() {
        // Without the Chinese page the program says which page it missed.
        QVERIFY(QFile::remove(QDir(FFolder->Path()).filePath(QStringLiteral("cHelp.html"))));
        SelectLanguage(QString::fromLatin1(kLangChinese));
        TRecMgrMain w;
        FCatcher.Urls.clear();
        TBoxAnswerer ok(QMessageBox::Ok);
        w.Action(cmHelpContent)->trigger();
        QVERIFY(FCatcher.Urls.isEmpty());
        QCOMPARE(ok.Texts.size(), 1);
        QVERIFY(ok.Texts.first().contains(QStringLiteral("cHelp.html")));
    }
};

QTEST_MAIN(THelpPagesTest)
#include "tst_HelpPages.moc"
