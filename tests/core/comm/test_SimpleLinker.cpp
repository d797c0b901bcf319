// The single-device port: its own recorder and its settings from the ComSet section.
#include "uLinkTestUtil.h"
#include "uSimServer.h"
#include "uTestSupport.h"

#include <gtest/gtest.h>

using namespace linktest;

namespace {

class SimpleLinkerTest : public ::testing::Test {
protected:
    // Each test gets the application, app utilities rooted in its own temporary directory, and a
    // tree whose device class builds TTestDevice.
    void SetUp() override {
        EnsureApp();
        InitTestAppUtils(FDir.Path());
        FTree.SetDeviceCls(
            [](TRecNode* aParent) { return std::make_unique<TTestDevice>(aParent); });
    }
    void TearDown() override { DoneAppUtils(); }

    // FDir is declared before FTree, so FTree is destroyed first, while the directory still
    // exists.
    TTempDir FDir;
    TRecTree FTree;
};

TEST_F(SimpleLinkerTest, CreatesItsRecorderThroughTheTreesDeviceClass) {
    TSimpleLinker port(&FTree);
    ASSERT_EQ(port.Count(), 1);
    // The port's single item is its recorder, whose parent is the port itself.
    EXPECT_EQ(port.getItem(0), port.Dev());
    EXPECT_NE(dynamic_cast<TTestDevice*>(port.Dev()), nullptr);
    EXPECT_EQ(port.Dev()->Parent(), &port);
    // Without a tree it still has a recorder, of the base class.
    TSimpleLinker bare;
    ASSERT_NE(bare.Dev(), nullptr);
    EXPECT_EQ(bare.Count(), 1);
}

TEST_F(SimpleLinkerTest, AFreshSettingsFileGivesTheLinksDefaults) {
    TSimpleLinker port(&FTree);
    // DevHost is set before loading and must come out unchanged: loading the section fills in the
    // other defaults but leaves DevHost as it was.
    port.DevHost = QStringLiteral("keep.me");
    port.LoadFromSect(QStringLiteral("ComSet"));
    EXPECT_EQ(port.ComName(), QStringLiteral("COM1"));
    EXPECT_EQ(port.Baudrate, 9600);
    EXPECT_EQ(port.Parity, 0);
    EXPECT_EQ(port.StopBit, 0);
    EXPECT_FALSE(port.UseTcp());
    EXPECT_DOUBLE_EQ(port.Period(), 3.0);
    EXPECT_EQ(port.Timeout(), 3000);
    EXPECT_EQ(port.DevPort, 502);
    EXPECT_EQ(port.DevHost, QStringLiteral("keep.me"));
    EXPECT_EQ(port.Dev()->Addr(), 1);
    EXPECT_EQ(port.Dev()->Interval(), 1);
    EXPECT_EQ(port.Dev()->BreakAct(), 0);
}

TEST_F(SimpleLinkerTest, ReloadsTheSectionEachTimeItOpens) {
    TSimConfig c = DefaultSimConfig();
    c.Tcp = true;
    // TcpPort 0 lets the system choose a free port, which is read back through sim.TcpPort(). The
    // simulator answers addresses 1 and 2.
    c.TcpPort = 0;
    c.Addrs = {1, 2};
    TSimServer sim(c);
    sim.Start();

    TIniFile& ini = AppIni();
    const QString s = QStringLiteral("ComSet");
    // The section is written before the port exists, and each value differs from its default, so
    // every check below shows that the value was read on opening.
    ini.WriteBool(s, QStringLiteral("UseTcp"), true);
    ini.WriteString(s, QStringLiteral("DevHost"), QStringLiteral("127.0.0.1"));
    ini.WriteInteger(s, QStringLiteral("DevPort"), sim.TcpPort());
    ini.WriteInteger(s, QStringLiteral("Address"), 2);
    ini.WriteInteger(s, QStringLiteral("Timeout"), 150);
    ini.WriteInteger(s, QStringLiteral("Interval"), 5);
    ini.WriteInteger(s, QStringLiteral("BreakAct"), 3);
    ini.WriteFloat(s, QStringLiteral("Period"), 0.5);
    ini.WriteString(s, QStringLiteral("Port"), QStringLiteral("COM7"));
    ini.WriteInteger(s, QStringLiteral("Baudrate"), 19200);
    ini.WriteInteger(s, QStringLiteral("Parity"), 2);
    ini.WriteInteger(s, QStringLiteral("StopBit"), 1);

    TSimpleLinker port(&FTree);
    auto* dev = static_cast<TTestDevice*>(port.Dev());
    port.SetActive(true);
    EXPECT_TRUE(port.UseTcp());
    EXPECT_EQ(port.Timeout(), 150);
    EXPECT_DOUBLE_EQ(port.Period(), 0.5);
    EXPECT_EQ(port.ComName(), QStringLiteral("COM7"));
    EXPECT_EQ(port.Baudrate, 19200);
    EXPECT_EQ(port.Parity, 2);
    EXPECT_EQ(port.StopBit, 1);
    EXPECT_EQ(dev->Addr(), 2);
    EXPECT_EQ(dev->Interval(), 5);
    EXPECT_EQ(dev->BreakAct(), 3);

    // The request goes to address 2. The check expects a 132-byte answer carrying SIM-2 at offset
    // 4 + 16 = 20, which proves the simulator's unit 2 answered.
    dev->Ask({0x41, 0xFD, 0x01, 0x00});
    ASSERT_TRUE(WaitFor([&] { return dev->PduCount() == 1; }));
    const TBytes pdu = dev->Pdu(0);
    ASSERT_EQ(pdu.size(), 132u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pdu.data()) + 4 + 16, 5), "SIM-2");
    port.SetActive(false);

    // A change made while closed takes effect at the next opening.
    ini.WriteInteger(s, QStringLiteral("Address"), 1);
    // The address written while the port is closed is not picked up until SetActive(true) reloads
    // the section.
    EXPECT_EQ(dev->Addr(), 2);
    port.SetActive(true);
    EXPECT_EQ(dev->Addr(), 1);
    port.SetActive(false);
}

} // namespace
