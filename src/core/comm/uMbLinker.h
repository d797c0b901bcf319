// The link layer of a port: one request at a time to the recorders of the port, over a
// serial line (RTU framing) or a TCP connection (MBAP framing), driven by the port's own
// linker thread. Devices are told of answers and timeouts; retries and the order of
// requests belong to them.
#pragma once

#include "devices/uDevTree.h"
#include "uFrameAssembly.h"
#include "uLinkEvents.h"
#include "uMbFrame.h"

#include <QString>
#include <atomic>
#include <memory>
#include <span>
#include <thread>
#include <vector>

class TSerialChannel;
class TTcpChannel;
class TModbusLinker;

enum TMdlkState : int {
    msBreak = 0,      // port closed
    msSpare = 1,      // open and idle
    msRecv = 2,       // a request is outstanding
    msTerminated = 3, // the linker thread has ended
};

enum TMdlkAction : int {
    maConnect = 0,
    maConnected = 1, // declared, never announced
    maDisconnect = 2,
    maSend = 3,
    maRecv = 4, // declared, never announced
    maTimeout = 5,
};

// The ExecCmd code by which the port tells the waiting device that its request has gone
// unanswered; called in the linker thread, never posted.
constexpr int kLinkTimeoutCmd = 99;

// A device driven through a linker: the step/command model and the four operations the
// linker thread calls.
class TModbusDevice : public TRecDevice {
public:
    explicit TModbusDevice(TRecNode* aParent = nullptr);

    // Periodic work, once per pass of the linker thread for every device.
    virtual void ExecThreadScan() {}
    // Milliseconds until the device next needs a pass of the linker thread while the
    // port is idle (its next request is due); 0: at once; the default, 1, keeps the
    // thread looking every millisecond. Linker thread.
    virtual int MsUntilDue() const { return 1; }
    // Milliseconds until ExecThreadScan has periodic work to do, whatever the port does.
    virtual int MsUntilSave() const { return 1; }
    // The port is idle: the device decides what to request next.
    virtual void CheckThreadMessage() {}
    // A command step (linker thread) or an event (main thread).
    virtual void ExecCmd(int aStep) { (void)aStep; }
    // The PDU of an answer addressed to this device (linker thread for TCP, the serial
    // reader thread for serial ports).
    virtual void DoRcvPDU(TModbusLinker* Sender, std::span<const uint8_t> aPDU) {
        (void)Sender;
        (void)aPDU;
    }
    // Whether aPDU answers the outstanding request at all. An answer the device does
    // not take leaves the request outstanding, so that it times out. Called in the
    // thread that completed the frame, before DoRcvPDU.
    virtual bool TakesPDU(std::span<const uint8_t> aPDU) const {
        (void)aPDU;
        return true;
    }
    // How the length of this device's answers is known from their first bytes (null: the
    // standard Modbus answers only). Lets a serial port hand a whole answer over without
    // waiting for the end-of-frame silence, and split answers that arrive back to back.
    // Asked once when the port opens; the serial reader thread applies the rule.
    virtual TPduLengthRule AnswerLengthRule() const { return nullptr; }
    // An answer addressed to this device that TakesPDU refused; same thread.
    virtual void DropPDU(std::span<const uint8_t> aPDU) { (void)aPDU; }
    // The port's TCP connection could not be made (aReason says why, for the user) or,
    // with aConnected, has been made again. Main thread.
    virtual void LinkChanged(bool aConnected, const QString& aReason) {
        (void)aConnected;
        (void)aReason;
    }

    // Queues the command step for the port's linker thread. A new step resets the retry
    // count; the same step again keeps it. Any thread.
    void PostCmd(int aCmd);
    // Has ExecCmd(aEvt) run in the main thread. Any thread.
    void PostEvt(int aEvt);

    // The port, when it is a linker.
    TModbusLinker* Linker() const;
    int Step() const { return FStep; }
    int Try() const { return FTry; }

protected:
    std::atomic<int> FStep{0};
    std::atomic<int> FTry{0};
};

class TModbusLinker : public TRecPort {
public:
    explicit TModbusLinker(TRecNode* aParent = nullptr);
    ~TModbusLinker() override;

    // Opens (true) or closes (false) the port. Opening a serial line that cannot be
    // opened raises its error and leaves the port closed.
    void SetActive(bool Value) override;
    // The state text keeps saying why the connection is down (language switches too).
    void Update() override;

    // The frame of the current channel kind: TCP 7 + aLen bytes with the current
    // transaction id, serial aLen + 3 bytes.
    void Encode(uint8_t aAddr, const uint8_t* aPDU, int aLen, TByteVec& aFrame) const;
    // Sends one request (linker thread). False when a broken TCP connection had to be
    // re-established instead; the waiting device has then been told as by a timeout.
    bool Send(uint8_t aAddr, const uint8_t* aPDU, int aLen, const QString& aLogCmd);
    // Announces a link action; the base does nothing else.
    virtual void DoAction(TMdlkAction aAction) { (void)aAction; }

    TMdlkState State() const { return FState.load(); }
    bool Terminated() const { return FTerminated.load(); }
    TSerialChannel* Comm() const { return FComm.get(); }
    TTcpChannel* Client() const { return FClient.get(); }
    uint16_t Tid() const { return FTid.load(); }
    // A request is outstanding and no answer or timeout has claimed it yet.
    bool Awaiting() const { return FAwaiting.load(); }
    // Bytes of a serial answer collected so far.
    int AckLen() const { return FAck.Len(); }

    // The device whose request was sent last; it is told of timeouts.
    TModbusDevice* RcvDev() const { return FRcvDev.load(); }
    void SetRcvDev(TModbusDevice* aDev) { FRcvDev = aDev; }

    // Receives each chunk of serial input (the serial reader thread): assembles the
    // answer and hands its PDU to the addressed device.
    void DoCommRead(const uint8_t* aBuf, size_t aCount);

    // The two hand-overs; used by TModbusDevice::PostCmd and PostEvt.
    void PostCommand(TModbusDevice* aDev, int aStep);
    void PostEvent(TModbusDevice* aDev, int aCode);
    // Commands waiting for the linker thread.
    size_t PendingCommands() const { return FQueue.Size(); }
    // The port is open but its TCP connection could not be made; it is tried again
    // with the next request. Any thread.
    bool LinkDown() const { return FLinkDown.load(); }
    // Why, for the user (empty while the link is up). Main thread.
    QString LinkProblem() const;

protected:
    void OpenLink();
    void CloseLink();
    void SetState(TMdlkState aValue);

private:
    void ThreadExecute();
    void ThreadPass(size_t& aCmdIdx);
    // How long the linker thread may wait before its next pass, in microseconds.
    int PassWaitUs() const;
    void DoResponseCheck();
    void DoRecvCheck();
    // Peeks at what the socket holds (at most the largest frame) without waiting: the
    // count, 0 when nothing is there.
    size_t IsCanRecv();
    bool InLinkerThread() const;
    // Has the linker thread look again at once instead of waiting.
    void PassAgain();
    void DrainClient();
    bool SendTcp(const TByteVec& aFrame);
    bool RecoverTcp();
    bool ConnectClient();
    void DisconnectClient();
    TModbusDevice* FindDevice(uint8_t aAddr) const;
    void HandleEvent(TModbusDevice* aDev, int aCode);
    // False when the device refused the answer as not answering its request.
    bool TakeAnswer(TModbusDevice* aDev, std::span<const uint8_t> aPDU);
    int ConnectTimeout() const;

    std::unique_ptr<TSerialChannel> FComm;
    std::unique_ptr<TTcpChannel> FClient;
    std::unique_ptr<TLinkEventReceiver> FHandle;
    std::atomic<uint16_t> FTid{0};
    // The serial answer being assembled.
    TRtuAnswerBuffer FAck;
    std::thread FThread;
    std::atomic<TMdlkState> FState{msBreak};
    std::atomic<uint32_t> FSendTick{0};
    std::atomic<bool> FTerminated{false};
    std::atomic<TModbusDevice*> FRcvDev{nullptr};
    // Claimed exactly once per request, by its answer or by its timeout, so that an
    // answer racing the timeout never reaches the device as well.
    std::atomic<bool> FAwaiting{false};
    // The last connect failed (reported once until a connect succeeds again), and its
    // system error.
    std::atomic<bool> FLinkDown{false};
    std::atomic<int> FConnectErr{0};

    TLinkCmdQueue FQueue;
    // The port's devices, fixed while the port is open.
    std::vector<TModbusDevice*> FDevs;
    // Their answers' length rules by address, fixed while the port is open.
    TRtuFrameRules FRtuRules;
    // Linker thread only.
    TByteVec FFrame;
    uint8_t FRcv[kMbAckSize] = {};
    bool FSockStalled = false;
    bool FPassAgain = false;
    uint32_t FConnectTick = 0;
};

// The one port of single-device mode: it creates its recorder itself and reloads its
// settings from the settings file each time it opens.
class TSimpleLinker : public TModbusLinker {
public:
    explicit TSimpleLinker(TRecNode* aParent = nullptr);

    void DoAction(TMdlkAction aAction) override;
    // Port settings and the recorder's Addr, Interval and BreakAct from a section of
    // the settings file.
    void LoadFromSect(const QString& aSect);
    TModbusDevice* Dev() const { return FDev; }

private:
    TModbusDevice* FDev = nullptr;
};
