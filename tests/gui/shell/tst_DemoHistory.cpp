// The demo in single-device mode: the mode chosen stays, and the main window's history
// command lists and downloads the demo recorder's history files through the window.
#include "comm/frmHisData.h"
#include "comm/uZybDevice.h"
#include "recdata/uRecFile.h"
#include "shell/frmRecMgrMain.h"
#include "shell/uDemo.h"
#include "shell/uDocOpen.h"
#include "tools/frmMergeFile.h"
#include "uShellTestKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// Tests that share the demo's settings and its simulated recorder.
class TDemoHistoryTest : public QObject {
    Q_OBJECT
private slots:
    // The first ConfigureDemo in a fresh folder turns Mode on. Once Mode has been set off, a later
    // call leaves it off, and it still writes the port, TCP and history folder.
    void theChosenRunModeStays() {
        TShellFolder folder;
        ConfigureDemo(5021);
        QVERIFY(AppIni().ReadBool("ExeSet", "Mode", false));
        AppIni().WriteBool("ExeSet", "Mode", false);
        ConfigureDemo(5022);
        QVERIFY(!AppIni().ReadBool("ExeSet", "Mode", true));
        QCOMPARE(AppIni().ReadInteger("ComSet", "DevPort", 0), 5022);
        QVERIFY(AppIni().ReadBool("ComSet", "UseTcp", false));
        QCOMPARE(AppIni().ReadString("ExeSet", "HisDir", ""), ProgramDir() + "Data/History");
    }

    void siteArgumentsOfferYesterdaysHistory() {
        // For 1 January 2025 the history starts on the day before at 08:00.
        const QStringList args = DemoSiteAArgs(QDate(2025, 1, 1));
        QCOMPARE(args.mid(args.indexOf("--hist-start"), 2),
                 QStringList({"--hist-start", "2024-12-31 08:00:00"}));
        QCOMPARE(args.value(args.indexOf("--hist-files") + 1), QString::number(kDemoHistFiles));
    }

    void historyCommandDownloadsFromTheDemoRecorder() {
        TShellFolder folder;
        const QString saved = QDir::currentPath();
        // The test works inside the temporary folder; the old current folder is restored at the
        // end.
        QDir::setCurrent(folder.Path());
        TDemoSimulator sim;
        // Started with today's date, so the recorder's history belongs to yesterday, as checked
        // below.
        sim.Start(BinDir() + "/zybsim", DemoSiteAArgs(QDate::currentDate()));
        // Mode is off before configuring, so the window opens in single-device mode.
        AppIni().WriteBool("ExeSet", "Mode", false);
        ConfigureDemo(sim.Port());
        {
            TRecMgrMain w;
            InstallShellWork(w);
            w.show();
            QVERIFY(!MultiDeviceMode());
            auto* dev = dynamic_cast<TZybDevice*>(w.CurrentDevice());
            QVERIFY(dev);
            QVERIFY(w.Action(cmFileHis)->isVisible());
            QVERIFY(w.Action(cmFileHis)->isEnabled());
            QVERIFY(w.Action(cmFileMerge)->isEnabled());

            int listed = -1;
            QString hint;
            bool portOpenInside = false;
            bool downloaded = false;
            // trigger blocks in the history dialog's modal loop, so this zero-delay timer first
            // runs with that dialog active and drives it from inside.
            QTimer::singleShot(0, [&] {
                auto* dlg = qobject_cast<THisData*>(QApplication::activeModalWidget());
                if (!dlg)
                    return;
                // The port must be open while the history window is showing.
                portOpenInside = dev->Linker()->Active();
                // If no file is listed within 15 s, closing the dialog lets trigger return, so the
                // checks below fail instead of hanging.
                if (!QTest::qWaitFor([&] { return dlg->FileList()->topLevelItemCount() > 0; },
                                     15000)) {
                    dlg->CloseButton()->click();
                    return;
                }
                listed = dlg->FileList()->topLevelItemCount();
                dlg->ToggleChecked(1);
                dlg->ToggleChecked(2);
                dlg->Download();
                // Waits up to 60 s for the two ticked files to download.
                downloaded = QTest::qWaitFor([&] { return !dlg->Downloading(); }, 60000);
                hint = dlg->HintLabel()->text();
                dlg->CloseButton()->click();
            });
            w.Action(cmFileHis)->trigger();
            QVERIFY(portOpenInside);
            QVERIFY(downloaded);
            QCOMPARE(listed, kDemoHistFiles);
            QCOMPARE(hint, QString("Download is finished"));
            // The window has gone and taken the port with it.
            QVERIFY(!dev->Linker()->Active());
            QVERIFY(!dev->HistMode());
            const QString hisDir = ProgramDir() + "Data/History";
            QCOMPARE(AppIni().ReadString("ExeSet", "HisDir", ""), hisDir);
            // Each of the two downloaded files holds kDemoHistRows rows and starts yesterday.
            for (int i : {1, 2}) {
                TRecFile f(hisDir + QStringLiteral("/HistData%1.NHD").arg(i), faReadOnly);
                f.LoadFileInfo(false);
                QCOMPARE(f.RowCount(), kDemoHistRows);
                QCOMPARE(f.StartTime().date(), QDate::currentDate().addDays(-1));
            }

            // The merge window offers that folder; the two files an hour apart become one
            // recording with the hour between them as break rows.
            QString offered;
            // Run the same way inside the merge dialog's modal loop: records the folder it offers
            // and presses Merge.
            QTimer::singleShot(0, [&] {
                auto* dlg = qobject_cast<TMergeFile*>(QApplication::activeModalWidget());
                if (!dlg)
                    return;
                offered = dlg->SrcDirEdit()->text();
                dlg->MergeButton()->click();
            });
            w.Action(cmFileMerge)->trigger();
            QCOMPARE(offered, hisDir);
            TRecFile merged(hisDir + "/HisDataMerged.NHD", faReadOnly);
            merged.LoadFileInfo(false);
            QCOMPARE(merged.RowCount(), 2 * kDemoHistRows + 3600);
            // Called while the window still exists, before it leaves the block.
            w.BeforeDestroy(0);
        }
        // The simulator is stopped only after the window and its port are gone.
        sim.Stop();
        QDir::setCurrent(saved);
    }
};

QTEST_MAIN(TDemoHistoryTest)
#include "tst_DemoHistory.moc"
