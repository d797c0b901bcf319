#include "uMbLinker.h"

#include "uSerialChannel.h"
#include "uTcpChannel.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"
#include "units/uPlatform.h"

#include <QCoreApplication>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

QString Tr(const char* aText) {
    return QCoreApplication::translate("TRecNode", aText);
}

QString Hex(const uint8_t* aBytes, size_t aCount) {
    return BytesToHex(aBytes, aCount);
}

// The linker thread's pass waits at most this long when a device cannot tell when it
// next needs one, or a partial TCP answer is being collected.
constexpr int kPassWaitUs = 1000;
// ... and never longer than this, so that a port with nothing due still looks around.
constexpr int kLongestWaitUs = 500 * 1000;
// The most a flood of garbage may take from one pass before it is looked at again.
constexpr size_t kDrainLimit = 64 * 1024;

// The send errors after which the connection is re-established: the peer aborted or
// reset it, or it is already gone.
bool IsBrokenConnection(int aErr) {
    return aErr == ECONNABORTED || aErr == ECONNRESET || aErr == EPIPE;
}

// Port events posted without a device: the connection failed, or was made again.
constexpr int kLinkEvtDown = -1;
constexpr int kLinkEvtUp = -2;

// The port whose linker thread is the calling thread, if any.
thread_local const TModbusLinker* tLinker = nullptr;

} // namespace

// ---------------------------------------------------------------------------------------
// TModbusDevice

TModbusDevice::TModbusDevice(TRecNode* aParent) : TRecDevice(aParent) {}

TModbusLinker* TModbusDevice::Linker() const {
    return dynamic_cast<TModbusLinker*>(FParent);
}

void TModbusDevice::PostCmd(int aCmd) {
    if (aCmd != FStep) {
        FTry = 0;
        FStep = aCmd;
    }
    TModbusLinker* linker = Linker();
    if (!linker)
        return;
    if (linker->State() == msRecv && linker->Awaiting())
        NodeLog(0, QStringLiteral("postcmd(%1) in msRecv").arg(aCmd), lkInfo);
    linker->PostCommand(this, aCmd);
}

void TModbusDevice::PostEvt(int aEvt) {
    if (TModbusLinker* linker = Linker())
        linker->PostEvent(this, aEvt);
}

// ---------------------------------------------------------------------------------------
// TModbusLinker

TModbusLinker::TModbusLinker(TRecNode* aParent) : TRecPort(aParent) {
    FHandle = std::make_unique<TLinkEventReceiver>(
        [this](TModbusDevice* aDev, int aCode) { HandleEvent(aDev, aCode); });
}

TModbusLinker::~TModbusLinker() {
    try {
        CloseLink();
    } catch (const std::exception& e) {
        NodeLog(0x5681, QString::fromUtf8(e.what()), lkError);
    }
}

void TModbusLinker::SetActive(bool Value) {
    if (Value == FActive)
        return;
    if (FActive)
        CloseLink();
    if (Value)
        OpenLink();
}

void TModbusLinker::Update() {
    if (!FActive || !FLinkDown.load()) {
        TRecPort::Update();
        return;
    }
    TRecNode::Update();
    SetNotice(clRed, LinkProblem());
}

void TModbusLinker::SetState(TMdlkState aValue) {
    const TMdlkState old = FState.exchange(aValue);
    if (old == aValue)
        return;
    if (AppLogWanted(lkDebug))
        NodeLog(0x5645, QStringLiteral("state=%1 to %2").arg(int(old)).arg(int(aValue)), lkDebug);
    // The port has become idle: the next pass need not wait to choose the next request.
    if (old == msRecv && aValue == msSpare)
        PassAgain();
}

bool TModbusLinker::InLinkerThread() const {
    return tLinker == this;
}

void TModbusLinker::PassAgain() {
    // The linker thread itself only notes it; waking it through the signal would cost
    // two system calls for nothing.
    if (InLinkerThread())
        FPassAgain = true;
    else
        FQueue.Signal().Raise();
}

void TModbusLinker::OpenLink() {
    if (FActive)
        return;
    SetDevicesActive(true);
    DoAction(maConnect);
    FTid = 0;

    FDevs.clear();
    FRtuRules = TRtuFrameRules();
    for (const auto& child : FList)
        if (auto* dev = dynamic_cast<TModbusDevice*>(child.get())) {
            FDevs.push_back(dev);
            FRtuRules.Add(uint8_t(dev->Addr()), dev->AnswerLengthRule());
        }
    FQueue.Clear();
    FAck.Reset();
    FAwaiting = false;
    FRcvDev = nullptr;
    FSockStalled = false;

    if (!FUseTcp) {
        TSerialParams params;
        params.Name = FComName;
        params.Baudrate = Baudrate;
        params.Parity = Parity;
        params.StopBit = StopBit;
        auto comm = std::make_unique<TSerialChannel>(params);
        comm->SetOnRead([this](const uint8_t* aBuf, size_t aLen) { DoCommRead(aBuf, aLen); });
        // Answers wait for the end-of-frame silence even when their length is known
        // (SetFrameRules would hand them over at once): without that silence a late answer
        // and the answer to its repetition, arriving back to back, reach the port apart,
        // and the second can be taken for the next request, which has gone out meanwhile.
        try {
            comm->Start();
        } catch (...) {
            // The port stays closed, and so do its recorders: a port that is not open
            // must not leave them running, or the next start would find them active.
            FDevs.clear();
            SetDevicesActive(false);
            throw;
        }
        FComm = std::move(comm);
        NodeLog(0x5643, QStringLiteral("server is monitor to ") + FComName, lkInfo);
    } else {
        FLinkDown = false;
        FClient = std::make_unique<TTcpChannel>(DevHost, DevPort);
        ConnectClient();
    }

    SetNotice(clSkyBlue, Tr(QT_TRANSLATE_NOOP("TRecNode", "Port is opened.")));
    FTerminated = false;
    FActive = true;
    SetState(msSpare);
    FThread = std::thread([this] { ThreadExecute(); });
}

void TModbusLinker::CloseLink() {
    if (!FActive)
        return;
    // The thread cannot wait for its own end; closing belongs to the main thread.
    if (InLinkerThread())
        throw EAssertionFailed(QStringLiteral("port closed from its linker thread"));
    DoAction(maDisconnect);
    FTerminated = true;
    FQueue.Signal().Raise();
    if (FClient)
        FClient->Abort();
    if (FThread.joinable()) {
        // A pass that is busy in a device can take longer than the 100 ms the thread is
        // normally given; it is waited for all the same, never left running on its own.
        const uint32_t start = GetTickCount();
        while (State() != msTerminated && TicksSince(start) < 100)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (State() != msTerminated)
            NodeLog(0x5681, QStringLiteral("LinkerThread did not end within 100 ms, waiting"),
                    lkWarn);
        FThread.join();
    }
    if (FComm) {
        FComm->Stop();
        FComm.reset();
    }
    if (FClient) {
        DisconnectClient();
        FClient.reset();
    }
    FQueue.Clear();
    FHandle->DropPending();
    FAwaiting = false;
    FRcvDev = nullptr;
    FDevs.clear();
    FRtuRules = TRtuFrameRules();

    FActive = false;
    FLinkDown = false;
    SetState(msBreak);
    SetNotice(clSilver, Tr(QT_TRANSLATE_NOOP("TRecNode", "Port is closed.")));
    SetDevicesActive(false);
}

void TModbusLinker::PostCommand(TModbusDevice* aDev, int aStep) {
    const bool self = InLinkerThread();
    FQueue.Push({aDev, aStep}, !self);
    if (self)
        FPassAgain = true;
}

void TModbusLinker::PostEvent(TModbusDevice* aDev, int aCode) {
    FHandle->Post(aDev, aCode);
}

void TModbusLinker::HandleEvent(TModbusDevice* aDev, int aCode) {
    if (!aDev) {
        if (!FActive || (aCode != kLinkEvtDown && aCode != kLinkEvtUp))
            return;
        const bool up = aCode == kLinkEvtUp;
        const QString reason = up ? QString() : LinkProblem();
        if (up)
            SetNotice(clSkyBlue, Tr(QT_TRANSLATE_NOOP("TRecNode", "Port is opened.")));
        else
            SetNotice(clRed, reason);
        for (TModbusDevice* dev : FDevs) {
            try {
                dev->LinkChanged(up, reason);
            } catch (const std::exception& e) {
                NodeLog(0x5681, QString::fromUtf8(e.what()), lkExcept);
            }
        }
        return;
    }
    // The device may have left the port since the event was posted.
    bool known = false;
    for (const auto& child : FList)
        known = known || child.get() == aDev;
    if (!known)
        return;
    try {
        aDev->ExecCmd(aCode);
    } catch (const std::exception& e) {
        NodeLog(0x5681, QString::fromUtf8(e.what()), lkExcept);
    }
}

TModbusDevice* TModbusLinker::FindDevice(uint8_t aAddr) const {
    for (TModbusDevice* dev : FDevs)
        if (dev->Addr() == aAddr)
            return dev;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The linker thread

void TModbusLinker::ThreadExecute() {
    tLinker = this;
    FPassAgain = false;
    SetCurrentThreadName(QStringLiteral("LinkerThread.") + FName);
    NodeLog(0x6273, FName + QStringLiteral(" LinkerThread enter."), lkInfo);
    size_t cmdIdx = 0;
    for (;;) {
        // Waits until the next thing due (a device's save or poll, an answer's timeout);
        // a queued command, an answer on the socket or the port becoming idle end the
        // wait at once. An idle port thus costs no wake-ups to speak of.
        if (FPassAgain) {
            FPassAgain = false;
        } else {
            int fd = -1;
            if (FClient && State() == msRecv && !FSockStalled)
                fd = FClient->Fd();
            FQueue.Signal().Wait(fd, PassWaitUs());
        }
        if (FDevs.empty() || FTerminated)
            break;
        try {
            ThreadPass(cmdIdx);
        } catch (const std::exception& e) {
            NodeLog(0x5681, QString::fromUtf8(e.what()), lkError);
        } catch (...) {
            NodeLog(0x5681, QStringLiteral("unknown exception"), lkError);
        }
    }
    SetState(msTerminated);
    NodeLog(0x6273, FName + QStringLiteral(" LinkerThread leave."), lkInfo);
    tLinker = nullptr;
}

int TModbusLinker::PassWaitUs() const {
    if (FQueue.Size() > 0)
        return 0;
    int64_t waitUs = kLongestWaitUs;
    const TMdlkState state = State();
    if (state == msRecv) {
        if (FSockStalled)
            return kPassWaitUs;
        // One millisecond past the timeout, so that the check finds it expired.
        const int64_t left = int64_t(std::max(FTimeout, 0)) - int64_t(TicksSince(FSendTick)) + 1;
        waitUs = std::min(waitUs, std::max<int64_t>(left, 0) * 1000);
    }
    for (TModbusDevice* dev : FDevs) {
        const TDevState ds = dev->State();
        if (ds == dsDisabled)
            continue;
        // A device's next request waits for the port to be idle, which wakes the thread
        // by itself; its save clock does not wait.
        int due = dev->MsUntilSave();
        if (state == msSpare && ds != dsBreak)
            due = std::min(due, dev->MsUntilDue());
        waitUs = std::min<int64_t>(waitUs, int64_t(std::max(due, 0)) * 1000);
    }
    return int(waitUs);
}

void TModbusLinker::ThreadPass(size_t& aCmdIdx) {
    const size_t count = FDevs.size();
    // Every device's clocks each pass: a pass no longer comes every millisecond.
    for (TModbusDevice* dev : FDevs)
        dev->ExecThreadScan();

    TLinkCmd cmd;
    bool more = false;
    if (FQueue.Pop(cmd, &more)) {
        // More commands wait: take the next one without sleeping. (Commands that other
        // threads queue meanwhile wake the wait themselves.)
        if (more)
            FPassAgain = true;
        if (cmd.Dev)
            cmd.Dev->ExecCmd(cmd.Step);
        return;
    }
    const TMdlkState state = State();
    if (state == msRecv) {
        DoResponseCheck();
    } else if (state == msSpare) {
        // The devices in turn until one has a request: the one after it is asked first
        // next time, so that none is starved.
        for (size_t n = 0; n < count && FQueue.Size() == 0 && State() == msSpare; ++n) {
            TModbusDevice* dev = FDevs[aCmdIdx % count];
            aCmdIdx = (aCmdIdx + 1) % count;
            const TDevState ds = dev->State();
            if (ds != dsDisabled && ds != dsBreak)
                dev->CheckThreadMessage();
        }
    }
}

// ---------------------------------------------------------------------------------------
// Requests

int TModbusLinker::ConnectTimeout() const {
    // A connection that cannot be made within the answer timeout counts as failed; the
    // bound keeps an unreachable host from holding the thread or a closing port.
    return std::clamp(FTimeout, 100, 5000);
}

bool TModbusLinker::ConnectClient() {
    FConnectTick = GetTickCount();
    if (FClient->Connect(ConnectTimeout())) {
        FSockStalled = false;
        if (FLinkDown.exchange(false)) {
            NodeLog(0x5649, QStringLiteral("connected to %1:%2").arg(DevHost).arg(DevPort), lkInfo);
            PostEvent(nullptr, kLinkEvtUp);
        }
        return true;
    }
    const int err = FClient->LastError();
    NodeLog(0x5648,
            QStringLiteral("connect to %1:%2 failed, error=%3").arg(DevHost).arg(DevPort).arg(err),
            lkDebug);
    FConnectErr = err;
    // The user hears of a failure once, not at every retry.
    if (!FLinkDown.exchange(true)) {
        NodeLog(0x5649,
                QStringLiteral("cannot connect to %1:%2: %3")
                    .arg(DevHost)
                    .arg(DevPort)
                    .arg(qt_error_string(err)),
                lkError);
        PostEvent(nullptr, kLinkEvtDown);
    }
    return false;
}

QString TModbusLinker::LinkProblem() const {
    if (!FLinkDown.load())
        return QString();
    const QString where = DevHost + QLatin1Char(':') + QString::number(DevPort);
    switch (FConnectErr.load()) {
    case ECONNREFUSED:
        return Tr(QT_TRANSLATE_NOOP("TRecNode", "Connection to %1 refused.")).arg(where);
    case ETIMEDOUT:
        return Tr(QT_TRANSLATE_NOOP("TRecNode", "No answer from %1.")).arg(where);
    case EHOSTUNREACH:
    case ENETUNREACH:
        return Tr(QT_TRANSLATE_NOOP("TRecNode", "%1 cannot be reached.")).arg(where);
    default:
        return Tr(QT_TRANSLATE_NOOP("TRecNode", "Cannot connect to %1.")).arg(where);
    }
}

void TModbusLinker::DisconnectClient() {
    if (FClient && FClient->Connected()) {
        FClient->Disconnect();
        NodeLog(0x5647, QStringLiteral("Comm is disconnected."), lkInfo);
    }
}

void TModbusLinker::Encode(uint8_t aAddr, const uint8_t* aPDU, int aLen, TByteVec& aFrame) const {
    const size_t len = aLen > 0 ? size_t(aLen) : 0;
    if (FUseTcp)
        EncodeMbap(FTid, aAddr, aPDU, len, aFrame);
    else
        EncodeRtu(aAddr, aPDU, len, aFrame);
}

bool TModbusLinker::Send(uint8_t aAddr, const uint8_t* aPDU, int aLen, const QString& aLogCmd) {
    if (State() != msSpare)
        NodeLog(0x5682, QStringLiteral("send on not spare!"), lkInfo);
    DoAction(maSend);
    FAck.Reset();
    FTid = uint16_t(FTid + 1);
    Encode(aAddr, aPDU, aLen, FFrame);

    if (FClient) {
        if (!SendTcp(FFrame))
            return false;
        FSendTick = GetTickCount();
        FAwaiting = true;
        SetState(msRecv);
    } else {
        // The answer is taken in the serial reader thread and may come back at once:
        // the request is outstanding before its first byte goes out.
        FSendTick = GetTickCount();
        FAwaiting = true;
        SetState(msRecv);
        if (!FComm || !FComm->SendBytes(FFrame.data(), FFrame.size()))
            NodeLog(0x5691, QStringLiteral("SendErr=%1").arg(FComm ? FComm->LastError() : EBADF),
                    lkError);
    }
    if (AppLogWanted(lkDebug))
        NodeLog(0x5693, aLogCmd + QStringLiteral(": ") + Hex(FFrame.data(), FFrame.size()),
                lkDebug);
    return true;
}

bool TModbusLinker::SendTcp(const TByteVec& aFrame) {
    FSockStalled = false;
    // A connection that failed or was dropped is tried again, at most once per timeout,
    // so that a recorder switched on later is found again.
    if (!FClient->Connected() && TicksSince(FConnectTick) >= uint32_t(std::max(FTimeout, 0)))
        ConnectClient();
    if (!FClient->Connected()) {
        NodeLog(0x5691, QStringLiteral("SendErr=%1").arg(ENOTCONN), lkError);
        return true; // as if sent: the request times out
    }
    if (FClient->WaitWritable(ConnectTimeout()) != 1) {
        NodeLog(0x5689, QStringLiteral("select to send error"), lkError);
        return RecoverTcp();
    }
    if (!FClient->SendBytes(aFrame.data(), aFrame.size())) {
        const int err = FClient->LastError();
        NodeLog(0x5691, QStringLiteral("SendErr=%1").arg(err), lkError);
        if (IsBrokenConnection(err))
            return RecoverTcp();
    }
    return true;
}

bool TModbusLinker::RecoverTcp() {
    if (TModbusDevice* dev = FRcvDev.load())
        dev->ExecCmd(kLinkTimeoutCmd);
    DisconnectClient();
    ConnectClient();
    return false;
}

// ---------------------------------------------------------------------------------------
// Answers

bool TModbusLinker::TakeAnswer(TModbusDevice* aDev, std::span<const uint8_t> aPDU) {
    if (!aDev->TakesPDU(aPDU)) {
        aDev->DropPDU(aPDU);
        return false;
    }
    // The answer claims the request; a timeout that got there first keeps it.
    if (!FAwaiting.exchange(false))
        return true;
    // The device has handled the answer before the port may choose the next request, so
    // that the step it moves to is the one the linker thread sees.
    try {
        aDev->DoRcvPDU(this, aPDU);
    } catch (...) {
        SetState(msSpare);
        throw;
    }
    SetState(msSpare);
    return true;
}

void TModbusLinker::DoCommRead(const uint8_t* aBuf, size_t aCount) {
    try {
        if (AppLogWanted(lkDebug))
            NodeLog(0x5649, QStringLiteral("Rcv : ") + Hex(aBuf, aCount), lkDebug);
        const bool stale = TicksSince(FSendTick) > uint32_t(std::max(FTimeout, 0));
        const size_t dropped = FAck.Feed(
            aBuf, aCount, stale, FRtuRules, [this](uint8_t aAddr, std::span<const uint8_t> aPDU) {
                TModbusDevice* dev = FindDevice(aAddr);
                if (!dev)
                    return TRtuAnswerBuffer::rtNoDevice;
                return TakeAnswer(dev, aPDU) ? TRtuAnswerBuffer::rtTaken
                                             : TRtuAnswerBuffer::rtRefused;
            });
        if (dropped > 0)
            NodeLog(0x564A, QStringLiteral("answer buffer full, %1 bytes dropped").arg(dropped),
                    lkWarn);
    } catch (const std::exception& e) {
        NodeLog(0x5681, QStringLiteral("DoCommRead: ") + QString::fromUtf8(e.what()), lkExcept);
    }
}

size_t TModbusLinker::IsCanRecv() {
    const int n = FClient->Peek(FRcv, sizeof FRcv);
    if (n < 0) {
        const int err = FClient->LastError();
        if (err != EAGAIN)
            WriteAppLog(0x5634, QStringLiteral("IsCanRecv"), lkError,
                        QStringLiteral("Socket Error=%1").arg(err));
        return 0;
    }
    if (n == 0) {
        // The recorder has closed the connection: the next request opens a new one.
        DisconnectClient();
        return 0;
    }
    return size_t(n);
}

void TModbusLinker::DrainClient() {
    size_t drained = 0;
    while (drained < kDrainLimit) {
        const int n = FClient->Read(FRcv, sizeof FRcv);
        if (n <= 0)
            break;
        drained += size_t(n);
    }
}

void TModbusLinker::DoRecvCheck() {
    try {
        if (!FClient->Connected())
            return;
        const size_t avail = IsCanRecv();
        const TMbapScan scan = ScanMbapFrame(std::span<const uint8_t>(FRcv, avail));
        if (scan.Cut == mcOverlong) {
            DrainClient();
            NodeLog(0x5669, QStringLiteral("error frame found, clear recv buffer"), lkError);
            return;
        }
        if (scan.Cut == mcNeedMore) {
            // Part of an answer: look again on the next pass rather than on readability.
            FSockStalled = avail > 0;
            return;
        }
        const size_t frameLen = scan.Len;
        const int n = FClient->Read(FRcv, frameLen);
        if (n > 0 && AppLogWanted(lkDebug))
            NodeLog(0x5671, QStringLiteral("Rcv : ") + Hex(FRcv, size_t(n)), lkDebug);
        if (n <= 0) {
            NodeLog(0x5675,
                    QStringLiteral("xxx=%1, vLen=%2").arg(FClient->LastError()).arg(frameLen),
                    lkInfo);
            return;
        }
        const std::span<const uint8_t> frame(FRcv, size_t(n));
        if (UseMbapFrame(frame, FTid) != muTake)
            return;
        if (AppLogWanted(lkDebug))
            NodeLog(0x5673, QStringLiteral("stid=%1, rtid=%2").arg(FTid.load()).arg(GetBe16(FRcv)),
                    lkDebug);
        if (TModbusDevice* dev = FindDevice(FRcv[6]))
            TakeAnswer(dev, frame.subspan(kMbapHeaderSize));
    } catch (const std::exception& e) {
        NodeLog(0x5677, QStringLiteral("DoRecvCheck: ") + QString::fromUtf8(e.what()), lkExcept);
    }
}

void TModbusLinker::DoResponseCheck() {
    try {
        if (FClient)
            DoRecvCheck();
        if (State() != msRecv || TicksSince(FSendTick) < uint32_t(std::max(FTimeout, 0)))
            return;
        if (!FAwaiting.exchange(false))
            return;
        SetState(msSpare);
        if (TModbusDevice* dev = FRcvDev.load())
            dev->ExecCmd(kLinkTimeoutCmd);
        DoAction(maTimeout);
    } catch (const std::exception& e) {
        NodeLog(0x5679, QStringLiteral("DoResponseCheck: ") + QString::fromUtf8(e.what()),
                lkExcept);
    }
}

// ---------------------------------------------------------------------------------------
// TSimpleLinker

TSimpleLinker::TSimpleLinker(TRecNode* aParent) : TModbusLinker(aParent) {
    std::unique_ptr<TRecDevice> made;
    for (TRecNode* n = aParent; n && !made; n = n->Parent())
        if (auto* tree = dynamic_cast<TRecTree*>(n); tree && tree->DeviceCls())
            made = tree->DeviceCls()(this);
    std::unique_ptr<TRecNode> dev;
    if (made && dynamic_cast<TModbusDevice*>(made.get()))
        dev = std::move(made);
    else
        dev = std::make_unique<TModbusDevice>(this);
    FDev = static_cast<TModbusDevice*>(dev.get());
    Add(std::move(dev));
}

void TSimpleLinker::DoAction(TMdlkAction aAction) {
    TModbusLinker::DoAction(aAction);
    if (aAction == maConnect)
        LoadFromSect(QStringLiteral("ComSet"));
}

void TSimpleLinker::LoadFromSect(const QString& aSect) {
    TIniFile& ini = AppIni();
    FDev->SetAddr(ini.ReadInteger(aSect, QStringLiteral("Address"), 1));
    FDev->SetInterval(ini.ReadInteger(aSect, QStringLiteral("Interval"), 1));
    FDev->SetBreakAct(ini.ReadInteger(aSect, QStringLiteral("BreakAct"), 0));
    FUseTcp = ini.ReadBool(aSect, QStringLiteral("UseTcp"), false);
    FPeriod = ini.ReadFloat(aSect, QStringLiteral("Period"), 3.0);
    FTimeout = ini.ReadInteger(aSect, QStringLiteral("Timeout"), 3000);
    FComName = ini.ReadString(aSect, QStringLiteral("Port"), QStringLiteral("COM1"));
    Baudrate = ini.ReadInteger(aSect, QStringLiteral("Baudrate"), 9600);
    Parity = ini.ReadInteger(aSect, QStringLiteral("Parity"), 0);
    StopBit = ini.ReadInteger(aSect, QStringLiteral("StopBit"), 0);
    DevPort = ini.ReadInteger(aSect, QStringLiteral("DevPort"), 502);
    DevHost = ini.ReadString(aSect, QStringLiteral("DevHost"), DevHost);
}
