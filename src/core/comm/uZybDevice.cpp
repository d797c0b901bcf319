#include "uZybDevice.h"

#include "docs/uDocNotice.h"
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

uint32_t Elapsed(uint32_t aTick) {
    return GetTickCount() - aTick;
}

// A heart beat is due after this long without a request (TCP ports only).
constexpr uint32_t kHeartBeatMs = 3000;
// A request is sent at most this many times before the break action.
constexpr int kMaxTries = 3;
// The first row is saved this long after the first data.
constexpr uint32_t kFirstRowDelayMs = 50;

template <typename T>
T BlockAt(std::span<const uint8_t> aPdu, size_t aOffset) {
    T v;
    std::memcpy(&v, aPdu.data() + aOffset, sizeof v);
    return v;
}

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
        if (FRealDoc)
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
    if (FRealDoc) {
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
    return FRealDoc && FStep == zsStopped && Single() && FRealDoc->Data()->RowCount() > 0;
}

void TZybDevice::CheckIsSaved() {
    if (!CanSave() || FSaved)
        return;
    if (AppMessageBox(Tr("Do you want to save the real data?"), mbYesNo | mbIconQuestion) !=
        idYes) {
        FSaved = true;
        return;
    }
    QString name = AppHost()->SaveFileDialog(Tr("History files (*.NHD)|*.NHD"));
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
        AppMessageBox(Tr("Cannot save the real data to %1").arg(name), mbOK | mbIconError);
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
    FSendTick = GetTickCount();
    linker->Send(uint8_t(Addr()), aPdu.data(), int(aPdu.size()), aLabel);
    Log(0x2374, QStringLiteral("Send ") + aLabel, lkDebug);
    SetHint(aHint);
}

void TZybDevice::CheckThreadMessage() {
    if (FBroken || FMainStep)
        return;
    // The step a history answer leads to is queued only now that the port is idle.
    if (const int next = FNextStep.exchange(0)) {
        PostCmd(next);
        return;
    }
    if (State() == dsTimeout || FRetriesOut) {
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
        if (FIdx < cols) {
            PostCmd(zsChanInfo);
        } else {
            FIdx = 0;
            if (FZybVer == 1) {
                FSampTick = GetTickCount();
                PostCmd(zsSumData);
            } else {
                PostCmd(zsChanData);
            }
        }
        break;
    }
    case zsChanData: {
        const double period = Linker() ? Linker()->Period() : 0.0;
        if (double(Elapsed(FSampTick)) >= period * 1000.0)
            PostCmd(FZybVer == 1 ? zsSumData : zsChanData);
        else
            CheckHandshake();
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

void TZybDevice::CheckHandshake() {
    TModbusLinker* linker = Linker();
    if (Elapsed(FSendTick) > kHeartBeatMs && linker && linker->UseTcp()) {
        Log(0x6849, QStringLiteral("heart beat is triggled!"), lkInfo);
        PostCmd(zsHeartBeat);
    }
}

void TZybDevice::ExecThreadScan() {
    if (FSyncOk)
        CheckSaveRow();
}

void TZybDevice::CheckSaveRow() {
    const uint32_t interval = uint32_t(std::max(Interval(), 0)) * 1000;
    const uint32_t tick = FSaveTick;
    if (Elapsed(tick) > interval) {
        FSaveTick = tick + interval;
        PostEvt(zeSaveRow);
    }
}

void TZybDevice::SendStep(int aStep) {
    const TDevFileInfo file =
        aStep >= zsHisUnit && aStep <= zsHisData ? CurrentFile() : TDevFileInfo();
    switch (aStep) {
    case zsUnitInfo:
        SendPDU(ZybUnitInfoPdu(), QStringLiteral("EnqU"), Tr("Reading unit infomation"));
        break;
    case zsChanInfo:
        SendPDU(ZybChanInfoPdu(FIdx), QStringLiteral("EnqC"),
                Tr("Reading channel[%d] infomation")
                    .replace(QStringLiteral("%d"), QString::number(FIdx)));
        break;
    case zsChanData:
        SendPDU(ZybChanDataPdu(FZybVer, FRealDoc ? FRealDoc->Data()->ColCount() : 0),
                QStringLiteral("EnqD"), QStringLiteral("Enq Chan Data"));
        break;
    case zsSumData:
        SendPDU(ZybSumDataPdu(), QStringLiteral("EnqRS"), Tr("Reading accumulation data"));
        break;
    case zsHeartBeat:
        SendPDU(ZybHeartBeatPdu(), QStringLiteral("EnqHS"), QStringLiteral("Enq heart beat: "));
        break;
    case zsHisList:
        SendPDU(ZybHisListPdu(), QStringLiteral("HL"), Tr("Reading history file list"));
        break;
    case zsHisUnit:
        SendPDU(ZybHisUnitPdu(FFid), QStringLiteral("HU"), Tr("Reading history unit info"));
        break;
    case zsHisRecInfo:
        SendPDU(ZybHisRecInfoPdu(FFid, file.ReadBegin, file.ReadEnd), QStringLiteral("EnqRI"),
                QStringLiteral("read his rec"));
        break;
    case zsHisChan:
        SendPDU(ZybHisChanPdu(FFid, FIdx), QStringLiteral("EnqC"),
                Tr("Reading channel[%d] infomation")
                    .replace(QStringLiteral("%d"), QString::number(FIdx)));
        break;
    case zsHisSum:
        SendPDU(ZybHisSumPdu(FFid), QStringLiteral("HS"), QStringLiteral("hisSumData"));
        break;
    case zsHisData:
        SendPDU(ZybHisDataPdu(FTry > 0), QStringLiteral("HD"), Tr("Downloading: ") + file.SaveFile);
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
    case zeBreak:
        SetState(dsBreak);
        FSyncOk = false;
        if (Single()) {
            AppMessageBox(Tr("Communication error!"), mbOK | mbIconError);
            PostEvt(zeStop);
        }
        break;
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
            // The digital view of multi-device mode adds the recorder's channels.
            for (TRecNode* n = FParent; n; n = n->Parent())
                if (auto* tree = dynamic_cast<TRecTree*>(n))
                    PostDocNotice(tree->ChList(), zeFirstData, FRealDoc.get());
        }
        break;
    case zeHisEnd:
        NotifyPGB(zeHisEnd, 0);
        FNextStep = 0;
        FStep = zsStopped;
        break;
    case zeSampling:
        SetState(dsSample);
        break;
    case zeTimeout:
        SetState(dsTimeout);
        AppHost()->Notify(Tr("Communication timout!"));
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
        AppHost()->ShowDocStatus(FRealDoc.get());
    } catch (const std::exception& e) {
        Log(0x6846, QStringLiteral("Save Data Error: ") + QString::fromUtf8(e.what()), lkError);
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
    if (aPDU.size() < 2)
        return false;
    const size_t len = aPDU.size();
    if (aPDU[0] == 3 || aPDU[0] == 4)
        return size_t(aPDU[1]) == len - 2;
    if (aPDU[0] != kZybFn || len < 3 || aPDU[1] != kZybMarker)
        return false;
    switch (aPDU[2]) {
    case 0:
        return true;
    case 1:
    case 5:
        return len == 132;
    case 2:
        return len == 164;
    case 3:
        return len >= 4 && len == 4 + 8 * size_t(aPDU[3]);
    case 4:
        return len >= 4;
    case 6:
        return len == 132 || len == 4;
    case 7:
        return len == 165;
    case 8:
        return len >= 4 + sizeof(TSumData);
    case 9: {
        // A block that claims bytes but holds none would read as the end of the file.
        if (len < 5)
            return false;
        const size_t count = size_t(aPDU[3]) << 8 | aPDU[4];
        return count == 0 || len > 5;
    }
    default:
        return false;
    }
}

void TZybDevice::DoRcvPDU(TModbusLinker* Sender, std::span<const uint8_t> aPDU) {
    (void)Sender;
    if (!TakesPDU(aPDU))
        return;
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
        TUnitInfo unit = BlockAt<TUnitInfo>(aPDU, 4);
        unit.RecInterval = uint16_t(Interval());
        file->SetUnitInfo(unit);
        FZybVer = unit.Version;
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
        file->SetChanInfo(idx, BlockAt<TChanInfo>(aPDU, 4));
        NotifyPGB(1, idx + 1);
        Log(0x6848, QStringLiteral("elapsed %1, get chan info%2").arg(Elapsed(FSendTick)).arg(idx),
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

void TZybDevice::DecodeHistory(uint8_t aSub, std::span<const uint8_t> aPDU) {
    TRecFile* file = FRecFile.get();
    switch (aSub) {
    case 4: {
        std::vector<std::pair<QDateTime, QDateTime>> spans;
        for (const TZybFileSpan& s : DecodeFileList(aPDU))
            spans.emplace_back(s.Begin, s.End);
        {
            std::lock_guard g(FFilesLock);
            FFiles = MakeFileInfos(spans);
        }
        FStep = zsIdle;
        NotifyPGB(4, 0);
        break;
    }
    case 5: {
        if (!file)
            return;
        const TUnitInfo unit = BlockAt<TUnitInfo>(aPDU, 4);
        file->SetUnitInfo(unit);
        NotifyPGB(1, 1);
        Log(0x6823,
            QStringLiteral("get unit info elapsed %1, chan num=%2")
                .arg(Elapsed(FSendTick))
                .arg(unit.ChanNum.Get()),
            lkInfo);
        FIdx = 0;
        FNextStep = zsHisRecInfo;
        break;
    }
    case 6: {
        if (!file)
            return;
        if (aPDU.size() == 4) {
            const QString text = Tr("history record info: ") + RecInfoErrorText(aPDU[3]);
            SetHint(text);
            NotifyMain(text);
            PostEvt(zeHisEnd);
            return;
        }
        file->SetRecInfo(BlockAt<TRecInfo>(aPDU, 4));
        NotifyPGB(1, 2);
        FNextStep = zsHisChan;
        break;
    }
    case 7: {
        if (!file)
            return;
        const int idx = FIdx;
        file->SetChanInfo(idx, BlockAt<TChanInfo>(aPDU, 5));
        Log(0x6824, QStringLiteral("elapsed %1, get chan info%2").arg(Elapsed(FSendTick)).arg(idx),
            lkInfo);
        FIdx = idx + 1;
        FTry = 0;
        FNextStep = idx + 1 < file->ColCount() ? zsHisChan : zsHisSum;
        NotifyPGB(1, CalcPos(idx + 1) + 2);
        break;
    }
    case 8: {
        if (!file)
            return;
        file->SetSumData(BlockAt<TSumData>(aPDU, 4));
        NotifyPGB(1, CalcPos(FIdx) + 3);
        FIdx = int(DataOffset(file->ColCount()));
        FNextStep = zsHisData;
        break;
    }
    case 9: {
        if (!file)
            return;
        const auto block = DecodeDataBlock(aPDU);
        if (!block)
            return;
        if (!block->empty()) {
            file->WriteX(block->data(), uint32_t(block->size()), FIdx);
            FIdx = FIdx + int(block->size());
            FTry = 0;
            const int64_t kib = (int64_t(FIdx) - DataOffset(file->ColCount())) / 1024;
            NotifyPGB(1, CalcPos(file->ColCount() + int(kib)) + 2);
            FNextStep = zsHisData;
        } else {
            Log(0x6826, QStringLiteral("his file %1 is finished.").arg(FFid.load()), lkInfo);
            FStep = zsIdle;
            NotifyPGB(72, 0);
        }
        Log(0x6853, QStringLiteral("elapsed %1, rcv his data.").arg(Elapsed(FSendTick)), lkInfo);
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
// History (main thread)

std::vector<TDevFileInfo> TZybDevice::Files() const {
    std::lock_guard g(FFilesLock);
    return FFiles;
}

void TZybDevice::SetFiles(const std::vector<TDevFileInfo>& aFiles) {
    std::lock_guard g(FFilesLock);
    FFiles = aFiles;
}

TDevFileInfo TZybDevice::CurrentFile() const {
    std::lock_guard g(FFilesLock);
    const int fid = FFid;
    if (fid < 0 || fid >= int(FFiles.size()))
        return {};
    return FFiles[size_t(fid)];
}

bool TZybDevice::NextFileInfo(TDevFileInfo& aInfo) {
    std::lock_guard g(FFilesLock);
    int fid = FFid;
    const int n = int(FFiles.size());
    for (++fid; fid < n; ++fid)
        if (FFiles[size_t(fid)].Checked)
            break;
    fid = std::min(fid, n);
    FFid = fid;
    if (fid >= n)
        return false;
    aInfo = FFiles[size_t(fid)];
    return true;
}

void TZybDevice::StartDownload(const QString& aFileName) {
    FRecFile.reset();
    FRecFile = std::make_unique<TRecFile>(aFileName);
    FRecFile->WriteRealData();
    PostFromMain(zsHisUnit);
}

void TZybDevice::RequestFileList() {
    PostFromMain(zsHisList);
}

void TZybDevice::PostFromMain(int aStep) {
    FMainStep = true;
    PostCmd(aStep);
}

int TZybDevice::CalcPos(int aNum) const {
    if (!FRecFile)
        return 0;
    const TDevFileInfo f = CurrentFile();
    const int64_t span =
        f.ReadBegin.isValid() && f.ReadEnd.isValid() ? SpanSeconds(f.ReadBegin, f.ReadEnd) : 0;
    return CalcProgressPos(aNum, span, FRecFile->RecInterval(), FRecFile->ColCount());
}

// ---------------------------------------------------------------------------------------
// Notices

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
