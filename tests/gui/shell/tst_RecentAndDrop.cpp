// Files reach the main window without the open dialog: the ten recent files of the File
// menu, and record files dropped onto the window.
#include "recdata/uRecGen.h"
#include "shell/frmRecMgrMain.h"
#include "shell/uDocOpen.h"
#include "shell/uFileDrop.h"
#include "shell/uRecView.h"
#include "shell/uRecentFiles.h"
#include "shell/uViewKinds.h"
#include "uShellTestKit.h"

#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSettings>
#include <QtTest>

namespace {

class TPlainView : public TChildView {
public:
    TPlainView(TRecDocMgr* aDoc, TChildViewKind aKind) : TChildView(aDoc) { SetKind(aKind); }
};

QStringList EntryFiles(const QMenu* aMenu) {
    QStringList files;
    for (QAction* a : aMenu->actions())
        files << a->data().toString();
    return files;
}

} // namespace

class TRecentAndDropTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TShellFolder> FFolder;

    QString Generated(const QString& name) {
        const QString file = FFolder->Path() + QLatin1Char('/') + name;
        TRecGenOptions o;
        o.Chans = 2;
        o.Rows = 5;
        GenerateRecFile(file, o);
        return file;
    }
    // The documents the test opened; a recorder's live document stays its recorder's.
    static void CloseAll() {
        std::vector<TRecDocMgr*> opened;
        for (TRecDocMgr* d : DocList())
            if (!d->Device())
                opened.push_back(d);
        for (TRecDocMgr* d : opened)
            delete d;
    }

private slots:
    void init() {
        FFolder = std::make_unique<TShellFolder>();
        RegisterViewKind(cvkTrend,
                         [](TRecDocMgr* d) -> TChildView* { return new TPlainView(d, cvkTrend); });
    }
    void cleanup() {
        CloseAll();
        RegisterViewKind(cvkTrend, nullptr);
        FFolder.reset();
    }

    void theFileMenuKeepsTheLastTenFiles() {
        TRecMgrMain w;
        InstallShellWork(w);
        TRecentFilesMenu* recent = InstallRecentFiles(w);
        // The submenu sits on the File menu, above Exit.
        const QList<QAction*> items = w.FileMenu()->actions();
        const qsizetype at = items.indexOf(recent->Menu()->menuAction());
        QVERIFY(at > 0);
        QVERIFY(at < items.indexOf(w.Action(cmFileExit)));
        QVERIFY(!recent->Menu()->isEnabled()); // nothing opened yet

        QStringList files;
        for (int i = 1; i <= 12; ++i) {
            files << Generated(QStringLiteral("f%1.NHD").arg(i));
            w.OpenRecordFile(files.last());
            CloseAll();
        }
        QStringList newest;
        for (int i = 12; i >= 3; --i)
            newest << files[i - 1];
        QCOMPARE(ReadRecentFiles(), newest);
        emit recent->Menu()->aboutToShow();
        QCOMPARE(EntryFiles(recent->Menu()), newest);
        QVERIFY(recent->Menu()->actions().first()->text().startsWith(QStringLiteral("&1 ")));
        QVERIFY(recent->Menu()->actions().last()->text().startsWith(QStringLiteral("1&0 ")));
        // Kept in the settings file for the next start.
        QSettings ini(AppIni().FileName(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("RecentFiles/File1")).toString(), files[11]);
        QCOMPARE(ini.value(QStringLiteral("RecentFiles/File10")).toString(), files[2]);
        QVERIFY(!ini.contains(QStringLiteral("RecentFiles/File11")));

        // Choosing an entry opens it, and it moves to the top once (the menu is rebuilt
        // when it next opens, not under the entry being chosen).
        QPointer<QAction> chosen = recent->Menu()->actions().at(4);
        chosen->trigger();
        QVERIFY(chosen);
        emit recent->Menu()->aboutToShow();
        QVERIFY(FindDocument(files[7]));
        QCOMPARE(ReadRecentFiles().first(), files[7]);
        QCOMPARE(ReadRecentFiles().count(files[7]), 1);
        QCOMPARE(ReadRecentFiles().size(), kRecentFileCount);
        CloseAll();

        // A file gone since says so and leaves the list.
        QVERIFY(QFile::remove(files[11]));
        emit recent->Menu()->aboutToShow();
        TBoxAnswerer boxes(QMessageBox::Ok);
        QAction* gone = nullptr;
        for (QAction* a : recent->Menu()->actions())
            if (a->data().toString() == files[11])
                gone = a;
        QVERIFY(gone);
        gone->trigger();
        QCOMPARE(boxes.Texts.size(), 1);
        QVERIFY(boxes.Texts[0].contains(QStringLiteral("f12.NHD")));
        QVERIFY(!ReadRecentFiles().contains(files[11]));
        QVERIFY(!FindDocument(files[11]));
    }

    void droppedRecordFilesAreOpened() {
        TRecMgrMain w;
        InstallShellWork(w);
        InstallFileDrop(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.acceptDrops());
        const QString a = Generated(QStringLiteral("a.NHD"));
        const QString b = Generated(QStringLiteral("b.NHD"));
        // The shown window has made the live document of its recorder.
        const size_t before = DocList().size();

        // A drag of no files is not taken.
        QMimeData text;
        text.setText(QStringLiteral("hello"));
        QDragEnterEvent enterText(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton,
                                  Qt::NoModifier);
        QCoreApplication::sendEvent(w.MdiArea()->viewport(), &enterText);
        QVERIFY(!enterText.isAccepted());

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b),
                       QUrl(QStringLiteral("https://example.org/c.NHD"))});
        QCOMPARE(DroppedFiles(&files), (QStringList{a, b}));
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &files, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(w.MdiArea()->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.MdiArea()->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        QTRY_COMPARE(DocList().size(), before + 2);
        QVERIFY(FindDocument(a));
        QVERIFY(FindDocument(b));
        QCOMPARE(w.ActiveDoc(), static_cast<TActiveDocIntf*>(FindDocument(b)));
        delete FindDocument(a);
        delete FindDocument(b);
    }
};

QTEST_MAIN(TRecentAndDropTest)
#include "tst_RecentAndDrop.moc"
