// The recorder driver: reads a recorder's unit and channel descriptions, polls its
// current values, keeps the newest in a small ring and saves one row per Interval into
// the live record file of its document; in history mode it lists and downloads the
// recorder's history files.
#pragma once

#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "uMbLinker.h"
#include "uZybHistory.h"
#include "uZybProto.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class TZybDevice : public TModbusDevice {
public:
    static constexpr int kRingSize = 10;
    // The progress notice of the port's connection: value 1 with the reason when it
    // cannot be made, 0 when it is made again.
    static constexpr int kPgbLink = 5;

    explicit TZybDevice(TRecNode* aParent = nullptr);
    ~TZybDevice() override;

    void SetActive(bool Value) override;
    void Update() override;
    void ExecThreadScan() override;
    int MsUntilDue() const override;
    int MsUntilSave() const override;
    void CheckThreadMessage() override;
    void ExecCmd(int aStep) override;
    void DoRcvPDU(TModbusLinker* Sender, std::span<const uint8_t> aPDU) override;
    bool TakesPDU(std::span<const uint8_t> aPDU) const override;
    void DropPDU(std::span<const uint8_t> aPDU) override;
    TPduLengthRule AnswerLengthRule() const override { return &ZybAnswerPduLength; }
    // Tells the progress window (notice kPgbLink) that the recorder cannot be reached,
    // or can be again.
    void LinkChanged(bool aConnected, const QString& aReason) override;

    TRecDocMgr* RealDoc() const { return FRealDoc.get(); }
    bool Saved() const { return FSaved; }
    // The live data was saved elsewhere (the main window's save command).
    void SetSaved(bool aValue) { FSaved = aValue; }
    bool HistMode() const { return FHistMode; }
    void SetHistMode(bool aValue) { FHistMode = aValue; }
    int ZybVer() const { return FZybVer; }
    int SaveIdx() const { return FSaveIdx; }
    bool SyncOk() const { return FSyncOk; }
    bool Running() const { return FRunning; }
    int Fid() const { return FFid; }
    int Idx() const { return FIdx; }

    // What the run met, for a caller that must say why nothing was recorded.
    struct TRunReport {
        int Taken = 0;          // answers taken
        int Refused = 0;        // answers dropped as not answering the request
        int LastException = -1; // function << 8 | code of the last exception answer; -1: none
        QString Failure;        // why the run was stopped by the driver itself; empty: it was not
        int ShortFiles = 0;     // history files that ended before the rows they announced
    };
    TRunReport RunReport() const;

    // The receiver of progress notices (not owned); null: none.
    TProgressSink* Progress() const { return FProgress.load(); }
    void SetProgress(TProgressSink* aValue) { FProgress = aValue; }

    // Where the live file of each run goes, instead of the run mode's own name (the
    // command-line tool records to the file it was given). Empty: the run mode's name.
    void SetLiveFileName(const QString& aName) { FLiveFileName = aName; }
    // The live file name of multi-device mode for a run started at aStart (local time):
    // aDataPath + port + "/" + recorder + "/" + recorder_YYYYMMDD_HHMMSS.nhd.
    static QString MultiLiveFileName(const QString& aDataPath, const QString& aPort,
                                     const QString& aDevice, const QDateTime& aStart);

    bool CanSave() const;
    void CheckIsSaved();
    void ResetStates();
    void InitLink();

    // History: the recorder's file list (a copy; the decoder replaces it).
    std::vector<TDevFileInfo> Files() const;
    void SetFiles(const std::vector<TDevFileInfo>& aFiles);
    // Moves FFid to the next checked entry and returns a copy; false when none is left.
    bool NextFileInfo(TDevFileInfo& aInfo);
    void SetFid(int aFid) { FFid = aFid; }
    void StartDownload(const QString& aFileName);
    // Asks the recorder for its history file list (main thread).
    void RequestFileList();
    TRecFile* HisFile() const { return FRecFile.get(); }
    int CalcPos(int aNum) const;

protected:
    void SendPDU(const TPdu& aPdu, const QString& aLabel, const QString& aHint);
    void CheckHandshake();
    void CheckSaveRow();
    void SaveRowAndUpdateView();
    void DoLinkerAction(TMdlkAction aAction);
    void FillErrVal(uint16_t aRaw);
    void SetHint(const QString& aHint);
    void NotifyPGB(int aMsg, int aVal, const QString& aText = QString());
    // A message for the main window's status bar, from any thread.
    void NotifyMain(const QString& aText);
    // Stops this recorder's run as a break with aText as the reason: a fault that
    // repeating requests cannot mend (a row that cannot be written, a recorder the data
    // request cannot read). Any thread.
    void FailRun(const QString& aText);
    void Log(int aId, const QString& aMsg, TLogKind aKind) const;

private:
    void SendStep(int aStep);
    void PostFromMain(int aStep);
    void ResetRing(int aColCount);
    void StopRun();
    void DecodeChanData(std::span<const uint8_t> aPDU);
    void DecodePrivate(std::span<const uint8_t> aPDU);
    void DecodeHistory(uint8_t aSub, std::span<const uint8_t> aPDU);
    void TakeRecInfo(std::span<const uint8_t> aPDU);
    void TakeDataBlock(std::span<const uint8_t> aPDU);
    void EndHisFile(const QString& aWarning);
    // After the descriptions: the first step of the polling cycle, or the end of a run
    // whose channels one data request cannot read.
    void StartPolling();
    uint32_t PollCycleMs() const;
    TDevFileInfo CurrentFile() const;
    bool Single() const;
    QString PortName() const;

    std::unique_ptr<TRecDocMgr> FRealDoc;
    std::atomic<int> FZybVer{0};
    std::atomic<int> FIdx{0};
    std::atomic<int> FSaveIdx{0};
    std::atomic<int> FDataIdx{0};
    std::atomic<int> FShowIdx{0};
    std::array<TDataRow, kRingSize> FData;
    // A slot is written by the thread that decodes answers while the main thread copies
    // the newest one; with fast answers and a busy main thread the writer can come round
    // to the slot being copied, so each slot is written and copied under this lock.
    std::mutex FRingLock;
    bool FSaved = false;
    std::atomic<bool> FSyncOk{false};
    std::atomic<uint32_t> FSendTick{0};
    std::atomic<uint32_t> FSaveTick{0};
    std::atomic<uint32_t> FSampTick{0};
    std::atomic<bool> FHistMode{false};
    // Active as the linker thread sees it.
    std::atomic<bool> FRunning{false};
    // The retries of the current request are used up and no answer has come since. The
    // state the main thread sets for it (timeout or break) arrives later than the
    // linker thread's next choice, which must not take the request as answered.
    std::atomic<bool> FRetriesOut{false};
    // The break action was taken: no further request and no further timeout reaction.
    std::atomic<bool> FBroken{false};
    // A step posted from the main thread whose request the linker thread has not sent
    // yet: the step is already set, so the port must not choose by it meanwhile.
    std::atomic<bool> FMainStep{false};
    // The step a history answer leads to, taken up when the port is idle again. A
    // serial answer is decoded in the reader thread: a step queued from there could be
    // sent before the port has finished with the answer.
    std::atomic<int> FNextStep{0};
    std::atomic<int> FFid{-1};
    // The end of the data the record information of the file being downloaded announces
    // (an offset in the file); the download stops there whatever the recorder sends.
    std::atomic<int64_t> FHisEnd{0};
    // What the answer to the request outstanding must look like.
    mutable std::mutex FExpectLock;
    TZybExpect FExpect;
    std::atomic<int> FTaken{0};
    std::atomic<int> FRefused{0};
    std::atomic<int> FLastException{-1};
    std::atomic<int> FShortFiles{0};
    mutable std::mutex FFailLock;
    QString FFailure;
    mutable std::mutex FFilesLock;
    std::vector<TDevFileInfo> FFiles;
    std::unique_ptr<TRecFile> FRecFile;
    std::atomic<TProgressSink*> FProgress{nullptr};
    std::unique_ptr<TProgressSink> FCommWindow;
    QString FLiveFileName;
    // The run mode, fixed for the life of the process.
    bool FMulti = false;
};
