#include "uZybDevice.h"

#include "docs/uDocNotice.h"
#include "mqtt/uMqttService.h"
#include "units/uAppUtils.h"
#include "units/uPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <cstring>

namespace {

QString Tr(const char* aText) {
    return QCoreApplication::translate("TZybDevice", aText);
}

// Milliseconds until aSpanMs have passed since aTick; 0 when they have.
int MsLeft(uint32_t aTick, uint32_t aSpanMs) {
    const uint32_t since = TicksSince(aTick);
    return since >= aSpanMs ? 0 : int(std::min<uint32_t>(aSpanMs - since, INT32_MAX));
}

constexpr int kNeverDue = INT32_MAX;

// A heart beat is due after this long without a request (TCP ports only).
constexpr uint32_t kHeartBeatMs = 3000;
// A request is sent at most this many times before the break action.
constexpr int kMaxTries = 3;
// The first row is saved this long after the first data.
constexpr uint32_t kFirstRowDelayMs = 50;

} // namespace

TZybDevice::TZybDevice(TRecNode* aParent)
    : TModbusDevice(aParent), FMulti(AppHost()->MultiDeviceMode()) {
    ResetStates();
    if (Single()) {
        FCommWindow = AppHost()->NewCommWindow(this);
        FProgress = FCommWindow.get();
        FRealDoc = std::make_unique<TRecDocMgr>(ProgramDir() + QStringLiteral("RealData"));
        FRealDoc->SetDevice(this);
        InitLink();
    }
}

TZybDevice::~TZybDevice() {
    try {
        SetActive(false);
        CheckIsSaved();
    } catch (const std::exception& e) {
        Log(0x6846, QString::fromUtf8(e.what()), lkError);
    }
    FProgress = nullptr;
    FCommWindow.reset();
    FRecFile.reset();
    if (FRealDoc)
        FRealDoc->SetDevice(nullptr);
    FRealDoc.reset();
}

bool TZybDevice::Single() const {
    return !FMulti;
}

QString TZybDevice::PortName() const {
    const TRecPort* port = Port();
    return port ? port->Name() : QString();
}

void TZybDevice::Update() {
    TModbusDevice::Update();
    // Called on every change of the state: the broker's status follows it.
    MqttStateChanged(PortName(), Name(), State());
}

void TZybDevice::Log(int aId, const QString& aMsg, TLogKind aKind) const {
    if (AppLogWanted(aKind))
        NodeLog(aId, aMsg, aKind);
}

QString TZybDevice::MultiLiveFileName(const QString& aDataPath, const QString& aPort,
                                      const QString& aDevice, const QDateTime& aStart) {
    const QDate d = aStart.date();
    const QTime t = aStart.time();
    const QString name =
        QString::asprintf("%s_%04d%02d%02d_%02d%02d%02d.nhd", qPrintable(aDevice), d.year(),
                          d.month(), d.day(), t.hour(), t.minute(), t.second());
    return IncludeTrailingSep(IncludeTrailingSep(IncludeTrailingSep(aDataPath) + aPort) + aDevice) +
           name;
}

// ---------------------------------------------------------------------------------------
// Run control (main thread)

void TZybDevice::SetActive(bool Value) {
    if (State() == dsDisabled || Value == FActive)
        return;
    if (Value) {
        CheckIsSaved();
        InitLink();
        NotifyPGB(3, 1);
        FRunning = true;
    } else {
        ExecCmd(zeStop);
        if (FRealDoc && !FHistMode)
            FRealDoc->ExecEvt(zeSampleEnd);
        CheckIsSaved();
        FRunning = false;
    }
    TRecNode::SetActive(Value);
}

void TZybDevice::ResetStates() {
    FSaved = false;
    FStep = zsStart;
    FIdx = 0;
    FTry = 0;
    FSaveIdx = 0;
    FDataIdx = 0;
    FShowIdx = 0;
    FSaveTick = GetTickCount();
    FRecFile.reset();
    FSyncOk = false;
    FRetriesOut = false;
    FBroken = false;
    FMainStep = false;
    FNextStep = 0;
    FHisEnd = 0;
    {
        std::lock_guard g(FExpectLock);
        FExpect = TZybExpect();
    }
    FTaken = 0;
    FRefused = 0;
    FLastException = -1;
    FShortFiles = 0;
    {
        std::lock_guard g(FFailLock);
        FFailure.clear();
    }
    if (State() != dsDisabled)
        SetState(dsOffline);
    NotifyPGB(1, 0);
}

void TZybDevice::InitLink() {
    QString fileName = FLiveFileName;
    // A history download writes files of its own and leaves the live file alone.
    if (fileName.isEmpty() && !Single() && !FHistMode) {
        TRecPort* port = Port();
        fileName = MultiLiveFileName(GetDataPath(), port ? port->Name() : QString(), Name(),
                                     QDateTime::currentDateTime());
    }
    if (!fileName.isEmpty()) {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        if (FRealDoc)
            FRealDoc->SetDevice(nullptr);
        FRealDoc.reset();
        FRealDoc = std::make_unique<TRecDocMgr>(fileName);
    }
    // A history download writes files of its own: the live data of the last run stays.
    if (FRealDoc && !FHistMode) {
        FRealDoc->SetDevice(this);
        FRealDoc->Data()->WriteRealData();
        FRealDoc->SetIsReal(true);
        FRealDoc->SetIsRoll(true);
    }
    ResetStates();
    if (State() != dsDisabled)
        SetState(dsSync);
    Log(0x6849, QStringLiteral("device init."), lkInfo);
}

bool TZybDevice::CanSave() const {
    // A history download leaves the live data as the last run left it: nothing of its
    // own to save.
    return FRealDoc && !FHistMode && FStep == zsStopped && Single() &&
           FRealDoc->Data()->RowCount() > 0;
}

void TZybDevice::CheckIsSaved() {
    if (!CanSave() || FSaved)
        return;
    if (AppMessageBox(Tr(QT_TRANSLATE_NOOP("TZybDevice", "Do you want to save the real data?")),
                      mbYesNo | mbIconQuestion) != idYes) {
        FSaved = true;
        return;
    }
    QString name = AppHost()->SaveFileDialog(
        Tr(QT_TRANSLATE_NOOP("TZybDevice", "History files (*.NHD)|*.NHD")));
    if (name.isEmpty())
        return;
    const QFileInfo info(name);
    name = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".NHD");
    if (QFileInfo(name) == QFileInfo(FRealDoc->Data()->FileName()))
        return;
    QFile::remove(name);
    if (!QFile::copy(FRealDoc->Data()->FileName(), name)) {
        // The live data stays unsaved, so the question comes again rather than the data
        // being lost silently.
        AppMessageBox(
            Tr(QT_TRANSLATE_NOOP("TZybDevice", "Cannot save the real data to %1")).arg(name),
            mbOK | mbIconError);
        return;
    }
    FSaved = true;
}

void TZybDevice::StopRun() {
    if (Single()) {
        if (TModbusLinker* linker = Linker(); linker && linker->Active()) {
            // Closing the port deactivates this recorder, which runs this stop itself.
            linker->SetActive(false);
            if (!FActive)
                return;
        }
    }
    FRunning = false;
    TRecNode::SetActive(false);
    SetState(dsOffline);
    FStep = zsStopped;
    NotifyPGB(3, 0);
    AppHost()->OnlineStop();
    AppHost()->UpdateActions();
}

// ---------------------------------------------------------------------------------------
// Choosing and sending requests (linker thread)

void TZybDevice::SendPDU(const TPdu& aPdu, const QString& aLabel, const QString& aHint) {
    if (State() == dsDisabled)
        return;
    TModbusLinker* linker = Linker();
    if (!linker)
        return;
    linker->SetRcvDev(this);
    {
        // Set before the request goes out: a serial answer may come back at once.
        const int cols = FRealDoc ? FRealDoc->Data()->ColCount() : 0;
        std::lock_guard g(FExpectLock);
        FExpect = ZybExpectFor(aPdu, FZybVer, cols);
    }
    FSendTick = GetTickCount();
    // The hint goes first: a serial answer is taken as soon as it is whole, and what it
    // shows (the number of files found, say) must not be covered by its request's hint.
    SetHint(aHint);
    linker->Send(uint8_t(Addr()), aPdu.data(), int(aPdu.size()), aLabel);
    Log(0x2374, QStringLiteral("Send ") + aLabel, lkDebug);
}

void TZybDevice::CheckThreadMessage() {
    if (FBroken || FMainStep)
        return;
    // The step a history answer leads to is queued only now that the port is idle.
    // (Not after an abort: an answer that was being decoded when the download ended
    // may have queued its next step all the same.)
    if (const int next = FNextStep.exchange(0); next != 0 && FStep != zsStopped) {
        PostCmd(next);
        return;
    }
    // Repeating the request while timed out goes by the linker thread's own flag, not
    // by the state: the state leaves dsTimeout only when the main thread has taken the
    // answer's event, and by then the answer has moved the step on (after the last
    // channel description, "the same request again" would ask for a channel that is not
    // there, for ever).
    if (FRetriesOut) {
        PostCmd(FStep);
        return;
    }
    const int step = FStep;
    switch (step) {
    case zsIdle:
        CheckHandshake();
        break;
    case zsStart:
        if (!FHistMode)
            PostCmd(zsUnitInfo);
        break;
    case zsUnitInfo:
        FIdx = 0;
        PostCmd(zsChanInfo);
        break;
    case zsChanInfo: {
        const int cols = FRealDoc ? FRealDoc->Data()->ColCount() : 0;
        if (FIdx < cols)
            PostCmd(zsChanInfo);
        else
            StartPolling();
        break;
    }
    case zsChanData: {
        // The port's Period is the polling cycle: each recorder is asked for its values
        // (and a version-1 recorder for its accumulation data) once per cycle, however
        // fast it answers. The mark moves on by whole cycles, so that the cycle does not
        // drift by the time a pass takes; a cycle lost to timeouts starts afresh.
        const uint32_t cycle = PollCycleMs();
        const uint32_t mark = FSampTick;
        const uint32_t since = TicksSince(mark);
        if (since >= cycle) {
            FSampTick = since >= 2 * cycle ? GetTickCount() : mark + cycle;
            PostCmd(FZybVer == 1 ? zsSumData : zsChanData);
        } else {
            CheckHandshake();
        }
        break;
    }
    case zsSumData:
        PostCmd(zsChanData);
        break;
    case zsHisList:
        PostCmd(zsIdle);
        break;
    case zsHisChan:
    case zsHisData:
    case zsStopped:
        break;
    default:
        Log(0x2344, QStringLiteral("unexpected step:%1").arg(step), lkWarn);
        PostCmd(zsIdle);
        break;
    }
}

void TZybDevice::StartPolling() {
    FIdx = 0;
    const int cols = FRealDoc ? FRealDoc->Data()->ColCount() : 0;
    const int version = FZybVer;
    if ((version == 0 || version == 1) && cols > ZybMaxDataChannels(version)) {
        // The recorder protocol reads every channel in one request starting at a fixed
        // register, so such a recorder cannot be polled at all: say so instead of
        // timing out for ever.
        FailRun(Tr(QT_TRANSLATE_NOOP(
                       "TZybDevice",
                       "The recorder has %1 channels: one data request can read at most %2 "
                       "channels of data version %3."))
                    .arg(cols)
                    .arg(ZybMaxDataChannels(version))
                    .arg(version));
        return;
    }
    FSampTick = GetTickCount();
    PostCmd(version == 1 ? zsSumData : zsChanData);
}

void TZybDevice::FailRun(const QString& aText) {
    {
        std::lock_guard g(FFailLock);
        if (!FFailure.isEmpty())
            return;
        FFailure = aText;
    }
    FBroken = true;
    FSyncOk = false;
    Log(0x6846, aText, lkError);
    PostEvt(zeBreak);
}

TZybDevice::TRunReport TZybDevice::RunReport() const {
    TRunReport r;
    r.Taken = FTaken;
    r.Refused = FRefused;
    r.LastException = FLastException;
    r.ShortFiles = FShortFiles;
    std::lock_guard g(FFailLock);
    r.Failure = FFailure;
    return r;
}

void TZybDevice::CheckHandshake() {
    TModbusLinker* linker = Linker();
    if (TicksSince(FSendTick) > kHeartBeatMs && linker && linker->UseTcp()) {
        Log(0x6849, QStringLiteral("heart beat is triggled!"), lkInfo);
        PostCmd(zsHeartBeat);
    }
}

uint32_t TZybDevice::PollCycleMs() const {
    const double period = Linker() ? Linker()->Period() : 0.0;
    return uint32_t(std::clamp(period, 0.0, 86400.0) * 1000.0);
}

int TZybDevice::MsUntilDue() const {
    // Whatever the main thread or an answer hands over wakes the linker thread itself.
    if (!FRunning || FBroken || FMainStep)
        return kNeverDue;
    if (FNextStep != 0 || FRetriesOut)
        return 0;
    const TModbusLinker* linker = Linker();
    const int heartBeat =
        linker && linker->UseTcp() ? MsLeft(FSendTick, kHeartBeatMs + 1) : kNeverDue;
    switch (FStep) {
    case zsIdle:
        return heartBeat;
    case zsStart:
        return FHistMode ? kNeverDue : 0;
    case zsChanData:
        return std::min(MsLeft(FSampTick, PollCycleMs()), heartBeat);
    case zsHisChan:
    case zsHisData:
    case zsStopped:
        return kNeverDue;
    default:
        return 0;
    }
}

int TZybDevice::MsUntilSave() const {
    if (!FSyncOk)
        return kNeverDue;
    // A row is due once more than a whole interval has passed.
    return MsLeft(FSaveTick, uint32_t(std::max(Interval(), 0)) * 1000 + 1);
}

void TZybDevice::ExecThreadScan() {
    if (FSyncOk)
        CheckSaveRow();
}

void TZybDevice::CheckSaveRow() {
    const uint32_t interval = uint32_t(std::max(Interval(), 0)) * 1000;
    const uint32_t tick = FSaveTick;
    if (TicksSince(tick) > interval) {
        FSaveTick = tick + interval;
        PostEvt(zeSaveRow);
    }
}

void TZybDevice::SendStep(int aStep) {
    const TDevFileInfo file =
        aStep >= zsHisUnit && aStep <= zsHisData ? CurrentFile() : TDevFileInfo();
    switch (aStep) {
    case zsUnitInfo:
        SendPDU(ZybUnitInfoPdu(), QStringLiteral("EnqU"),
                Tr(QT_TRANSLATE_NOOP("TZybDevice", "Reading unit infomation")));
        break;
    case zsChanInfo:
        SendPDU(ZybChanInfoPdu(FIdx), QStringLiteral("EnqC"),
                Tr(QT_TRANSLATE_NOOP("TZybDevice", "Reading channel[%d] infomation"))
                    .replace(QStringLiteral("%d"), QString::number(FIdx)));
        break;
    case zsChanData:
        SendPDU(ZybChanDataPdu(FZybVer, FRealDoc ? FRealDoc->Data()->ColCount() : 0),
                QStringLiteral("EnqD"), QStringLiteral("Enq Chan Data"));
        break;
    case zsSumData:
        SendPDU(ZybSumDataPdu(), QStringLiteral("EnqRS"),
                Tr(QT_TRANSLATE_NOOP("TZybDevice", "Reading accumulation data")));
        break;
    case zsHeartBeat:
        SendPDU(ZybHeartBeatPdu(), QStringLiteral("EnqHS"), QStringLiteral("Enq heart beat: "));
        break;
    case zsHisList:
        SendPDU(ZybHisListPdu(), QStringLiteral("HL"),
                Tr(QT_TRANSLATE_NOOP("TZybDevice", "Reading history file list")));
        break;
    case zsHisUnit:
        SendPDU(ZybHisUnitPdu(FFid), QStringLiteral("HU"),
                Tr(QT_TRANSLATE_NOOP("TZybDevice", "Reading history unit info")));
        break;
    case zsHisRecInfo:
        SendPDU(ZybHisRecInfoPdu(FFid, file.ReadBegin, file.ReadEnd), QStringLiteral("EnqRI"),
                QStringLiteral("read his rec"));
        break;
    case zsHisChan:
        SendPDU(ZybHisChanPdu(FFid, FIdx), QStringLiteral("EnqC"),
                Tr(QT_TRANSLATE_NOOP("TZybDevice", "Reading channel[%d] infomation"))
                    .replace(QStringLiteral("%d"), QString::number(FIdx)));
        break;
    case zsHisSum:
        SendPDU(ZybHisSumPdu(FFid), QStringLiteral("HS"), QStringLiteral("hisSumData"));
        break;
    case zsHisData:
        SendPDU(ZybHisDataPdu(FTry > 0), QStringLiteral("HD"),
                Tr(QT_TRANSLATE_NOOP("TZybDevice", "Downloading: ")) + file.SaveFile);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Commands and events

void TZybDevice::ExecCmd(int aStep) {
    if (!FRunning)
        return;
    switch (aStep) {
    case zsUnitInfo:
    case zsChanInfo:
    case zsChanData:
    case zsSumData:
    case zsHeartBeat:
    case zsHisList:
    case zsHisUnit:
    case zsHisRecInfo:
    case zsHisChan:
    case zsHisSum:
    case zsHisData:
        if (aStep == FStep)
            FMainStep = false;
        SendStep(aStep);
        break;
    case zeBreak: {
        SetState(dsBreak);
        FSyncOk = false;
        const QString failure = RunReport().Failure;
        if (Single()) {
            AppMessageBox(failure.isEmpty()
                              ? Tr(QT_TRANSLATE_NOOP("TZybDevice", "Communication error!"))
                              : failure,
                          mbOK | mbIconError);
            PostEvt(zeStop);
        } else if (!failure.isEmpty()) {
            AppHost()->Notify(failure);
        }
        break;
    }
    case zeStop:
        StopRun();
        break;
    case zeSaveRow:
        if (FSyncOk)
            SaveRowAndUpdateView();
        break;
    case zeFirstData:
        SetState(dsSample);
        if (FRealDoc) {
            FRealDoc->ExecEvt(zeFirstData);
            MqttRunStarted(PortName(), Name(), *FRealDoc->Data());
            // The digital view of multi-device mode adds the recorder's channels.
            for (TRecNode* n = FParent; n; n = n->Parent())
                if (auto* tree = dynamic_cast<TRecTree*>(n))
                    PostDocNotice(tree->ChList(), zeFirstData, FRealDoc.get());
        }
        break;
    case zeHisEnd: {
        // The answer to a request still outstanding must neither be written nor lead to
        // the next request: the download is over.
        std::lock_guard g(FExpectLock);
        FExpect = TZybExpect();
        FStep = zsStopped;
        FNextStep = 0;
        NotifyPGB(zeHisEnd, 0);
        break;
    }
    case zeSampling:
        SetState(dsSample);
        break;
    case zeTimeout:
        SetState(dsTimeout);
        AppHost()->Notify(Tr(QT_TRANSLATE_NOOP("TZybDevice", "Communication timout!")));
        break;
    case zeInSync:
        SetState(dsSync);
        break;
    case kLinkTimeoutCmd:
        DoLinkerAction(maTimeout);
        break;
    default:
        break;
    }
}

void TZybDevice::DoLinkerAction(TMdlkAction aAction) {
    if (aAction != maTimeout || FBroken)
        return;
    Log(0x6827, QStringLiteral("Timeout, ShowIdx:%1, SaveIdx:%2").arg(FShowIdx).arg(FSaveIdx),
        lkInfo);
    const int step = FStep;
    if (step >= 2 && step <= 22) {
        FTry = FTry + 1;
        if (FTry < kMaxTries) {
            PostCmd(step);
            return;
        }
    }
    if (FHistMode) {
        // The download is over: nothing more is asked while the end is on its way.
        FStep = zsStopped;
        PostEvt(zeHisEnd);
        return;
    }
    FRetriesOut = true;
    if (!FSyncOk) {
        PostEvt(zeTimeout);
    } else {
        switch (BreakAct()) {
        case 0:
            FBroken = true;
            PostEvt(zeBreak);
            break;
        case 1:
            PostEvt(zeTimeout);
            break;
        case 2:
            FillErrVal(0xFFFE);
            break;
        case 3:
            FillErrVal(0);
            break;
        case 4:
            FillErrVal(kBreakCode);
            break;
        default:
            break;
        }
    }
}

void TZybDevice::FillErrVal(uint16_t aRaw) {
    const int slot = FDataIdx;
    TRecFile* file = FRealDoc ? FRealDoc->Data() : nullptr;
    const int cols = file ? file->ColCount() : 0;
    {
        std::lock_guard g(FRingLock);
        TDataRow& row = FData[size_t(slot)];
        row.resize(size_t(cols), 0.0);
        for (int c = 0; c < cols; ++c)
            row[size_t(c)] = file->RawToEU(c, aRaw);
    }
    FShowIdx = slot;
    FDataIdx = (slot + 1) % kRingSize;
    PostEvt(zeTimeout);
    Log(0x6827,
        QStringLiteral("FillErrVal:%1, ShowIdx:%2, SaveIdx:%3")
            .arg(QString::number(aRaw, 16).toUpper())
            .arg(FShowIdx)
            .arg(FSaveIdx),
        lkInfo);
}

void TZybDevice::SaveRowAndUpdateView() {
    if (!FRealDoc)
        return;
    TRecFile* file = FRealDoc->Data();
    const int row = FSaveIdx;
    try {
        TDataRow data;
        {
            std::lock_guard g(FRingLock);
            data = FData[size_t(FShowIdx.load())];
        }
        data.resize(size_t(file->ColCount()), 0.0);
        file->WriteRow(uint32_t(row), data);
        FRealDoc->WriteRow(row, data);
        MqttRowSaved(PortName(), Name(), *file, row, data);
        AppHost()->ShowDocStatus(FRealDoc.get());
    } catch (const std::exception& e) {
        Log(0x6846, QStringLiteral("Save Data Error: ") + QString::fromUtf8(e.what()), lkError);
        // Rows written after a lost one would sit at the wrong time, and a file that
        // cannot take one row will not take the next: the recorder stops here, and the
        // user is told at once rather than finding a gap later.
        FailRun(Tr(QT_TRANSLATE_NOOP("TZybDevice", "Cannot save row %1 of %2: %3"))
                    .arg(row)
                    .arg(QDir::toNativeSeparators(file->FileName()), QString::fromUtf8(e.what())));
        return;
    }
    if (row == 2) {
        if (Single())
            if (TDocView* v = FRealDoc->View(cvkTrend))
                v->UpdateView();
        AppHost()->UpdateActions();
    }
    FSaveIdx = row + 1;
}

// ---------------------------------------------------------------------------------------
// Answers (linker thread for TCP, serial reader thread for serial ports)

bool TZybDevice::TakesPDU(std::span<const uint8_t> aPDU) const {
    std::lock_guard g(FExpectLock);
    return MatchZybAnswer(FExpect, aPDU) == zmTaken;
}

void TZybDevice::DropPDU(std::span<const uint8_t> aPDU) {
    TZybMatch why;
    {
        std::lock_guard g(FExpectLock);
        why = MatchZybAnswer(FExpect, aPDU);
    }
    FRefused = FRefused + 1;
    if (why == zmException)
        FLastException = int(aPDU[0]) << 8 | aPDU[1];
    Log(0x2345,
        QStringLiteral("answer dropped, %1: %2")
            .arg(ZybMatchText(why), BytesToHex(aPDU.data(), std::min<size_t>(aPDU.size(), 16))),
        lkWarn);
}

void TZybDevice::DoRcvPDU(TModbusLinker* Sender, std::span<const uint8_t> aPDU) {
    (void)Sender;
    if (!TakesPDU(aPDU))
        return;
    FTaken = FTaken + 1;
    FRetriesOut = false;
    if (aPDU[0] == 3 || aPDU[0] == 4) {
        DecodeChanData(aPDU);
        if (State() == dsTimeout)
            PostEvt(zeSampling);
        return;
    }
    try {
        DecodePrivate(aPDU);
    } catch (const std::exception& e) {
        NotifyMain(QString::fromUtf8(e.what()));
        // A history file that cannot be written is not helped by asking again.
        if (FHistMode && aPDU[2] >= 4) {
            FStep = zsStopped;
            PostEvt(zeHisEnd);
        }
        return;
    }
    if (State() == dsTimeout)
        PostEvt(aPDU[2] == 3 ? zeSampling : zeInSync);
}

void TZybDevice::DecodeChanData(std::span<const uint8_t> aPDU) {
    TRecFile* file = FRealDoc ? FRealDoc->Data() : nullptr;
    const int cols = file ? file->ColCount() : 0;
    const int slot = FDataIdx;
    const auto toEU = [file](int aChan, uint16_t aRaw) { return file->RawToEU(aChan, aRaw); };
    {
        std::lock_guard g(FRingLock);
        if (!::DecodeChanData(aPDU, FZybVer, cols, toEU, FData[size_t(slot)]))
            return;
    }
    FShowIdx = slot;
    FDataIdx = (slot + 1) % kRingSize;
    FTry = 0;
    if (State() != dsSample)
        PostEvt(zeSampling);
    if (!FSyncOk) {
        PostEvt(zeFirstData);
        FSaveTick = GetTickCount() - uint32_t(std::max(Interval(), 0)) * 1000 + kFirstRowDelayMs;
        FSyncOk = true;
    }
}

void TZybDevice::DecodePrivate(std::span<const uint8_t> aPDU) {
    const uint8_t sub = aPDU[2];
    if (sub >= 4) {
        DecodeHistory(sub, aPDU);
        return;
    }
    TRecFile* file = FRealDoc ? FRealDoc->Data() : nullptr;
    switch (sub) {
    case 1: {
        if (!file)
            return;
        TUnitInfo unit = ZybBlockAt<TUnitInfo>(aPDU, 4);
        unit.RecInterval = uint16_t(Interval());
        file->SetUnitInfo(unit);
        FZybVer = unit.Version;
        if (unit.Version != 0 && unit.Version != 1)
            Log(0x6847,
                QStringLiteral("data version %1 is not known: its channel data is not taken")
                    .arg(unit.Version.Get()),
                lkWarn);
        // The ring takes the new width now, so that no row of an earlier run's width
        // is ever saved into this file.
        ResetRing(file->ColCount());
        NotifyPGB(0, unit.ChanNum);
        Log(0x6847, QStringLiteral("get unit info, chan num=%1").arg(unit.ChanNum.Get()), lkInfo);
        break;
    }
    case 2: {
        if (!file)
            return;
        const int idx = FIdx;
        file->SetChanInfo(idx, ZybBlockAt<TChanInfo>(aPDU, 4));
        NotifyPGB(1, idx + 1);
        Log(0x6848,
            QStringLiteral("elapsed %1, get chan info%2").arg(TicksSince(FSendTick)).arg(idx),
            lkInfo);
        FIdx = idx + 1;
        FTry = 0;
        if (idx + 1 == file->ColCount()) {
            ResetRing(file->ColCount());
            NotifyPGB(3, 0);
        }
        break;
    }
    case 3: {
        if (!file)
            return;
        if (auto sum = DecodeSumData(aPDU, NowLocal()))
            file->SetSumData(*sum);
        break;
    }
    default:
        break;
    }
}

void TZybDevice::ResetRing(int aColCount) {
    std::lock_guard g(FRingLock);
    for (TDataRow& r : FData)
        r.assign(size_t(std::max(aColCount, 0)), 0.0);
}

// ---------------------------------------------------------------------------------------
// Notices

void TZybDevice::LinkChanged(bool aConnected, const QString& aReason) {
    if (FRunning)
        NotifyPGB(kPgbLink, aConnected ? 0 : 1, aReason);
}

void TZybDevice::SetHint(const QString& aHint) {
    if (TProgressSink* p = FProgress.load())
        p->PostProgress(2, 0, aHint);
}

void TZybDevice::NotifyPGB(int aMsg, int aVal, const QString& aText) {
    // Only single-device mode has a receiver (the communication window or the history
    // dialog); a receiver set in the other mode is served all the same.
    if (TProgressSink* p = FProgress.load())
        p->PostProgress(aMsg, aVal, aText);
}

void TZybDevice::NotifyMain(const QString& aText) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app, [aText] { AppHost()->Notify(aText); }, Qt::QueuedConnection);
}
