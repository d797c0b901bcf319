#include "uDemo.h"

#include "frmRecMgrMain.h"
#include "recdata/uRecGen.h"
#include "uLanguage.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#endif

bool IsDemoRun(const QStringList& aArgs) {
    return aArgs.contains(QStringLiteral("--demo"));
}

QString DemoFolder() {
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

TDemoSimulator::~TDemoSimulator() {
    Stop();
}

bool TDemoSimulator::Running() const {
    return FProcess && FProcess->state() == QProcess::Running;
}

void TDemoSimulator::Start(const QString& aProgram, const QStringList& aArgs, int aTimeoutMs) {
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
    QString out;
    QElapsedTimer timer;
    timer.start();
    while (FPort == 0 && timer.elapsed() < aTimeoutMs) {
        if (FProcess->state() != QProcess::Running) {
            const QString err = QString::fromLocal8Bit(FProcess->readAllStandardError()).trimmed();
            FProcess.reset();
            throw EZybError(QStringLiteral("%1: %2").arg(aProgram, err));
        }
        FProcess->waitForReadyRead(100);
        out += QString::fromLocal8Bit(FProcess->readAllStandardOutput());
        FPort = ParseSimulatorPort(out);
    }
    if (FPort == 0) {
        Stop();
        throw EZybError(QStringLiteral("%1: no TCP port reported").arg(aProgram));
    }
}

void TDemoSimulator::Stop() {
    FPort = 0;
    if (!FProcess)
        return;
    if (FProcess->state() != QProcess::NotRunning) {
        FProcess->terminate();
        if (!FProcess->waitForFinished(3000)) {
            FProcess->kill();
            FProcess->waitForFinished(3000);
        }
    }
    FProcess.reset();
}

void ConfigureDemo(int aPort) {
    TIniFile& ini = AppIni();
    // The demo's own defaults fill what the folder's settings do not have yet.
    const QString defaults = FindSharedFile(QStringLiteral("zyb-demo.ini"));
    if (!defaults.isEmpty()) {
        const QSettings src(defaults, QSettings::IniFormat);
        for (const QString& key : src.allKeys()) {
            const QString sect = key.section(QLatin1Char('/'), 0, 0);
            const QString name = key.section(QLatin1Char('/'), 1);
            if (!name.isEmpty() && !ini.ValueExists(sect, name))
                ini.WriteString(sect, name, src.value(key).toString());
        }
    }
    ini.WriteBool(QStringLiteral("ExeSet"), QStringLiteral("Mode"), false);
    ini.WriteBool(QStringLiteral("ComSet"), QStringLiteral("UseTcp"), true);
    ini.WriteString(QStringLiteral("ComSet"), QStringLiteral("DevHost"),
                    QStringLiteral("127.0.0.1"));
    ini.WriteInteger(QStringLiteral("ComSet"), QStringLiteral("DevPort"), aPort);
}

QString MakeDemoRecordFile() {
    const QString folder = ProgramDir() + QStringLiteral("Data");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/demo.NHD");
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

void RunDemo(TRecMgrMain& aMain, const QString& aRecordFile, bool aAcquire) {
    if (!aRecordFile.isEmpty())
        aMain.OpenRecordFile(aRecordFile);
    if (!aAcquire)
        return;
    if (QAction* live = aMain.Action(cmFileNew); live->isEnabled())
        live->trigger();
    if (QAction* start = aMain.Action(cmOnlineStart); start->isEnabled())
        start->trigger();
}
