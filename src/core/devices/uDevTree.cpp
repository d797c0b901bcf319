/*
 * The device tree as a model: ports and recorders are owned children in each node's list, with
 * their captions, state notices and colours, plus the XML device tree file. TRecTree makes nodes
 * through replaceable factories, puts each into the owning list first and then, when a view is
 * attached, gives it a view line and marks the tree modified; a deletion drops the view line
 * before the node is freed. Loading runs from the document to the ports and from each port to its
 * recorders, and RangedAttr checks each numeric attribute against its range. Every node counts its
 * children's names, so lookups and new names can skip the list walk when a name is absent. RecTree
 * creates one process-wide tree on first use, and FreeRecTree frees it.
 */
#include "uDevTree.h"

#include "docs/uAppHost.h"
#include "uDevTreeXml.h"
#include "uPortCheck.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <climits>
#include <optional>

namespace {

// LoadFromBytes refuses any document whose root fileid differs from this.
const QString cFileId = QStringLiteral("zyb.devtree");

// Where a refused value was found, for the log: "port P1" or "recorder D2 of port P1".
QString NodePlace(const TRecNode& aNode) {
    // Recorders are told apart from ports by their dynamic type; a recorder without a parent shows
    // an empty port name.
    if (dynamic_cast<const TRecDevice*>(&aNode))
        return QStringLiteral("recorder %1 of port %2")
            .arg(aNode.Name(), aNode.Parent() ? aNode.Parent()->Name() : QString());
    return QStringLiteral("port %1").arg(aNode.Name());
}

// Logs a warning under idNodeBadValue naming the place, the attribute, the text, the allowed range
// and the value kept; a text over 40 characters shows only its first 40 followed by "...".
void LogRefused(const TRecNode& aNode, const QString& aAttr, const QString& aText,
                const QString& aRange, const QString& aKept) {
    // A damaged file can hold megabytes in one attribute; the start says enough.
    constexpr qsizetype cShown = 40;
    const QString shown =
        aText.size() > cShown ? aText.left(cShown) + QStringLiteral("...") : aText;
    aNode.NodeLog(idNodeBadValue,
                  QStringLiteral("ZybTree.xml, %1: %2=\"%3\" is not a value in %4; %5 is used")
                      .arg(NodePlace(aNode), aAttr, shown, aRange, aKept),
                  lkWarn);
}

// An integer attribute that only makes sense within aLo..aHi. A file written by the
// program never holds anything else; a hand-edited or damaged one may, and such a value
// must not reach the link layer or the recorder driver (an address of -1 would be sent as
// 255). It is treated like an unreadable one: the field keeps aCurrent, and the log says
// which node and attribute were refused. A missing or empty attribute keeps aCurrent
// without a word, as older files simply lack some attributes.
int RangedAttr(const TRecNode& aNode, const TXmlItem& aItem, const QString& aName, int aCurrent,
               int aLo, int aHi) {
    const QString text = aItem.Attr(aName);
    if (text.trimmed().isEmpty())
        return aCurrent;
    // An unreadable text (no value) and a parsed value outside aLo..aHi both end in the log and
    // return aCurrent; for example "0" for an interval with aLo 1 parses but is refused.
    const std::optional<int> value = ParseXmlInt(text);
    if (value && *value >= aLo && *value <= aHi)
        return *value;
    LogRefused(aNode, aName, text, QStringLiteral("%1..%2").arg(aLo).arg(aHi),
               QString::number(aCurrent));
    return aCurrent;
}

} // namespace

// Codes 0, 1 and 2 become the letters shown in a serial port's caption.
QString ParityLetter(int aParity) {
    switch (aParity) {
    case 0:
        return QStringLiteral("N");
    case 1:
        return QStringLiteral("O");
    case 2:
        return QStringLiteral("E");
    default: // only a hand-edited file gets here; show what it says
        return QString::number(aParity);
    }
}

// Codes 0, 1 and 2 stand for one, one and a half and two stop bits in the caption.
QString StopBitText(int aStopBit) {
    switch (aStopBit) {
    case 0:
        return QStringLiteral("1");
    case 1:
        return QStringLiteral("1.5");
    case 2:
        return QStringLiteral("2");
    default:
        return QString::number(aStopBit);
    }
}

// ---------------------------------------------------------------------------------------
// TRecNode

TRecNode::TRecNode(TRecNode* aParent) : FParent(aParent) {}

TRecNode::~TRecNode() {
    // Children go in list order.
    for (auto& child : FList)
        child.reset();
}

QString TRecNode::getCaption() const {
    return FName;
}

void TRecNode::SetActive(bool Value) {
    FActive = Value;
}

void TRecNode::SaveNode(TXmlItem& aItem) const {
    aItem.SetAttr(QStringLiteral("name"), FName);
}

void TRecNode::LoadNode(const TXmlItem& aItem) {
    SetName(aItem.Attr(QStringLiteral("name")));
}

TColor TRecNode::GetColor(TNodeColor aKind) const {
    // The base node has no colour of its own: the recorder-colour kind is always silver, the other
    // kind is the state background that SetNotice set.
    return aKind == ncDevBack ? clSilver : FNodeBack;
}

void TRecNode::Update() {
    for (auto& child : FList)
        child->Update();
}

// The parent's count moves from the old name to the new one before FName changes; a node not yet
// listed (named in its constructor) has no count to move.
void TRecNode::SetName(const QString& aName) {
    if (FListed && FParent)
        FParent->ChildRenamed(FName, aName);
    FName = aName;
}

// A key whose count reaches zero is removed, so contains() stays exact; with two children named
// "D1", renaming one leaves "D1" at count 1.
void TRecNode::ChildRenamed(const QString& aOld, const QString& aNew) {
    if (--FChildNames[aOld] <= 0)
        FChildNames.remove(aOld);
    ++FChildNames[aNew];
}

int TRecNode::Add(std::unique_ptr<TRecNode> aItem) {
    // A null node or one already in a list is refused, so no node is owned twice and no name is
    // counted twice.
    if (!aItem || aItem->FListed)
        throw EAssertionFailed();
    aItem->FParent = this;
    aItem->FListed = true;
    ++FChildNames[aItem->FName];
    FList.push_back(std::move(aItem));
    return int(FList.size()) - 1;
}

TRecNode* TRecNode::getItem(int aIndex) const {
    // A bad index throws instead of reading past the list.
    if (aIndex < 0 || aIndex >= Count())
        throw EAssertionFailed(QStringLiteral("List index out of bounds"));
    return FList[size_t(aIndex)].get();
}

// Linear search of the parent's list; a node whose parent pointer is set but which is not listed
// (as a factory returns it) gives -1.
int TRecNode::GetIndex() const {
    if (!FParent)
        return -1;
    for (int i = 0; i < FParent->Count(); ++i) {
        if (FParent->FList[size_t(i)].get() == this)
            return i;
    }
    return -1;
}

// Ownership passes to the caller and FListed is cleared so the node can be added again; its
// FParent still points here. A node that is no child gives null and changes nothing.
std::unique_ptr<TRecNode> TRecNode::Extract(TRecNode* aItem) {
    for (auto it = FList.begin(); it != FList.end(); ++it) {
        if (it->get() == aItem) {
            std::unique_ptr<TRecNode> node = std::move(*it);
            FList.erase(it);
            node->FListed = false;
            if (--FChildNames[node->FName] <= 0)
                FChildNames.remove(node->FName);
            return node;
        }
    }
    return nullptr;
}

TRecNode* TRecNode::FindByName(const QString& aName) const {
    // The name index answers a miss without a walk; on a hit, the first child in list order with
    // that name is returned.
    if (!FChildNames.contains(aName))
        return nullptr;
    for (const auto& child : FList) {
        if (child->FName == aName)
            return child.get();
    }
    return nullptr;
}

// Counting starts at Count()+1, so the first guess is usually free: with P1 and P2 it tries "P3",
// and if a port was renamed to "P3" it goes on to "P4".
QString TRecNode::GetNewName(const QString& aPrefix) const {
    for (qint64 n = qint64(Count()) + 1;; ++n) {
        const QString name = aPrefix + QString::number(n);
        if (!FChildNames.contains(name))
            return name;
    }
}

// Every call logs and repaints, also when the text is the same as before.
void TRecNode::SetNotice(TColor aNBC, const QString& Value) {
    FNodeBack = aNBC;
    FNotice = Value;
    NodeLog(idNodeNotice, Value, lkInfo);
    RepaintLine();
}

void TRecNode::NodeLog(int aId, const QString& aMsg, TLogKind aKind) const {
    WriteAppLog(aId, FName, aKind, aMsg);
}

// Walks up to the tree, whose override returns the view; a node outside any tree gets null.
TDevTreeView* TRecNode::ViewTree() const {
    return FParent ? FParent->ViewTree() : nullptr;
}

void TRecNode::RepaintLine() const {
    if (!FViewNode)
        return;
    if (TDevTreeView* view = ViewTree())
        view->RepaintLine(FViewNode);
}

// ---------------------------------------------------------------------------------------
// TRecDevice

TRecDevice::TRecDevice(TRecNode* aParent) : TRecNode(aParent) {
    // Named from the parent's index (the first recorder of a port becomes "D1") but not added to
    // it. The notice is logged, and there is no repaint because there is no view line yet.
    if (aParent)
        FName = aParent->GetNewName(QStringLiteral("D"));
    FDevState = dsOffline;
    SetNotice(clYellow, QCoreApplication::translate("TRecNode", "Deice is not sync."));
}

QString TRecDevice::getCaption() const {
    // For example "D1[1]" for recorder D1 at address 1.
    return FName + QLatin1Char('[') + QString::number(FAddr) + QLatin1Char(']');
}

void TRecDevice::SaveNode(TXmlItem& aItem) const {
    TRecNode::SaveNode(aItem);
    aItem.SetAttr(QStringLiteral("addr"), FAddr);
    aItem.SetAttr(QStringLiteral("interval"), FInterval);
    // Written as "$" and eight upper-case hex digits, e.g. clSilver gives "$00C0C0C0".
    aItem.SetAttr(QStringLiteral("backColor"),
                  QStringLiteral("$%1").arg(uint(FBackColor), 8, 16, QLatin1Char('0')).toUpper());
    // Only the disabled state is stored; all other states exist only while running.
    aItem.SetAttr(QStringLiteral("disabled"), FDevState == dsDisabled ? 1 : 0);
    aItem.SetAttr(QStringLiteral("breakAct"), FBreakAct);
}

void TRecDevice::LoadNode(const TXmlItem& aItem) {
    TRecNode::LoadNode(aItem);
    FAddr = RangedAttr(*this, aItem, QStringLiteral("addr"), FAddr, 0, kMaxDevAddr);
    FInterval = RangedAttr(*this, aItem, QStringLiteral("interval"), FInterval, 1, kMaxDevInterval);
    // Unlike address, interval and break action, the colour gets no range check.
    FBackColor = TColor(aItem.AttrInt(QStringLiteral("backColor"), int(FBackColor)));
    // Through SetState, a change to disabled also refreshes the notice; a missing or zero
    // attribute leaves the state as it was.
    if (aItem.AttrInt(QStringLiteral("disabled"), 0) != 0)
        SetState(dsDisabled);
    FBreakAct = RangedAttr(*this, aItem, QStringLiteral("breakAct"), FBreakAct, 0, kMaxBreakAct);
}

TColor TRecDevice::GetColor(TNodeColor aKind) const {
    if (aKind == ncDevBack)
        return FBackColor;
    // A disabled recorder shows gray whatever background its notice set.
    return FDevState == dsDisabled ? clGray : FNodeBack;
}

void TRecDevice::Update() {
    TRecNode::Update();
    // Each state sets its own text and background, and SetNotice writes each one to the log.
    switch (FDevState) {
    case dsDisabled:
        SetNotice(clGray, QCoreApplication::translate("TRecNode", "Device Disabled."));
        break;
    case dsOffline:
        SetNotice(clYellow, QCoreApplication::translate("TRecNode", "Deice is not sync."));
        break;
    case dsSync:
        SetNotice(clYellow, QCoreApplication::translate("TRecNode", "Deice is in sync."));
        break;
    case dsSample:
        SetNotice(clGreen, QCoreApplication::translate("TRecNode", "Deice is Sampling."));
        break;
    case dsTimeout:
        SetNotice(clYellow, QCoreApplication::translate("TRecNode", "Communication timout!"));
        break;
    case dsBreak:
        SetNotice(clYellow, QCoreApplication::translate("TRecNode", "Deice is break."));
        break;
    }
}

void TRecDevice::SetState(TDevState aValue) {
    // Skips unchanged states so the log does not repeat the same notice.
    if (aValue == FDevState)
        return;
    FDevState = aValue;
    Update();
}

TRecPort* TRecDevice::Port() const {
    // Null when the parent is not a TRecPort.
    return dynamic_cast<TRecPort*>(FParent);
}

// ---------------------------------------------------------------------------------------
// TRecPort

TRecPort::TRecPort(TRecNode* aParent) : TRecNode(aParent) {
    if (aParent)
        FName = aParent->GetNewName(QStringLiteral("P"));
}

QString TRecPort::getCaption() const {
    // For example "P1[host:502]" over TCP, or "P1[COM3, 9600, N, 8, 1]" for the serial defaults
    // with eight data bits always shown.
    if (FUseTcp)
        return QStringLiteral("%1[%2:%3]").arg(FName, DevHost).arg(DevPort);
    return QStringLiteral("%1[%2, %3, %4, 8, %5]")
        .arg(FName, FComName)
        .arg(Baudrate)
        .arg(ParityLetter(Parity), StopBitText(StopBit));
}

void TRecPort::SaveNode(TXmlItem& aItem) const {
    TRecNode::SaveNode(aItem);
    aItem.SetAttr(QStringLiteral("timeout"), FTimeout);
    // The period goes out in locale form under "interval", the form LoadPeriod reads back.
    aItem.SetAttr(QStringLiteral("interval"), FormatLocaleFloat(FPeriod));
    aItem.SetAttr(QStringLiteral("delay"), FDelay);
    aItem.SetAttr(QStringLiteral("useTcp"), FUseTcp ? 1 : 0);
    aItem.SetAttr(QStringLiteral("comName"), FComName);
    aItem.SetAttr(QStringLiteral("baudrate"), Baudrate);
    aItem.SetAttr(QStringLiteral("parity"), Parity);
    aItem.SetAttr(QStringLiteral("stopBit"), StopBit);
    aItem.SetAttr(QStringLiteral("devHost"), DevHost);
    aItem.SetAttr(QStringLiteral("devPort"), DevPort);
    for (const auto& child : FList)
        child->SaveNode(aItem.AddItem(QStringLiteral("dev")));
}

void TRecPort::LoadNode(const TXmlItem& aItem) {
    TRecNode::LoadNode(aItem);
    FTimeout =
        RangedAttr(*this, aItem, QStringLiteral("timeout"), FTimeout, kMinTimeout, kMaxTimeout);
    LoadPeriod(aItem);
    FDelay = RangedAttr(*this, aItem, QStringLiteral("delay"), FDelay, 0, kMaxDelay);
    // Not range checked: any non-zero number means TCP.
    FUseTcp = aItem.AttrInt(QStringLiteral("useTcp"), FUseTcp ? 1 : 0) != 0;
    FComName = aItem.Attr(QStringLiteral("comName"));
    // Any positive rate is kept: one the serial line cannot run at is refused when the
    // port opens, with the rate named, which says more than a quiet switch to 9600.
    Baudrate = RangedAttr(*this, aItem, QStringLiteral("baudrate"), Baudrate, 1, INT_MAX);
    Parity = RangedAttr(*this, aItem, QStringLiteral("parity"), Parity, 0, kMaxParity);
    StopBit = RangedAttr(*this, aItem, QStringLiteral("stopBit"), StopBit, 0, kMaxStopBit);
    DevHost = aItem.Attr(QStringLiteral("devHost"));
    DevPort = RangedAttr(*this, aItem, QStringLiteral("devPort"), DevPort, 0, kMaxTcpPort);

    // Inside a tree, recorders come from the tree's factory and AddDevice gives them view lines;
    // otherwise plain TRecDevice objects are added directly. Each is listed before its LoadNode,
    // so SetName there moves the port's name count from the generated name to the file's name.
    auto* tree = dynamic_cast<TRecTree*>(FParent);
    for (const TXmlItem& devItem : aItem.Items) {
        if (tree) {
            TRecDevice* dev = tree->AddDevice(this, tree->NewDevice(this));
            dev->LoadNode(devItem);
        } else {
            auto dev = std::make_unique<TRecDevice>(this);
            dev->LoadNode(devItem);
            Add(std::move(dev));
        }
    }
}

void TRecPort::LoadPeriod(const TXmlItem& aItem) {
    // The port dialog's test: the period in tenths of a second, 0.1 to 25.5 s. A text in
    // another locale's form is no number here and is refused like any other.
    const QString text = aItem.Attr(QStringLiteral("interval"));
    if (text.trimmed().isEmpty())
        return;
    // The text must parse as tenths and be in range; the stored value is then the locale float
    // parse, which keeps the old period if it fails.
    const std::optional<int> tenths = PeriodTenths(text);
    if (tenths && PeriodTenthsInRange(*tenths)) {
        FPeriod = ParseLocaleFloat(text).value_or(FPeriod);
        return;
    }
    LogRefused(*this, QStringLiteral("interval"), text,
               FormatLocaleFloat(0.1) + QStringLiteral("..") + FormatLocaleFloat(25.5),
               FormatLocaleFloat(FPeriod));
}

void TRecPort::Update() {
    TRecNode::Update();
    // The port's notice shows only whether it is open.
    if (FActive)
        SetNotice(clSkyBlue, QCoreApplication::translate("TRecNode", "Port is opened."));
    else
        SetNotice(clSilver, QCoreApplication::translate("TRecNode", "Port is closed."));
}

TRecDevice* TRecPort::Device(int aIndex) const {
    // Assumes every child of a port is a TRecDevice.
    return static_cast<TRecDevice*>(getItem(aIndex));
}

TRecDevice* TRecPort::FindByAddr(uint8_t aAddr) const {
    for (const auto& child : FList) {
        auto* dev = static_cast<TRecDevice*>(child.get());
        // The int address is compared with the byte, so an address above 255 never matches; the
        // first match in list order wins.
        if (dev->Addr() == aAddr)
            return dev;
    }
    return nullptr;
}

void TRecPort::SetDevicesActive(bool aValue) {
    // Each recorder's SetActive is called; the base version only stores the flag.
    for (auto& child : FList)
        child->SetActive(aValue);
}

// ---------------------------------------------------------------------------------------
// TRecTree

TRecTree::TRecTree() : TRecNode(nullptr) {
    // Null installs the default factories, which make plain TRecPort and TRecDevice objects.
    SetPortCls(nullptr);
    SetDeviceCls(nullptr);
}

TRecTree::~TRecTree() {
    // The view must not keep lines that point into freed nodes.
    if (FViewTree) {
        // Only top-level lines are deleted, as a deleted line takes its child lines with it.
        // FViewTree is cleared before the view is told, and before the base destructor frees the
        // nodes, so no RepaintLine from a child reaches the view.
        for (auto& child : FList) {
            if (child->ViewNode())
                FViewTree->DeleteViewLine(child->ViewNode());
        }
        TDevTreeView* view = FViewTree;
        FViewTree = nullptr;
        view->ViewTreeDetached();
    }
}

void TRecTree::SetPortCls(TPortClass aCls) {
    // Null puts the default factory back rather than leaving the factory empty.
    if (aCls)
        FPortCls = std::move(aCls);
    else
        FPortCls = [](TRecNode* aParent) { return std::make_unique<TRecPort>(aParent); };
}

void TRecTree::SetDeviceCls(TDeviceClass aCls) {
    if (aCls)
        FDeviceCls = std::move(aCls);
    else
        FDeviceCls = [](TRecNode* aParent) { return std::make_unique<TRecDevice>(aParent); };
}

TRecPort* TRecTree::Port(int aIndex) const {
    return static_cast<TRecPort*>(getItem(aIndex));
}

std::unique_ptr<TRecPort> TRecTree::NewPort() {
    // The tree is the parent, so the port is named "P<n>" from the tree's index; a null result
    // throws.
    auto port = FPortCls(this);
    if (!port)
        throw EAssertionFailed();
    return port;
}

std::unique_ptr<TRecDevice> TRecTree::NewDevice(TRecPort* aPort) {
    // Named "D<n>" from aPort's index, but not added to it.
    auto dev = FDeviceCls(aPort);
    if (!dev)
        throw EAssertionFailed();
    return dev;
}

TRecPort* TRecTree::AddPort(std::unique_ptr<TRecPort> aPort) {
    TRecPort* port = aPort.get();
    // Listed before the view line is made, so the line's node already has its parent and name.
    Add(std::move(aPort));
    if (FViewTree)
        port->SetViewNode(FViewTree->AddViewLine(nullptr, port));
    FModified = true;
    if (FViewTree)
        FViewTree->RepaintView();
    return port;
}

TRecDevice* TRecTree::AddDevice(TRecPort* aPort, std::unique_ptr<TRecDevice> aDev) {
    // The recorder must have been made with aPort as its parent, as NewDevice does.
    if (!aPort || !aDev || aDev->Parent() != aPort)
        throw EAssertionFailed(QStringLiteral("parent port not equal!"));
    TRecDevice* dev = aDev.get();
    aPort->Add(std::move(aDev));
    if (FViewTree && aPort->ViewNode()) {
        dev->SetViewNode(FViewTree->AddViewLine(aPort->ViewNode(), dev));
        // Expands the port's line so the new recorder's line can be seen.
        if (!FViewTree->IsLineExpanded(aPort->ViewNode()))
            FViewTree->SetLineExpanded(aPort->ViewNode(), true);
    }
    FModified = true;
    if (FViewTree)
        FViewTree->RepaintView();
    return dev;
}

void TRecTree::DelPort(int aIndex) {
    // Port throws on a bad index before anything changes; the view line goes before the node is
    // freed.
    TRecPort* port = Port(aIndex);
    if (FViewTree && port->ViewNode())
        FViewTree->DeleteViewLine(port->ViewNode());
    std::unique_ptr<TRecNode> owned = Extract(port);
    FModified = true;
    owned.reset();
}

void TRecTree::DelDevice(TRecDevice* aDev) {
    TRecNode* port = aDev ? aDev->Parent() : nullptr;
    if (!port)
        throw EAssertionFailed();
    if (FViewTree && aDev->ViewNode())
        FViewTree->DeleteViewLine(aDev->ViewNode());
    // Throws when the recorder's parent does not list it.
    std::unique_ptr<TRecNode> owned = port->Extract(aDev);
    if (!owned)
        throw EAssertionFailed();
    FModified = true;
    owned.reset();
}

void TRecTree::ExpandTree(bool aValue) {
    if (!FViewTree)
        return;
    // Only the top-level port lines are expanded or collapsed.
    for (auto& child : FList) {
        if (child->ViewNode())
            FViewTree->SetLineExpanded(child->ViewNode(), aValue);
    }
    FViewTree->RepaintView();
}

void TRecTree::SetPortsActive(bool aValue) {
    // A port that cannot open must neither keep the ports after it from starting nor
    // leave the ones before it running with the tree marked stopped, where no stop
    // command could reach them: every port is tried, the tree takes the state the ports
    // are in, then what went wrong is raised.
    QStringList errors;
    bool anyActive = false;
    for (auto& child : FList) {
        try {
            // Starting three ports where the second throws leaves ports one and three running, so
            // the tree is active and the error is raised; if all three throw, the tree is
            // inactive.
            child->SetActive(aValue);
        } catch (const std::exception& e) {
            // Only errors derived from std::exception are gathered; any other kind leaves the loop
            // at once.
            errors << QString::fromUtf8(e.what());
        }
        anyActive = anyActive || child->Active();
    }
    // Stopping always marks the tree inactive; starting with no errors marks it active even if no
    // port became active.
    TRecNode::SetActive(aValue && (anyActive || errors.isEmpty()));
    if (!errors.isEmpty())
        throw EZybError(errors.join(QLatin1Char('\n')));
}

TRecPort* TRecTree::SinglePort() {
    // With Add instead of AddPort the new port, named "P1", gets no view line and the tree is not
    // marked modified.
    if (Count() == 0)
        Add(NewPort());
    return Port(0);
}

// Root "DevTree" with fileid and rev "1", one "port" element per port, each with its "dev"
// elements.
QByteArray TRecTree::SaveToBytes() const {
    TXmlItem root;
    root.Name = QStringLiteral("DevTree");
    root.SetAttr(QStringLiteral("fileid"), cFileId);
    root.SetAttr(QStringLiteral("rev"), QStringLiteral("1"));
    for (const auto& child : FList)
        child->SaveNode(root.AddItem(QStringLiteral("port")));
    return WriteXmlDoc(root);
}

void TRecTree::SaveToFile(const QString& aFileName) const {
    const QByteArray text = SaveToBytes();
    // Written beside and renamed over, so a failed write never leaves half a file.
    QSaveFile file(aFileName);
    // A short write counts as a failure as well, and the file is then not committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw EZybError(QStringLiteral("Cannot write %1: %2").arg(aFileName, file.errorString()));
}

// Loaded ports are added after any already in the tree. Modified is cleared at the end although
// AddPort set it; a wrong file id leaves both the tree and Modified unchanged.
void TRecTree::LoadFromBytes(const QByteArray& aText) {
    const TXmlItem root = ReadXmlDoc(aText);
    if (root.Attr(QStringLiteral("fileid")) != cFileId) {
        AppMessageBox(QCoreApplication::translate("TRecNode", "Invalid config file!"));
        return;
    }
    for (const TXmlItem& portItem : root.Items) {
        TRecPort* port = AddPort(NewPort());
        port->LoadNode(portItem);
    }
    FModified = false;
}

void TRecTree::LoadFromFile(const QString& aFileName) {
    QFile file(aFileName);
    // A missing file is no error; one that exists but cannot be opened throws.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw EZybError(QStringLiteral("Cannot open %1: %2").arg(aFileName, file.errorString()));
    LoadFromBytes(file.readAll());
}

// ---------------------------------------------------------------------------------------

namespace {
std::unique_ptr<TRecTree>& TreeHolder() {
    // A function-local static, set up the first time it is reached, holds the single tree.
    static std::unique_ptr<TRecTree> tree;
    return tree;
}
} // namespace

TRecTree& RecTree() {
    auto& tree = TreeHolder();
    // Made on first call and after FreeRecTree, in which case the new tree is empty.
    if (!tree)
        tree = std::make_unique<TRecTree>();
    return *tree;
}

void FreeRecTree() {
    // Runs the tree's destructor, which detaches the view and frees every port and recorder.
    TreeHolder().reset();
}

TRecTree* RecTreeIfAny() {
    // Null before the first RecTree call and after FreeRecTree.
    return TreeHolder().get();
}
