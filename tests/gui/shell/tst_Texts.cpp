// What the texts of the windows look like in both languages: tooltips without key
// letters, a popup whose items have keys of their own, languages named in their own
// language, window titles naming their file, the main title naming the program once,
// dates of the data list in the interface's language, and a refused file named once.
#include "docs/uRecDocMgr.h"
#include "docs/uZybConfig.h"
#include "recdata/uRecGen.h"
#include "shell/frmRecMgrMain.h"
#include "shell/uDocOpen.h"
#include "shell/uLanguage.h"
#include "shell/uMenuKeys.h"
#include "shell/uRecView.h"
#include "shell/uShellActions.h"
#include "uShellTestKit.h"
#include "views/frmGridView.h"
#include "views/frmTrendView.h"
#include "views/uGridModel.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QToolBar>
#include <QtTest>

namespace {

// A string counts as Chinese if any UTF-16 unit falls in the CJK Unified Ideographs block U+4E00
// to U+9FFF. Characters outside the Basic Multilingual Plane are not counted.
bool HasChinese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

} // namespace

class TestTexts : public QObject {
    Q_OBJECT
private:
    // A fresh folder is made by init for each test and removed by cleanup, so files from one test
    // never reach the next.
    std::unique_ptr<TShellFolder> FFolder;

    // Writes a record file of 50 rows with aChans channels, starting on 2026-12-12 at 08:00, into
    // the test folder, and returns its full path.
    QString Generated(const QString& aName, int aChans = 4) {
        TRecGenOptions o;
        o.Chans = aChans;
        o.Rows = 50;
        o.Start = QDateTime(QDate(2026, 12, 12), QTime(8, 0, 0));
        const QString name = FFolder->Path() + QLatin1Char('/') + aName;
        GenerateRecFile(name, o);
        return name;
    }
    // The caller owns the returned document and deletes it itself. The file information is loaded
    // before any view is shown on it.
    TRecDocMgr* Doc(const QString& aName) {
        auto* doc = new TRecDocMgr(Generated(aName));
        doc->Data()->LoadFileInfo(true);
        return doc;
    }

private slots:
    // Each test gets its own configuration from CreateZybCfg, released again by FreeZybCfg in
    // cleanup.
    void init() {
        FFolder = std::make_unique<TShellFolder>();
        CreateZybCfg();
    }
    void cleanup() {
        // Switching back to English in cleanup keeps a language chosen by one test from leaking
        // into the next.
        SelectLanguage(QString::fromLatin1(kLangEnglish));
        FreeZybCfg();
        FFolder.reset();
    }

    // The rows cover four forms: a bracketed key "(&C)", a trailing "...", a key marked inside a
    // word, and a doubled "&&", which must become one literal ampersand.
    void aTooltipShowsTheCaptionWithoutItsKey_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::newRow("bracketed") << "层叠(&C)"
                                   << "层叠";
        QTest::newRow("bracketed, dots") << "文件信息(&F)..."
                                         << "文件信息";
        QTest::newRow("inside") << "Tile &Horizontally"
                                << "Tile Horizontally";
        QTest::newRow("dots") << "&Find..."
                              << "Find";
        QTest::newRow("ampersand") << "Fish && &Chips"
                                   << "Fish & Chips";
        QTest::newRow("none") << "Data List"
                              << "Data List";
    }
    void aTooltipShowsTheCaptionWithoutItsKey() {
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        QCOMPARE(PlainCaption(caption), tip);
    }

    // The pattern matches a bracketed Latin letter or any ampersand. Every command from 0 to
    // cmCount - 1 is checked, and so is the toolbar title.
    void chineseTooltipsCarryNoKeys() {
        QVERIFY(SelectLanguage(QString::fromLatin1(kLangChinese)));
        TRecMgrMain w;
        static const QRegularExpression key(QStringLiteral("\\([A-Za-z]\\)|&"));
        for (int i = 0; i < cmCount; ++i) {
            const QString tip = w.Action(TShellCmd(i))->toolTip();
            QVERIFY2(!key.match(tip).hasMatch(), qPrintable(tip));
        }
        QCOMPARE(w.Action(cmWindowCascade)->toolTip(), QStringLiteral("层叠"));
        QVERIFY(!key.match(w.MainToolBar()->windowTitle()).hasMatch());
    }

    void languagesAreNamedInTheirOwnLanguage_data() {
        QTest::addColumn<QString>("lang");
        QTest::newRow("zh_CN") << QString::fromLatin1(kLangChinese);
        QTest::newRow("en") << QString::fromLatin1(kLangEnglish);
    }
    // Whichever language is active, the two language commands keep their own names, "中文" and
    // "English".
    void languagesAreNamedInTheirOwnLanguage() {
        QFETCH(QString, lang);
        SelectLanguage(lang);
        TRecMgrMain w;
        QCOMPARE(PlainCaption(w.Action(cmLangChinese)->text()), QStringLiteral("中文"));
        QCOMPARE(PlainCaption(w.Action(cmLangEnglish)->text()), QStringLiteral("English"));
    }

    // This test reuses the same two language rows.
    void thePlotPopupHasNoKeyTwice_data() { languagesAreNamedInTheirOwnLanguage_data(); }
    void thePlotPopupHasNoKeyTwice() {
        QFETCH(QString, lang);
        SelectLanguage(lang);
        TRecMgrMain w;
        TRecDocMgr* doc = Doc(QStringLiteral("p.NHD"));
        auto* v = dynamic_cast<TTrendView*>(w.ShowView(doc, cvkTrend));
        QVERIFY(v);
        QMenu* popup = v->Popup();
        // Emitting aboutToShow lets the popup build or update its items, just as it would before
        // opening.
        emit popup->aboutToShow();
        QStringList keys;
        int items = 0;
        for (QAction* a : popup->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            ++items;
            const QChar k = MnemonicOf(a->text());
            if (!k.isNull()) {
                // A key letter may appear only once among the visible items; MnemonicOf returns a
                // null character for an item without a key.
                QVERIFY2(!keys.contains(k), qPrintable(a->text()));
                keys << k;
            }
        }
        // At least ten items must be present, and at most two of them may be without a key.
        QVERIFY(items >= 10);
        QVERIFY(keys.size() >= items - 2); // "Data List" and "Select All" have none
        // A stand-in does what its command does.
        int lists = 0;
        // The command's triggered signal is counted, and every popup item whose plain caption
        // equals the data-list command's caption is triggered. Exactly one count means the popup
        // item forwards to that command, once.
        connect(w.Action(cmViewDataGrid), &QAction::triggered, this, [&] { ++lists; });
        for (QAction* a : popup->actions())
            if (PlainCaption(a->text()) == PlainCaption(w.Action(cmViewDataGrid)->text()))
                a->trigger();
        QCOMPARE(lists, 1);
        // Only the document is deleted here; it was created by Doc, so the test owns it.
        delete doc;
    }

    void windowTitlesNameTheirFile() {
        SelectLanguage(QString::fromLatin1(kLangEnglish));
        TRecMgrMain w;
        TRecDocMgr* a = Doc(QStringLiteral("north.NHD"));
        TRecDocMgr* b = Doc(QStringLiteral("south.NHD"));
        auto* va = dynamic_cast<TChildView*>(w.ShowView(a, cvkTrend));
        auto* vb = dynamic_cast<TChildView*>(w.ShowView(b, cvkTrend));
        auto* ga = dynamic_cast<TChildView*>(w.ShowView(a, cvkGrid));
        // A frame title is the file name, a dash and the view kind. File a has two views, so its
        // name appears in two titles.
        QCOMPARE(va->Frame()->windowTitle(), QStringLiteral("north.NHD - Trend View"));
        QCOMPARE(vb->Frame()->windowTitle(), QStringLiteral("south.NHD - Trend View"));
        QCOMPARE(ga->Frame()->windowTitle(), QStringLiteral("north.NHD - Grid View"));
        emit w.WindowMenu()->aboutToShow();
        QStringList entries;
        for (QAction* act : w.WindowMenu()->actions())
            if (act->text().contains(QStringLiteral(".NHD")))
                entries << PlainCaption(act->text()).section(QLatin1Char(' '), 1);
        entries.sort();
        QCOMPARE(entries, (QStringList{"north.NHD - Grid View", "north.NHD - Trend View",
                                       "south.NHD - Trend View"}));
        delete a;
        delete b;
    }

    void theMainTitleNamesTheProgramOnce() {
        TRecMgrMain w;
        // A fake document with a plain name is made active. Triggering English rebuilds the texts,
        // and processEvents lets the title update.
        TFakeDoc doc;
        doc.Name = QStringLiteral("/data/ZYBlike.NHD");
        w.SetActiveDoc(&doc);
        w.Action(cmLangEnglish)->trigger();
        QCoreApplication::processEvents();
        // The window system adds the display name to a title that does not end in it.
        const QString display = QGuiApplication::applicationDisplayName();
        const bool named = display != QCoreApplication::applicationName();
        QString shown = w.windowTitle();
        // The display name is added here the way the window system would add it. If the program
        // also put the name into its own title, the expected string would no longer match.
        if (named && !shown.endsWith(display))
            shown += QStringLiteral(" \u2014 ") + display;
        QCOMPARE(shown, QStringLiteral("ZYB 2.0.2 [/data/ZYBlike.NHD]"));
        w.SetActiveDoc(nullptr);
    }

    void dataListDatesFollowTheInterfaceLanguage() {
        SelectLanguage(QString::fromLatin1(kLangChinese));
        TRecMgrMain w;
        TRecDocMgr* doc = Doc(QStringLiteral("d.NHD"));
        auto* grid = dynamic_cast<TGridView*>(w.ShowView(doc, cvkGrid));
        QVERIFY(grid);
        // For a look by eye: the list with its GBK units in both languages.
        const QString grabs = qEnvironmentVariable("ZYB_GRAB_DIR");
        if (!grabs.isEmpty()) {
            w.resize(1100, 600);
            w.show();
            QCoreApplication::processEvents();
            w.grab().save(grabs + QStringLiteral("/list-zh.png"));
        }
        const QDate day(2026, 12, 12);
        // Column 1 of row 0 holds the first row's date; the generated file starts on 2026-12-12.
        auto cell = [&] { return grid->Model()->index(0, 1).data().toString(); };
        const QString zh =
            QLocale(QLocale::Chinese, QLocale::China).toString(day, QLocale::ShortFormat);
        QVERIFY2(cell().startsWith(zh), qPrintable(cell()));
        QVERIFY2(!cell().contains(QStringLiteral("Dec")), qPrintable(cell()));
        // Switched while the list is open: the list follows.
        w.Action(cmLangEnglish)->trigger();
        QCoreApplication::processEvents();
        const QLocale sys = QLocale::system();
        // After the switch, the system locale is used when it is English, so a regional English
        // format is kept; otherwise plain English is expected.
        const QLocale en = sys.language() == QLocale::English ? sys : QLocale(QLocale::English);
        QVERIFY2(cell().startsWith(en.toString(day, QLocale::ShortFormat)), qPrintable(cell()));
        if (!grabs.isEmpty())
            w.grab().save(grabs + QStringLiteral("/list-en.png"));
        delete doc;
    }

    // There are two kinds of bad file: 500 bytes of 'x', and a valid 8-channel record file cut
    // down to 1000 bytes.
    void aFileThatIsNoRecordFileIsNamedOnceInChinese_data() {
        QTest::addColumn<bool>("truncated");
        QTest::newRow("text") << false;
        QTest::newRow("truncated") << true;
    }
    void aFileThatIsNoRecordFileIsNamedOnceInChinese() {
        QFETCH(bool, truncated);
        QVERIFY(SelectLanguage(QString::fromLatin1(kLangChinese)));
        TRecMgrMain w;
        InstallShellWork(w);
        const QString file = FFolder->Path() + QStringLiteral("/bad.NHD");
        if (truncated) {
            Generated(QStringLiteral("bad.NHD"), 8);
            QFile f(file);
            QVERIFY(f.resize(1000));
        } else {
            WriteWholeFile(file, QByteArray(500, 'x'));
        }
        // The answerer closes each message box with Ok and records its text, so exactly one box
        // must have been shown.
        TBoxAnswerer boxes(QMessageBox::Ok);
        w.OpenRecordFile(file);
        QCOMPARE(boxes.Texts.size(), 1);
        const QString text = boxes.Texts[0];
        // The path is compared in native separators, as the message shows it, and must appear
        // exactly once.
        QCOMPARE(text.count(QDir::toNativeSeparators(file)), 1);
        // Every line of the message is Chinese, the reason included.
        for (const QString& line : text.split(QLatin1Char('\n')))
            QVERIFY2(HasChinese(line), qPrintable(text));
    }
};

QTEST_MAIN(TestTexts)
#include "tst_Texts.moc"
