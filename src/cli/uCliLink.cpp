/*
 * Builds the port and recorder of a link command from parsed options: one Modbus port holding one
 * recorder driver, owned by a private device tree. Callers construct TCliLink, call Open, and
 * drive the recorder while CliWaitFor keeps Qt events flowing. TCliProgress moves progress notices
 * onto its own thread through a queued call. TCliHost replaces the windowed host so questions get
 * fixed answers and texts go to standard error.
 */
#include "uCliLink.h"

#include "comm/uTcpChannel.h"
#include "uCliCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <cstdio>

// Link commands pass this list to ParseCliArgs as value options, so every link command accepts the
// same option names.
QStringList CliLinkValueOptions() {
    return {QStringLiteral("tcp"),     QStringLiteral("serial"), QStringLiteral("baud"),
            QStringLiteral("parity"),  QStringLiteral("stop"),   QStringLiteral("addr"),
            QStringLiteral("timeout"), QStringLiteral("period")};
}

QString CliLinkUsage() {
    return QStringLiteral("  --tcp HOST:PORT | --serial DEVICE [--baud B] [--parity N|O|E] "
                          "[--stop 1|1.5|2]\n"
                          "  --addr A          recorder address (1..247)\n"
                          "  --timeout MS      answer timeout (default 1000)\n"
                          "  --period P        communication cycle in seconds (default 1.0)\n");
}

namespace {

// Parity is matched case-insensitively and mapped to N 0, O 1, E 2.
int ParityIndex(const QString& aText) {
    const QString t = aText.toUpper();
    if (t == QStringLiteral("N"))
        return 0;
    if (t == QStringLiteral("O"))
        return 1;
    if (t == QStringLiteral("E"))
        return 2;
    throw ECliUsage(QStringLiteral("--parity must be N, O or E, not '%1'").arg(aText));
}

// Stop bits must match exactly: "1" 0, "1.5" 1, "2" 2.
int StopIndex(const QString& aText) {
    if (aText == QStringLiteral("1"))
        return 0;
    if (aText == QStringLiteral("1.5"))
        return 1;
    if (aText == QStringLiteral("2"))
        return 2;
    throw ECliUsage(QStringLiteral("--stop must be 1, 1.5 or 2, not '%1'").arg(aText));
}

} // namespace

TCliLink::TCliLink(const TCliArgs& aArgs) {
    const bool tcp = aArgs.Values.contains(QStringLiteral("tcp"));
    const bool serial = aArgs.Values.contains(QStringLiteral("serial"));
    // Equal values mean both or neither were given, and both cases are rejected.
    if (tcp == serial)
        throw ECliUsage(QStringLiteral("give exactly one of --tcp HOST:PORT and --serial DEVICE"));
    if (!aArgs.Values.contains(QStringLiteral("addr")))
        throw ECliUsage(QStringLiteral("--addr is required"));

    auto port = std::make_unique<TModbusLinker>(&FTree);
    port->SetName(QStringLiteral("P1"));
    if (tcp) {
        const QString v = aArgs.Values.value(QStringLiteral("tcp"));
        // The last colon separates the port, so a host part may itself contain colons. A colon at
        // index 0 (empty host) or no colon at all leaves ok false, and the error is raised.
        const qsizetype colon = v.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const int p = colon > 0 ? v.mid(colon + 1).toInt(&ok) : 0;
        if (!ok || p < 1 || p > 65535)
            throw ECliUsage(QStringLiteral("--tcp must be HOST:PORT, not '%1'").arg(v));
        port->SetUseTcp(true);
        port->DevHost = v.left(colon);
        port->DevPort = p;
    } else {
        port->SetUseTcp(false);
        port->SetComName(aArgs.Values.value(QStringLiteral("serial")));
        // Serial settings are read only in this branch. Baud defaults to 9600, parity to N and
        // stop bits to 1.
        port->Baudrate = int(aArgs.Int(QStringLiteral("baud"), 9600, 50, 4000000));
        port->Parity =
            ParityIndex(aArgs.Values.value(QStringLiteral("parity"), QStringLiteral("N")));
        port->StopBit = StopIndex(aArgs.Values.value(QStringLiteral("stop"), QStringLiteral("1")));
    }
    port->SetTimeout(int(aArgs.Int(QStringLiteral("timeout"), 1000, 10, 60000)));
    // ok starts true so that an absent --period keeps the 1.0 default. A value that is not a
    // number, or lies outside 0..3600 seconds, is rejected.
    bool ok = true;
    double period = 1.0;
    if (aArgs.Values.contains(QStringLiteral("period")))
        period = aArgs.Values.value(QStringLiteral("period")).toDouble(&ok);
    if (!ok || period < 0 || period > 3600)
        throw ECliUsage(QStringLiteral("--period must be a number of seconds"));
    port->SetPeriod(period);

    // The raw pointer is taken before ownership moves into the tree. FPort and FDev stay valid as
    // long as this object's tree.
    FPort = port.get();
    FTree.Add(std::move(port));
    auto dev = std::make_unique<TZybDevice>(FPort);
    dev->SetName(QStringLiteral("D1"));
    dev->SetAddr(int(aArgs.Int(QStringLiteral("addr"), 1, 0, 255)));
    FDev = dev.get();
    FPort->Add(std::move(dev));
}

TCliLink::~TCliLink() {
    // Close may throw, and an exception must not leave a destructor, so the error is only printed.
    try {
        Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

QString TCliLink::Where() const {
    return FPort->UseTcp() ? FPort->DevHost + QLatin1Char(':') + QString::number(FPort->DevPort)
                           : FPort->ComName();
}

void TCliLink::Open() {
    try {
        // Activation errors are rethrown with the serial device or HOST:PORT in front.
        FPort->SetActive(true);
    } catch (const std::exception& e) {
        throw EZybError(
            QStringLiteral("cannot open %1: %2").arg(Where(), QString::fromUtf8(e.what())));
    }
    // Activating a TCP port can return without a live connection. The port is then deactivated
    // again and the failure is reported as an error.
    if (FPort->UseTcp() && !(FPort->Client() && FPort->Client()->Connected())) {
        FPort->SetActive(false);
        throw EZybError(QStringLiteral("cannot connect to %1").arg(Where()));
    }
}

void TCliLink::Close() {
    if (FPort)
        FPort->SetActive(false);
}

// Polls aDone: processes events for up to 10 ms, then sleeps 2 ms, between checks. On timeout it
// tests aDone once more, so a condition met right at the deadline still counts. A negative
// aTimeoutMs waits without limit.
bool CliWaitFor(const std::function<bool()>& aDone, int aTimeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!aDone()) {
        if (aTimeoutMs >= 0 && t.elapsed() >= aTimeoutMs)
            return aDone();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

void TCliProgress::PostProgress(int aMsg, int aVal, const QString& aText) {
    // The handler is copied into the queued call, so the call does not reach back into this
    // object. It runs in FContext's thread, and calls still queued when FContext is destroyed are
    // not run.
    THandler h = FHandler;
    QMetaObject::invokeMethod(
        &FContext, [h, aMsg, aVal, aText] { h(aMsg, aVal, aText); }, Qt::QueuedConnection);
}

TCliHost::TCliHost() : FOld(AppHost()) {
    SetAppHost(this);
}

TCliHost::~TCliHost() {
    SetAppHost(nullptr);
}

// The text goes to standard error. A yes/no question is always answered No, and any other box OK.
// The low four bits of flags select the button set.
int TCliHost::MessageBox(const QString& text, int flags) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    return (flags & 0x0F) == mbYesNo ? idNo : idOK;
}

void TCliHost::Notify(const QString& aText) {
    std::fprintf(stderr, "%s\n", aText.toUtf8().constData());
}

// Status updates reach the command only through OnRow, and are ignored while it is unset.
void TCliHost::ShowDocStatus(TRecDocMgr* aDoc) {
    if (OnRow)
        OnRow(aDoc);
}
