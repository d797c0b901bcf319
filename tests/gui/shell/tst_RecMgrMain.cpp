// The main window: commands present but disabled until their work is plugged in, the
// status bar and caption of the active document, notices, run mode, closing while
// acquiring, the event view command and the Window menu.
#include "devices/frmDevTree.h"
#include "shell/frmRecMgrMain.h"
#include "shell/frmSysEvent.h"
#include "shell/uMdiFrame.h"
#include "uShellTestKit.h"

#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>
#include <cmath>

// Each test gets a new scratch folder. Tests that need it as the current directory switch to it
// and restore the old one themselves.
class TRecMgrMainTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TShellFolder> FFolder;

private slots:
    void init() { FFolder = std::make_unique<TShellFolder>(); }
    void cleanup() { FFolder.reset(); }

    void commandsWithoutTheirWorkStayDisabled() {
        TRecMgrMain w;
        TFakeDoc doc;
        // An active document alone does not enable any of the commands checked below.
        w.SetActiveDoc(&doc);
        // A document is active, yet nothing that would do the work is there. (The view
        // commands follow the registered view kinds: tst_RecView.)
        for (TShellCmd c : {cmFileExport, cmFilePrint, cmEditFind, cmToolStatData, cmToolViewSet,
                            cmFileMerge, cmOnlineStart, cmFileOpen})
            QVERIFY2(!w.Action(c)->isEnabled(), qPrintable(w.Action(c)->objectName()));
        bool ran = false;
        // Installing a handler enables export while a document is active. Clearing the document
        // disables it again, so export needs both.
        w.SetCommandHandler(cmFileExport, [&ran] { ran = true; });
        QVERIFY(w.Action(cmFileExport)->isEnabled());
        w.Action(cmFileExport)->trigger();
        QVERIFY(ran);
        w.SetActiveDoc(nullptr);
        QVERIFY(!w.Action(cmFileExport)->isEnabled());
        // Built into the window itself.
        for (TShellCmd c : {cmFileExit, cmHelpAbout, cmWindowCascade, cmWindowTileHorz,
                            cmLangEnglish, cmModeMulti, cmViewTooBar, cmViewStatusBar})
            QVERIFY2(w.Action(c)->isEnabled(), qPrintable(w.Action(c)->objectName()));
    }

    void openNeedsAnOpenerAndAnExistingFile() {
        TRecMgrMain w;
        QVERIFY(!w.Action(cmFileOpen)->isEnabled());
        TFakeDoc doc;
        QStringList asked;
        // The fake opener records each name it is asked to open and always returns the fake
        // document.
        w.SetDocOpener([&](const QString& name) {
            asked << name;
            return TOpenResult{&doc, false};
        });
        QVERIFY(w.Action(cmFileOpen)->isEnabled());
        // A missing file never reaches the opener, and no document becomes active.
        w.OpenRecordFile(FFolder->Path() + "/missing.NHD");
        QVERIFY(asked.isEmpty());
        QVERIFY(!w.ActiveDoc());
        const QString file = FFolder->Path() + "/a.NHD";
        // The content is irrelevant because the fake opener never reads it; the file only has to
        // exist.
        WriteWholeFile(file, "x");
        w.OpenRecordFile(file);
        QCOMPARE(asked, QStringList{file});
        QCOMPARE(w.ActiveDoc(), &doc);
    }

    void statusBarAndCaptionFollowTheActiveDocument() {
        TRecMgrMain w;
        TFakeDoc doc;
        // The instrument field has leading blanks, while the panel text has none. The 3601 count
        // at interval 1 shows as exactly one hour in panel 4.
        doc.Sum = {"  R6000", 8, "2024-01-02 03:04:05 - 2024-01-02 04:04:05", 1, 3601};
        doc.Sum.ProductName = "R6000";
        w.SetActiveDoc(&doc);
        QCOMPARE(w.StatusPanel(0)->text(), QString("Instrument:R6000"));
        QCOMPARE(w.StatusPanel(1)->text(), QString("Channel num:8"));
        QCOMPARE(w.StatusPanel(3)->text(), QString("Record Interval:1"));
        QCOMPARE(w.StatusPanel(4)->text(), QString("Total time:1H0M0S"));
        // The bracketed part of the caption is the active document's path; the watermark shows the
        // caption without it.
        QCOMPARE(w.windowTitle(), QString("ZYB 2.0.2 [/data/a.NHD]"));
        QCOMPARE(w.Frame()->Watermark(), QString("ZYB 2.0.2"));
        w.SetActiveDoc(nullptr);
        // With no document the caption loses its bracket, and the panels keep only their labels.
        QCOMPARE(w.windowTitle(), QString("ZYB 2.0.2"));
        QCOMPARE(w.StatusPanel(4)->text(), QString("Total time:"));
    }

    // The panels stretch with the window in the proportions 180:100:360:120:130:120 and
    // never overlap, however narrow the window.
    void statusBarPanelsStretchWithoutOverlapping_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("700") << 700;
        QTest::newRow("999") << 999;
        QTest::newRow("1280") << 1280;
        QTest::newRow("1920") << 1920;
    }
    void statusBarPanelsStretchWithoutOverlapping() {
        QFETCH(int, width);
        TRecMgrMain w;
        TFakeDoc doc;
        doc.Sum = {"R6000", 8, "2024-01-02 03:04:05 ==> 2024-01-02 04:04:05", 1, 3601};
        w.SetActiveDoc(&doc);
        // Notify fills panel 5, so its tooltip can be checked below.
        w.Notify("Communication timout!");
        w.resize(width, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.StatusPanel(0)->width() > 0);
        // These widths add up to 1010. Panel 2, for example, should get 360/1010, about 0.356 of
        // the panels' total, within 0.02.
        const int widths[6] = {180, 100, 360, 120, 130, 120};
        const int bar = w.statusBar()->width();
        int sum = 0;
        for (int i = 0; i < 6; ++i) {
            const QRect r = w.StatusPanel(i)->geometry();
            // Each panel must lie inside the bar and start to the right of the one before it.
            QVERIFY2(r.left() >= 0 && r.right() < bar, qPrintable(QString::number(i)));
            if (i > 0)
                QVERIFY2(r.left() > w.StatusPanel(i - 1)->geometry().right(),
                         qPrintable(QString::number(i)));
            sum += r.width();
        }
        // Most of the bar is theirs, shared as their widths are.
        QVERIFY(sum > bar * 8 / 10);
        for (int i = 0; i < 6; ++i) {
            const double share = double(w.StatusPanel(i)->width()) / sum;
            QVERIFY2(std::abs(share - widths[i] / 1010.0) < 0.02, qPrintable(QString::number(i)));
        }
        // What a narrow panel cannot show, its tooltip does.
        QCOMPARE(w.StatusPanel(2)->toolTip(), w.StatusPanel(2)->text());
        QCOMPARE(w.StatusPanel(5)->toolTip(), QString("Communication timout!"));
    }

    void emptyFileInfoIsReported() {
        TRecMgrMain w;
        TFakeDoc doc;
        // Columns but no rows counts as an empty file: a message appears instead of the handler
        // running.
        doc.Sum.ColCount = 4;
        doc.Sum.RowCount = 0;
        int dialogs = 0;
        w.SetCommandHandler(cmViewFileInfo, [&dialogs] { ++dialogs; });
        w.SetActiveDoc(&doc);
        TBoxAnswerer ok(QMessageBox::Ok);
        w.Action(cmViewFileInfo)->trigger();
        QCOMPARE(ok.Texts, QStringList{"Empty data file!"});
        QCOMPARE(dialogs, 0);
        doc.Sum.RowCount = 1;
        w.Action(cmViewFileInfo)->trigger();
        QCOMPARE(dialogs, 1);
    }

    void notifyShowsAndLogs() {
        TRecMgrMain w;
        QList<std::pair<int, QString>> seen;
        // The hook captures log calls and is removed right after Notify, so later tests do not
        // feed it.
        SetOnAppLog([&seen](int id, const QString& ident, TLogKind, const QString& msg) {
            seen.append({id, ident + "|" + msg});
        });
        w.Notify("Port1 timeout");
        SetOnAppLog(nullptr);
        QCOMPARE(w.StatusPanel(5)->text(), QString("Port1 timeout"));
        QCOMPARE(seen.size(), 1);
        // The id and the "ident|message" text are checked exactly as the log hook receives them.
        QCOMPARE(seen[0].first, 0x2456);
        QCOMPARE(seen[0].second, QString("main|Port1 timeout"));
    }

    void rollScreenTogglesTheLiveDocument() {
        TRecMgrMain w;
        TFakeDoc doc;
        // With the document live, device-bound and rolling, the roll command is enabled and its
        // check mark follows Roll both ways.
        doc.Real = doc.Device = doc.Roll = true;
        w.SetActiveDoc(&doc);
        QVERIFY(w.Action(cmOnlineRoll)->isEnabled());
        QVERIFY(w.Action(cmOnlineRoll)->isChecked());
        w.Action(cmOnlineRoll)->trigger();
        QVERIFY(!doc.Roll);
        QVERIFY(!w.Action(cmOnlineRoll)->isChecked());
    }

    void runModeSwitch() {
        TRecMgrMain w;
        QVERIFY(!MultiDeviceMode());
        QVERIFY(w.Action(cmToolComSet)->isVisible());
        TBoxAnswerer ok(QMessageBox::Ok);
        // Choosing the mode already in force shows no message.
        w.Action(cmModeSingle)->trigger(); // already in force: no message
        QCOMPARE(ok.Texts.size(), 0);
        w.Action(cmModeMulti)->trigger();
        QCOMPARE(ok.Texts, QStringList{"Run mode changed, please restart this program!"});
        QCOMPARE(ok.Titles, QStringList{"ZYB"});
        QVERIFY(MultiDeviceMode());
        // The mode is stored as 1 or 0 under ExeSet/Mode.
        QCOMPARE(AppIni().ReadInteger("ExeSet", "Mode", -1), 1);
        QVERIFY(w.Action(cmModeMulti)->isChecked());
        // The rules that read the flag apply at once ...
        QVERIFY(!w.Action(cmToolComSet)->isVisible());
        QVERIFY(!w.Action(cmFileNew)->isEnabled());
        // ... what was set up at start stays until the next start.
        QVERIFY(w.Action(cmFileHis)->isVisible());
        w.Action(cmModeSingle)->trigger();
        QCOMPARE(ok.Texts.size(), 2);
        QCOMPARE(AppIni().ReadInteger("ExeSet", "Mode", -1), 0);
        QVERIFY(w.Action(cmModeSingle)->isChecked());
    }

    void multiDeviceStartHidesHistoryCommands() {
        // Written before the window is constructed, so the setup done at start sees multi-device
        // mode.
        AppIni().WriteBool("ExeSet", "Mode", true);
        TRecMgrMain w;
        QVERIFY(MultiDeviceMode());
        QVERIFY(!w.Action(cmFileHis)->isVisible());
        QVERIFY(!w.Action(cmFileMerge)->isVisible());
        QVERIFY(w.Action(cmViewDigit)->isVisible());
        QVERIFY(!w.Action(cmToolComSet)->isVisible());
        QVERIFY(w.Action(cmModeMulti)->isChecked());
    }

    // Answering No keeps the window and does not stop acquisition. Answering Yes stops it once and
    // closes.
    void closingWhileAcquiring_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("no keeps acquiring") << int(QMessageBox::No) << false;
        QTest::newRow("yes stops and quits") << int(QMessageBox::Yes) << true;
    }
    void closingWhileAcquiring() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        TRecMgrMain w;
        TFakeAcq acq;
        acq.State.Active = true;
        w.SetAcqSource(&acq);
        w.show();
        TBoxAnswerer box{QMessageBox::StandardButton(answer)};
        // close() returns whether the close was accepted.
        QCOMPARE(w.close(), closes);
        QCOMPARE(box.Texts, QStringList{"Online running, Stop and Quit?"});
        QCOMPARE(acq.Stops, closes ? 1 : 0);
        QCOMPARE(w.isVisible(), !closes);
    }

    void quitBySignalDoesNotAsk() {
        TRecMgrMain w;
        TFakeAcq acq;
        acq.State.Active = true;
        w.SetAcqSource(&acq);
        w.show();
        TBoxAnswerer box(QMessageBox::No);
        // Quitting by signal stops acquisition without asking and hides the window.
        w.QuitBySignal();
        QVERIFY(box.Texts.isEmpty());
        QCOMPARE(acq.Stops, 1);
        QVERIFY(!w.isVisible());
    }

    void eventViewCommandFollowsVisibility() {
        TRecMgrMain w;
        QVERIFY(!w.Action(cmViewEvent)->isEnabled());
        // The event view command stays disabled until a view is set. Its check mark then follows
        // the view's visibility, even when the view is closed directly.
        TSysEvent events(&w);
        w.SetEventView(&events);
        QVERIFY(w.Action(cmViewEvent)->isEnabled());
        QVERIFY(!w.Action(cmViewEvent)->isChecked());
        w.Action(cmViewEvent)->trigger();
        QVERIFY(events.isVisible());
        QVERIFY(w.Action(cmViewEvent)->isChecked());
        events.close();
        QVERIFY(!w.Action(cmViewEvent)->isChecked());
    }

    void toolbarAndStatusBarCommands() {
        TRecMgrMain w;
        w.show();
        // The toolbar starts shown, so the first trigger hides it.
        QVERIFY(w.Action(cmViewTooBar)->isChecked());
        w.Action(cmViewTooBar)->trigger();
        QVERIFY(!w.MainToolBar()->isVisible());
        QVERIFY(!w.Action(cmViewTooBar)->isChecked());
        // The status bar toggles on its own, independent of the toolbar.
        w.Action(cmViewStatusBar)->trigger();
        QVERIFY(!w.statusBar()->isVisible());
        w.Action(cmViewTooBar)->trigger();
        QVERIFY(w.MainToolBar()->isVisible());
    }

    void windowMenuListsChildWindows() {
        TRecMgrMain w;
        w.show();
        for (const char* title : {"Trend View", "Grid View"}) {
            auto* child = new QWidget;
            child->setWindowTitle(title);
            w.MdiArea()->addSubWindow(child)->show();
        }
        // aboutToShow makes the menu rebuild its window list, numbered &1, &2 in the order the
        // windows were added.
        emit w.WindowMenu()->aboutToShow();
        QStringList texts;
        for (QAction* a : w.WindowMenu()->actions())
            texts << a->text();
        QVERIFY(texts.contains("&1 Trend View"));
        QVERIFY(texts.contains("&2 Grid View"));
        // Refilling does not pile up old entries.
        emit w.WindowMenu()->aboutToShow();
        // A second rebuild replaces the entries instead of adding to them.
        QCOMPARE(w.WindowMenu()->actions().size(), texts.size());
        w.Action(cmWindowTileVert)->trigger();
        const QList<QMdiSubWindow*> subs = w.MdiArea()->subWindowList();
        // Tiling vertically puts the windows side by side, both starting at the top.
        QCOMPARE(subs[0]->geometry().top(), 0);
        QCOMPARE(subs[1]->geometry().top(), 0);
        QVERIFY(subs[1]->geometry().left() >= subs[0]->geometry().right());
    }

    void toolbarOrder() {
        TRecMgrMain w;
        QStringList names;
        for (QAction* a : w.MainToolBar()->actions())
            names << (a->isSeparator() ? "-" : a->objectName());
        QCOMPARE(names.join(','),
                 QString("FileOpen,FileNew,OnlineStart,OnlineStop,FileSave,-,ViewDataGrid,"
                         "ViewSumData,ViewFileInfo,ToolStatData,-,FileExport,FilePrint,"
                         "FilePreview,-,EditCopy,EditFind,EditFindNext,-,WindowCascade,"
                         "WindowTileHorizontal,WindowTileVertical"));
        QCOMPARE(w.Action(cmFileOpen)->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(w.Action(cmEditFindNext)->shortcut(), QKeySequence("F3"));
        QCOMPARE(w.Action(cmFileOpen)->toolTip(), QString("Open"));
        QCOMPARE(w.Action(cmFileOpen)->statusTip(), QString("Open a file"));
    }

    // Ctrl+Q quits through the normal close, Ctrl+W closes the active window.
    void quitAndCloseKeys() {
        TRecMgrMain w;
        QCOMPARE(w.Action(cmFileExit)->shortcut(), QKeySequence("Ctrl+Q"));
        QCOMPARE(w.Action(cmFileClose)->shortcut(), QKeySequence("Ctrl+W"));
        // The handler closes the active subwindow. WA_DeleteOnClose then deletes it, which nulls
        // the QPointer checked below.
        w.SetCommandHandler(cmFileClose, [&w] {
            if (QMdiSubWindow* sub = w.MdiArea()->activeSubWindow())
                sub->close();
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* child = new QWidget;
        child->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QMdiSubWindow> sub = w.MdiArea()->addSubWindow(child);
        sub->show();
        w.MdiArea()->setActiveSubWindow(sub);
        TFakeDoc doc;
        w.SetActiveDoc(&doc);
        // Refreshes the enabled states before the key press, now that a document is active.
        w.Update_Actions();
        QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!sub);
        w.SetActiveDoc(nullptr);
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!w.isVisible());
    }

    // Cascade leaves every window two thirds of the frame, each one a title bar further.
    void cascadeKeepsWindowsUsable() {
        // Each window is two thirds of a 900 x 600 frame, 600 x 400. Window 2 is offset by 2 x 30
        // = 60 on each axis.
        const QList<QRect> r = CascadeRects(3, {900, 600}, 30);
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0], QRect(0, 0, 600, 400));
        QCOMPARE(r[2], QRect(60, 60, 600, 400));
        // A small frame: at least 480 x 320 where it has room, never more than the frame.
        QCOMPARE(CascadeRects(1, {600, 300}, 30)[0].size(), QSize(480, 300));
        // More windows than fit start again at the top left, inside the frame.
        const QList<QRect> many = CascadeRects(20, {900, 600}, 30);
        for (const QRect& q : many)
            QVERIFY(QRect(0, 0, 900, 600).contains(q));
        // Window 7 would start at 210 and reach 210 + 400 = 610, past the frame's 600, so it
        // starts again at the top left.
        QCOMPARE(many[7].topLeft(), QPoint(0, 0));
        QVERIFY(CascadeRects(0, {900, 600}, 30).isEmpty());

        TRecMgrMain w;
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QList<QMdiSubWindow*> subs;
        for (int i = 0; i < 3; ++i) {
            auto* sub = w.MdiArea()->addSubWindow(new QWidget);
            sub->show();
            subs << sub;
        }
        // One window is maximised to check that cascading restores it to normal size.
        subs[1]->showMaximized();
        w.Action(cmWindowCascade)->trigger();
        const QSize area = w.MdiArea()->viewport()->size();
        for (QMdiSubWindow* sub : subs) {
            QVERIFY(!sub->isMaximized());
            // The minus one allows for rounding of two thirds.
            QVERIFY(sub->width() >= area.width() * 2 / 3 - 1);
            QVERIFY(sub->height() >= area.height() * 2 / 3 - 1);
        }
        QVERIFY(subs[0]->pos() != subs[1]->pos());
    }

    void watermarkPlacement() {
        // The watermark sits 12 pixels in from the bottom right: 800 - 200 - 12 = 588 and 600 - 50
        // - 12 = 538. A text larger than the area goes to (4, 4).
        QCOMPARE(WatermarkTopLeft({800, 600}, {200, 50}), QPoint(588, 538));
        QCOMPARE(WatermarkTopLeft({100, 40}, {200, 50}), QPoint(4, 4));
        // 301 / 3 gives rows of 100, and the last row takes the remainder, reaching 300.
        const QList<QRect> rows = TileRects(3, {300, 301}, true);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], QRect(0, 0, 300, 100));
        QCOMPARE(rows[2].bottom(), 300);
        QVERIFY(TileRects(0, {10, 10}, false).isEmpty());
    }

    void compactLayout() {
        TRecMgrMain w;
        w.show();
        // The compact toolbar exists only after the switch to the compact layout.
        QVERIFY(!w.CompactToolBar());
        w.ChangeViewAsZybTool();
        QVERIFY(!w.menuBar()->isVisible());
        QVERIFY(!w.MainToolBar()->isVisible());
        QVERIFY(!w.Frame()->WatermarkVisible());
        QStringList names;
        for (QAction* a : w.CompactToolBar()->actions())
            names << a->objectName();
        QCOMPARE(names, QStringList({"FileOpen", "FileSave", "ViewDataGrid", "EditReplace"}));
        QVERIFY(w.CompactToolBar()->isVisible());
    }

    void watermarkGestureAndDoubleClick() {
        TRecMgrMain w;
        TSysEvent events(&w);
        w.SetEventView(&events);
        w.resize(900, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget* viewport = w.Frame()->viewport();
        const QPoint mark = w.Frame()->WatermarkRect().center();
        // The simulator command stays hidden until the gesture reveals it.
        QVERIFY(!w.Action(cmRecSim)->isVisible());
        // Without both keys, or away from the text, nothing happens.
        QTest::mouseClick(viewport, Qt::MiddleButton, Qt::ControlModifier, mark);
        QTest::mouseClick(viewport, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier,
                          QPoint(5, 5));
        QVERIFY(!w.Action(cmRecSim)->isVisible());
        // A middle click on the watermark with both Ctrl and Alt held reveals and enables the
        // command.
        QTest::mouseClick(viewport, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, mark);
        QVERIFY(w.Action(cmRecSim)->isVisible());
        QVERIFY(w.Action(cmRecSim)->isEnabled());
        // Updating the commands leaves the item as the gesture set it.
        w.Update_Actions();
        QVERIFY(w.Action(cmRecSim)->isVisible());

        events.show();
        events.move(0, 0);
        // Double-clicking the frame's background moves the event view to a top of 120, aligned
        // with the frame's right edge in screen coordinates.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(events.frameGeometry().top(), 120);
        QCOMPARE(events.frameGeometry().right(),
                 w.Frame()->mapToGlobal(QPoint(w.Frame()->width() - 1, 0)).x());
        events.move(0, 0);
        // Triggering the simulator command places the event view at the same top.
        w.Action(cmRecSim)->trigger();
        QCOMPARE(events.frameGeometry().top(), 120);
    }

    void singleDeviceShowMakesTheOnePort() {
        TRecMgrMain w;
        QVERIFY(!w.CurrentDevice());
        w.show();
        // Single-device mode makes one port holding the current device, without marking the tree
        // as modified or creating a tree form.
        QCOMPARE(RecTree().Count(), 1);
        QVERIFY(w.CurrentDevice());
        QCOMPARE(w.CurrentDevice()->Parent(), RecTree().getItem(0));
        QVERIFY(!RecTree().Modified());
        QVERIFY(!w.DevTreeForm());
        // Nothing to save in single-device mode: no tree file appears.
        w.BeforeDestroy(0);
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("ZybTree.xml")));
    }

    void multiDeviceShowLoadsDocksAndSavesTheTree() {
        // This test works in the scratch folder itself and restores the old directory at the end.
        const QString saved = QDir::currentPath();
        QDir::setCurrent(FFolder->Path());
        {
            TRecTree source;
            source.AddPort(source.NewPort());
            source.AddPort(source.NewPort());
            source.SaveToFile("ZybTree.xml");
        }
        AppIni().WriteBool("ExeSet", "Mode", true);
        {
            TRecMgrMain w;
            w.show();
            QVERIFY(w.DevTreeForm());
            QCOMPARE(RecTree().Count(), 2);
            QCOMPARE(w.dockWidgetArea(qobject_cast<QDockWidget*>(w.DevTreeForm()->parentWidget())),
                     Qt::LeftDockWidgetArea);
            QVERIFY(!w.CurrentDevice());
            // The tree is changed and marked as modified, and the file reread after the window is
            // gone has the third port.
            RecTree().AddPort(RecTree().NewPort());
            RecTree().SetModified(true);
            w.BeforeDestroy(0);
        }
        TRecTree reread;
        reread.LoadFromFile("ZybTree.xml");
        QCOMPARE(reread.Count(), 3);
        QDir::setCurrent(saved);
    }

    void malformedTreeFileIsReported() {
        const QString saved = QDir::currentPath();
        QDir::setCurrent(FFolder->Path());
        // A truncated XML file that cannot be parsed.
        WriteWholeFile("ZybTree.xml", "<DevTree fileid=");
        AppIni().WriteBool("ExeSet", "Mode", true);
        TBoxAnswerer ok(QMessageBox::Ok);
        {
            TRecMgrMain w;
            w.show();
            // One message is shown, and the window still shows an empty tree form.
            QCOMPARE(ok.Texts.size(), 1);
            QVERIFY(w.DevTreeForm());
            QCOMPARE(RecTree().Count(), 0);
        }
        QDir::setCurrent(saved);
    }

    void aboutBoxIsModalCentredAndDestroyed() {
        TRecMgrMain w;
        w.resize(1000, 700);
        w.show();
        QPointer<QDialog> seen;
        bool shown = false;
        QPoint offset;
        // The About box is modal, so trigger() blocks. The timer finds the dialog, records its
        // offset from the window's centre and accepts it.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen = dlg;
                shown = true;
                offset = dlg->geometry().center() - w.frameGeometry().center();
                dlg->accept();
            }
        });
        poll.start();
        w.Action(cmHelpAbout)->trigger();
        QVERIFY(shown);
        // The dialog's centre must be within 2 pixels of the window's centre on each axis.
        QVERIFY(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2);
        QVERIFY(seen.isNull()); // destroyed after use
        // No dialog is left as a child of the window.
        QVERIFY(w.findChildren<QDialog*>().isEmpty());
    }

    void missingHelpPageIsReported() {
        TRecMgrMain w;
        // Help is always enabled; a help page that cannot be opened is reported by a message box.
        QVERIFY(w.Action(cmHelpContent)->isEnabled());
        TBoxAnswerer ok(QMessageBox::Ok);
        w.Action(cmHelpContent)->trigger();
        QCOMPARE(ok.Texts, QStringList{"Cannot open the help file eHelp.html."});
    }

    void mainWindowIsTheMessageHost() {
        auto w = std::make_unique<TRecMgrMain>();
        // The main window registers itself as the message host, and AppMessageBox goes through it.
        QCOMPARE(AppHost(), static_cast<TAppHost*>(w.get()));
        TBoxAnswerer yes(QMessageBox::Yes);
        QCOMPARE(AppMessageBox("Delete?", mbYesNo | mbIconQuestion), int(idYes));
        w.reset();
        // After the window is destroyed, some host is still present.
        QVERIFY(AppHost() != nullptr);
    }
};

QTEST_MAIN(TRecMgrMainTest)
#include "tst_RecMgrMain.moc"
