// The message catalogues cover every text a user can see: no entry is unfinished or
// empty, the sources hold no text the catalogues lack (lupdate run on them finds nothing
// new), translations keep the source's placeholders, the English catalogue says in
// correct English what the source texts misspell, and no user-visible literal in the
// sources bypasses the catalogues.
#include "uTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One <message> entry of a .ts catalogue, together with the name of the context that holds it.
struct TMessage {
    QString Context;
    QString Source;
    QStringList Translations; // one, or the numerus forms
    // Both flags come from the translation's type attribute; with no attribute, both stay false.
    bool Unfinished = false;
    bool Obsolete = false;
};

// Streams the XML, remembers the current context from each <name>, and appends one TMessage at
// every </message>; a file that cannot be opened gives an empty list.
QList<TMessage> ReadCatalogue(const QString& aFile) {
    QList<TMessage> out;
    QFile f(aFile);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&f);
    QString context;
    TMessage msg;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            // Only a <name> outside a message names the context.
            if (name == QLatin1String("name") && !inMessage) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                // Starts each message clean but keeps the context it belongs to.
                msg = TMessage{context, {}, {}, false, false};
                inMessage = true;
            } else if (name == QLatin1String("source") && inMessage) {
                msg.Source = xml.readElementText();
            } else if (name == QLatin1String("translation") && inMessage) {
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                msg.Unfinished = type == QLatin1String("unfinished");
                msg.Obsolete =
                    type == QLatin1String("obsolete") || type == QLatin1String("vanished");
                // Numerus forms are child elements; a plain translation is text.
                QString text;
                // Reads on to </translation>, collecting plain text and each <numerusform>
                // separately. Two numerus forms give two entries; an empty plain translation gives
                // one empty string, which everyEntryIsFinished then reports.
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isCharacters())
                        text += xml.text();
                    else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                        msg.Translations << xml.readElementText();
                    else if (xml.isEndElement() && xml.name() == QLatin1String("translation"))
                        break;
                }
                if (msg.Translations.isEmpty())
                    msg.Translations << text;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            out << msg;
            inMessage = false;
        }
    }
    return out;
}

// For "zh_CN" this gives <source dir>/translations/ZYB_zh_CN.ts.
QString Catalogue(const char* aLang) {
    return SourceDir() + QStringLiteral("/translations/ZYB_") + QLatin1String(aLang) +
           QStringLiteral(".ts");
}

// Returns the first executable lupdate in Qt's binary folder, its libexec folder, or
// /usr/lib/qt6/bin, and an empty string when there is none.
QString Lupdate() {
    for (const QString& dir : {QLibraryInfo::path(QLibraryInfo::BinariesPath),
                               QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath),
                               QStringLiteral("/usr/lib/qt6/bin")}) {
        const QString exe = dir + QStringLiteral("/lupdate");
        if (QFileInfo(exe).isExecutable())
            return exe;
    }
    return QString();
}

// The placeholders of a text: %1..%99 and the one printf-style %d the sources use.
QStringList Placeholders(const QString& aText) {
    // Matches %1 to %99 and %d. The list is sorted, so "%2 of %1" matches "%1 of %2", but "%1 %1"
    // does not match "%1".
    static const QRegularExpression re(QStringLiteral("%(\\d{1,2}|d)"));
    QStringList out;
    for (auto it = re.globalMatch(aText); it.hasNext();)
        out << it.next().captured(0);
    out.sort();
    return out;
}

// Every .cpp below src/gui and src/core, sorted so that reports list files in a stable order.
QStringList SourceFiles() {
    QStringList out;
    for (const char* dir : {"/src/gui", "/src/core"}) {
        QDirIterator it(SourceDir() + QLatin1String(dir), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
    }
    out.sort();
    return out;
}

int LineOf(const QString& aText, qsizetype aPos) {
    return int(aText.left(aPos).count(QLatin1Char('\n'))) + 1;
}

} // namespace

class TestCatalogues : public QObject {
    Q_OBJECT
private slots:
    void everyEntryIsFinished_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("zh_CN") << Catalogue("zh_CN");
        QTest::newRow("en") << Catalogue("en");
    }
    void everyEntryIsFinished() {
        QFETCH(QString, file);
        const QList<TMessage> msgs = ReadCatalogue(file);
        // More than 300 entries rules out a missing or unreadable catalogue passing with an empty
        // list.
        QVERIFY2(msgs.size() > 300, qPrintable(file));
        QStringList bad;
        for (const TMessage& m : msgs) {
            if (m.Obsolete)
                continue;
            // A single empty numerus form is enough to mark the entry bad.
            bool empty = false;
            for (const QString& t : m.Translations)
                empty = empty || t.isEmpty();
            if (m.Unfinished || empty)
                bad << m.Context + QStringLiteral(": ") + m.Source;
        }
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }

    // The same two catalogue rows are reused.
    void translationsKeepThePlaceholders_data() { everyEntryIsFinished_data(); }
    void translationsKeepThePlaceholders() {
        QFETCH(QString, file);
        QStringList bad;
        for (const TMessage& m : ReadCatalogue(file))
            for (const QString& t : m.Translations)
                if (!m.Obsolete && Placeholders(t) != Placeholders(m.Source))
                    bad << m.Source + QStringLiteral(" -> ") + t;
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }

    void theSourcesHoldNoTextTheCataloguesLack_data() { everyEntryIsFinished_data(); }
    void theSourcesHoldNoTextTheCataloguesLack() {
        QFETCH(QString, file);
        const QString lupdate = Lupdate();
        if (lupdate.isEmpty())
            QSKIP("lupdate is not installed");
        TTempDir dir;
        // lupdate works on a copy, so the real catalogue is never changed.
        const QString copy = dir.File(QStringLiteral("probe.ts"));
        QVERIFY(QFile::copy(file, copy));
        // Makes the copy writable for lupdate, whatever permissions the original had.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QProcess p;
        // lupdate adds any source text the catalogue lacks as unfinished and, with -no-obsolete,
        // drops what the sources no longer hold; so any unfinished entry afterwards is a missing
        // text.
        p.start(lupdate, {QStringLiteral("-silent"), QStringLiteral("-no-obsolete"),
                          SourceDir() + QStringLiteral("/src"), QStringLiteral("-ts"), copy});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        QStringList missing;
        for (const TMessage& m : ReadCatalogue(copy))
            if (m.Unfinished)
                missing << m.Context + QStringLiteral(": ") + m.Source;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // Each row pairs a misspelled source text with the exact English the catalogue must give for
    // it.
    void theEnglishCatalogueSpellsTheSourcesRight_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("english");
        QTest::newRow("sync") << "Deice is not sync."
                              << "Device is not in sync.";
        QTest::newRow("in sync") << "Deice is in sync."
                                 << "Device is in sync.";
        QTest::newRow("sampling") << "Deice is Sampling."
                                  << "Device is sampling.";
        QTest::newRow("break") << "Deice is break."
                               << "Device connection is broken.";
        QTest::newRow("timeout") << "Communication timout!"
                                 << "Communication timeout!";
        QTest::newRow("unit") << "Reading unit infomation"
                              << "Reading unit information";
        QTest::newRow("channel") << "Reading channel[%d] infomation"
                                 << "Reading channel[%d] information";
        QTest::newRow("pages") << "Pages is too more!"
                               << "Too many pages!";
    }
    void theEnglishCatalogueSpellsTheSourcesRight() {
        QFETCH(QString, source);
        QFETCH(QString, english);
        QStringList found;
        for (const TMessage& m : ReadCatalogue(Catalogue("en")))
            if (m.Source == source)
                found << m.Translations.value(0);
        QVERIFY2(!found.isEmpty(), qPrintable(source));
        for (const QString& t : found)
            QCOMPARE(t, english);
    }

    // Group 3 is a literal that comes right after the call's opening parenthesis, optionally
    // wrapped in a QString factory. setText("Start") is caught, but setText(tr("Start")) is not.
    void noUserVisibleLiteralBypassesTheCatalogues() {
        // A literal handed straight to a call that shows it, or to one of the units'
        // own translating helpers, which lupdate cannot see through.
        static const QRegularExpression shown(QStringLiteral(
            "\\b(setText|setWindowTitle|setToolTip|setStatusTip|setTitle|setPlaceholderText|"
            "setLabelText|addAction|addMenu|AppMessageBox|DocMessageBox|ShowAppMessageBox|"
            "Notify|SetNotice|FailRun|EndHisFile|showMessage|new QLabel|new QPushButton|"
            "new QCheckBox|new QRadioButton|new QGroupBox|new QAction|Tr)\\(\\s*"
            "(QStringLiteral\\(|QLatin1String\\(|QString::fromUtf8\\(|QString::fromLatin1\\()?"
            "\\s*\"([^\"]*)\""));
        // Texts that are no words of a language: symbols, units of one letter ("%1s"),
        // axis names ("X").
        static const QRegularExpression words(QStringLiteral("[A-Za-z]{2}"));
        // Literals listed here are not reported even though they contain letters.
        const QStringList allowed = {
            QStringLiteral("RecSim"), // the hidden simulator item keeps its internal name
        };
        QStringList bad;
        for (const QString& file : SourceFiles()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            for (auto it = shown.globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                const QString literal = m.captured(3);
                if (!words.match(literal).hasMatch() || allowed.contains(literal))
                    continue;
                // Each report gives the path relative to the source folder, the line, and the
                // whole matched call.
                bad << QStringLiteral("%1:%2: %3")
                           .arg(file.mid(SourceDir().size() + 1))
                           .arg(LineOf(text, m.capturedStart(0)))
                           .arg(m.captured(0));
            }
        }
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestCatalogues)
#include "tst_Catalogues.moc"
