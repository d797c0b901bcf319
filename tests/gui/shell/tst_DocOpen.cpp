// Opening record files through the main window: the file shown in its view, the same
// file opened twice, files that cannot be record files, and the copy behind "Save File".
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"
#include "recdata/uRecTypes.h"
#include "shell/frmRecMgrMain.h"
#include "shell/uDocOpen.h"
#include "shell/uLanguage.h"
#include "shell/uRecView.h"
#include "shell/uShellCmds.h"
#include "shell/uViewKinds.h"
#include "uShellTestKit.h"
#include "units/uExcept.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>
#include <cstddef>

namespace {

class TPlainView : public TChildView {
public:
    TPlainView(TRecDocMgr* aDoc, TChildViewKind aKind) : TChildView(aDoc) { SetKind(aKind); }
    void UpdateView() override { ++Updates; }
    int Updates = 0;
};

} // namespace

class TDocOpenTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TShellFolder> FFolder;

    QString Generated(const QString& name, int chans = 3, int rows = 20) {
        const QString file = FFolder->Path() + QLatin1Char('/') + name;
        TRecGenOptions o;
        o.Chans = chans;
        o.Rows = rows;
        GenerateRecFile(file, o);
        return file;
    }

private slots:
    void init() {
        FFolder = std::make_unique<TShellFolder>();
        for (TChildViewKind k : {cvkTrend, cvkGrid})
            RegisterViewKind(k, [k](TRecDocMgr* d) -> TChildView* { return new TPlainView(d, k); });
    }
    void cleanup() {
        for (TChildViewKind k : {cvkTrend, cvkGrid})
            RegisterViewKind(k, nullptr);
        FFolder.reset();
    }

    void windowGoingWithADocumentOpenFreesItsViewsAndTheDocument() {
        // The frames go first and delete their views as children: a view must not treat
        // its half-destroyed frame as a sub-window (the sanitizer builds check that).
        auto* w = new TRecMgrMain;
        InstallShellWork(*w);
        w->OpenRecordFile(Generated(QStringLiteral("a.NHD")));
        QCOMPARE(DocList().size(), size_t(1));
        QPointer<TChildView> view = dynamic_cast<TChildView*>(DocList().front()->View(cvkTrend));
        QVERIFY(view);
        delete w;
        QVERIFY(!view);
        QVERIFY(DocList().empty());
    }

    void openShowsTheFileInItsTrendView() {
        TRecMgrMain w;
        InstallShellWork(w);
        QVERIFY(w.Action(cmFileOpen)->isEnabled());
        const QString file = Generated(QStringLiteral("a.NHD"), 4, 3601);
        w.OpenRecordFile(file);
        QCOMPARE(DocList().size(), size_t(1));
        TRecDocMgr* doc = DocList().front();
        QCOMPARE(w.ActiveDoc(), static_cast<TActiveDocIntf*>(doc));
        QCOMPARE(doc->Data()->ColCount(), 4);
        QCOMPARE(doc->Data()->RowCount(), 3601);
        auto* view = dynamic_cast<TPlainView*>(doc->View(cvkTrend));
        QVERIFY(view);
        QVERIFY(view->Updates >= 1);
        QVERIFY(w.windowTitle().endsWith(QLatin1Char('[') + file + QLatin1Char(']')));
        QVERIFY(w.StatusPanel(4)->text().endsWith(QStringLiteral("1H0M0S")));
        // A missing file is ignored without a word.
        TBoxAnswerer boxes(QMessageBox::Ok);
        w.OpenRecordFile(FFolder->Path() + QStringLiteral("/missing.NHD"));
        QCOMPARE(DocList().size(), size_t(1));
        QVERIFY(boxes.Texts.isEmpty());
        delete doc;
    }

    void theSameFileTwiceIsOneDocument() {
        TRecMgrMain w;
        InstallShellWork(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString file = Generated(QStringLiteral("Rec.NHD"));
        // The same name in other capitals (a second link to the same file here, since
        // this file system tells capitals apart).
        const QString other = FFolder->Path() + QStringLiteral("/REC.nhd");
        QVERIFY(QFile::link(file, other));
        const QString second = Generated(QStringLiteral("b.NHD"));
        // The shown window has made the live document of its recorder.
        const size_t before = DocList().size();
        w.OpenRecordFile(file);
        TRecDocMgr* doc = FindDocument(file);
        QVERIFY(doc);
        auto* trend = dynamic_cast<TChildView*>(doc->View(cvkTrend));
        trend->Frame()->showMinimized();
        w.OpenRecordFile(second);
        QCOMPARE(DocList().size(), before + 2);
        QVERIFY(w.ActiveDoc() != static_cast<TActiveDocIntf*>(doc));

        w.OpenRecordFile(other);
        QCOMPARE(DocList().size(), before + 2);
        QCOMPARE(doc->View(cvkTrend), static_cast<TDocView*>(trend));
        QVERIFY(!trend->Frame()->isMinimized());
        QCOMPARE(w.MdiArea()->activeSubWindow(), trend->Frame());
        QCOMPARE(w.ActiveDoc(), static_cast<TActiveDocIntf*>(doc));
        delete doc;
        delete FindDocument(second);
    }

    void aFileThatIsNoRecordFileIsRefusedClearly_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text") << QByteArray(500, 'x') << QStringLiteral("shorter than the record");
        // The headers name channels whose descriptions the file does not hold.
        QTest::newRow("truncated") << QByteArray() << QStringLiteral("is corrupt");
    }
    void aFileThatIsNoRecordFileIsRefusedClearly() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        SelectLanguage(QString::fromLatin1(kLangEnglish));
        TRecMgrMain w;
        InstallShellWork(w);
        const QString file = FFolder->Path() + QStringLiteral("/bad.NHD");
        if (content.isEmpty()) {
            Generated(QStringLiteral("bad.NHD"), 8, 100);
            QFile f(file);
            QVERIFY(f.resize(1000));
        } else {
            WriteWholeFile(file, content);
        }
        TBoxAnswerer boxes(QMessageBox::Ok);
        w.OpenRecordFile(file);
        QCOMPARE(boxes.Texts.size(), 1);
        QVERIFY2(boxes.Texts[0].contains(file), qPrintable(boxes.Texts[0]));
        QVERIFY2(boxes.Texts[0].contains(reason), qPrintable(boxes.Texts[0]));
        QVERIFY(boxes.Texts[0].startsWith(QStringLiteral("Cannot open the record file")));
        // Nothing half-made stays behind.
        QVERIFY(DocList().empty());
        QVERIFY(w.ActiveDoc() == nullptr);
        QVERIFY(w.MdiArea()->subWindowList().isEmpty());
        // The file itself is untouched.
        QVERIFY(QFileInfo(file).size() == (content.isEmpty() ? 1000 : content.size()));
    }

    void aFileWithoutRecordingSaysSoAndOpensNothing() {
        SelectLanguage(QString::fromLatin1(kLangEnglish));
        TRecMgrMain w;
        InstallShellWork(w);
        // Nothing at all, and headers that name no channel.
        const QString empty = FFolder->Path() + QStringLiteral("/empty.NHD");
        WriteWholeFile(empty, QByteArray());
        const QString noChan = Generated(QStringLiteral("nochan.NHD"), 1, 0);
        QByteArray bytes = ReadWholeFile(noChan);
        bytes[offsetof(TUnitInfo, ChanNum)] = 0;
        bytes[offsetof(TUnitInfo, ChanNum) + 1] = 0;
        WriteWholeFile(noChan, bytes);
        for (const QString& file : {empty, noChan}) {
            TBoxAnswerer boxes(QMessageBox::Ok);
            w.OpenRecordFile(file);
            QCOMPARE(boxes.Texts.size(), 1);
            QVERIFY2(boxes.Texts[0].contains(QStringLiteral("holds no recording")),
                     qPrintable(boxes.Texts[0]));
            QVERIFY(DocList().empty());
            QVERIFY(w.MdiArea()->subWindowList().isEmpty());
        }
        QCOMPARE(QFileInfo(empty).size(), 0);
    }

    // A file cut short opens with what it holds, says so once, and its range in the
    // status bar agrees with its total time.
    void aFileCutShortOpensWhatIsThereAndSaysSoOnce() {
        SelectLanguage(QString::fromLatin1(kLangEnglish));
        TRecMgrMain w;
        InstallShellWork(w);
        const QString file = Generated(QStringLiteral("cut.NHD"), 4, 3001);
        // 601 whole rows and half of the next.
        QFile f(file);
        QVERIFY(f.resize(768 + 160 * 4 + 601 * 8 + 3));
        TBoxAnswerer boxes(QMessageBox::Ok);
        w.OpenRecordFile(file);
        QCOMPARE(boxes.Texts.size(), 1);
        QVERIFY2(boxes.Texts[0].contains(QStringLiteral("holds 601 of the 3001 rows")),
                 qPrintable(boxes.Texts[0]));
        QVERIFY(boxes.Texts[0].contains(QStringLiteral("opened what is there")));
        QCOMPARE(DocList().size(), size_t(1));
        TRecFile* data = DocList().front()->Data();
        QCOMPARE(data->RowCount(), 601);
        QVERIFY(w.StatusPanel(4)->text().endsWith(FormatDuration(600LL * data->RecInterval())));
        QVERIFY2(w.StatusPanel(2)->text().endsWith(
                     TimeMarkToStr(DateTimeToTimeMark(data->RowToTime(600)))),
                 qPrintable(w.StatusPanel(2)->text()));
        // Opening it again brings the document forward without a second word.
        w.OpenRecordFile(file);
        QCOMPARE(boxes.Texts.size(), 1);
        delete DocList().front();
    }

    void copyRecordFile() {
        const QString src = Generated(QStringLiteral("live.NHD"));
        const QByteArray bytes = ReadWholeFile(src);
        // The extension becomes .NHD.
        const QString a = CopyRecordFile(src, FFolder->Path() + QStringLiteral("/out.txt"));
        QCOMPARE(a, FFolder->Path() + QStringLiteral("/out.NHD"));
        QCOMPARE(ReadWholeFile(a), bytes);
        // An existing file is replaced.
        WriteWholeFile(FFolder->Path() + QStringLiteral("/old.NHD"), QByteArray("old"));
        QCOMPARE(ReadWholeFile(CopyRecordFile(src, FFolder->Path() + QStringLiteral("/old"))),
                 bytes);
        // A failed copy leaves the existing file as it was.
        WriteWholeFile(FFolder->Path() + QStringLiteral("/keep.NHD"), QByteArray("keep"));
        QVERIFY_THROWS_EXCEPTION(EZybError,
                                 CopyRecordFile(FFolder->Path() + QStringLiteral("/gone.NHD"),
                                                FFolder->Path() + QStringLiteral("/keep.NHD")));
        QCOMPARE(ReadWholeFile(FFolder->Path() + QStringLiteral("/keep.NHD")), QByteArray("keep"));
        QVERIFY(!QFile::exists(FFolder->Path() + QStringLiteral("/keep.NHD.part")));
        // Never over itself.
        QVERIFY_THROWS_EXCEPTION(EZybError, CopyRecordFile(src, src));
        QCOMPARE(ReadWholeFile(src), bytes);
    }
};

QTEST_MAIN(TDocOpenTest)
#include "tst_DocOpen.moc"
