// The device tree: the ports (serial lines or TCP connections) and the recorders that
// answer on each of them, with their state texts, and the device tree file.
//
// The link layer and the recorder driver derive from TRecPort and TRecDevice; the tree
// creates its ports and recorders through the factories PortCls and DeviceCls, which
// the main window sets for the run mode.
#pragma once

#include "units/uAsyncLog.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;
struct TXmlItem;
class TRecNode;
class TRecPort;
class TRecDevice;
class TRecTree;

// Colours are 0x00BBGGRR (red in the low byte).
using TColor = uint32_t;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clGray = 0x00808080;
constexpr TColor clYellow = 0x0000FFFF;
constexpr TColor clGreen = 0x00008000;
constexpr TColor clSkyBlue = 0x00F0CAA6;
constexpr TColor clRed = 0x000000FF;

// The state background of a line, or the recorder's own colour.
enum TNodeColor : int { ncNodeBack = 0, ncDevBack = 1 };

enum TDevState : int {
    dsOffline = 0,
    dsDisabled = 1,
    dsSync = 2,
    dsSample = 3,
    dsTimeout = 4,
    dsBreak = 5,
};

// Log id of every notice change. Unlike the other ids it is decimal (the log shows 2748).
constexpr int idNodeNotice = 10056;
// Log id of a device tree file value that was refused (not a number, or out of range).
constexpr int idNodeBadValue = 0x0301;

// A line of the tree view, as the view hands it out; null means "no line".
using TViewHandle = void*;

// What the model asks of the control that shows it. The tree window implements it;
// without a view every step is skipped.
class TDevTreeView {
public:
    virtual ~TDevTreeView() = default;
    // Adds a line carrying aNode as the last child of aParent (null: top level).
    virtual TViewHandle AddViewLine(TViewHandle aParent, TRecNode* aNode) = 0;
    // Deletes the line with its child lines.
    virtual void DeleteViewLine(TViewHandle aLine) = 0;
    virtual bool IsLineExpanded(TViewHandle aLine) const = 0;
    virtual void SetLineExpanded(TViewHandle aLine, bool aValue) = 0;
    virtual void RepaintView() = 0;
    virtual void RepaintLine(TViewHandle aLine) = 0;
    // The tree is going away; its lines have been deleted and it will call no more.
    virtual void ViewTreeDetached() {}
};

// Factories standing in for class references: they create a port or a recorder of the
// run mode's class with the given parent (which names it, but does not yet own it).
using TPortClass = std::function<std::unique_ptr<TRecPort>(TRecNode* aParent)>;
using TDeviceClass = std::function<std::unique_ptr<TRecDevice>(TRecNode* aParent)>;

class TRecNode {
public:
    explicit TRecNode(TRecNode* aParent = nullptr);
    virtual ~TRecNode();
    TRecNode(const TRecNode&) = delete;
    TRecNode& operator=(const TRecNode&) = delete;

    // Overridable operations.
    virtual QString getCaption() const;
    virtual void SetActive(bool Value);
    virtual void SaveNode(TXmlItem& aItem) const;
    virtual void LoadNode(const TXmlItem& aItem);
    virtual TColor GetColor(TNodeColor aKind) const;
    // Refreshes the state text and colour; the base refreshes every child in order.
    virtual void Update();

    QString Caption() const { return getCaption(); }
    bool Active() const { return FActive; }
    const QString& Name() const { return FName; }
    // Names change only through here, after the node was created: the parent keeps an
    // index of its children's names.
    void SetName(const QString& aName);
    const QString& Notice() const { return FNotice; }
    TRecNode* Parent() const { return FParent; }
    TViewHandle ViewNode() const { return FViewNode; }
    void SetViewNode(TViewHandle aLine) { FViewNode = aLine; }

    // Children. Add takes ownership and returns the index; it touches neither the view
    // nor the tree's Modified flag.
    int Add(std::unique_ptr<TRecNode> aItem);
    TRecNode* getItem(int aIndex) const;
    int Count() const { return int(FList.size()); }
    // This node's index in its parent's list; -1 without a parent or when not listed.
    int GetIndex() const;
    // Takes a child out of the list and hands it back; null when it is no child.
    std::unique_ptr<TRecNode> Extract(TRecNode* aItem);

    TRecNode* FindByName(const QString& aName) const;
    QString GetNewName(const QString& aPrefix) const;

    void SetNotice(TColor aNBC, const QString& Value);
    void NodeLog(int aId, const QString& aMsg, TLogKind aKind) const;

    // The view of the tree this node belongs to, or null.
    virtual TDevTreeView* ViewTree() const;

protected:
    void RepaintLine() const;

    std::vector<std::unique_ptr<TRecNode>> FList;
    QString FName;
    QString FNotice;
    TRecNode* FParent = nullptr;
    TViewHandle FViewNode = nullptr;
    bool FActive = false;
    TColor FNodeBack = clSilver;

private:
    void ChildRenamed(const QString& aOld, const QString& aNew);

    // How many children carry each name, so that naming a new child does not walk the
    // whole list (a file with many thousands of ports loads in linear time).
    QHash<QString, int> FChildNames;
    bool FListed = false; // in its parent's list
};

class TRecDevice : public TRecNode {
public:
    explicit TRecDevice(TRecNode* aParent = nullptr);

    QString getCaption() const override;
    void SaveNode(TXmlItem& aItem) const override;
    void LoadNode(const TXmlItem& aItem) override;
    TColor GetColor(TNodeColor aKind) const override;
    void Update() override;

    int Addr() const { return FAddr; }
    void SetAddr(int aValue) { FAddr = aValue; }
    int Interval() const { return FInterval; }
    void SetInterval(int aValue) { FInterval = aValue; }
    TDevState State() const { return FDevState; }
    // Stores the state and refreshes the notice, only when it changes.
    void SetState(TDevState aValue);
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor aValue) { FBackColor = aValue; }
    int BreakAct() const { return FBreakAct; }
    void SetBreakAct(int aValue) { FBreakAct = aValue; }

    // The port this recorder belongs to (null when its parent is no port).
    TRecPort* Port() const;

protected:
    int FAddr = 1;
    int FInterval = 1;
    // Read by the port's linker thread while the main thread changes it.
    std::atomic<TDevState> FDevState{dsOffline};
    TColor FBackColor = clSilver;
    int FBreakAct = 0;
};

class TRecPort : public TRecNode {
public:
    explicit TRecPort(TRecNode* aParent = nullptr);

    QString getCaption() const override;
    void SaveNode(TXmlItem& aItem) const override;
    void LoadNode(const TXmlItem& aItem) override;
    void Update() override;

    int Timeout() const { return FTimeout; }
    void SetTimeout(int aValue) { FTimeout = aValue; }
    double Period() const { return FPeriod; }
    void SetPeriod(double aValue) { FPeriod = aValue; }
    int Delay() const { return FDelay; }
    void SetDelay(int aValue) { FDelay = aValue; }
    bool UseTcp() const { return FUseTcp; }
    void SetUseTcp(bool aValue) { FUseTcp = aValue; }
    const QString& ComName() const { return FComName; }
    void SetComName(const QString& aValue) { FComName = aValue; }

    TRecDevice* Device(int aIndex) const;
    TRecDevice* FindByAddr(uint8_t aAddr) const;
    void SetDevicesActive(bool aValue);

    int Baudrate = 9600;
    int Parity = 0;  // 0 none, 1 odd, 2 even
    int StopBit = 0; // 0 one, 1 one and a half, 2 two
    int DevPort = 502;
    QString DevHost;

protected:
    // Reads the communication cycle (attribute "interval").
    void LoadPeriod(const TXmlItem& aItem);

    int FTimeout = 1000;
    double FPeriod = 1.0;
    int FDelay = 500; // kept and edited, consulted by nothing else
    bool FUseTcp = false;
    QString FComName;
};

class TRecTree : public TRecNode {
public:
    TRecTree();
    ~TRecTree() override;

    TDevTreeView* ViewTree() const override { return FViewTree; }
    void SetViewTree(TDevTreeView* aView) { FViewTree = aView; }
    bool Modified() const { return FModified; }
    void SetModified(bool aValue) { FModified = aValue; }
    const TPortClass& PortCls() const { return FPortCls; }
    void SetPortCls(TPortClass aCls);
    const TDeviceClass& DeviceCls() const { return FDeviceCls; }
    void SetDeviceCls(TDeviceClass aCls);
    QObject* ChList() const { return FChList; }
    void SetChList(QObject* aValue) { FChList = aValue; }

    TRecPort* Port(int aIndex) const;
    // A new port or recorder of the run mode's class, named but not yet in the tree.
    std::unique_ptr<TRecPort> NewPort();
    std::unique_ptr<TRecDevice> NewDevice(TRecPort* aPort);

    TRecPort* AddPort(std::unique_ptr<TRecPort> aPort);
    TRecDevice* AddDevice(TRecPort* aPort, std::unique_ptr<TRecDevice> aDev);
    void DelPort(int aIndex);
    void DelDevice(TRecDevice* aDev);
    void ExpandTree(bool aValue);
    // Every port is switched, also when some fail; the tree is active when starting
    // left at least one port active (or failed nowhere). The ports' errors are raised
    // afterwards as one EZybError, a line each.
    void SetPortsActive(bool aValue);
    TRecPort* SinglePort();

    // A missing file leaves the tree as it is. A malformed file raises
    // EZybError("Invalid file format") before any port is created; a wrong file id is
    // reported with "Invalid config file!" and nothing is loaded. A number that is
    // unreadable or outside what the port and recorder dialogs accept keeps the field's
    // default and is logged (idNodeBadValue).
    void LoadFromFile(const QString& aFileName);
    void SaveToFile(const QString& aFileName) const;
    // The whole document, as SaveToFile writes it, and its reading.
    QByteArray SaveToBytes() const;
    void LoadFromBytes(const QByteArray& aText);

private:
    TDevTreeView* FViewTree = nullptr;
    bool FModified = false;
    TPortClass FPortCls;
    TDeviceClass FDeviceCls;
    QObject* FChList = nullptr;
};

// The process-wide tree: created on first use, freed by FreeRecTree (shut-down).
TRecTree& RecTree();
void FreeRecTree();
// The process-wide tree when it exists, without creating it.
TRecTree* RecTreeIfAny();

// Texts of the captions, as plain functions.
QString ParityLetter(int aParity);
QString StopBitText(int aStopBit);
