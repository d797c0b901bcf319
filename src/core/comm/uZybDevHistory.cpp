// The history half of the recorder driver: the answers of a history download, written
// into the file being downloaded, and the file list the history window works on.
#include "uZybDevice.h"

#include "units/uAppUtils.h"
#include "units/uPlatform.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString Tr(const char* aText) {
    return QCoreApplication::translate("TZybDevice", aText);
}

// Record files stay below 2 GiB.
constexpr int64_t kMaxRecFileSize = INT32_MAX;

} // namespace

// ---------------------------------------------------------------------------------------
// History answers (linker thread for TCP, serial reader thread for serial ports)

void TZybDevice::DecodeHistory(uint8_t aSub, std::span<const uint8_t> aPDU) {
    // The file-list answer is always taken; once the step is zsStopped, every other history answer
    // is dropped, so a late answer is never written.
    if (aSub != 4 && FStep == zsStopped)
        return;
    TRecFile* file = FRecFile.get();
    switch (aSub) {
    case 4: {
        std::vector<std::pair<QDateTime, QDateTime>> spans;
        for (const TZybFileSpan& s : DecodeFileList(aPDU))
            spans.emplace_back(s.Begin, s.End);
        {
            // The list is replaced under FFilesLock because the main thread reads it through Files
            // and CurrentFile.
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
        // The unit info block starts at PDU offset 4.
        const TUnitInfo unit = ZybBlockAt<TUnitInfo>(aPDU, 4);
        file->SetUnitInfo(unit);
        NotifyPGB(1, 1);
        Log(0x6823,
            QStringLiteral("get unit info elapsed %1, chan num=%2")
                .arg(TicksSince(FSendTick))
                .arg(unit.ChanNum.Get()),
            lkInfo);
        // FNextStep is not sent from here: CheckThreadMessage posts it once the port is idle. FIdx
        // restarts the channel count at 0.
        FIdx = 0;
        FNextStep = zsHisRecInfo;
        break;
    }
    case 6:
        TakeRecInfo(aPDU);
        break;
    case 7: {
        if (!file)
            return;
        const int idx = FIdx;
        file->SetChanInfo(idx, ZybBlockAt<TChanInfo>(aPDU, 5));
        Log(0x6824,
            QStringLiteral("elapsed %1, get chan info%2").arg(TicksSince(FSendTick)).arg(idx),
            lkInfo);
        FIdx = idx + 1;
        FTry = 0;
        // With ColCount 3, the answers for channels 0 and 1 lead to zsHisChan, and the answer for
        // channel 2 leads to zsHisSum.
        FNextStep = idx + 1 < file->ColCount() ? zsHisChan : zsHisSum;
        NotifyPGB(1, CalcPos(idx + 1) + 2);
        break;
    }
    case 8: {
        if (!file)
            return;
        file->SetSumData(ZybBlockAt<TSumData>(aPDU, 4));
        NotifyPGB(1, CalcPos(FIdx) + 3);
        // From here on FIdx is the byte offset in the record file where the next data block is
        // written.
        FIdx = int(DataOffset(file->ColCount()));
        FNextStep = zsHisData;
        break;
    }
    case 9:
        TakeDataBlock(aPDU);
        break;
    default:
        break;
    }
}

void TZybDevice::TakeRecInfo(std::span<const uint8_t> aPDU) {
    TRecFile* file = FRecFile.get();
    if (!file)
        return;
    QString refusal;
    // A four-byte answer is a refusal, and its code is byte 3.
    if (aPDU.size() == 4) {
        refusal = RecInfoErrorText(aPDU[3]);
    } else {
        const TRecInfo info = ZybBlockAt<TRecInfo>(aPDU, 4);
        const int cols = file->ColCount();
        // The product is formed in int64_t, so it cannot overflow. For example, 8 columns and 1000
        // rows give DataOffset(8) + 16000.
        const int64_t end = DataOffset(cols) + int64_t(info.RecCount.Get()) * cols * 2;
        // The download stops where the announced rows end; a range beyond what a
        // record file can hold is refused before a byte of it is asked for.
        if (end <= kMaxRecFileSize) {
            file->SetRecInfo(info);
            FHisEnd = end;
            NotifyPGB(1, 2);
            FNextStep = zsHisChan;
            return;
        }
        refusal =
            Tr(QT_TRANSLATE_NOOP("TZybDevice",
                                 "%1 rows of %2 channels are more than a record file can hold"))
                .arg(info.RecCount.Get())
                .arg(cols);
    }
    const QString text = Tr(QT_TRANSLATE_NOOP("TZybDevice", "history record info: ")) + refusal;
    SetHint(text);
    NotifyMain(text);
    // zeHisEnd clears the expected answer and any pending next step in ExecCmd, so nothing more is
    // requested.
    PostEvt(zeHisEnd);
}

void TZybDevice::TakeDataBlock(std::span<const uint8_t> aPDU) {
    TRecFile* file = FRecFile.get();
    if (!file)
        return;
    const auto block = DecodeDataBlock(aPDU);
    if (!block)
        return;
    Log(0x6853, QStringLiteral("elapsed %1, rcv his data.").arg(TicksSince(FSendTick)), lkInfo);
    const int cols = file->ColCount();
    const int64_t at = FIdx;
    const int64_t left = FHisEnd - at;
    // rowBytes is never 0, which keeps the row division below defined even with no columns.
    const int rowBytes = std::max(cols, 1) * 2;
    // An empty block means the recorder has no more data.
    if (block->empty()) {
        if (left <= 0) {
            EndHisFile(QString());
            return;
        }
        // The file keeps what came; its header says no more than that.
        const int64_t rows = (at - DataOffset(cols)) / rowBytes;
        TRecInfo info = file->RecInfo();
        const int64_t announced = info.RecCount.Get();
        info.RecCount = uint32_t(rows);
        try {
            if (rows > 0)
                info.EndTime = DateTimeToTimeMark(
                    TimeMarkToDateTime(info.StartTime).addSecs((rows - 1) * file->RecInterval()));
        } catch (const EConvertError&) {
            // A start time that is no time leaves the end as the recorder gave it.
        }
        file->SetRecInfo(info);
        FShortFiles = FShortFiles + 1;
        EndHisFile(Tr(QT_TRANSLATE_NOOP("TZybDevice",
                                        "The recorder sent %1 of the %2 rows it announced for %3."))
                       .arg(rows)
                       .arg(announced)
                       .arg(QDir::toNativeSeparators(file->FileName())));
        return;
    }
    // Only what is still announced is written. For example, with 100 bytes left and a 256-byte
    // block, 100 are written and the warning below ends the file.
    const size_t take = size_t(std::clamp<int64_t>(left, 0, int64_t(block->size())));
    if (take > 0) {
        file->WriteX(block->data(), uint32_t(take), at);
        FIdx = int(at + int64_t(take));
        FTry = 0;
        const int64_t kib = (int64_t(FIdx) - DataOffset(cols)) / 1024;
        // The progress position counts channels plus KiB written, capped so the sum stays within
        // int.
        NotifyPGB(1, CalcPos(cols + int(std::min<int64_t>(kib, INT32_MAX - cols))) + 2);
    }
    if (take < block->size()) {
        EndHisFile(Tr(QT_TRANSLATE_NOOP(
                          "TZybDevice",
                          "The recorder sent more data than it announced for %1: the rest was "
                          "not written."))
                       .arg(QDir::toNativeSeparators(file->FileName())));
        return;
    }
    FNextStep = zsHisData;
}

// This sets the step to idle and sends progress message 72; it posts no zeHisEnd.
void TZybDevice::EndHisFile(const QString& aWarning) {
    if (!aWarning.isEmpty()) {
        Log(0x6826, aWarning, lkWarn);
        SetHint(aWarning);
        NotifyMain(aWarning);
    }
    Log(0x6826, QStringLiteral("his file %1 is finished.").arg(FFid.load()), lkInfo);
    FStep = zsIdle;
    NotifyPGB(72, 0);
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
    // An FFid outside the list yields a default TDevFileInfo.
    const int fid = FFid;
    if (fid < 0 || fid >= int(FFiles.size()))
        return {};
    return FFiles[size_t(fid)];
}

bool TZybDevice::NextFileInfo(TDevFileInfo& aInfo) {
    std::lock_guard g(FFilesLock);
    int fid = FFid;
    const int n = int(FFiles.size());
    // Unchecked files are skipped. For example, with FFid -1 and files [unchecked, checked], FFid
    // becomes 1. With none left, FFid stays at the list size, so later calls also return false.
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
    // The old record file is destroyed before the new one is created, so the two are never open
    // together.
    FRecFile.reset();
    FRecFile = std::make_unique<TRecFile>(aFileName);
    FRecFile->WriteRealData();
    PostFromMain(zsHisUnit);
}

void TZybDevice::RequestFileList() {
    PostFromMain(zsHisList);
}

void TZybDevice::PostFromMain(int aStep) {
    // While FMainStep is set, CheckThreadMessage and MsUntilDue leave the step alone; ExecCmd
    // clears it when the step it sends equals FStep.
    FMainStep = true;
    PostCmd(aStep);
}

int TZybDevice::CalcPos(int aNum) const {
    if (!FRecFile)
        return 0;
    const TDevFileInfo f = CurrentFile();
    // When either read bound is invalid, the span is 0 seconds.
    const int64_t span =
        f.ReadBegin.isValid() && f.ReadEnd.isValid() ? SpanSeconds(f.ReadBegin, f.ReadEnd) : 0;
    return CalcProgressPos(aNum, span, FRecFile->RecInterval(), FRecFile->ColCount());
}
