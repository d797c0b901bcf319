// zybtool acquire: records one recorder's live values into a record file, through the
// same port and driver the program uses, without windows.
#include "uCliCommand.h"
#include "uCliLink.h"
#include "uCliMqtt.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// Prints every change of the recorder's state.
class TStatePrinter : public TDevTreeView {
public:
    // The node pointer itself is the line handle, so RepaintLine can turn a handle back into a
    // node; the other view calls do nothing.
    TViewHandle AddViewLine(TViewHandle, TRecNode* aNode) override { return aNode; }
    void DeleteViewLine(TViewHandle) override {}
    bool IsLineExpanded(TViewHandle) const override { return false; }
    void SetLineExpanded(TViewHandle, bool) override {}
    void RepaintView() override {}
    void RepaintLine(TViewHandle aLine) override {
        auto* dev = dynamic_cast<TRecDevice*>(static_cast<TRecNode*>(aLine));
        // Only recorder nodes print, and a repaint with no change of state since the last print is
        // dropped; the first one always prints because FHave starts false.
        if (!dev || (FHave && dev->State() == FLast))
            return;
        FHave = true;
        FLast = dev->State();
        std::printf("state %d %s\n", int(FLast), dev->Notice().toUtf8().constData());
        std::fflush(stdout);
    }

private:
    bool FHave = false;
    // Meaningful only once FHave is set.
    TDevState FLast = dsOffline;
};

// Set as the host's OnRow; it prints the newest row only, and an empty file prints nothing.
void PrintRow(TRecDocMgr* aDoc) {
    TRecFile* f = aDoc->Data();
    const int row = f->RowCount() - 1;
    if (row < 0)
        return;
    // The row number and time come first, then each cell after a space, e.g. "row 4 <time> 1.2
    // 3.4" for two channels.
    QString line = QStringLiteral("row %1 %2").arg(row).arg(FormatRecTime(f->RowToTime(row)));
    for (int c = 0; c < f->ColCount(); ++c)
        line += QLatin1Char(' ') + f->Cellz(row, c);
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Why a run recorded nothing, as far as the driver saw it.
QString NoRowCause(const TZybDevice::TRunReport& aReport, int aChannels) {
    // Causes are tried from the most specific. With nothing taken, an exception beats refused
    // answers, which beat silence; with answers taken, the order is no channels, an exception,
    // refused answers, and then data that came too late. LastException is negative when there was
    // none; otherwise the low byte holds the exception and the next byte holds the function with
    // its top bit masked off. For example, 0x8302 prints exception 2, function 03.
    if (aReport.Taken == 0 && aReport.LastException >= 0)
        return QStringLiteral("no row recorded: the recorder answered with Modbus exception %1 "
                              "(function 0x%2)")
            .arg(aReport.LastException & 0xFF)
            .arg(QString::number(aReport.LastException >> 8 & 0x7F, 16).toUpper(), 2,
                 QLatin1Char('0'));
    if (aReport.Taken == 0 && aReport.Refused > 0)
        return QStringLiteral("no row recorded: none of the recorder's %1 answers answered the "
                              "request sent")
            .arg(aReport.Refused);
    if (aReport.Taken == 0)
        return QStringLiteral("no row recorded: the recorder never answered (check the address, "
                              "the connection and the line settings)");
    if (aChannels == 0)
        return QStringLiteral("no row recorded: the recorder reports no channels");
    if (aReport.LastException >= 0)
        return QStringLiteral("no row recorded: the recorder answered the data request with "
                              "Modbus exception %1")
            .arg(aReport.LastException & 0xFF);
    if (aReport.Refused > 0)
        return QStringLiteral("no row recorded: %1 answers did not answer the request sent")
            .arg(aReport.Refused);
    return QStringLiteral("no row recorded: the recorder sent no channel data in time");
}

// Options are checked before any port opens, and the printer, interval, break action and live file
// are all set on the device before Open starts the run.
int RunAcquire(const QStringList& args) {
    QStringList values = CliLinkValueOptions();
    values << QStringLiteral("interval") << QStringLiteral("seconds") << QStringLiteral("out")
           << QStringLiteral("break-action") << CliMqttValueOptions(QStringLiteral("mqtt-"))
           << QStringLiteral("mqtt-wait");
    // No positional arguments are accepted.
    const TCliArgs a = ParseCliArgs(args, values, {}, 0, 0);
    for (const char* req : {"interval", "seconds", "out"})
        if (!a.Values.contains(QString::fromLatin1(req)))
            throw ECliUsage(QStringLiteral("--%1 is required").arg(QString::fromLatin1(req)));
    // The interval runs from one second to one hour, and the run length from one second to a week
    // (604800 s).
    const int interval = int(a.Int(QStringLiteral("interval"), 1, 1, 3600));
    const int seconds = int(a.Int(QStringLiteral("seconds"), 1, 1, 7 * 24 * 3600));
    const int breakAct = int(a.Int(QStringLiteral("break-action"), 0, 0, 4));
    // Made absolute, so the path printed at the end and the one removed after a failed open name
    // the file the device writes.
    const QString out = QFileInfo(a.Values.value(QStringLiteral("out"))).absoluteFilePath();

    TCliHost host;
    host.OnRow = PrintRow;
    // The printer outlives the tree that reports to it.
    TStatePrinter printer;
    TCliLink link(a);
    link.Tree().SetViewTree(&printer);
    TZybDevice* dev = link.Device();
    // The device is its own view node, so its repaints reach the printer with the device as the
    // handle.
    dev->SetViewNode(dev);
    dev->SetInterval(interval);
    dev->SetBreakAct(breakAct);
    dev->SetLiveFileName(out);

    // Given in seconds and turned into milliseconds at the end; 0 is allowed.
    const int mqttWaitS = int(a.Int(QStringLiteral("mqtt-wait"), 10, 0, 3600));
    const bool mqtt = StartCliMqtt(a, QStringLiteral("mqtt-"));
    // Checked before Open creates the file, so a failed open removes only a file that this run
    // made.
    const bool existed = QFileInfo::exists(out);
    try {
        link.Open();
    } catch (...) {
        // Opening the port made the live file; a run that never started leaves nothing.
        link.Close();
        if (!existed)
            QFile::remove(out);
        if (mqtt)
            StopCliMqtt(0);
        // Rethrown after the cleanup, so the caller reports the original error.
        throw;
    }
    // A run the driver had to stop (a row that cannot be written) ends the wait early.
    CliWaitFor([dev] { return !dev->RunReport().Failure.isEmpty(); }, seconds * 1000);
    // The stop command of the program: every port closed, the end time stamped.
    link.Close();
    // Detached after Close, so states reported while closing still print.
    link.Tree().SetViewTree(nullptr);
    if (mqtt)
        if (const size_t left = StopCliMqtt(mqttWaitS * 1000))
            std::fprintf(stderr, "zybtool acquire: %zu MQTT messages not delivered\n", left);
    // With no document the run counts as zero rows and zero channels.
    const TRecFile* file = dev->RealDoc() ? dev->RealDoc()->Data() : nullptr;
    const int rows = file ? file->RowCount() : 0;
    std::printf("saved %d rows to %s\n", rows, out.toUtf8().constData());
    const TZybDevice::TRunReport report = dev->RunReport();
    // A write failure outranks an empty result; both exit by throwing, after the saved-rows line
    // has already printed.
    if (!report.Failure.isEmpty())
        throw EZybError(report.Failure);
    if (rows == 0)
        throw EZybError(NoRowCause(report, file ? file->ColCount() : 0));
    return 0;
}

} // namespace

ZYB_CLI_COMMAND(
    QStringLiteral("acquire"), QStringLiteral("record a recorder's live values into a record file"),
    QStringLiteral("usage: zybtool acquire (--tcp HOST:PORT | --serial DEVICE ...) "
                   "--addr A --interval S --seconds D --out FILE\n"
                   "                       [--period P] [--timeout MS] "
                   "[--break-action 0..4]\n") +
        CliLinkUsage() +
        QStringLiteral("  --interval S      seconds between two saved rows\n"
                       "  --seconds D       stop after this many seconds\n"
                       "  --out FILE        the live record file (emptied first)\n"
                       "  --break-action N  after three timeouts: 0 stop polling, 1 keep the "
                       "last values,\n"
                       "                    2 fill the maximum, 3 the minimum, 4 the break "
                       "marker\n"
                       "  --mqtt-host H     also publish each row to this MQTT broker; the "
                       "other\n"
                       "                    --mqtt-* options are those of zybtool publish\n"
                       "  --mqtt-wait S     at the end, wait this long for the broker to take\n"
                       "                    what is queued (default 10)\n"
                       "Prints one line per saved row and per change of the recorder's state.\n"
                       "Exits 1 with the cause when no row was recorded or a row could not be "
                       "written."),
    RunAcquire);
