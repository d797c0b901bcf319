// A history file read from zybsim through our port, as the recorder driver will read it:
// file list, record information, then data blocks until the empty one, asking for the
// last block again after a lost answer. Over TCP and over the pseudo-terminal, with
// zybsim dropping answers.
#include "../core/comm/uLinkTestUtil.h"
#include "uSimServer.h"

#include <gtest/gtest.h>

using namespace linktest;

namespace {

int32_t Le32(const TBytes& b, size_t o) {
    return int32_t(uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 |
                   uint32_t(b[o + 3]) << 24);
}

class SimHistoryDownload : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() { EnsureApp(); }

    // One request; the answer PDU, or nothing when it timed out.
    TBytes Ask(TTestDevice* aDev, const TBytes& aPdu) {
        const size_t before = aDev->PduCount();
        const int timeouts = aDev->Timeouts;
        aDev->Ask(aPdu);
        EXPECT_TRUE(
            WaitFor([&] { return aDev->PduCount() > before || aDev->Timeouts > timeouts; }));
        EXPECT_TRUE(WaitFor([&] { return FPort->State() == msSpare; }));
        return aDev->PduCount() > before ? aDev->Pdu(before) : TBytes{};
    }

    TModbusLinker* FPort = nullptr;
};

TEST_P(SimHistoryDownload, DeliversEveryRowDespiteLostAnswers) {
    const bool tcp = GetParam();
    TSimConfig c = DefaultSimConfig();
    c.Tcp = tcp;
    c.TcpPort = 0;
    c.Pty = !tcp;
    c.Addrs = {4};
    c.Channels = 8;
    c.HistFiles = 2;
    c.HistRows = 500;
    c.Faults.DropEvery = 4;
    TSimServer sim(c);
    sim.Start();

    TTestLinker port;
    FPort = &port;
    port.SetName(QStringLiteral("P1"));
    port.SetUseTcp(tcp);
    port.DevHost = QStringLiteral("127.0.0.1");
    port.DevPort = sim.TcpPort();
    port.SetComName(sim.SerialPath());
    port.SetTimeout(200);
    auto owned = std::make_unique<TTestDevice>(&port);
    TTestDevice* dev = owned.get();
    dev->SetAddr(4);
    port.Add(std::move(owned));
    port.SetActive(true);

    // The file list (asked again while answers are lost).
    TBytes list;
    for (int i = 0; i < 3 && list.empty(); ++i)
        list = Ask(dev, {0x41, 0xFD, 0x04, 0x00});
    ASSERT_EQ(list.size(), 4u + 16);
    const int32_t begin = Le32(list, 12); // file 1
    const int32_t end = Le32(list, 16);

    TBytes ri;
    TBytes req{0x41, 0xFD, 0x06, 0x01};
    for (int32_t v : {begin, end})
        for (int k = 0; k < 4; ++k)
            req.push_back(uint8_t(uint32_t(v) >> (8 * k)));
    req.push_back(0);
    for (int i = 0; i < 3 && ri.empty(); ++i)
        ri = Ask(dev, req);
    ASSERT_EQ(ri.size(), 132u);

    TBytes data;
    bool repeat = false;
    int lost = 0;
    for (int guard = 0; guard < 100; ++guard) {
        const TBytes block = Ask(dev, {0x41, 0xFD, 0x09, uint8_t(repeat ? 1 : 0)});
        if (block.empty()) { // lost: ask for the same block again
            repeat = true;
            ++lost;
            continue;
        }
        repeat = false;
        ASSERT_GE(block.size(), 5u);
        const size_t count = size_t(block[3] << 8 | block[4]);
        ASSERT_EQ(block.size(), 5 + count);
        if (count == 0)
            break;
        data.insert(data.end(), block.begin() + 5, block.end());
    }
    port.SetActive(false);
    EXPECT_GE(lost, 1);
    ASSERT_EQ(data.size(), size_t(500 * 2 * 8));
    const TSimRecorder* rec = sim.Recorder(4);
    for (int r = 0; r < 500; ++r)
        for (int ch = 0; ch < 8; ++ch) {
            const size_t o = size_t(2 * (r * 8 + ch));
            ASSERT_EQ(uint16_t(data[o] | data[o + 1] << 8), rec->HistRaw(1, r, ch))
                << "row " << r << " channel " << ch;
        }
}

INSTANTIATE_TEST_SUITE_P(Transports, SimHistoryDownload, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Tcp" : "Pty"; });

} // namespace
