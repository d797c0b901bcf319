// View windows of documents: created through the registry in child windows of the
// frame, the document released when its last view closes (a live one survives), the
// active document following the activated view, captions, the palette and the small
// helpers shared by views and dialogs.
#include "devices/uDevTree.h"
#include "recdata/uRecGen.h"
#include "shell/frmRecMgrMain.h"
#include "shell/frmSysEvent.h"
#include "shell/uLanguage.h"
#include "shell/uRecView.h"
#include "shell/uViewKinds.h"
#include "uShellTestKit.h"

#include <QDateTimeEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace {

// A view that counts what the document and the main window ask of it.
class TCountingView : public TChildView {
public:
    // The kind is set before the factory returns, so the document and the main window see the
    // right kind as soon as the view exists. The object name carries the kind's integer value.
    explicit TCountingView(TRecDocMgr* aDoc, TChildViewKind aKind) : TChildView(aDoc) {
        SetKind(aKind);
        setObjectName(QStringLiteral("CountingView%1").arg(int(aKind)));
    }
    // Each override only records the call: refresh count, event codes and row indices. Tests can
    // then assert what the document forwarded without anything being drawn.
    void UpdateView() override { ++Updates; }
    void ExecEvt(int aEvt) override { Events << aEvt; }
    void WriteRow(int aRow, const TDataRow&) override { Rows << aRow; }
    int Updates = 0;
    QList<int> Events;
    QList<int> Rows;
};

// Installs a factory for each of the four kinds these tests show. Each lambda captures its kind by
// value, so the view it builds reports the kind it was registered under.
void RegisterCountingViews() {
    for (TChildViewKind k : {cvkTrend, cvkGrid, cvkPolar, cvkChBar})
        RegisterViewKind(k, [k](TRecDocMgr* d) -> TChildView* { return new TCountingView(d, k); });
}

// A null factory removes a kind. cleanup relies on this so registrations do not carry into the
// next test function, and viewCommandsNeedARegisteredKind relies on it to start with no kinds at
// all.
void UnregisterViews() {
    for (TChildViewKind k : {cvkTrend, cvkGrid, cvkPolar, cvkChBar})
        RegisterViewKind(k, nullptr);
}

// Runs the deferred deletions of closed child windows.
void Settle() {
    // deleteLater requests only run when DeferredDelete events are sent explicitly or an event
    // loop returns, which a test function never reaches. The rounds are repeated so that deletions
    // posted while an earlier batch runs are also carried out.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace

// init gives every test function a fresh temporary folder and the counting factories, and cleanup
// undoes both. Each test builds its own main window and deletes or closes the documents it makes.
class TRecViewTest : public QObject {
    Q_OBJECT
private:
    // Owns the temporary folder for generated files. It is reset in cleanup after the factories
    // are removed.
    std::unique_ptr<TShellFolder> FFolder;

    // Generates a recording of 3 channels by 50 rows and returns its full path. Reusing a name
    // such as a.NHD across tests is harmless because each test gets a new folder.
    QString MakeFile(const QString& name) {
        const QString file = FFolder->Path() + QLatin1Char('/') + name;
        TRecGenOptions o;
        o.Chans = 3;
        o.Rows = 50;
        GenerateRecFile(file, o);
        return file;
    }

private slots:
    void init() {
        FFolder = std::make_unique<TShellFolder>();
        RegisterCountingViews();
    }
    void cleanup() {
        UnregisterViews();
        FFolder.reset();
    }

    // With no kind registered, the view commands stay disabled even though a document is active.
    // After registering only the grid, Update_Actions must be called to re-evaluate them, and only
    // the grid command turns on.
    void viewCommandsNeedARegisteredKind() {
        UnregisterViews();
        TRecMgrMain w;
        auto* doc = new TRecDocMgr(MakeFile(QStringLiteral("a.NHD")));
        w.SetActiveDoc(doc);
        QVERIFY(!w.Action(cmViewTrend)->isEnabled());
        QVERIFY(!w.Action(cmViewDataGrid)->isEnabled());
        RegisterViewKind(
            cvkGrid, [](TRecDocMgr* d) -> TChildView* { return new TCountingView(d, cvkGrid); });
        w.Update_Actions();
        QVERIFY(w.Action(cmViewDataGrid)->isEnabled());
        QVERIFY(!w.Action(cmViewTrend)->isEnabled());
        // Registering the grid kind alone created no trend view for the document.
        QVERIFY(doc->GetView(cvkTrend) == nullptr);
        // Triggering the command builds the view through the registered factory. It calls
        // UpdateView exactly once and places it maximized as the only child window.
        w.Action(cmViewDataGrid)->trigger();
        auto* grid = dynamic_cast<TCountingView*>(doc->View(cvkGrid));
        QVERIFY(grid);
        QCOMPARE(grid->Updates, 1);
        QCOMPARE(w.MdiArea()->subWindowList().size(), 1);
        QVERIFY(w.MdiArea()->subWindowList().first()->isMaximized());
        // Deleting the document directly, rather than closing its window, must still remove its
        // child window once deferred deletions run, and must clear the active document.
        delete doc;
        Settle();
        QVERIFY(w.MdiArea()->subWindowList().isEmpty());
        QVERIFY(w.ActiveDoc() == nullptr);
    }

    void closingTheLastViewReleasesTheDocument() {
        TRecMgrMain w;
        const QString file = MakeFile(QStringLiteral("b.NHD"));
        auto* doc = new TRecDocMgr(file);
        w.ShowView(doc, cvkTrend);
        w.ShowView(doc, cvkGrid);
        QCOMPARE(w.MdiArea()->subWindowList().size(), 2);
        // The document of the most recently shown view becomes active, and its active view kind is
        // the grid shown second.
        QCOMPARE(w.ActiveDoc(), static_cast<TActiveDocIntf*>(doc));
        QCOMPARE(doc->ActiveViewKind(), cvkGrid);

        auto* trend = dynamic_cast<TChildView*>(doc->View(cvkTrend));
        // Closing one of two views keeps the document registered. DocList holds exactly one entry
        // because this test opened nothing else.
        QVERIFY(trend->Frame()->close());
        Settle();
        QCOMPARE(DocList().size(), size_t(1));
        QVERIFY(doc->View(cvkTrend) == nullptr);
        QVERIFY(doc->View(cvkGrid) != nullptr);
        QCOMPARE(w.MdiArea()->subWindowList().size(), 1);

        auto* grid = dynamic_cast<TChildView*>(doc->View(cvkGrid));
        // Closing the last view deletes the document itself, so doc dangles from here on and is
        // not used again. The file lookup, the active document and the window list must all be
        // empty.
        QVERIFY(grid->Frame()->close());
        Settle();
        QVERIFY(DocList().empty());
        QVERIFY(FindDocument(file) == nullptr);
        QVERIFY(w.ActiveDoc() == nullptr);
        QVERIFY(w.MdiArea()->subWindowList().isEmpty());
        // The file is released: it can be replaced and opened again.
        QVERIFY(QFile::remove(file));
    }

    // A document with a device attached is live. It stays in DocList when its only view closes,
    // and ShowView later builds a new view, updated once.
    void aLiveDocumentSurvivesItsViews() {
        TRecMgrMain w;
        TRecDevice dev;
        auto* doc = new TRecDocMgr(MakeFile(QStringLiteral("live.NHD")));
        doc->SetDevice(&dev);
        w.ShowView(doc, cvkTrend);
        dynamic_cast<TChildView*>(doc->View(cvkTrend))->Frame()->close();
        Settle();
        QCOMPARE(DocList().size(), size_t(1));
        QVERIFY(doc->View(cvkTrend) == nullptr);
        // Shown again on demand, as a new window.
        auto* again = dynamic_cast<TCountingView*>(w.ShowView(doc, cvkTrend));
        QVERIFY(again);
        QCOMPARE(again->Updates, 1);
        doc->SetDevice(nullptr);
        delete doc;
        Settle();
        QVERIFY(w.MdiArea()->subWindowList().isEmpty());
    }

    // WriteRow is forwarded to every view of the document, here both the trend and the bar view.
    // Event forwarding is checked on the bar view only.
    void rowsAndEventsReachTheViewsOfTheDocument() {
        TRecMgrMain w;
        auto* doc = new TRecDocMgr(MakeFile(QStringLiteral("c.NHD")));
        auto* trend = dynamic_cast<TCountingView*>(w.ShowView(doc, cvkTrend));
        auto* bar = dynamic_cast<TCountingView*>(w.ShowView(doc, cvkChBar));
        doc->WriteRow(7, TDataRow(3, 1.5));
        doc->ExecEvt(68);
        QCOMPARE(trend->Rows, QList<int>{7});
        QCOMPARE(bar->Rows, QList<int>{7});
        QCOMPARE(bar->Events, QList<int>{68});
        delete doc;
    }

    // The window is shown and exposed first so that activating a child window takes effect and the
    // active document can follow it.
    void activatingAViewSwitchesTheActiveDocument() {
        TRecMgrMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* a = new TRecDocMgr(MakeFile(QStringLiteral("a.NHD")));
        auto* b = new TRecDocMgr(MakeFile(QStringLiteral("b.NHD")));
        auto* va = dynamic_cast<TChildView*>(w.ShowView(a, cvkTrend));
        w.ShowView(b, cvkTrend);
        QCOMPARE(w.ActiveDoc(), static_cast<TActiveDocIntf*>(b));
        QVERIFY(w.windowTitle().contains(QStringLiteral("b.NHD")));
        // Activating a's frame switches both the active document and the main window's title to a.
        w.MdiArea()->setActiveSubWindow(va->Frame());
        QCOMPARE(w.ActiveDoc(), static_cast<TActiveDocIntf*>(a));
        QVERIFY(w.windowTitle().contains(QStringLiteral("a.NHD")));
        // Deleting the inactive document leaves the active one in place. Deleting the active one,
        // with no other document left, clears it to null.
        delete b;
        QCOMPARE(w.ActiveDoc(), static_cast<TActiveDocIntf*>(a));
        delete a;
        QVERIFY(w.ActiveDoc() == nullptr);
    }

    // The mode setting is written before the main window is built, and MultiDeviceMode() must
    // report it once the window exists.
    void captionsNameThePortAndRecorderOfALiveDocumentInMultiDeviceMode() {
        AppIni().WriteBool(QStringLiteral("ExeSet"), QStringLiteral("Mode"), true);
        TRecMgrMain w;
        QVERIFY(MultiDeviceMode());
        TRecPort port;
        port.SetName(QStringLiteral("Port1"));
        // The device is parented to the port and handed over as a unique_ptr. The live document
        // keeps only a raw pointer and is detached before it is deleted.
        auto* dev = new TRecDevice(&port);
        port.Add(std::unique_ptr<TRecNode>(dev));
        dev->SetName(QStringLiteral("Rec1"));
        auto* live = new TRecDocMgr(MakeFile(QStringLiteral("live.NHD")));
        live->SetDevice(dev);
        auto* file = new TRecDocMgr(MakeFile(QStringLiteral("f.NHD")));
        // English is selected before either view is shown. The live document's caption is port
        // name, recorder name and the kind caption with no dash, while the file document's caption
        // is the file name, " - " and the kind caption.
        SelectLanguage(QString::fromLatin1(kLangEnglish));
        w.ShowView(live, cvkTrend);
        w.ShowView(file, cvkGrid);
        QCOMPARE(dynamic_cast<TChildView*>(live->View(cvkTrend))->Frame()->windowTitle(),
                 QStringLiteral("Port1 Rec1 Trend View"));
        QCOMPARE(dynamic_cast<TChildView*>(file->View(cvkGrid))->Frame()->windowTitle(),
                 QStringLiteral("f.NHD - Grid View"));
        live->SetDevice(nullptr);
        delete live;
        delete file;
    }

    void aDocumentThatCannotBeWrittenSaysSoInItsCaptions() {
        TRecMgrMain w;
        SelectLanguage(QString::fromLatin1(kLangEnglish));
        // faReadOnly makes the document's data read-only, and the grid caption gains a read-only
        // suffix. After switching to Chinese and processing events, the captions of already shown
        // views are rebuilt with the suffix translated too.
        auto* ro = new TRecDocMgr(MakeFile(QStringLiteral("ro.NHD")), faReadOnly);
        auto* rw = new TRecDocMgr(MakeFile(QStringLiteral("rw.NHD")));
        QVERIFY(ro->Data()->ReadOnly());
        QVERIFY(!rw->Data()->ReadOnly());
        auto* roView = dynamic_cast<TChildView*>(w.ShowView(ro, cvkGrid));
        auto* rwView = dynamic_cast<TChildView*>(w.ShowView(rw, cvkGrid));
        QCOMPARE(roView->Frame()->windowTitle(), QStringLiteral("ro.NHD - Grid View (read-only)"));
        QCOMPARE(rwView->Frame()->windowTitle(), QStringLiteral("rw.NHD - Grid View"));
        SetLanguage(QString::fromLatin1(kLangChinese));
        QCoreApplication::processEvents();
        QCOMPARE(roView->Frame()->windowTitle(), QString::fromUtf8("ro.NHD - 数据列表（只读）"));
        QCOMPARE(rwView->Frame()->windowTitle(), QString::fromUtf8("rw.NHD - 数据列表"));
        delete ro;
        delete rw;
    }

    void languageSwitchRebuildsEveryView() {
        TRecMgrMain w;
        SelectLanguage(QString::fromLatin1(kLangEnglish));
        auto* doc = new TRecDocMgr(MakeFile(QStringLiteral("a.NHD")));
        auto* v = dynamic_cast<TCountingView*>(w.ShowView(doc, cvkTrend));
        const int before = v->Updates;
        SetLanguage(QString::fromLatin1(kLangChinese));
        QCoreApplication::processEvents();
        QVERIFY(v->Updates > before);
        // Comparing against ViewKindCaption keeps this check independent of the translated
        // wording. The next line proves the caption actually left English.
        QCOMPARE(v->Frame()->windowTitle(), QStringLiteral("a.NHD - ") + ViewKindCaption(cvkTrend));
        QVERIFY(v->Frame()->windowTitle() != QStringLiteral("a.NHD - Trend View"));
        delete doc;
    }

    void updateAllViewsReachesEveryDocument() {
        TRecMgrMain w;
        auto* a = new TRecDocMgr(MakeFile(QStringLiteral("a.NHD")));
        auto* b = new TRecDocMgr(MakeFile(QStringLiteral("b.NHD")));
        auto* va = dynamic_cast<TCountingView*>(w.ShowView(a, cvkTrend));
        auto* vb = dynamic_cast<TCountingView*>(w.ShowView(b, cvkPolar));
        const int ua = va->Updates, ub = vb->Updates;
        // UpdateAllViews reaches the views of every open document, calling UpdateView on each
        // exactly once.
        UpdateAllViews();
        QCOMPARE(va->Updates, ua + 1);
        QCOMPARE(vb->Updates, ub + 1);
        delete a;
        delete b;
    }

    // A bare TChildView answers GetSelectRange with the recording's start and end, which
    // LoadFileInfo must have filled beforehand. Once its document is gone it returns false.
    void baseSelectRangeIsTheWholeRecording() {
        TRecMgrMain w;
        auto* doc = new TRecDocMgr(MakeFile(QStringLiteral("a.NHD")));
        doc->Data()->LoadFileInfo(true);
        // A stack object the document does not hold. It outlives doc and must only drop its
        // pointer when the document is deleted.
        TChildView plain(doc);
        QDateTime x1, x2;
        QVERIFY(plain.GetSelectRange(x1, x2));
        QCOMPARE(x1, doc->Data()->StartTime());
        QCOMPARE(x2, doc->Data()->EndTime());
        QVERIFY(x1 < x2);
        // A view the document does not hold lets go of it when it goes.
        delete doc;
        QVERIFY(plain.DocMgr() == nullptr);
        QVERIFY(!plain.GetSelectRange(x1, x2));
    }

    // TDocForm follows the active document set on the main window. When that document is deleted,
    // DocMgr and RecDoc both return null and DoDocChanged runs a second time.
    void docFormLetsGoOfADocumentThatGoes() {
        TRecMgrMain w;
        auto* doc = new TRecDocMgr(MakeFile(QStringLiteral("a.NHD")));
        w.SetActiveDoc(doc);
        struct TForm : TDocForm {
            int Changes = 0;
            // A virtual call from TForm's own constructor dispatches to TForm's override, so
            // Changes starts at 1 here.
            TForm() { DoDocChanged(); }
            void DoDocChanged() override { ++Changes; }
        } form;
        QCOMPARE(form.DocMgr(), doc);
        QCOMPARE(form.RecDoc(), doc->Data());
        QCOMPARE(form.Changes, 1);
        delete doc;
        QVERIFY(form.DocMgr() == nullptr);
        QVERIFY(form.RecDoc() == nullptr);
        QCOMPARE(form.Changes, 2);
    }

    // ColorToRef keeps red in the low byte and blue in the third. For example, (0,128,128) becomes
    // 0x808000, and 0x0080FF reads back as red 255, green 128, blue 0.
    void paletteDefaultsAndSettings() {
        QCOMPARE(DefaultChannelColor(0), QColor(255, 0, 0));
        QCOMPARE(DefaultChannelColor(10), QColor(166, 202, 240));
        QCOMPARE(ColorToRef(QColor(0, 128, 128)), quint32(0x808000));
        QCOMPARE(ColorFromRef(0x0080FF), QColor(255, 128, 0));
        // By the same byte order, 0x00332211 loads as red 0x11, green 0x22, blue 0x33.
        AppIni().WriteInteger(QStringLiteral("ViewSet"), QStringLiteral("Color3"), 0x00332211);
        // A system colour of another platform keeps the default.
        AppIni().WriteInteger(QStringLiteral("ViewSet"), QStringLiteral("Color4"), int(0xFF00000F));
        // Settings take effect only through LoadChannelColors. Color4, with its top byte set, is
        // rejected and keeps the default.
        LoadChannelColors();
        QCOMPARE(PaletteColor(3), QColor(0x11, 0x22, 0x33));
        QCOMPARE(PaletteColor(4), DefaultChannelColor(4));
        // Channel 15 uses the same entry as palette index 3, so channel numbers past the palette
        // wrap around. Channel 1 keeps its default green.
        QCOMPARE(ChannelColor(15), PaletteColor(3));
        QCOMPARE(ChannelColor(1), QColor(0, 255, 0));
        // Erasing the section and reloading brings back the defaults, so the colours written here
        // do not reach later tests.
        AppIni().EraseSection(QStringLiteral("ViewSet"));
        LoadChannelColors();
        QCOMPARE(PaletteColor(3), DefaultChannelColor(3));
    }

    void pickerDateTimeTakesTheDateOfOneAndTheTimeOfTheOther() {
        QDateTimeEdit date(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)));
        QDateTimeEdit time(QDateTime(QDate(1999, 1, 1), QTime(7, 8, 9, 456)));
        // The date comes from the first editor and the time from the second, with the 456
        // milliseconds dropped. The first editor's 23:59:59.999 plays no part.
        QCOMPARE(PickerDateTime(&date, &time), QDateTime(QDate(2024, 2, 29), QTime(7, 8, 9)));
    }
};

QTEST_MAIN(TRecViewTest)
#include "tst_RecView.moc"
