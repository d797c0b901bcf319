/*
 * Sets up and drives a demo run against simulated recorders. TDemoRun::Prepare starts two
 * simulator processes through TDemoSimulator, which reads the endpoints each one prints. It then
 * writes the settings for single-device mode, a device tree file pointing at the simulators, and a
 * generated record file. A failing step is collected or logged and does not stop the others. Once
 * the main window exists, Run reports any start problems, opens the record file, and in
 * multi-device mode starts acquisition and arranges the views, while a polling timer waits for a
 * sampling recorder. Stop, or the simulator's destructor, ends the processes.
 */
#include "uDemo.h"

#include "devices/frmDevTree.h"
#include "devices/uDevTree.h"
#include "frmRecMgrMain.h"
#include "recdata/uRecGen.h"
#include "uLanguage.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"
#include "views/frmDigitView.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>

#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#endif

bool IsDemoRun(const QStringList& aArgs) {
    // Only an exact "--demo" argument counts.
    return aArgs.contains(QStringLiteral("--demo"));
}

QString DemoFolder() {
    // When no writable location is known, the base falls back to ".zyb" in the home folder; the
    // returned path ends in '/' so callers can append file names.
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.zyb");
    const QString folder = base + QStringLiteral("/demo/");
    QDir().mkpath(folder);
    return folder;
}

int ParseSimulatorPort(const QString& aOutput) {
    static const QRegularExpression line(QStringLiteral("^tcp \\S+:(\\d+)\\s*$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(aOutput);
    if (!m.hasMatch())
        return 0;
    const int port = m.captured(1).toInt();
    return port > 0 && port <= 65535 ? port : 0;
}

QString ParseSimulatorPty(const QString& aOutput) {
    // The path must start with '/': "pty /dev/pts/5" gives "/dev/pts/5", and no such line gives an
    // empty string.
    static const QRegularExpression line(QStringLiteral("^pty (/\\S+)\\s*$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(aOutput);
    return m.hasMatch() ? m.captured(1) : QString();
}

TDemoSimulator::~TDemoSimulator() {
    Stop();
}

bool TDemoSimulator::Running() const {
    return FProcess && FProcess->state() == QProcess::Running;
}

void TDemoSimulator::Start(const QString& aProgram, const QStringList& aArgs, int aTimeoutMs) {
    // A restart first ends any previous process. The TCP endpoint requested below has port 0, and
    // the port actually used is read back from the output.
    Stop();
    FProcess = std::make_unique<QProcess>();
    FProcess->setProcessChannelMode(QProcess::SeparateChannels);
#ifdef __linux__
    // The simulator must not outlive the program, however the program ends.
    FProcess->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    FProcess->start(aProgram, QStringList(aArgs)
                                  << QStringLiteral("--tcp") << QStringLiteral("127.0.0.1:0"));
    if (!FProcess->waitForStarted(aTimeoutMs))
        throw EZybError(QStringLiteral("%1: %2").arg(aProgram, FProcess->errorString()));
    const bool wantPty = aArgs.contains(QStringLiteral("--pty"));
    // A pty path is waited for only when "--pty" was passed; a port is always required.
    auto ready = [&] { return FPort != 0 && (!wantPty || !FPty.isEmpty()); };
    QString out;
    QElapsedTimer timer;
    timer.start();
    // All output so far is reparsed each round, so a line split across two reads still matches
    // once it is complete. The deadline is checked at the top of the loop, so the last round can
    // run up to 100 ms past aTimeoutMs.
    while (!ready() && timer.elapsed() < aTimeoutMs) {
        // A simulator that exits early is reported with its standard error text.
        if (FProcess->state() != QProcess::Running) {
            const QString err = QString::fromLocal8Bit(FProcess->readAllStandardError()).trimmed();
            FProcess.reset();
            throw EZybError(QStringLiteral("%1: %2").arg(aProgram, err));
        }
        FProcess->waitForReadyRead(100);
        out += QString::fromLocal8Bit(FProcess->readAllStandardOutput());
        FPort = ParseSimulatorPort(out);
        FPty = ParseSimulatorPty(out);
    }
    // On timeout the process is stopped, which also clears the endpoints before the throw.
    if (!ready()) {
        Stop();
        throw EZybError(QStringLiteral("%1: no endpoint reported").arg(aProgram));
    }
}

void TDemoSimulator::Stop() {
    // The endpoints are cleared even when there is no process, so a failed start leaves port 0 and
    // an empty pty path.
    FPort = 0;
    FPty.clear();
    if (!FProcess)
        return;
    // Terminate first, then kill after 3 s without exit; the whole stop waits at most about 6 s.
    if (FProcess->state() != QProcess::NotRunning) {
        FProcess->terminate();
        if (!FProcess->waitForFinished(3000)) {
            FProcess->kill();
            FProcess->waitForFinished(3000);
        }
    }
    FProcess.reset();
}

void ConfigureDemo(int aSingleTcpPort) {
    TIniFile& ini = AppIni();
    // The demo's own defaults fill what the folder's settings do not have yet.
    const QString defaults = FindSharedFile(QStringLiteral("zyb-demo.ini"));
    if (!defaults.isEmpty()) {
        const QSettings src(defaults, QSettings::IniFormat);
        // Keys read as "section/name" are split at the first '/'. A key without a section yields
        // an empty name and is skipped, and values already in the settings are never overwritten.
        for (const QString& key : src.allKeys()) {
            const QString sect = key.section(QLatin1Char('/'), 0, 0);
            const QString name = key.section(QLatin1Char('/'), 1);
            if (!name.isEmpty() && !ini.ValueExists(sect, name))
                ini.WriteString(sect, name, src.value(key).toString());
        }
    }
    // The run mode the user chose (Tool, Run Mode) stays: single-device mode is where
    // the demo's recorder offers its history files for download.
    if (!ini.ValueExists(QStringLiteral("ExeSet"), QStringLiteral("Mode")))
        ini.WriteBool(QStringLiteral("ExeSet"), QStringLiteral("Mode"), true);
    // Downloaded history gets a folder of its own, apart from the demo's record file, so
    // that the merge window offers a folder of one recorder's files.
    if (!ini.ValueExists(QStringLiteral("ExeSet"), QStringLiteral("HisDir")))
        ini.WriteString(QStringLiteral("ExeSet"), QStringLiteral("HisDir"),
                        ProgramDir() + QStringLiteral("Data/History"));
    // The TCP settings are written on every run, because the simulator's port differs each time; a
    // site A that failed to start leaves port 0 here.
    ini.WriteBool(QStringLiteral("ComSet"), QStringLiteral("UseTcp"), true);
    ini.WriteString(QStringLiteral("ComSet"), QStringLiteral("DevHost"),
                    QStringLiteral("127.0.0.1"));
    ini.WriteInteger(QStringLiteral("ComSet"), QStringLiteral("DevPort"), aSingleTcpPort);
}

namespace {

TRecPort* AddDemoPort(TRecTree& aTree) {
    // The new port is created by the tree and then added to it; the added port is returned.
    return aTree.AddPort(aTree.NewPort());
}

TRecPort* AddDemoTcpPort(TRecTree& aTree, int aPort) {
    TRecPort* port = AddDemoPort(aTree);
    port->SetUseTcp(true);
    port->DevHost = QStringLiteral("127.0.0.1");
    port->DevPort = aPort;
    return port;
}

void AddDemoRecorders(TRecTree& aTree, TRecPort* aPort, std::initializer_list<TColor> aColors) {
    // One recorder per colour, with addresses 1, 2, … in the order the colours are listed.
    int addr = 1;
    for (TColor color : aColors) {
        TRecDevice* dev = aTree.AddDevice(aPort, aTree.NewDevice(aPort));
        dev->SetAddr(addr++);
        dev->SetBackColor(color);
    }
}

} // namespace

void WriteDemoTree(const QString& aFileName, const TDemoSites& aSites) {
    TRecTree tree;
    // A site whose endpoint is missing (port 0 or empty pty) is left out of the tree, so a failed
    // simulator adds no port.
    if (aSites.TcpA > 0)
        // Deep colours: the digital view draws its texts in white and cream on them.
        AddDemoRecorders(tree, AddDemoTcpPort(tree, aSites.TcpA), {0x00646000, 0x00783C1E});
    if (aSites.TcpB > 0) {
        TRecPort* port = AddDemoTcpPort(tree, aSites.TcpB);
        AddDemoRecorders(tree, port, {0x00286428, 0x0064286E, 0x00144678});
        // One recorder left switched off, as a site often has one out of service.
        port->Device(2)->SetState(dsDisabled);
    }
    // Site A's simulator also offers the pty: one recorder on a serial port at 115200 baud.
    if (!aSites.Pty.isEmpty()) {
        TRecPort* port = AddDemoPort(tree);
        port->SetComName(aSites.Pty);
        port->Baudrate = 115200;
        AddDemoRecorders(tree, port, {0x005A4646});
    }
    // Saved to the path exactly as given; Prepare passes a relative name, so it lands in the
    // working directory.
    tree.SaveToFile(aFileName);
}

QString MakeDemoRecordFile() {
    const QString folder = ProgramDir() + QStringLiteral("Data");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/demo.NHD");
    // An existing non-empty file is reused; otherwise 8 channels and 24 * 3600 / 10 = 8640 rows
    // are generated at interval 10, with breaks.
    if (!QFileInfo(file).isFile() || QFileInfo(file).size() == 0) {
        TRecGenOptions o;
        o.Chans = 8;
        o.Rows = 24 * 3600 / 10;
        o.Interval = 10;
        o.Breaks = true;
        GenerateRecFile(file, o);
    }
    return file;
}

namespace {

// The first recorder of the tree that samples, or null.
TRecDevice* FirstSampling() {
    TRecTree& tree = RecTree();
    // Ports are scanned in tree order, then each port's devices, so the first match is the lowest
    // port and index.
    for (int p = 0; p < tree.Count(); ++p) {
        TRecPort* port = tree.Port(p);
        for (int d = 0; d < port->Count(); ++d)
            if (port->Device(d)->State() == dsSample)
                return port->Device(d);
    }
    return nullptr;
}

// The focused recorder's live trend on the left and every recorder's values on the
// right, so that a first look shows all of the site at once; other windows lie behind.
void PlaceDigitsBesideTrend(TRecMgrMain& aMain) {
    QMdiArea* area = aMain.MdiArea();
    // Taken before the digit command runs, since that command may make its own window the active
    // one.
    QMdiSubWindow* trend = area->activeSubWindow();
    if (QAction* digit = aMain.Action(cmViewDigit); digit->isEnabled())
        digit->trigger();
    auto* digits = qobject_cast<TDigitView*>(RecTree().ChList());
    QMdiSubWindow* side = digits ? digits->Frame() : nullptr;
    // Nothing is arranged when either window is missing or both are the same window.
    if (!trend || !side || trend == side)
        return;
    const QRect all = area->viewport()->rect();
    // Every window is set normal and filled to the viewport, so the ones not placed below lie
    // full-size behind. With a 1001-pixel width, the trend gets 0..499 and the digit view starts
    // at 500 and is 501 pixels wide.
    for (QMdiSubWindow* sub : area->subWindowList()) {
        sub->showNormal();
        sub->setGeometry(all);
    }
    const int half = all.width() / 2;
    trend->setGeometry(0, 0, half, all.height());
    side->setGeometry(half, 0, all.width() - half, all.height());
    side->raise();
    // The digit view is raised first, then the trend is activated and raised, so the trend ends up
    // active and in front.
    area->setActiveSubWindow(trend);
    trend->raise();
}

// Focuses the first recorder that samples as a user would, by its line in the tree
// window, once one does; gives up after a while (recorders that never answer).
void FocusFirstSampling(TRecMgrMain& aMain) {
    // Polls every 200 ms, with the timer owned by the main window. The try counter is shared so it
    // persists across the lambda's calls; the timer is released once a line is focused or after
    // 101 ticks, about 20 s.
    auto* timer = new QTimer(&aMain);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, &aMain, [&aMain, timer, tries] {
        TDevTreeForm* form = aMain.DevTreeForm();
        // Scans only while the tree is active; the recorder must also have a line in the tree
        // window before it is focused.
        TRecDevice* dev = RecTree().Active() ? FirstSampling() : nullptr;
        QTreeWidgetItem* line = dev ? TDevTreeForm::LineOf(dev) : nullptr;
        if (form && line) {
            form->VDT1->setCurrentItem(line);
            PlaceDigitsBesideTrend(aMain);
        }
        if ((form && line) || ++*tries > 100)
            timer->deleteLater();
    });
    timer->start(200);
}

} // namespace

void RunDemo(TRecMgrMain& aMain, const QString& aRecordFile, bool aAcquire) {
    if (!aRecordFile.isEmpty())
        aMain.OpenRecordFile(aRecordFile);
    if (!aAcquire)
        return;
    // Triggering the action runs the same path as the user's command, and only when that action is
    // enabled.
    RecTree().ExpandTree(true);
    if (QAction* start = aMain.Action(cmOnlineStart); start->isEnabled())
        start->trigger();
    FocusFirstSampling(aMain);
}

QStringList DemoSiteAArgs(const QDate& aToday) {
    // History starts at 08:00:00 on the day before aToday, in "yyyy-MM-dd" form.
    const QString histStart =
        aToday.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 08:00:00");
    return {QStringLiteral("--addr"),
            QStringLiteral("1,2"),
            QStringLiteral("--pty"),
            QStringLiteral("--hist-files"),
            QString::number(kDemoHistFiles),
            QStringLiteral("--hist-rows"),
            QString::number(kDemoHistRows),
            QStringLiteral("--hist-start"),
            histStart};
}

void TDemoRun::Prepare(const QString& aSimProgram) {
    // A simulator that fails to start is recorded in FProblems and logged; its endpoint stays
    // empty, so later steps just omit it.
    auto start = [this, &aSimProgram](TDemoSimulator& aSim, const QStringList& aArgs) {
        try {
            aSim.Start(aSimProgram, aArgs);
        } catch (const std::exception& e) {
            FProblems << QString::fromUtf8(e.what());
            WriteAppLog(0x2470, QStringLiteral("ZybMain"), lkError, FProblems.last());
        }
    };
    start(FSimA, DemoSiteAArgs(QDate::currentDate()));
    start(FSimB, {QStringLiteral("--addr"), QStringLiteral("1,2,3"), QStringLiteral("--channels"),
                  QStringLiteral("6"), QStringLiteral("--wave"), QStringLiteral("ramp"),
                  QStringLiteral("--wave-period"), QStringLiteral("120")});
    // Site A supplies both its TCP port and the pty; site B supplies only TCP.
    FSites = TDemoSites{FSimA.Port(), FSimA.PtyPath(), FSimB.Port()};
    // Single-device mode uses site A's TCP port.
    ConfigureDemo(FSites.TcpA);
    try {
        WriteDemoTree(QStringLiteral("ZybTree.xml"), FSites);
    } catch (const std::exception& e) {
        WriteAppLog(0x2472, QStringLiteral("ZybMain"), lkError, QString::fromUtf8(e.what()));
    }
    try {
        FRecordFile = MakeDemoRecordFile();
    } catch (const std::exception& e) {
        WriteAppLog(0x2471, QStringLiteral("ZybMain"), lkError, QString::fromUtf8(e.what()));
    }
}

void TDemoRun::Run(TRecMgrMain& aMain) {
    if (!FProblems.isEmpty())
        AppMessageBox(
            QCoreApplication::translate("TRecMgrMain", "The simulated recorder cannot start:\n%1")
                .arg(FProblems.join(QLatin1Char('\n'))),
            mbOK | mbIconWarning);
    // Single-device mode leaves the recorder idle, so that its history can be downloaded
    // at once; acquisition is one command away.
    RunDemo(aMain, FRecordFile, MultiDeviceMode() && (FSimA.Running() || FSimB.Running()));
}

void TDemoRun::Stop() {
    FSimA.Stop();
    FSimB.Stop();
}
