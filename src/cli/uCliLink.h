// What the commands that talk to a recorder share: the --tcp / --serial options, a port
// with one recorder driver in a tree of its own, a host without windows and a wait
// that keeps the event loop running.
#pragma once

#include "comm/uZybDevice.h"
#include "devices/uDevTree.h"
#include "docs/uAppHost.h"
#include "uCliArgs.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The options every link command takes.
QStringList CliLinkValueOptions();
QString CliLinkUsage();

// A port and its recorder, built from the options, not yet open.
class TCliLink {
public:
    explicit TCliLink(const TCliArgs& aArgs);
    ~TCliLink();

    TModbusLinker* Port() const { return FPort; }
    TZybDevice* Device() const { return FDev; }
    TRecTree& Tree() { return FTree; }
    // Opens the port; raises a clear error when it cannot be opened (a serial device
    // that does not open, a TCP recorder that does not accept the connection).
    void Open();
    void Close();
    QString Where() const;

private:
    TRecTree FTree;
    TModbusLinker* FPort = nullptr;
    TZybDevice* FDev = nullptr;
};

// Runs the event loop until aDone holds or aTimeoutMs passed (negative: no limit).
// Returns aDone().
bool CliWaitFor(const std::function<bool()>& aDone, int aTimeoutMs);

// Receives a recorder's progress notices in the main thread.
class TCliProgress : public TProgressSink {
public:
    using THandler = std::function<void(int aMsg, int aVal, const QString& aText)>;
    explicit TCliProgress(THandler aHandler) : FHandler(std::move(aHandler)) {}
    void PostProgress(int aMsg, int aVal, const QString& aText) override;

private:
    THandler FHandler;
    // Notices still on their way when the receiver goes are dropped with it.
    QObject FContext;
};

// The host of the link commands: multi-device rules (no questions, no message boxes
// stopping the run), notices on standard error.
class TCliHost : public TAppHost {
public:
    TCliHost();
    ~TCliHost() override;
    int MessageBox(const QString& text, int flags) override;
    bool MultiDeviceMode() const override { return true; }
    void Notify(const QString& aText) override;
    void ShowDocStatus(TRecDocMgr* aDoc) override;
    std::function<void(TRecDocMgr*)> OnRow;

private:
    TAppHost* FOld = nullptr;
};
