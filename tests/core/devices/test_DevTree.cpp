// The device tree model: names, captions, notices and colours, ownership, activation and
// what the model asks of its view.
#include "DevTreeTestUtil.h"
#include "units/uExcept.h"

#include <gtest/gtest.h>

namespace {

// Logs activation and destruction so that order can be checked.
QStringList GEvents;

// Device type the fixture installs through SetDeviceCls. It records its own destruction and each
// activation change in GEvents. The activation entry is written after the base SetActive has run,
// so it follows the state already applied.
class TLoggingDevice : public TRecDevice {
public:
    using TRecDevice::TRecDevice;
    ~TLoggingDevice() override { GEvents << "free " + FName; }
    void SetActive(bool Value) override {
        TRecDevice::SetActive(Value);
        GEvents << QStringLiteral("dev %1 %2").arg(FName).arg(Value);
    }
};

// Port type the fixture installs through SetPortCls. SetActive logs first, then switches its
// devices, then itself, and then calls Update. Because of that last step a port's notice and
// colour follow activation without a separate call, as NoticesAndColoursPerState relies on.
class TLoggingPort : public TRecPort {
public:
    using TRecPort::TRecPort;
    ~TLoggingPort() override { GEvents << "free " + FName; }
    void SetActive(bool Value) override {
        // The tree's Active flag is read before anything changes. The "tree 0" and "tree 1" parts
        // of the expected events show whether the tree was already marked while this port ran.
        GEvents
            << QStringLiteral("port %1 %2 tree %3").arg(FName).arg(Value).arg(FParent->Active());
        // Devices are switched before the port's own flag, so in GEvents each "dev" entry comes
        // after its port's entry.
        SetDevicesActive(Value);
        TRecPort::SetActive(Value);
        Update();
    }
};

// A port whose channel cannot open when its name says so.
class TFailingPort : public TLoggingPort {
public:
    using TLoggingPort::TLoggingPort;
    // Only activation of a port whose name starts with "Bad" is refused. Deactivation always
    // passes through, so stopping a tree that holds such ports never throws here. The throw comes
    // before TLoggingPort runs, so a refused port logs nothing and stays inactive.
    void SetActive(bool Value) override {
        if (Value && FName.startsWith(QLatin1String("Bad")))
            throw EZybError(QStringLiteral("Error opening serial port ") + FName);
        TLoggingPort::SetActive(Value);
    }
};

class DevTree : public ::testing::Test {
protected:
    // Every test starts with an empty event list. From here on every port and device made by
    // NewPort and NewDevice is a logging one.
    DevTree() {
        GEvents.clear();
        FTree.SetPortCls([](TRecNode* p) { return std::make_unique<TLoggingPort>(p); });
        FTree.SetDeviceCls([](TRecNode* p) { return std::make_unique<TLoggingDevice>(p); });
    }
    // NewPort builds a named port that is not yet in the tree. AddPort inserts it, gives it a view
    // line and sets Modified, unlike plain Add (see AddTouchesNeitherViewNorModified).
    TRecPort* AddPort() { return FTree.AddPort(FTree.NewPort()); }
    // An empty name keeps the generated one (D1, D2, ...). A given name replaces it before the
    // device is inserted.
    TRecDevice* AddDev(TRecPort* port, const QString& name = {}) {
        auto dev = FTree.NewDevice(port);
        if (!name.isEmpty())
            dev->SetName(name);
        return FTree.AddDevice(port, std::move(dev));
    }

    // Built before FTree and destroyed after it, so the catcher is in place for the whole life of
    // the tree.
    TLogCatcher FLog;
    TRecTree FTree;
};

} // namespace

TEST_F(DevTree, Defaults) {
    TRecPort* port = AddPort();
    EXPECT_EQ(port->Name(), "P1");
    EXPECT_EQ(port->Timeout(), 1000);
    EXPECT_DOUBLE_EQ(port->Period(), 1.0);
    EXPECT_EQ(port->Delay(), 500);
    EXPECT_FALSE(port->UseTcp());
    EXPECT_EQ(port->ComName(), "");
    EXPECT_EQ(port->Baudrate, 9600);
    EXPECT_EQ(port->Parity, 0);
    EXPECT_EQ(port->StopBit, 0);
    EXPECT_EQ(port->DevPort, 502);
    EXPECT_EQ(port->DevHost, "");
    // A port uses clSilver both as node background and as device background until its state
    // changes it.
    EXPECT_EQ(port->GetColor(ncNodeBack), clSilver);
    EXPECT_EQ(port->GetColor(ncDevBack), clSilver);
    TRecDevice* dev = AddDev(port);
    EXPECT_EQ(dev->Name(), "D1");
    EXPECT_EQ(dev->Addr(), 1);
    EXPECT_EQ(dev->Interval(), 1);
    EXPECT_EQ(dev->State(), dsOffline);
    EXPECT_EQ(dev->BackColor(), clSilver);
    EXPECT_EQ(dev->BreakAct(), 0);
    // A fresh device is in dsOffline and shows the same notice as the dsOffline case in
    // NoticesAndColoursPerState.
    EXPECT_EQ(dev->Notice(), "Deice is not sync.");
    EXPECT_EQ(dev->GetColor(ncNodeBack), clYellow);
    EXPECT_EQ(dev->Port(), port);
    // Without a parent no name is given.
    EXPECT_EQ(TRecDevice().Name(), "");
    EXPECT_EQ(TRecPort().Name(), "");
}

// GetNewName starts at the child count plus one and steps up past names already in use, comparing
// exactly. Examples: {D1,D3} has count 2, D3 is taken, so the result is D4. {D2,D5} gives D3.
// {d4,X} gives D3, because "d4" does not match "D4".
TEST_F(DevTree, NewNames) {
    const struct {
        QStringList Existing;
        const char* Next;
    } cases[] = {
        {{}, "D1"},
        {{"D1", "D2"}, "D3"},
        {{"D1", "D3"}, "D4"},
        {{"D2", "D5"}, "D3"},
        {{"D3", "D4", "D5"}, "D6"},
        {{"d4", "X"}, "D3"}, // exact, case-sensitive comparison
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.Existing.join(",")));
        TRecPort port;
        for (const QString& name : c.Existing) {
            auto dev = std::make_unique<TRecDevice>(&port);
            dev->SetName(name);
            port.Add(std::move(dev));
        }
        EXPECT_EQ(port.GetNewName("D"), c.Next);
        // A device built with a parent takes its name from that parent's GetNewName but is not
        // added. The next case therefore still sees the same children.
        EXPECT_EQ(TRecDevice(&port).Name(), c.Next);
    }
    TRecPort* p1 = AddPort();
    p1->SetName("P2");
    // One port, renamed P2, makes the count 1. P2 is then taken, so the next free name is P3.
    EXPECT_EQ(FTree.NewPort()->Name(), "P3");
}

TEST_F(DevTree, NamesFollowRenamesAndRemovals) {
    TRecPort* port = AddPort();
    TRecDevice* d1 = AddDev(port);
    AddDev(port, "D3");
    TRecDevice* d3 = static_cast<TRecDevice*>(port->FindByName("D3"));
    ASSERT_NE(d3, nullptr);
    // The children are D1 and D3, count 2. D3 is taken, so the result is D4.
    EXPECT_EQ(port->GetNewName("D"), "D4");
    d3->SetName("Z");
    EXPECT_EQ(port->FindByName("D3"), nullptr);
    EXPECT_EQ(port->FindByName("Z"), d3);
    EXPECT_EQ(port->GetNewName("D"), "D3");
    // Two children of one name: renaming one leaves the other findable.
    d1->SetName("Z");
    // With two children named Z, the one earlier in the list (d1) is the one found.
    EXPECT_EQ(port->FindByName("Z"), d1);
    d1->SetName("D1");
    EXPECT_EQ(port->FindByName("Z"), d3);
    FTree.DelDevice(d3);
    EXPECT_EQ(port->FindByName("Z"), nullptr);
    // After D3 is deleted only D1 is left, count 1, so the new name starts at D2 and D2 is free.
    EXPECT_EQ(port->GetNewName("D"), "D2");
    // A node taken out and renamed no longer speaks for its old parent.
    auto taken = port->Extract(d1);
    taken->SetName("Q");
    EXPECT_EQ(port->FindByName("Q"), nullptr);
    // After Extract the port has no children, so the new name is D1. The renamed node Q is not
    // found in its old parent.
    EXPECT_EQ(port->GetNewName("D"), "D1");
    // Adding a null node is refused with an assertion exception, not ignored.
    EXPECT_THROW(port->Add(nullptr), EAssertionFailed);
}

TEST_F(DevTree, FindByNameAndAddr) {
    TRecPort* port = AddPort();
    TRecDevice* a = AddDev(port, "A");
    TRecDevice* b = AddDev(port, "B");
    TRecDevice* c = AddDev(port, "C");
    a->SetAddr(5);
    b->SetAddr(7);
    c->SetAddr(7);
    EXPECT_EQ(port->FindByName("B"), b);
    EXPECT_EQ(port->FindByName("b"), nullptr);
    // b and c share address 7. FindByAddr returns the first in list order, b.
    EXPECT_EQ(port->FindByAddr(7), b);
    EXPECT_EQ(port->FindByAddr(5), a);
    EXPECT_EQ(port->FindByAddr(1), nullptr);
    // GetIndex is zero-based: c is the third child, so its index is 2.
    EXPECT_EQ(c->GetIndex(), 2);
    EXPECT_EQ(FTree.FindByName("P1"), port);
}

// A serial caption reads name[ComName, Baudrate, parity, 8, stop bits]. Parity 0, 1 and 2 print as
// N, O and E. Stop bits 0, 1 and 2 print as 1, 1.5 and 2. Any other value prints as its number, as
// the 5/9 case shows.
TEST_F(DevTree, Captions) {
    TRecPort* port = AddPort();
    port->SetComName("COM1");
    EXPECT_EQ(port->Caption(), "P1[COM1, 9600, N, 8, 1]");
    const struct {
        int Parity, StopBit;
        const char* Caption;
    } serial[] = {{1, 1, "P1[COM1, 9600, O, 8, 1.5]"},
                  {2, 2, "P1[COM1, 9600, E, 8, 2]"},
                  {5, 9, "P1[COM1, 9600, 5, 8, 9]"}};
    for (const auto& c : serial) {
        port->Parity = c.Parity;
        port->StopBit = c.StopBit;
        EXPECT_EQ(port->Caption(), c.Caption);
    }
    // With TCP on, the caption holds only host:port and none of the serial fields.
    port->SetUseTcp(true);
    port->DevHost = "10.0.0.8";
    port->DevPort = 4001;
    EXPECT_EQ(port->Caption(), "P1[10.0.0.8:4001]");
    TRecDevice* dev = AddDev(port);
    dev->SetAddr(17);
    EXPECT_EQ(dev->Caption(), "D1[17]");
    // The tree itself has an empty caption.
    EXPECT_EQ(FTree.Caption(), "");
}

// Each state change sets the notice and node colour and writes exactly one info entry. That entry
// carries the notice as its message and the device name as its ident.
TEST_F(DevTree, NoticesAndColoursPerState) {
    TRecPort* port = AddPort();
    TRecDevice* dev = AddDev(port);
    const struct {
        TDevState State;
        const char* Notice;
        TColor Color;
    } cases[] = {
        {dsSync, "Deice is in sync.", clYellow},        {dsSample, "Deice is Sampling.", clGreen},
        {dsTimeout, "Communication timout!", clYellow}, {dsBreak, "Deice is break.", clYellow},
        {dsDisabled, "Device Disabled.", clGray},       {dsOffline, "Deice is not sync.", clYellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Notice);
        FLog.Clear();
        dev->SetState(c.State);
        EXPECT_EQ(dev->Notice(), c.Notice);
        EXPECT_EQ(dev->GetColor(ncNodeBack), c.Color);
        const auto entries = FLog.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Id, 10056);
        EXPECT_EQ(entries[0].Ident, "D1");
        EXPECT_EQ(entries[0].Kind, lkInfo);
        EXPECT_EQ(entries[0].Msg, c.Notice);
    }
    // Setting the same state again changes and logs nothing.
    FLog.Clear();
    // The loop left the device in dsOffline, so this call is no change and must log nothing.
    dev->SetState(dsOffline);
    EXPECT_TRUE(FLog.Entries().empty());

    // BackColor shows up only as ncDevBack. In dsDisabled the node background comes from the state
    // (clGray), not from BackColor.
    dev->SetBackColor(0x00123456);
    EXPECT_EQ(dev->GetColor(ncDevBack), 0x00123456u);
    dev->SetState(dsDisabled);
    EXPECT_EQ(dev->GetColor(ncNodeBack), clGray);

    port->Update();
    EXPECT_EQ(port->Notice(), "Port is closed.");
    EXPECT_EQ(port->GetColor(ncNodeBack), clSilver);
    // No separate Update call is needed: TLoggingPort::SetActive ends with one.
    port->SetActive(true);
    EXPECT_EQ(port->Notice(), "Port is opened.");
    EXPECT_EQ(port->GetColor(ncNodeBack), clSkyBlue);
}

TEST_F(DevTree, SetNoticeLogsWithTheNodeName) {
    TRecPort* port = AddPort();
    port->SetName("Line 3");
    FLog.Clear();
    // SetNotice both sets the node background colour and logs the text under the node's current
    // name.
    port->SetNotice(0x00ABCDEF, "hello");
    EXPECT_EQ(port->GetColor(ncNodeBack), 0x00ABCDEFu);
    const auto entries = FLog.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Ident, "Line 3");
    EXPECT_EQ(entries[0].Msg, "hello");
    FLog.Clear();
    port->NodeLog(0x1234, "m", lkWarn);
    ASSERT_EQ(FLog.Entries().size(), 1u);
    EXPECT_EQ(FLog.Entries()[0].Id, 0x1234);
    EXPECT_EQ(FLog.Entries()[0].Kind, lkWarn);
}

// Expected order: each port logs before its devices, and ports run in list order. Every port entry
// shows "tree 0", so the tree is marked active only after all ports have run.
TEST_F(DevTree, ActivationRunsInListOrderThenMarksTheTree) {
    TRecPort* p1 = AddPort();
    AddDev(p1);
    AddDev(p1);
    TRecPort* p2 = AddPort();
    AddDev(p2);
    FTree.SetPortsActive(true);
    EXPECT_TRUE(FTree.Active());
    EXPECT_EQ(GEvents, QStringList({"port P1 1 tree 0", "dev D1 1", "dev D2 1", "port P2 1 tree 0",
                                    "dev D1 1"}));
    EXPECT_TRUE(p1->Active());
    GEvents.clear();
    FTree.SetPortsActive(false);
    EXPECT_FALSE(FTree.Active());
    // When stopping, the tree is still marked active while P1 closes. The flag is cleared after
    // the ports, as on start.
    EXPECT_EQ(GEvents.first(), "port P1 0 tree 1");
    EXPECT_FALSE(p2->Device(0)->Active());
}

// Ports are P1, Bad1, P3 and Bad2. The tree does not stop at Bad1: it opens P3 as well, then
// throws one EZybError. The error message joins every failure with a newline, in list order.
TEST_F(DevTree, APortThatCannotOpenKeepsNoOtherPortFromStartingOrStopping) {
    FTree.SetPortCls([](TRecNode* p) { return std::make_unique<TFailingPort>(p); });
    TRecPort* p1 = AddPort();
    TRecPort* bad = AddPort();
    bad->SetName("Bad1");
    TRecPort* p3 = AddPort();
    TRecPort* bad2 = AddPort();
    bad2->SetName("Bad2");
    try {
        FTree.SetPortsActive(true);
        FAIL() << "no error raised";
    } catch (const EZybError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Error opening serial port Bad1\nError opening serial port Bad2");
    }
    EXPECT_TRUE(p1->Active());
    EXPECT_FALSE(bad->Active());
    EXPECT_TRUE(p3->Active());
    // The running ports can be stopped: the tree says acquisition runs.
    EXPECT_TRUE(FTree.Active());
    FTree.SetPortsActive(false);
    EXPECT_FALSE(FTree.Active());
    EXPECT_FALSE(p1->Active());
    EXPECT_FALSE(p3->Active());
}

// When every port fails, the call still throws and the tree stays stopped.
TEST_F(DevTree, NoPortOpenLeavesTheTreeStopped) {
    FTree.SetPortCls([](TRecNode* p) { return std::make_unique<TFailingPort>(p); });
    AddPort()->SetName("Bad1");
    EXPECT_THROW(FTree.SetPortsActive(true), EZybError);
    EXPECT_FALSE(FTree.Active());
}

TEST_F(DevTree, DeletingFreesThePortWithItsRecordersInOrder) {
    TRecPort* p1 = AddPort();
    AddDev(p1);
    AddDev(p1);
    AddPort();
    FTree.SetModified(false);
    // "free P1" comes before its devices because it is logged in the port's destructor body, which
    // runs before its children are freed.
    FTree.DelPort(0);
    EXPECT_TRUE(FTree.Modified());
    EXPECT_EQ(GEvents, QStringList({"free P1", "free D1", "free D2"}));
    ASSERT_EQ(FTree.Count(), 1);
    EXPECT_EQ(FTree.Port(0)->Name(), "P2");
    // After the first DelPort one port is left, so index 3 is out of range and raises an
    // assertion.
    EXPECT_THROW(FTree.DelPort(3), EAssertionFailed);

    GEvents.clear();
    TRecPort* p2 = FTree.Port(0);
    AddDev(p2);
    TRecDevice* d2 = AddDev(p2);
    AddDev(p2);
    FTree.SetModified(false);
    // Only the deleted device is freed. The later device D3 moves up to index 1.
    FTree.DelDevice(d2);
    EXPECT_TRUE(FTree.Modified());
    EXPECT_EQ(GEvents, QStringList({"free D2"}));
    EXPECT_EQ(p2->Count(), 2);
    EXPECT_EQ(p2->Device(1)->Name(), "D3");
}

// Destroying a tree frees its ports in list order, each one followed by its devices.
TEST_F(DevTree, TreeFreesEverythingInListOrder) {
    {
        TRecTree tree;
        tree.SetPortCls([](TRecNode* p) { return std::make_unique<TLoggingPort>(p); });
        tree.SetDeviceCls([](TRecNode* p) { return std::make_unique<TLoggingDevice>(p); });
        TRecPort* p1 = tree.AddPort(tree.NewPort());
        tree.AddDevice(p1, tree.NewDevice(p1));
        tree.AddPort(tree.NewPort());
    }
    EXPECT_EQ(GEvents, QStringList({"free P1", "free D1", "free P2"}));
}

TEST_F(DevTree, AddDeviceWithAnotherPortAsParentIsRefused) {
    TRecPort* p1 = AddPort();
    TRecPort* p2 = AddPort();
    auto dev = FTree.NewDevice(p2);
    try {
        // d was made with p2 as parent. Adding it under p1 is refused with that exact message.
        // NewDevice does not add it to p2 either, so both counts stay 0.
        FTree.AddDevice(p1, std::move(dev));
        FAIL() << "no error";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "parent port not equal!");
    }
    EXPECT_EQ(p1->Count(), 0);
    EXPECT_EQ(p2->Count(), 0);
}

// With no ports, SinglePort makes one through the port factory. It creates no view line, makes no
// view call and leaves Modified false. A second call returns the same port.
TEST_F(DevTree, SinglePortCreatesOnePortQuietly) {
    TFakeView view;
    FTree.SetViewTree(&view);
    TRecPort* port = FTree.SinglePort();
    EXPECT_EQ(FTree.Count(), 1);
    EXPECT_FALSE(FTree.Modified());
    EXPECT_EQ(port->ViewNode(), nullptr);
    EXPECT_TRUE(view.Calls.isEmpty());
    EXPECT_NE(dynamic_cast<TLoggingPort*>(port), nullptr);
    EXPECT_EQ(FTree.SinglePort(), port);
    // The view is a local destroyed before the fixture's tree. Detaching it first keeps the tree
    // from calling into a freed view.
    FTree.SetViewTree(nullptr);
}

// AddPort adds a root line and repaints the whole view. The first device on a port also expands
// the port line. A state change repaints only that device's line. ExpandTree(false) collapses each
// port line and then repaints. Deletes remove lines without a repaint.
TEST_F(DevTree, ModelDrivesItsView) {
    TFakeView view;
    FTree.SetViewTree(&view);
    TRecPort* port = AddPort();
    EXPECT_EQ(view.Calls, QStringList({"add P1", "repaint"}));
    ASSERT_NE(port->ViewNode(), nullptr);
    EXPECT_EQ(view.Line(port->ViewNode())->Parent, nullptr);
    EXPECT_EQ(view.Line(port->ViewNode())->Node, port);

    view.Calls.clear();
    TRecDevice* dev = AddDev(port);
    EXPECT_EQ(view.Calls, QStringList({"add D1", "expand P1 1", "repaint"}));
    EXPECT_EQ(view.Line(dev->ViewNode())->Parent, port->ViewNode());

    // An expanded port is not expanded again.
    view.Calls.clear();
    AddDev(port);
    EXPECT_EQ(view.Calls, QStringList({"add D2", "repaint"}));

    view.Calls.clear();
    dev->SetState(dsSample);
    EXPECT_EQ(view.Calls, QStringList({"repaint D1"}));

    view.Calls.clear();
    FTree.ExpandTree(false);
    EXPECT_EQ(view.Calls, QStringList({"expand P1 0", "repaint"}));

    view.Calls.clear();
    FTree.DelDevice(dev);
    EXPECT_EQ(view.Calls, QStringList({"delete D1"}));
    view.Calls.clear();
    FTree.DelPort(0);
    // TFakeView marks the children of a deleted line too, so every line ends up deleted.
    EXPECT_EQ(view.Calls, QStringList({"delete P1"}));
    for (const auto& line : view.Lines)
        EXPECT_TRUE(line->Deleted);
    FTree.SetViewTree(nullptr);
}

// The view is declared outside the block and outlives the tree, so the tree's destructor can take
// its lines out.
TEST_F(DevTree, FreedTreeTakesItsLinesOutOfTheView) {
    TFakeView view;
    {
        TRecTree tree;
        tree.SetViewTree(&view);
        TRecPort* p = tree.AddPort(tree.NewPort());
        tree.AddDevice(p, tree.NewDevice(p));
    }
    for (const auto& line : view.Lines)
        EXPECT_TRUE(line->Deleted);
}

// Add only inserts the port: no view line, no view call and no Modified flag, unlike AddPort.
TEST_F(DevTree, AddTouchesNeitherViewNorModified) {
    TFakeView view;
    FTree.SetViewTree(&view);
    FTree.Add(FTree.NewPort());
    EXPECT_FALSE(FTree.Modified());
    EXPECT_TRUE(view.Calls.isEmpty());
    FTree.SetViewTree(nullptr);
}

// RecTree() returns the same instance on every call. After FreeRecTree the next RecTree() gives a
// new empty tree. A second FreeRecTree is accepted.
TEST(RecTreeGlobal, CreatedOnceAndFreed) {
    TRecTree* first = &RecTree();
    EXPECT_EQ(&RecTree(), first);
    RecTree().AddPort(RecTree().NewPort());
    FreeRecTree();
    EXPECT_EQ(RecTree().Count(), 0);
    FreeRecTree();
}
