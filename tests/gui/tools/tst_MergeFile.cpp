// The merge window: what it offers with and without a reference file, its refusals, and
// merges of generated folders (a gap, an overlap, other channel layouts, a damaged file)
// whose result zybtool info and dump confirm; open documents are borrowed.
#include "docs/uRecDocMgr.h"
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"
#include "recdata/uRecTypes.h"
#include "shell/frmRecMgrMain.h"
#include "shell/uLanguage.h"
#include "tools/frmMergeFile.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

namespace {

// Stands in for the application host for the whole test: box texts and notices are kept in order
// instead of shown, and open files are found among the open documents.
class TMergeHost : public TAppHost {
public:
    // Installing itself here and clearing itself on destruction limits its reach to the life of
    // the TFolder that holds it.
    TMergeHost() { SetAppHost(this); }
    ~TMergeHost() override { SetAppHost(nullptr); }
    // Every box is answered with idOK, so no merge waits on a person, and tests compare the exact
    // list of texts.
    int MessageBox(const QString& text, int) override {
        Boxes << text;
        return idOK;
    }
    void Notify(const QString& aText) override { Notices << aText; }
    // Null when no open document has this name; otherwise the document's own record file is handed
    // out.
    TRecFile* OpenedRecFile(const QString& aFileName) override {
        TRecDocMgr* doc = FindDocument(aFileName);
        return doc ? doc->Data() : nullptr;
    }
    QStringList Boxes;
    QStringList Notices;
};

// A program folder of its own with a folder of record files.
struct TFolder {
    // Dir and Host are built before this body runs, so the host is already installed when the app
    // utilities are pointed at the temporary folder; the source folder is created right away so
    // Src() always exists.
    TFolder() {
        InitTestAppUtils(Dir.Path());
        QDir().mkpath(Src());
    }
    // DoneAppUtils runs before the members are destroyed, so the host is removed only after the
    // app utilities are shut down.
    ~TFolder() { DoneAppUtils(); }
    // The folder name holds a space and non-ASCII characters, so every merge here also goes
    // through such paths.
    QString Src() const { return Dir.File(QStringLiteral("his 数据")); }
    // Rows are 10 s apart, so aRows rows from aStart end at aStart + 10*(aRows-1) s; for example,
    // 10 rows from kT0 end 90 s later.
    QString Gen(const QString& aName, int aRows, const QDateTime& aStart, int aChans = 2,
                uint32_t aSeed = 1) {
        TRecGenOptions o;
        o.Chans = aChans;
        o.Rows = aRows;
        o.Interval = 10;
        o.Start = aStart;
        o.Seed = aSeed;
        const QString name = Src() + QLatin1Char('/') + aName;
        GenerateRecFile(name, o);
        return name;
    }
    TTempDir Dir;
    TMergeHost Host;
};

// The common start of the generated files; the offsets below are seconds from it.
const QDateTime kT0 = MakeRecTime(2024, 3, 5, 10, 0, 0);

// A timeout after 30 s or a nonzero exit gives an empty string, so the contains checks that follow
// fail instead of reading partial output.
QString Zybtool(const QStringList& aArgs) {
    QProcess tool;
    tool.start(BinDir() + QStringLiteral("/zybtool"), aArgs);
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The rows of zybtool dump: time and values, the header line left out.
QList<QStringList> DumpRows(const QString& aFile) {
    QList<QStringList> rows;
    const QStringList lines = Zybtool({"dump", aFile}).split('\n', Qt::SkipEmptyParts);
    // Starting at 1 skips the header line; mid(1) drops the first tab field, so element 0 of each
    // row is the time. Empty tool output gives an empty list.
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows << lines[i].split('\t').mid(1);
    return rows;
}

} // namespace

class TMergeFileTest : public QObject {
    Q_OBJECT
private slots:
    void offersWithoutAReference() {
        TFolder f;
        {
            TMergeFile dlg;
            QCOMPARE(dlg.SrcDirEdit()->text(), QString());
            QCOMPARE(dlg.DestFileEdit()->text(), QString("HisDataMerged.NHD"));
            // The reference defaults to the current time; 60 s leaves room for a slow run.
            QVERIFY(std::abs(dlg.ReferTime().secsTo(NowLocal())) < 60);
            QVERIFY(dlg.MergeAllButton()->isChecked());
            QCOMPARE(dlg.Range(), mrAll);
            QCOMPARE(dlg.windowTitle(), QString("Merge History File"));
        }
        AppIni().WriteString("ExeSet", "HisDir", f.Src());
        TMergeFile dlg;
        QCOMPARE(dlg.SrcDirEdit()->text(), f.Src());
        QCOMPARE(dlg.DestFileEdit()->text(), f.Src() + "/HisDataMerged.NHD");
        // Without a reference the radio buttons leave the time alone.
        const QDateTime t = dlg.ReferTime();
        // With no reference file, choosing "before" changes only the range and leaves the time as
        // it was.
        dlg.MergeBeforeButton()->click();
        QCOMPARE(dlg.Range(), mrBefore);
        QCOMPARE(dlg.ReferTime(), t);
    }

    void offersFromTheActiveFile() {
        TFolder f;
        const QString x = f.Gen("X.NHD", 10, kT0);
        TRecDocMgr doc(x);
        doc.Data()->LoadFileInfo(true);
        // Null is given both for no document and, further down, for a live acquisition.
        QCOMPARE(MergeReferenceFile(&doc), doc.Data());
        QVERIFY(!MergeReferenceFile(nullptr));
        TMergeFile dlg(nullptr, MergeReferenceFile(&doc));
        QCOMPARE(dlg.Data(), doc.Data());
        QCOMPARE(dlg.SrcDirEdit()->text(), f.Src());
        // The default destination is the reference file's base name with "Merged" added, in the
        // same folder.
        QCOMPARE(dlg.DestFileEdit()->text(), f.Src() + "/XMerged.NHD");
        QCOMPARE(dlg.ReferTime(), kT0);
        // Before: the file's end; after: its start again.
        dlg.MergeBeforeButton()->click();
        // Ten rows 10 s apart end 9*10 = 90 s after the start.
        QCOMPARE(dlg.ReferTime(), kT0.addSecs(90));
        dlg.MergeAfterButton()->click();
        QCOMPARE(dlg.Range(), mrAfter);
        QCOMPARE(dlg.ReferTime(), kT0);
        // A live acquisition offers nothing.
        doc.SetIsReal(true);
        QVERIFY(!MergeReferenceFile(&doc));
    }

    void mergesAFolderWithAGap() {
        TFolder f;
        // A: 10 rows from 10:00:00; B: 10 rows from 10:02:10, three intervals later
        // than A's last row + one.
        const QString a = f.Gen("A.NHD", 10, kT0, 2, 1);
        const QString b = f.Gen("B 乙.NHD", 10, kT0.addSecs(130), 2, 2);
        AppIni().WriteString("ExeSet", "HisDir", f.Src());
        TMergeFile dlg;
        const QString dest = dlg.DestFileEdit()->text();
        QVERIFY(dest.startsWith(f.Src()));
        // A clean merge shows no box, accepts the dialog, fills the progress bar and reports the
        // destination once as a notice.
        dlg.MergeButton()->click();
        QCOMPARE(f.Host.Boxes, QStringList());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.ProgressBar()->value(), 100);
        QCOMPARE(f.Host.Notices, QStringList{"Merged into " + dest});

        const QString info = Zybtool({"info", dest});
        QVERIFY2(info.contains("Rows: 23\n"), qPrintable(info));
        QVERIFY(info.contains("Start: 2024-03-05 10:00:00\n"));
        QVERIFY(info.contains("End: 2024-03-05 10:03:40\n"));
        const QList<QStringList> merged = DumpRows(dest);
        const QList<QStringList> rowsA = DumpRows(a);
        const QList<QStringList> rowsB = DumpRows(b);
        QCOMPARE(merged.size(), 23);
        // Every row lies on one 10 s grid from kT0, so the gap rows are on it as well.
        for (int r = 0; r < 23; ++r)
            QCOMPARE(merged[r].value(0), FormatRecTime(kT0.addSecs(10 * r)));
        for (int r = 0; r < 10; ++r) {
            QCOMPARE(merged[r], rowsA[r]);
            QCOMPARE(merged[13 + r], rowsB[r]);
        }
        // The three gap rows hold "-.--" in both channels; mid(1) leaves out the time.
        for (int r = 10; r < 13; ++r)
            QCOMPARE(merged[r].mid(1), QStringList({"-.--", "-.--"}));
        // The sources are left as they were.
        QCOMPARE(DumpRows(a), rowsA);
    }

    void stopsAtAnOverlapAndWritesNothing() {
        TFolder f;
        // A covers +0 to +90 s and C starts at +50 s, inside A, so the merge is refused.
        f.Gen("A.NHD", 10, kT0);
        f.Gen("C.NHD", 10, kT0.addSecs(50));
        AppIni().WriteString("ExeSet", "HisDir", f.Src());
        TMergeFile dlg;
        const QString dest = dlg.DestFileEdit()->text();
        dlg.Merge();
        QCOMPARE(f.Host.Boxes.size(), 1);
        // The box lists both clashing files, each on its own line after the reason.
        QCOMPARE(f.Host.Boxes[0], "The time range is overlapped, action is stopped!\r\n" + f.Src() +
                                      "/A.NHD\r\n" + f.Src() + "/C.NHD");
        QVERIFY(!QFileInfo::exists(dest));
        // The merger has said why; the window has done its part.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    void refusalsKeepTheWindowOpen_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("existing destination") << "exists"
                                              << "Destation file is found, please rename it again!";
        QTest::newRow("no source folder") << "nofolder"
                                          << "The source directory %1 does not exist!";
        QTest::newRow("no destination name") << "noname"
                                             << "Please input the destation file name!";
    }
    // Each kind is stopped by the window's own checks: one box with the exact text, the window
    // still shown, the progress bar untouched, and no file written except one that already
    // existed.
    void refusalsKeepTheWindowOpen() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        TFolder f;
        f.Gen("A.NHD", 10, kT0);
        // B at +200 s lies on A's 10 s grid after a gap, so without the refusal these two files
        // would merge.
        f.Gen("B.NHD", 10, kT0.addSecs(200));
        AppIni().WriteString("ExeSet", "HisDir", f.Src());
        TMergeFile dlg;
        // Shown so that isVisible can tell whether the window closed itself.
        dlg.show();
        const QString dest = dlg.DestFileEdit()->text();
        if (kind == "exists")
            WriteWholeFile(dest, "mine");
        if (kind == "nofolder") {
            dlg.SrcDirEdit()->setText(f.Dir.File("gone"));
            message = message.arg(f.Dir.File("gone"));
        }
        // A name of a single space is refused the same way as an empty one.
        if (kind == "noname")
            dlg.DestFileEdit()->setText(" ");
        dlg.Merge();
        QCOMPARE(f.Host.Boxes, QStringList{message});
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.ProgressBar()->value(), 0);
        if (kind == "exists")
            QCOMPARE(ReadWholeFile(dest), QByteArray("mine"));
        else
            QVERIFY(!QFileInfo::exists(dest));
    }

    void theMergersOwnStops_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("start");
        QTest::newRow("one file") << "one"
                                  << "No more than one history files is found!";
        QTest::newRow("other channel layout") << "layout"
                                              << "The UnitInfo is different";
        QTest::newRow("cut short") << "short"
                                   << "The Record Interval is different";
        QTest::newRow("impossible start") << "badtime"
                                          << "The merge failed:";
    }
    // These refusals come from the merger itself, checked by the start of the box text. No file is
    // written and no notice is given.
    void theMergersOwnStops() {
        QFETCH(QString, kind);
        QFETCH(QString, start);
        TFolder f;
        f.Gen("A.NHD", 10, kT0);
        if (kind == "layout")
            f.Gen("B.NHD", 10, kT0.addSecs(200), 3);
        if (kind == "short" || kind == "badtime") {
            QByteArray bytes = ReadWholeFile(f.Gen("B.NHD", 10, kT0.addSecs(200)));
            if (kind == "short")
                bytes.truncate(300);
            else
                bytes[128 + 1] = 13; // the start's month
            WriteWholeFile(f.Src() + "/B.NHD", bytes);
        }
        AppIni().WriteString("ExeSet", "HisDir", f.Src());
        TMergeFile dlg;
        const QString dest = dlg.DestFileEdit()->text();
        dlg.Merge();
        QCOMPARE(f.Host.Boxes.size(), 1);
        QVERIFY2(f.Host.Boxes[0].startsWith(start), qPrintable(f.Host.Boxes[0]));
        QVERIFY(!QFileInfo::exists(dest));
        QVERIFY(f.Host.Notices.isEmpty());
    }

    void textsFollowTheLanguage() {
        // The translation files are copied from the binary folder into the test's program folder
        // before a language is selected.
        TFolder f;
        for (const QString& qm : QDir(BinDir()).entryList({QStringLiteral("ZYB_*.qm")}))
            QFile::copy(BinDir() + QLatin1Char('/') + qm, f.Dir.File(qm));
        TMergeFile dlg;
        QVERIFY(SelectLanguage(QString::fromLatin1(kLangChinese)));
        // QTRY_COMPARE waits until the title changes, so the retranslation may arrive through the
        // event loop.
        QTRY_COMPARE(dlg.windowTitle(), QString("合并历史文件"));
        QCOMPARE(dlg.MergeButton()->text(), QString("合并(&M)"));
        QCOMPARE(dlg.MergeAfterButton()->text(), QString("合并参考时间之后的历史文件"));
        SelectLanguage(QString::fromLatin1(kLangEnglish));
        QTRY_COMPARE(dlg.windowTitle(), QString("Merge History File"));
    }

    void anOpenDocumentIsBorrowed() {
        TFolder f;
        const QString a = f.Gen("A.NHD", 10, kT0);
        // B starts 7 s off the grid of A: the merger moves it in memory only.
        const QString b = f.Gen("B.NHD", 10, kT0.addSecs(207));
        TRecDocMgr doc(b);
        doc.Data()->LoadFileInfo(true);
        TRecMgrMain main;
        // The main window answers for open documents, whatever the letter case.
        QCOMPARE(main.OpenedRecFile(f.Src() + "/b.nhd"), doc.Data());
        QVERIFY(!main.OpenedRecFile(a));
        // The main window is the parent, and the fields are filled by hand here instead of from
        // HisDir.
        TMergeFile dlg(&main);
        dlg.SrcDirEdit()->setText(f.Src());
        dlg.DestFileEdit()->setText(f.Dir.File("out.NHD"));
        dlg.Merge();
        QVERIFY(QFileInfo(f.Dir.File("out.NHD")).size() > 768);
        QVERIFY(Zybtool({"info", f.Dir.File("out.NHD")}).contains("Rows: 31\n"));
        // The borrowed file shows again the start stored in it.
        QCOMPARE(doc.Data()->StartTime(), kT0.addSecs(207));
    }
};

QTEST_MAIN(TMergeFileTest)
#include "tst_MergeFile.moc"
