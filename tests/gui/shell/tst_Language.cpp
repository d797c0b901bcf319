// Switching the language: every command and menu retranslated from its English
// source, the check marks, the texts-changed message, and catalogues that leave no
// English behind in Chinese.
#include "shell/frmRecMgrMain.h"
#include "shell/frmSysEvent.h"
#include "shell/uLanguage.h"
#include "shell/uZybEvents.h"
#include "uShellTestKit.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Tests UTF-16 units against the CJK Unified Ideographs block 0x4E00–0x9FFF. Full-width
// punctuation such as "：" does not count as Chinese.
bool HasChinese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

// A text with words to translate: not a file name, not only placeholders and marks.
bool HasWords(const QString& source) {
    // A lone name with an extension, such as "cHelp.html", counts as a file name; "Save as..."
    // does not match because of its spaces and dots.
    static const QRegularExpression fileName(QStringLiteral("^[\\w-]+\\.\\w+$"));
    if (source == QLatin1String("ZYB") || fileName.match(source).hasMatch())
        return false;
    QString rest = source;
    // Placeholders like %1 are removed first, so "%1: %2" has no letters left and needs no
    // translation.
    rest.remove(QRegularExpression(QStringLiteral("%\\d")));
    for (QChar c : rest)
        if (c.isLetter())
            return true;
    return false;
}

// Captions that are names, the same in every language: the simulator's, and the
// languages, each named in its own.
bool IsName(TShellCmd cmd) {
    // The three commands whose captions must be left untranslated by the checks below.
    return cmd == cmRecSim || cmd == cmLangChinese || cmd == cmLangEnglish;
}

QStringList MenuTitles(const TRecMgrMain& w) {
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
        titles << a->text();
    // The language menu's title is checked along with the bar's titles.
    titles << w.LanguageMenu()->title();
    return titles;
}

// Counts evTextsChanged messages. Placed as an MDI child, it shows that a language switch reaches
// windows inside the MDI area.
class TTextsChangedCounter : public QWidget {
public:
    int Count = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == evTextsChanged)
            ++Count;
        // Every event still goes on to QWidget, so the counter changes nothing about how the
        // widget behaves.
        return QWidget::event(e);
    }
};

} // namespace

class TLanguageTest : public QObject {
    Q_OBJECT
private:
    // Made fresh for each test. cleanup switches back to English before the folder goes, so every
    // test starts in English.
    std::unique_ptr<TShellFolder> FFolder;

private slots:
    void init() { FFolder = std::make_unique<TShellFolder>(); }
    void cleanup() {
        SelectLanguage(kLangEnglish);
        FFolder.reset();
    }

    void chineseCaptionsComeFromTheCatalogue() {
        QVERIFY(SelectLanguage(kLangChinese));
        TRecMgrMain w;
        QTranslator catalogue;
        // The same compiled catalogue the program loads from its folder. Each caption is
        // translated in the "TRecMgrMain" context, and an empty answer means the caption is
        // missing from it.
        QVERIFY(catalogue.load(FFolder->Path() + "/ZYB_zh_CN.qm"));
        for (int i = 0; i < cmCount; ++i) {
            const auto cmd = TShellCmd(i);
            if (IsName(cmd))
                continue;
            const QString source = QString::fromLatin1(CmdDef(cmd).Caption);
            const QString expected = catalogue.translate("TRecMgrMain", CmdDef(cmd).Caption);
            QVERIFY2(!expected.isEmpty(), qPrintable("not in the catalogue: " + source));
            QCOMPARE(w.Action(cmd)->text(), expected);
            QVERIFY2(HasChinese(expected), qPrintable(source + " -> " + expected));
        }
        for (const QString& title : MenuTitles(w))
            QVERIFY2(HasChinese(title), qPrintable(title));
        QCOMPARE(w.menuBar()->actions().first()->text(), QString("文件(&F)"));
        QVERIFY(w.Action(cmLangChinese)->isChecked());
        QVERIFY(!w.Action(cmLangEnglish)->isChecked());
    }

    void switchingRetranslatesEverything() {
        SelectLanguage(kLangChinese);
        TRecMgrMain w;
        TSysEvent events(&w);
        w.SetEventView(&events);
        auto* child = new TTextsChangedCounter;
        w.MdiArea()->addSubWindow(child);
        w.show();
        // Lets the shown window and its subwindow finish their pending events before the texts are
        // read.
        QCoreApplication::processEvents();
        const QString chineseFile = w.menuBar()->actions().first()->text();

        // Each trigger is followed by processEvents so the posted texts-changed messages are
        // delivered before the checks.
        w.Action(cmLangEnglish)->trigger();
        QCoreApplication::processEvents();
        // The choice is stored under ExeSet/Lang, as "en" here and as "zh_CN" after switching
        // back.
        QCOMPARE(AppIni().ReadString("ExeSet", "Lang", ""), QString("en"));
        QCOMPARE(CurrentLanguage(), QString("en"));
        QCOMPARE(w.menuBar()->actions().first()->text(), QString("&File"));
        for (int i = 0; i < cmCount; ++i)
            if (!IsName(TShellCmd(i)))
                QCOMPARE(w.Action(TShellCmd(i))->text(),
                         QString::fromLatin1(CmdDef(TShellCmd(i)).Caption));
        // The Chinese command keeps its own-language caption even in English.
        QCOMPARE(w.Action(cmLangChinese)->text(), QStringLiteral("中文(&C)"));
        QVERIFY(w.Action(cmLangEnglish)->isChecked());
        QVERIFY(!w.Action(cmLangChinese)->isChecked());
        QCOMPARE(events.windowTitle(), QString("Event View"));
        QCOMPARE(events.Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Message"));
        QCOMPARE(w.StatusPanel(0)->text(), QString("Instrument:"));
        // At least one rather than exactly one, so extra deliveries are allowed.
        QVERIFY(child->Count >= 1);

        w.Action(cmLangChinese)->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(w.menuBar()->actions().first()->text(), chineseFile);
        QCOMPARE(w.StatusPanel(0)->text(), QString("仪表："));
        QCOMPARE(events.windowTitle(), QString("事件视图"));
        QVERIFY(w.Action(cmLangChinese)->isChecked());
        QCOMPARE(AppIni().ReadString("ExeSet", "Lang", ""), QString("zh_CN"));
    }

    void toolkitTextsFollowTheLanguage() {
        SelectLanguage(kLangChinese);
        // "QPlatformTheme" is the context of the toolkit's own button texts, so this checks that
        // the toolkit's catalogue switches along with the program's.
        const QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
        QVERIFY2(HasChinese(yes), qPrintable(yes));
        SelectLanguage(kLangEnglish);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Yes"));
    }

    void missingCatalogueFallsBackToEnglish() {
        // An unknown language code makes SelectLanguage return false and leaves the captions in
        // English.
        QVERIFY(!SelectLanguage("xx_YY"));
        TRecMgrMain w;
        QCOMPARE(w.Action(cmFileOpen)->text(), QString("&Open"));
    }

    void everyChineseMessageIsTranslated() {
        // Reads the translation source, not the compiled catalogue, from the folder named by
        // ZYB_SOURCE_DIR.
        QFile file(qEnvironmentVariable("ZYB_SOURCE_DIR") + "/translations/ZYB_zh_CN.ts");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString source;
        int messages = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            // A message's source element comes before its translation, so source holds that
            // message's English text when its translation is read.
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString type = xml.attributes().value("type").toString();
                const QString text = xml.readElementText();
                ++messages;
                // Any type attribute, such as "unfinished", fails the message; only translations
                // marked as finished pass.
                QVERIFY2(type.isEmpty(), qPrintable("unfinished: " + source));
                QVERIFY2(!text.isEmpty(), qPrintable("empty: " + source));
                // Names and file names may stay as they are; words may not.
                if (HasWords(source))
                    QVERIFY2(HasChinese(text), qPrintable(source + " -> " + text));
            }
        }
        QVERIFY(!xml.hasError());
        // Guards against a wrong or nearly empty file passing with few or no messages checked.
        QVERIFY(messages > 50);
    }
};

QTEST_MAIN(TLanguageTest)
#include "tst_Language.moc"
