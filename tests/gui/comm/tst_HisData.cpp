// The history window: its list, names, ranges and folder work as plain functions; a
// download through the window against the simulated recorder over TCP and over a
// pseudo-terminal gives the files zybtool gives; stopping, refusals, a recorder that
// falls silent and a folder that cannot be written.
#include "comm/frmHisData.h"
#include "comm/uHisList.h"
#include "comm/uMbLinker.h"
#include "comm/uZybDevice.h"
#include "devices/uDevTree.h"
#include "recdata/uRecFile.h"
#include "recdata/uRecTypes.h"
#include "shell/uLanguage.h"
#include "uLogCatcher.h"
#include "uSimServer.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The main window as far as the history window needs one: questions are answered as
// told and remembered, notices in the status bar are remembered. Single-device mode.
class THisHost : public TAppHost {
public:
    // Registers this object as the application host for as long as it lives, and the destructor
    // clears the registration so that later code never reaches a destroyed host; each new THisHost
    // replaces the one registered before it.
    THisHost() { SetAppHost(this); }
    ~THisHost() override { SetAppHost(nullptr); }
    // Every message text is recorded in Boxes in order. Only a yes/no box (the low four bits of
    // flags equal to mbYesNo) gets Answer; any other kind gets idOK. A test therefore sets Answer
    // before the call that asks.
    int MessageBox(const QString& text, int flags) override {
        Boxes << text;
        return (flags & 0x0F) == mbYesNo ? Answer : idOK;
    }
    // Status-bar texts are kept in order; the refused-range test waits for the recorder's refusal
    // to appear here.
    void Notify(const QString& aText) override { Notices << aText; }
    bool MultiDeviceMode() const override { return false; }
    // Starts as idYes; tests switch it to idNo to refuse the prefix question, the stop question or
    // an overwrite.
    int Answer = idYes;
    QStringList Boxes;
    QStringList Notices;
};

// A program folder of its own, the host, and one recorder on one port.
struct TRig {
    // Settings are first rooted in Dir, then the tree gets one linker and the linker one device at
    // address 1. aWhere is used only for the serial link and aTcpPort only for TCP.
    explicit TRig(bool aTcp, const QString& aWhere, int aTcpPort) {
        InitTestAppUtils(Dir.Path());
        auto p = std::make_unique<TModbusLinker>(Tree.get());
        p->SetUseTcp(aTcp);
        if (aTcp) {
            p->DevHost = QStringLiteral("127.0.0.1");
            p->DevPort = aTcpPort;
        } else {
            p->SetComName(aWhere);
            p->Baudrate = 115200;
        }
        // The same timeout of 400 is passed to zybtool as --timeout 400 in the download test, so
        // both sides ask the recorder with equal settings.
        p->SetTimeout(400);
        p->SetPeriod(0);
        // Port and Dev are taken as raw pointers before ownership moves into Tree and Port; they
        // stay valid until Tree is reset in the destructor.
        Port = p.get();
        Tree->Add(std::move(p));
        auto d = std::make_unique<TZybDevice>(Port);
        d->SetAddr(1);
        Dev = d.get();
        Port->Add(std::move(d));
    }
    // Order matters: the port is made inactive while the tree that owns it still exists, and the
    // application utilities are shut down last.
    ~TRig() {
        Port->SetActive(false);
        Tree.reset();
        DoneAppUtils();
    }
    // Members are built in this order, so Dir exists before the constructor body uses its path.
    // Host and Dir outlive the explicit Tree.reset() in the destructor.
    TTempDir Dir;
    THisHost Host;
    // Owns the linker, which in turn owns the device.
    std::unique_ptr<TRecTree> Tree = std::make_unique<TRecTree>();
    TModbusLinker* Port = nullptr;
    TZybDevice* Dev = nullptr;
};

// Exactly one link is served, because Pty is always the opposite of Tcp. The port is given as 0
// and read back through TcpPort(). Each of aFiles files holds 700 rows of 3 channels and starts at
// a fixed UTC time, so names and times can be compared with fixed texts.
TSimConfig SimConfig(bool aTcp, int aFiles = 3) {
    TSimConfig c = DefaultSimConfig();
    c.Tcp = aTcp;
    c.TcpPort = 0;
    c.Pty = !aTcp;
    c.Channels = 3;
    c.HistFiles = aFiles;
    c.HistRows = 700;
    c.HistStart = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC);
    return c;
}

// A file that takes many seconds to download: the test acts while it runs.
TSimConfig LongDownload() {
    // One file of 100000 rows with each reply delayed by 20 ms, so the download is still running
    // while the test checks, closes or kills things.
    TSimConfig c = SimConfig(true, 1);
    c.HistRows = 100000;
    c.Faults.DelayMs = 20;
    return c;
}

// What zybtool history writes for the same request.
QString RunZybtool(const QStringList& aLink, const QStringList& aArgs) {
    // Runs BinDir/zybtool with "history", then the link, then the request. It returns an empty
    // string on success and the tool's stderr otherwise, also when 60 s pass first, so a failed
    // QCOMPARE shows the tool's own error.
    QProcess tool;
    tool.start(BinDir() + QStringLiteral("/zybtool"),
               QStringList{QStringLiteral("history")} + aLink + aArgs);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return QString::fromLocal8Bit(tool.readAllStandardError());
    return QString();
}

// Waits up to 15 s until the tree widget and the Files() vector both hold aCount entries, so that
// indexing either one afterwards stays in range.
bool WaitForList(THisData& aDlg, int aCount) {
    return QTest::qWaitFor(
        [&] {
            return aDlg.FileList()->topLevelItemCount() == aCount &&
                   int(aDlg.Files().size()) == aCount;
        },
        15000);
}

// Making a line current is what enables the range panel in the download test.
void Select(THisData& aDlg, int aIndex) {
    aDlg.FileList()->setCurrentItem(aDlg.FileList()->topLevelItem(aIndex));
}

} // namespace

class THisDataTest : public QObject {
    Q_OBJECT
private slots:
    void progressPositionOfSixteenChannelsOverOneHour() {
        // T = (3600 * 16 * 2) div 1024 + 16 = 128; after the 16 descriptions 12 + 2.
        QCOMPARE(CalcProgressPos(16, 3600, 1, 16) + 2, 14);
        // Here, with zero as the first and third arguments, the position comes out as 0.
        QCOMPARE(CalcProgressPos(0, 3600, 0, 16), 0);
    }

    void lineTextsAndReadRangeLimits() {
        // One file spanning exactly one hour. The line texts are the number (index + 1), the
        // file's begin and end, the read range (the whole file at first) and the save name
        // HistData<index>.NHD.
        std::vector<TDevFileInfo> files =
            MakeFileInfos({{MakeRecTime(2024, 3, 5, 14, 7, 9), MakeRecTime(2024, 3, 5, 15, 7, 9)}});
        TDevFileInfo& f = files[0];
        QCOMPARE(HisLineTexts(f, 0),
                 QStringList({"1", "2024-03-05 14:07:09", "2024-03-05 15:07:09",
                              "2024-03-05 14:07:09", "2024-03-05 15:07:09", "HistData0.NHD"}));
        // Start picks which end of the read range is set, Given is the requested time, and Taken
        // is what is both returned and stored. Times before the file clamp to FileBegin and times
        // after it clamp to FileEnd.
        struct TCase {
            bool Start;
            QDateTime Given;
            QDateTime Taken;
        };
        const TCase cases[] = {
            {true, MakeRecTime(2024, 3, 5, 13, 0, 0), f.FileBegin},
            {true, MakeRecTime(2024, 3, 5, 16, 0, 0), f.FileEnd},
            {true, MakeRecTime(2024, 3, 5, 14, 30, 0), MakeRecTime(2024, 3, 5, 14, 30, 0)},
            {false, MakeRecTime(2024, 3, 6, 0, 0, 0), f.FileEnd},
            {false, MakeRecTime(2024, 3, 4, 0, 0, 0), f.FileBegin},
            // A local time from a picker counts as the wall-clock time it shows.
            {false, QDateTime(QDate(2024, 3, 5), QTime(14, 40, 0)),
             MakeRecTime(2024, 3, 5, 14, 40, 0)},
        };
        // All cases run on the same f. The fifth one sets ReadEnd to FileBegin while ReadBegin is
        // still 14:30, and this is accepted, so nothing here keeps the start before the end.
        for (const TCase& c : cases) {
            QCOMPARE(SetHisReadTime(f, c.Start, c.Given), c.Taken);
            QCOMPARE(c.Start ? f.ReadBegin : f.ReadEnd, c.Taken);
        }
    }

    // Columns are the typed text, whether it applies to all files as a prefix, the selected row
    // (-1 for none) and the expected SaveFile of each of the three files.
    void renameNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("names");
        // As a prefix, the slash becomes a blank and each file gets prefix + index + ".NHD", for
        // example "Plant A B" + "1" + ".NHD".
        QTest::newRow("prefix with slash")
            << "Plant A/B" << true << -1
            << QStringList{"Plant A B0.NHD", "Plant A B1.NHD", "Plant A B2.NHD"};
        // Each forbidden character becomes a blank and the outer blanks are dropped. With the
        // prefix choice, selected row 0 still renames all three files.
        QTest::newRow("nine characters")
            << " a\\b:c?d*e\"f<g>h|i " << true << 0
            << QStringList{"a b c d e f g h i0.NHD", "a b c d e f g h i1.NHD",
                           "a b c d e f g h i2.NHD"};
        // Without the prefix choice only the selected entry changes, no index is appended, and any
        // extension is replaced by .NHD.
        QTest::newRow("one entry, extension replaced")
            << "day.txt" << false << 1 << QStringList{"HistData0.NHD", "day.NHD", "HistData2.NHD"};
        QTest::newRow("one entry, no extension")
            << "北京 一号站" << false << 2
            << QStringList{"HistData0.NHD", "HistData1.NHD", "北京 一号站.NHD"};
        // With nothing selected and no prefix, no name changes, yet the call still reports
        // success.
        QTest::newRow("no selection")
            << "x" << false << -1 << QStringList{"HistData0.NHD", "HistData1.NHD", "HistData2.NHD"};
    }
    void renameNames() {
        QFETCH(QString, typed);
        QFETCH(bool, prefix);
        QFETCH(int, selected);
        QFETCH(QStringList, names);
        const QDateTime t = MakeRecTime(2024, 1, 1, 0, 0, 0);
        std::vector<TDevFileInfo> files = MakeFileInfos({{t, t}, {t, t}, {t, t}});
        // Accepted for every row, including the one that changes nothing.
        QVERIFY(RenameHisFiles(files, typed, prefix, selected));
        QStringList got;
        for (const auto& f : files)
            got << f.SaveFile;
        QCOMPARE(got, names);
        // Nothing but the nine characters and blanks: refused, nothing changes.
        QVERIFY(!RenameHisFiles(files, QStringLiteral(" /:?* "), true, 0));
        QCOMPARE(files[0].SaveFile, names[0]);
    }

    // "../up.NHD" is relative, so only its file name lands in the folder and it cannot climb out.
    // In "a.b/c" the dot belongs to the folder part, so .NHD is appended rather than replacing
    // anything.
    void targetNames() {
        // An absolute name is used as it stands, extension made ".NHD"; any other is
        // placed in the folder by its file name.
        QCOMPARE(HistoryTargetPath("/data/his", "/srv/plant/abs.dat"),
                 QString("/srv/plant/abs.NHD"));
        QCOMPARE(HistoryTargetPath("/data/his", "Plant A B0.NHD"),
                 QString("/data/his/Plant A B0.NHD"));
        QCOMPARE(HistoryTargetPath("/data/his", "../up.NHD"), QString("/data/his/up.NHD"));
        QCOMPARE(WithNhdExtension("a.b/c"), QString("a.b/c.NHD"));
    }

    // An empty text means the folder is usable, and missing levels are created on the way, as the
    // isDir check shows. A path that is a file, a path under a file, and an empty path each yield
    // a problem text.
    void saveFolderProblems() {
        TTempDir dir;
        QVERIFY(HisDirProblem(dir.File("new/deeper")).isEmpty());
        QVERIFY(QFileInfo(dir.File("new/deeper")).isDir());
        WriteWholeFile(dir.File("plain"), "x");
        QVERIFY(!HisDirProblem(dir.File("plain")).isEmpty());
        QVERIFY(!HisDirProblem(dir.File("plain/sub")).isEmpty());
        QVERIFY(!HisDirProblem(QString()).isEmpty());
    }

    // The same download runs once over TCP and once over the pseudo-terminal.
    void downloadThroughTheWindowMatchesZybtool_data() {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("tcp") << true;
        QTest::newRow("pty") << false;
    }
    void downloadThroughTheWindowMatchesZybtool() {
        QFETCH(bool, tcp);
        // The simulator is started before the rig so the link exists when the window opens the
        // port.
        TSimServer sim(SimConfig(tcp));
        sim.Start();
        QStringList link;
        {
            // The rig lives in this block, and zybtool runs only after the window is gone and the
            // port is closed, so the two never share the link.
            TRig rig(tcp, sim.SerialPath(), sim.TcpPort());
            link = tcp ? QStringList{"--tcp", QStringLiteral("127.0.0.1:%1").arg(sim.TcpPort())}
                       : QStringList{"--serial", sim.SerialPath(), "--baud", "115200"};
            link << "--addr"
                 << "1"
                 << "--timeout"
                 << "400";
            // A folder name with a blank and Chinese characters that does not exist yet; the
            // download creates it.
            const QString saveTo = rig.Dir.File(QStringLiteral("his 下载"));
            TLogCatcher log;
            {
                THisData dlg;
                // The folder of the settings is offered, and a new one is kept there.
                QCOMPARE(dlg.SaveDir(), ProgramDir() + "Data");
                // The new folder is written to the settings at once, under ExeSet/HisDir.
                dlg.SetSaveDir(saveTo);
                QCOMPARE(AppIni().ReadString("ExeSet", "HisDir", ""), saveTo);
                // Binding opens the port; the recorder's start shows the window, which
                // asks for the list by itself.
                dlg.SetDevice(rig.Dev);
                QVERIFY(rig.Port->Active());
                QVERIFY(rig.Dev->HistMode());
                QCOMPARE(rig.Dev->Progress(), static_cast<TProgressSink*>(&dlg));
                QVERIFY(!dlg.DownloadButton()->isEnabled());
                QVERIFY(WaitForList(dlg, 3));
                QCOMPARE(dlg.HintLabel()->text(), QString("History files found: 3"));
                // The simulator's own file list is the reference for the times shown in each line.
                const auto& held = sim.Recorder(1)->HistFiles();
                for (int i = 0; i < 3; ++i) {
                    QTreeWidgetItem* line = dlg.FileList()->topLevelItem(i);
                    QCOMPARE(line->text(0), QString::number(i + 1));
                    QCOMPARE(line->text(1), FormatRecTime(held[size_t(i)].Begin));
                    QCOMPARE(line->text(2), FormatRecTime(held[size_t(i)].End()));
                    QCOMPARE(line->text(5), QStringLiteral("HistData%1.NHD").arg(i));
                    // Every line starts unchecked. With nothing checked Download stays disabled,
                    // and with no current line the range panel stays disabled.
                    QCOMPARE(line->checkState(0), Qt::Unchecked);
                }
                QVERIFY(!dlg.DownloadButton()->isEnabled());
                QVERIFY(!dlg.RangePanel()->isEnabled());

                // Files 0 and 2 whole; file 1 in part, under a name with blanks and
                // Chinese characters, its range set through the pickers.
                dlg.ToggleChecked(0);
                // A single checked line is enough to enable Download.
                QVERIFY(dlg.DownloadButton()->isEnabled());
                dlg.ToggleChecked(2);
                dlg.ToggleChecked(1);
                QCOMPARE(dlg.FileList()->topLevelItem(1)->checkState(0), Qt::Checked);
                Select(dlg, 1);
                QVERIFY(dlg.RangePanel()->isEnabled());
                // 100 and 399 seconds after file 1 begins, which is 300 values inclusive. dlg_b1
                // and dlg_e1 recompute the same instants for zybtool after these locals are gone.
                const QDateTime b1 = held[1].Begin.addSecs(100), e1 = held[1].Begin.addSecs(399);
                // Each picker change writes straight into ReadBegin or ReadEnd and into column 3
                // of the line.
                dlg.StartTime()->setTime(b1.time());
                dlg.EndTime()->setTime(e1.time());
                QCOMPARE(dlg.Files()[1].ReadBegin, b1);
                QCOMPARE(dlg.Files()[1].ReadEnd, e1);
                QCOMPARE(dlg.FileList()->topLevelItem(1)->text(3), FormatRecTime(b1));
                // An earlier start than the file's is raised to the file's start.
                dlg.StartDate()->setDate(held[1].Begin.date().addDays(-1));
                QCOMPARE(dlg.Files()[1].ReadBegin, held[1].Begin);
                QCOMPARE(dlg.StartDate()->date(), held[1].Begin.date());
                // The date is set back before the time, which brings ReadBegin back to b1.
                dlg.StartDate()->setDate(b1.date());
                dlg.StartTime()->setTime(b1.time());
                QCOMPARE(dlg.Files()[1].ReadBegin, b1);

                rig.Host.Answer = idNo; // not as a prefix: the selected entry only
                // The rename prompt is modal, so a zero-delay timer fills it from inside its event
                // loop: it checks the offered "HisData", types the new name and accepts through a
                // queued call. If no modal widget or Edit field is found, nothing happens and the
                // comparisons below fail.
                QTimer::singleShot(0, [] {
                    QWidget* box = QApplication::activeModalWidget();
                    auto* edit = box ? box->findChild<QLineEdit*>("Edit") : nullptr;
                    if (edit) {
                        QCOMPARE(edit->text(), QString("HisData"));
                        edit->setText(QStringLiteral("站 B/1.dat"));
                        QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
                    }
                });
                dlg.Rename();
                QCOMPARE(rig.Host.Boxes.value(0), QString("Apply to all as prefix?"));
                QCOMPARE(dlg.Files()[1].SaveFile, QString("站 B 1.NHD"));
                QCOMPARE(dlg.FileList()->topLevelItem(1)->text(5), QString("站 B 1.NHD"));

                // While downloading, Update, Download and the list are all disabled. The wait
                // allows 60 s for the three files.
                dlg.Download();
                QVERIFY(dlg.Downloading());
                QVERIFY(!dlg.UpdateButton()->isEnabled());
                QVERIFY(!dlg.DownloadButton()->isEnabled());
                QVERIFY(!dlg.FileList()->isEnabled());
                QVERIFY(QTest::qWaitFor([&] { return !dlg.Downloading(); }, 60000));
                QCOMPARE(dlg.HintLabel()->text(), QString("Download is finished"));
                QVERIFY(dlg.UpdateButton()->isEnabled());
                QVERIFY(dlg.DownloadButton()->isEnabled());
                // When the download finishes, the bar stands at its maximum.
                QCOMPARE(dlg.ProgressBar()->value(), dlg.ProgressBar()->maximum());
            }
            // The window gone, the port is closed and the recorder out of history mode.
            QVERIFY(!rig.Port->Active());
            QVERIFY(!rig.Dev->HistMode());
            QCOMPARE(rig.Dev->Progress(), nullptr);
            QCOMPARE(log.Count(0x6902), 0); // no end notice: every file was complete
            QCOMPARE(rig.Dev->RunReport().ShortFiles, 0);

            const QString ref = rig.Dir.File("ref");
            // zybtool fetches files 0 and 2 whole into ref, and file 1 from b1 to e1 into
            // ref/part; each result is compared byte for byte with the window's file.
            QCOMPARE(RunZybtool(link, {"--download", "0,2", "--dir", ref}), QString());
            QCOMPARE(
                RunZybtool(link, {"--download", "1", "--dir", ref + "/part", "--from",
                                  FormatRecTime(dlg_b1(sim)), "--to", FormatRecTime(dlg_e1(sim))}),
                QString());
            for (const char* name : {"HistData0.NHD", "HistData2.NHD"}) {
                const QByteArray mine = ReadWholeFile(saveTo + "/" + name);
                // The whole files must exceed 768 + 3 × 160 = 1248 bytes, so two equally short
                // files cannot pass the comparison.
                QVERIFY(mine.size() > 768 + 3 * 160);
                QCOMPARE(mine, ReadWholeFile(ref + "/" + name));
            }
            const QByteArray part = ReadWholeFile(saveTo + QStringLiteral("/站 B 1.NHD"));
            // 300 values (100 to 399 inclusive) × 3 channels × 2, giving 768 + 480 + 1800 = 3048
            // bytes.
            QCOMPARE(part.size(), 768 + 160 * 3 + 300 * 3 * 2);
            QCOMPARE(part, ReadWholeFile(ref + "/part/HistData1.NHD"));
        }
    }

    // With no files, the hint reports 0 and Select All is disabled. Download then starts nothing
    // and leaves the hint unchanged.
    void emptyListAndNothingChecked() {
        TSimServer sim(SimConfig(true, 0));
        sim.Start();
        TRig rig(true, QString(), sim.TcpPort());
        THisData dlg;
        dlg.SetSaveDir(rig.Dir.File("out"));
        dlg.SetDevice(rig.Dev);
        QVERIFY(QTest::qWaitFor(
            [&] { return dlg.HintLabel()->text() == QString("History files found: 0"); }, 5000));
        QCOMPARE(dlg.FileList()->topLevelItemCount(), 0);
        QVERIFY(!dlg.SelectAllButton()->isEnabled());
        const QString hint = dlg.HintLabel()->text();
        dlg.Download();
        QVERIFY(!dlg.Downloading());
        QCOMPARE(dlg.HintLabel()->text(), hint);

        // A recorder with files, none checked: finished at once, nothing written.
        TSimServer sim2(SimConfig(true, 2));
        // A second simulator and rig with two files. Here Download with no line checked reports
        // finished at once and writes no file.
        sim2.Start();
        TRig rig2(true, QString(), sim2.TcpPort());
        THisData dlg2;
        dlg2.SetSaveDir(rig2.Dir.File("out"));
        dlg2.SetDevice(rig2.Dev);
        QVERIFY(WaitForList(dlg2, 2));
        QVERIFY(dlg2.SelectAllButton()->isEnabled());
        dlg2.Download();
        QVERIFY(!dlg2.Downloading());
        QCOMPARE(dlg2.HintLabel()->text(), QString("Download is finished"));
        QVERIFY(QDir(rig2.Dir.File("out")).entryList(QDir::Files).isEmpty());
        // Select All marks every line.
        dlg2.SelectAll();
        QVERIFY(dlg2.DownloadButton()->isEnabled());
        for (int i = 0; i < 2; ++i)
            QCOMPARE(dlg2.FileList()->topLevelItem(i)->checkState(0), Qt::Checked);
    }

    void closeDuringADownloadAsksAndStops() {
        TSimServer sim(LongDownload());
        sim.Start();
        TRig rig(true, QString(), sim.TcpPort());
        TLogCatcher log;
        // Shown modally and destroyed after it, as the main window's command does.
        auto dlg = std::make_unique<THisData>();
        dlg->SetSaveDir(rig.Dir.File("out"));
        dlg->SetDevice(rig.Dev);
        QVERIFY(WaitForList(*dlg, 1));
        dlg->SelectAll();
        dlg->Download();
        const QString file = rig.Dir.File("out/HistData0.NHD");
        // Waits until the file has grown 4096 bytes past 1248, which shows the download is under
        // way before the close is tried.
        QVERIFY(
            QTest::qWaitFor([&] { return QFileInfo(file).size() > 768 + 3 * 160 + 4096; }, 20000));
        // No: the download goes on.
        rig.Host.Answer = idNo;
        dlg->CloseByButton();
        QCOMPARE(rig.Host.Boxes.last(), QString("Do you want to stop downloading?"));
        QVERIFY(dlg->isVisible());
        QVERIFY(dlg->Downloading());
        rig.Host.Answer = idYes;
        // Answering Yes hides the window as rejected, and the device logs "comm is end" exactly
        // once.
        dlg->CloseByButton();
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QVERIFY(QTest::qWaitFor([&] { return log.Count(0x6902, "comm is end") == 1; }, 5000));
        // Destroying the window closes the port.
        dlg.reset();
        QVERIFY(!rig.Port->Active());
        // Nothing more is asked for: the part written stays and stops growing.
        const qint64 size = QFileInfo(file).size();
        QVERIFY(size > 768 + 3 * 160 + 4096);
        // Far below the size the file's 100000 rows would reach at 3 × 2 bytes each, so the
        // download did stop early.
        QVERIFY(size < 768 + 3 * 160 + 100000 * 6);
        // After 300 ms with no change in size, nothing more is being written.
        QTest::qWait(300);
        QCOMPARE(QFileInfo(file).size(), size);
    }

    // An existing HistData1.NHD together with a No to the overwrite question. File 1 keeps its
    // bytes and file 0 is still downloaded, but the hint never says finished and Download is
    // enabled again.
    void overwriteRefusedLeavesTheFile() {
        TSimServer sim(SimConfig(true, 2));
        sim.Start();
        TRig rig(true, QString(), sim.TcpPort());
        QDir().mkpath(rig.Dir.File("out"));
        WriteWholeFile(rig.Dir.File("out/HistData1.NHD"), "keep me");
        THisData dlg;
        dlg.SetSaveDir(rig.Dir.File("out"));
        dlg.SetDevice(rig.Dev);
        QVERIFY(WaitForList(dlg, 2));
        dlg.SelectAll();
        rig.Host.Answer = idNo;
        dlg.Download();
        QVERIFY(QTest::qWaitFor([&] { return !dlg.Downloading(); }, 30000));
        QCOMPARE(rig.Host.Boxes.last(),
                 rig.Dir.File("out/HistData1.NHD") + "\nFile is exist, overwrite it?");
        QCOMPARE(ReadWholeFile(rig.Dir.File("out/HistData1.NHD")), QByteArray("keep me"));
        QVERIFY(QFileInfo(rig.Dir.File("out/HistData0.NHD")).size() > 768);
        QVERIFY(dlg.DownloadButton()->isEnabled());
        QVERIFY(dlg.HintLabel()->text() != QString("Download is finished"));
    }

    // The save folder lies under a plain file. The list is still fetched, and the folder is only
    // checked when Download is pressed: the box text is also shown as the hint, and both buttons
    // come back.
    void unwritableFolderIsToldAndNothingIsDone() {
        TSimServer sim(SimConfig(true, 1));
        sim.Start();
        TRig rig(true, QString(), sim.TcpPort());
        WriteWholeFile(rig.Dir.File("plain"), "x");
        THisData dlg;
        dlg.SetSaveDir(rig.Dir.File("plain/sub"));
        dlg.SetDevice(rig.Dev);
        QVERIFY(WaitForList(dlg, 1));
        dlg.SelectAll();
        dlg.Download();
        QVERIFY(QTest::qWaitFor([&] { return !dlg.Downloading(); }, 5000));
        QVERIFY(rig.Host.Boxes.last().contains("cannot be created"));
        QCOMPARE(dlg.HintLabel()->text(), rig.Host.Boxes.last());
        QVERIFY(dlg.DownloadButton()->isEnabled());
        QVERIFY(dlg.UpdateButton()->isEnabled());
    }

    void refusedRangeIsShownAndEndsTheDownload() {
        TSimServer sim(SimConfig(true, 1));
        sim.Start();
        TRig rig(true, QString(), sim.TcpPort());
        THisData dlg;
        dlg.SetSaveDir(rig.Dir.File("out"));
        dlg.SetDevice(rig.Dev);
        QVERIFY(WaitForList(dlg, 1));
        dlg.ToggleChecked(0);
        Select(dlg, 0);
        // A start after the end is the user's to set; the recorder refuses it.
        const TDevFileInfo f = dlg.Files()[0];
        // The end is set first, so the later start ends up after it. The recorder's refusal text
        // becomes the hint and is passed to Notify.
        dlg.EndTime()->setTime(f.FileBegin.addSecs(10).time());
        dlg.StartTime()->setTime(f.FileBegin.addSecs(20).time());
        QVERIFY(dlg.Files()[0].ReadBegin > dlg.Files()[0].ReadEnd);
        dlg.Download();
        QVERIFY(QTest::qWaitFor([&] { return !dlg.Downloading(); }, 10000));
        const QString text("history record info: end time out of range!");
        QCOMPARE(dlg.HintLabel()->text(), text);
        QVERIFY(QTest::qWaitFor([&] { return rig.Host.Notices.contains(text); }, 5000));
        QVERIFY(dlg.DownloadButton()->isEnabled());
    }

    void silentRecorderEndsTheDownloadAndKeepsTheFile() {
        TSimConfig c = LongDownload();
        // The simulator is held by pointer so it can be destroyed in the middle of the download,
        // leaving the recorder silent.
        auto sim = std::make_unique<TSimServer>(c);
        sim->Start();
        TRig rig(true, QString(), sim->TcpPort());
        TLogCatcher log;
        THisData dlg;
        dlg.SetSaveDir(rig.Dir.File("out"));
        dlg.SetDevice(rig.Dev);
        QVERIFY(WaitForList(dlg, 1));
        dlg.SelectAll();
        dlg.Download();
        const QString file = rig.Dir.File("out/HistData0.NHD");
        QVERIFY(
            QTest::qWaitFor([&] { return QFileInfo(file).size() > 768 + 3 * 160 + 2048; }, 20000));
        sim.reset();
        // The download must end by itself within 30 s, logging "comm is end" at least once, with
        // the buttons back and the part already written kept.
        QVERIFY(QTest::qWaitFor([&] { return !dlg.Downloading(); }, 30000));
        QVERIFY(log.Count(0x6902, "comm is end") >= 1);
        QVERIFY(dlg.DownloadButton()->isEnabled());
        QVERIFY(dlg.UpdateButton()->isEnabled());
        QVERIFY(QFileInfo(file).size() > 768 + 3 * 160 + 2048);
    }

    // The catalogues ZYB_*.qm are copied into the temporary program folder. Switching to Chinese
    // retranslates the open window, including header column 3. QTRY_COMPARE retries because the
    // new texts may arrive through events.
    void textsFollowTheLanguage() {
        TTempDir dir;
        InitTestAppUtils(dir.Path());
        // The catalogues are looked for in the program folder.
        for (const QString& qm : QDir(BinDir()).entryList({QStringLiteral("ZYB_*.qm")}))
            QFile::copy(BinDir() + QLatin1Char('/') + qm, dir.File(qm));
        THisData dlg;
        QCOMPARE(dlg.windowTitle(), QString("History Data"));
        QCOMPARE(dlg.DownloadButton()->text(), QString("&Download"));
        QVERIFY(SelectLanguage(QString::fromLatin1(kLangChinese)));
        QTRY_COMPARE(dlg.windowTitle(), QString("历史数据"));
        QCOMPARE(dlg.DownloadButton()->text(), QString("下载(&D)"));
        QCOMPARE(dlg.FileList()->headerItem()->text(3), QString("开始读取"));
        SelectLanguage(QString::fromLatin1(kLangEnglish));
        QTRY_COMPARE(dlg.windowTitle(), QString("History Data"));
        DoneAppUtils();
    }

private:
    // The same instants as b1 and e1 in the download test, taken from the simulator because those
    // locals are out of scope once the window is gone.
    static QDateTime dlg_b1(const TSimServer& aSim) {
        return aSim.Recorder(1)->HistFiles()[1].Begin.addSecs(100);
    }
    static QDateTime dlg_e1(const TSimServer& aSim) {
        return aSim.Recorder(1)->HistFiles()[1].Begin.addSecs(399);
    }
};

// Creates the application and runs each private slot; a slot ending in _data feeds its rows to the
// slot of the same name.
QTEST_MAIN(THisDataTest)
#include "tst_HisData.moc"
