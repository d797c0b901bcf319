// Helpers for the recorder driver tests: a host that records what the driver asks of
// the main window, a tree view that records state changes, a rig of ports and drivers,
// and a scripted recorder that is a simulated one with faults chosen request by request.
#pragma once

#include "../comm/uLinkTestUtil.h"
#include "comm/uZybDevice.h"
#include "docs/uAppHost.h"
#include "uSimRecorder.h"
#include "uSimServer.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

namespace drvtest {

using namespace linktest;
using Clock = std::chrono::steady_clock;

// Records the progress notices it is sent.
class TProgressLog : public TProgressSink {
public:
    void PostProgress(int aMsg, int aVal, const QString&) override {
        std::lock_guard g(FLock);
        FItems.emplace_back(aMsg, aVal);
    }
    std::vector<std::pair<int, int>> Items() const {
        std::lock_guard g(FLock);
        return FItems;
    }
    bool Has(int aMsg, int aVal) const {
        std::lock_guard g(FLock);
        return std::find(FItems.begin(), FItems.end(), std::make_pair(aMsg, aVal)) != FItems.end();
    }

private:
    mutable std::mutex FLock;
    std::vector<std::pair<int, int>> FItems;
};

// Hands the notices on to a log that outlives it (the device owns its window).
class TForwardSink : public TProgressSink {
public:
    explicit TForwardSink(std::shared_ptr<TProgressLog> aLog) : FLog(std::move(aLog)) {}
    void PostProgress(int aMsg, int aVal, const QString& aText) override {
        FLog->PostProgress(aMsg, aVal, aText);
    }

private:
    std::shared_ptr<TProgressLog> FLog;
};

class TTestHost : public TAppHost {
public:
    TTestHost() { SetAppHost(this); }
    ~TTestHost() override { SetAppHost(nullptr); }

    int MessageBox(const QString& text, int flags) override {
        Boxes.push_back(text);
        return (flags & 0x0F) == mbYesNo ? Answer : idOK;
    }
    bool MultiDeviceMode() const override { return Multi; }
    void Notify(const QString& aText) override { Notices.push_back(aText); }
    void OnlineStop() override { ++Stops; }
    void ShowDocStatus(TRecDocMgr* aDoc) override { RowTimes[aDoc].push_back(Clock::now()); }
    std::unique_ptr<TProgressSink> NewCommWindow(TRecDevice*) override {
        return std::make_unique<TForwardSink>(CommWindow);
    }
    QString SaveFileDialog(const QString& aFilter) override {
        Filters.push_back(aFilter);
        return SaveName;
    }
    int Count(const std::vector<QString>& aList, const QString& aText) const {
        return int(std::count(aList.begin(), aList.end(), aText));
    }

    bool Multi = true;
    int Answer = idYes;
    QString SaveName;
    std::vector<QString> Boxes;
    std::vector<QString> Notices;
    std::vector<QString> Filters;
    int Stops = 0;
    // What the communication window of single-device mode is told.
    std::shared_ptr<TProgressLog> CommWindow = std::make_shared<TProgressLog>();
    std::map<TRecDocMgr*, std::vector<Clock::time_point>> RowTimes;
};

struct TStateChange {
    TRecDevice* Dev;
    TDevState State;
    Clock::time_point At;
};

// Lines are the nodes themselves; every repaint of a recorder line whose state changed
// is recorded.
class TStateLog : public TDevTreeView {
public:
    TViewHandle AddViewLine(TViewHandle, TRecNode* aNode) override { return aNode; }
    void DeleteViewLine(TViewHandle) override {}
    bool IsLineExpanded(TViewHandle) const override { return false; }
    void SetLineExpanded(TViewHandle, bool) override {}
    void RepaintView() override {}
    void RepaintLine(TViewHandle aLine) override {
        auto* dev = dynamic_cast<TRecDevice*>(static_cast<TRecNode*>(aLine));
        if (!dev)
            return;
        for (auto it = Changes.rbegin(); it != Changes.rend(); ++it)
            if (it->Dev == dev) {
                if (it->State == dev->State())
                    return;
                break;
            }
        Changes.push_back({dev, dev->State(), Clock::now()});
    }
    std::vector<TDevState> States(TRecDevice* aDev) const {
        std::vector<TDevState> out;
        for (const auto& c : Changes)
            if (c.Dev == aDev)
                out.push_back(c.State);
        return out;
    }
    Clock::time_point FirstAt(TRecDevice* aDev, TDevState aState) const {
        for (const auto& c : Changes)
            if (c.Dev == aDev && c.State == aState)
                return c.At;
        return {};
    }
    bool Ever(TRecDevice* aDev, TDevState aState) const {
        for (const auto& c : Changes)
            if (c.Dev == aDev && c.State == aState)
                return true;
        return false;
    }
    std::vector<TStateChange> Changes;
};

// Sets up the program folder in a temporary folder and the main-thread application.
class TDriverEnv {
public:
    TDriverEnv() {
        EnsureApp();
        InitTestAppUtils(Dir.Path());
    }
    ~TDriverEnv() { DoneAppUtils(); }
    TTempDir Dir;
};

// Ports with one driver each (or more), in a tree of their own. The default answer
// timeout is generous: a loaded machine can hold a simulator back for a while.
class TRig {
public:
    TRig() { Tree.SetViewTree(&View); }
    ~TRig() {
        Close();
        Tree.SetViewTree(nullptr);
    }
    TModbusLinker* AddTcpPort(int aPort, int aTimeout = 1000) {
        auto p = std::make_unique<TModbusLinker>(&Tree);
        p->SetUseTcp(true);
        p->DevHost = QStringLiteral("127.0.0.1");
        p->DevPort = aPort;
        p->SetTimeout(aTimeout);
        p->SetPeriod(0);
        TModbusLinker* raw = p.get();
        Tree.Add(std::move(p));
        return raw;
    }
    TModbusLinker* AddSerialPort(const QString& aPath, int aTimeout = 1000) {
        auto p = std::make_unique<TModbusLinker>(&Tree);
        p->SetUseTcp(false);
        p->SetComName(aPath);
        p->Baudrate = 115200;
        p->SetTimeout(aTimeout);
        p->SetPeriod(0);
        TModbusLinker* raw = p.get();
        Tree.Add(std::move(p));
        return raw;
    }
    TZybDevice* AddDevice(TModbusLinker* aPort, int aAddr, const QString& aLiveFile,
                          int aInterval = 1, int aBreakAct = 0) {
        auto d = std::make_unique<TZybDevice>(aPort);
        d->SetAddr(aAddr);
        d->SetInterval(aInterval);
        d->SetBreakAct(aBreakAct);
        d->SetLiveFileName(aLiveFile);
        TZybDevice* raw = d.get();
        aPort->Add(std::move(d));
        raw->SetViewNode(raw);
        return raw;
    }
    void Open() {
        for (int i = 0; i < Tree.Count(); ++i)
            Tree.getItem(i)->SetActive(true);
    }
    void Close() {
        for (int i = 0; i < Tree.Count(); ++i)
            Tree.getItem(i)->SetActive(false);
    }
    TRecTree Tree;
    TStateLog View;
};

// A TCP recorder that is a simulated recorder whose answers pass through a filter:
// the filter sees each request PDU with its 0-based number and says whether the answer
// reaches the port (the recorder has answered either way).
class TFaultyRecorder {
public:
    using TFilter = std::function<bool(const TBytes& aPdu, int aIndex)>;
    TFaultyRecorder(const TSimConfig& aConfig, int aAddr, TFilter aFilter)
        : FRec(aAddr, aConfig), FFilter(std::move(aFilter)),
          FPeer([this](const TBytes& aReq, int aIndex) { return Serve(aReq, aIndex); }) {}
    int Port() const { return FPeer.Port(); }
    int Requests() const { return FPeer.Requests(); }
    TBytes Pdu(int i) {
        const TBytes r = FPeer.Request(i);
        return r.size() > 7 ? TBytes(r.begin() + 7, r.end()) : TBytes{};
    }
    const TSimRecorder& Recorder() const { return FRec; }

private:
    TBytes Serve(const TBytes& aReq, int aIndex) {
        if (aReq.size() < 8)
            return {};
        const TBytes pdu(aReq.begin() + 7, aReq.end());
        // The recorder always answers; the filter decides whether the answer arrives.
        const TSimBytes ans = FRec.Answer(pdu, 1.0);
        if (FFilter && !FFilter(pdu, aIndex))
            return {};
        return ans.empty() ? TBytes{} : MbapAnswer(aReq, TBytes(ans.begin(), ans.end()));
    }
    TSimRecorder FRec;
    TFilter FFilter;
    TScriptPeer FPeer;
};

inline TSimConfig SimConfig(int aChannels, int aVersion, TSimWave aWave = swConst) {
    TSimConfig c = DefaultSimConfig();
    c.Channels = aChannels;
    c.DataVersion = aVersion;
    c.Wave = aWave;
    return c;
}

template <typename T>
QByteArray BlockBytes(const T& aBlock) {
    return QByteArray(reinterpret_cast<const char*>(&aBlock), int(sizeof aBlock));
}

// Rows the recorder's live file holds.
inline int Rows(TZybDevice* aDev) {
    return aDev->RealDoc() ? aDev->RealDoc()->Data()->RowCount() : 0;
}

// A TCP recorder script: a simulated recorder of aChannels channels whose unit
// information claims aClaimed channels instead.
inline TScriptPeer::TScript ClaimingChannels(uint16_t aClaimed, int aChannels = 2) {
    return [aClaimed, aChannels](const TBytes& aReq, int) -> TBytes {
        const TBytes pdu(aReq.begin() + 7, aReq.end());
        TSimRecorder sim(1, SimConfig(aChannels, 0));
        TSimBytes ans = sim.Answer(pdu, 1.0);
        if (ans.size() == 132 && ans[2] == 1) {
            ans[4 + 34] = uint8_t(aClaimed);
            ans[4 + 35] = uint8_t(aClaimed >> 8);
        }
        return ans.empty() ? TBytes{} : MbapAnswer(aReq, TBytes(ans.begin(), ans.end()));
    };
}

// Multi-device mode with a program folder of its own, a host and a rig of ports.
class TDriverTest : public ::testing::Test {
protected:
    TDriverEnv FEnv;
    TTestHost FHost;
    TRig FRig;
};

inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace drvtest
