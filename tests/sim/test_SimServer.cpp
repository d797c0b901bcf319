// zybsim serving: the program on TCP and on a pseudo-terminal, several recorders on one
// endpoint, hostile clients, and the faults it can be told to show.
#include "../core/comm/uLinkTestUtil.h"
#include "comm/uSerialChannel.h"
#include "comm/uTcpChannel.h"
#include "uSimProcess.h"
#include "uSimServer.h"
#include "uTestSupport.h"

#include <gtest/gtest.h>

using namespace linktest;

namespace {

// The request PDU every test sends; a recorder answers it with a 132-byte PDU, so a whole MBAP
// answer is 7 header bytes plus 132, the 139 checked below.
const TBytes kEnqU{0x41, 0xFD, 0x01, 0x00};

// Sends one MBAP request and waits up to aTimeoutMs for the whole answer frame.
TBytes Exchange(TTcpChannel& aCh, uint16_t aTid, uint8_t aUnit, const TBytes& aPdu,
                int aTimeoutMs = 1000) {
    TByteVec frame;
    EncodeMbap(aTid, aUnit, aPdu.data(), aPdu.size(), frame);
    EXPECT_TRUE(aCh.SendBytes(frame.data(), frame.size()));
    uint8_t buf[4096];
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(aTimeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        const int n = aCh.Peek(buf, sizeof buf);
        // The MBAP length field at bytes 4 and 5 counts the unit byte and the PDU, so a frame is 6
        // plus that value; nothing is read until Peek shows all of it, so a half-arrived frame is
        // never consumed (length 133 gives 139 bytes).
        if (n >= 6 && n >= 6 + GetBe16(buf + 4)) {
            const int len = 6 + GetBe16(buf + 4);
            aCh.Read(buf, size_t(len));
            return TBytes(buf, buf + len);
        }
        // A Peek of 0 is taken as the connection having ended, as the garbage test also reads it,
        // so an empty result comes at once instead of after aTimeoutMs.
        if (n == 0)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {};
}

TEST(SimServer, ProgramServesSeveralRecordersOnOneTcpPort) {
    TSimProcess sim({"--tcp", "127.0.0.1:0", "--addr", "1,2"});
    const QString ep = sim.Endpoint(QStringLiteral("tcp"));
    ASSERT_TRUE(ep.startsWith(QStringLiteral("127.0.0.1:"))) << qPrintable(ep);
    // The port is the text after the colon of the printed endpoint, because port 0 lets the
    // program choose it.
    TTcpChannel ch(QStringLiteral("127.0.0.1"), ep.section(':', 1).toInt());
    ASSERT_TRUE(ch.Connect(2000));
    for (uint8_t unit : {1, 2}) {
        const TBytes a = Exchange(ch, uint16_t(100 + unit), unit, kEnqU);
        ASSERT_EQ(a.size(), 7u + 132);
        // The answer echoes the transaction id, 101 for unit 1 and 102 for unit 2.
        EXPECT_EQ(GetBe16(a.data()), 100 + unit);
        EXPECT_EQ(a[6], unit);
        // The five bytes at this offset name the recorder, "SIM-1" or "SIM-2", so each address
        // answers as a recorder of its own.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(a.data()) + 7 + 4 + 16, 5),
                  QByteArray("SIM-") + char('0' + unit));
    }
    // A unit that is not there stays silent.
    EXPECT_TRUE(Exchange(ch, 9, 3, kEnqU, 200).empty());
    // The connection still serves after that.
    EXPECT_EQ(Exchange(ch, 10, 1, kEnqU).size(), 139u);
}

TEST(SimServer, ProgramServesRtuOnThePseudoTerminalItPrints) {
    TSimProcess sim({"--pty", "--addr", "5", "--channels", "4", "--data-version", "1"});
    const QString path = sim.Endpoint(QStringLiteral("pty"));
    ASSERT_TRUE(path.startsWith(QStringLiteral("/dev/"))) << qPrintable(path);
    std::mutex lock;
    TBytes got;
    TSerialChannel ch({path, 9600, 0, 0});
    ch.SetOnRead([&](const uint8_t* p, size_t n) {
        std::lock_guard g(lock);
        got.insert(got.end(), p, p + n);
    });
    ch.Start();
    const TBytes req = RtuFrame(5, {0x04, 0x01, 0x00, 0x00, 0x04});
    ASSERT_TRUE(ch.SendBytes(req.data(), req.size()));
    // Answer bytes arrive through the read callback while this test checks them, hence the mutex
    // around got.
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard g(lock);
        return got.size() >= 13;
    }));
    std::lock_guard g(lock);
    // With 4 registers of 2 bytes each the byte count is 8, and with address, function, count and
    // 2 CRC bytes the RTU frame is 1+1+1+8+2 = 13.
    ASSERT_EQ(got.size(), 13u);
    auto pdu = RtuFramePdu(got.data(), got.size());
    ASSERT_TRUE(pdu.has_value());
    EXPECT_EQ((*pdu)[0], 0x04);
    EXPECT_EQ((*pdu)[1], 8);
}

TEST(SimServer, ProgramRefusesBadOptions) {
    TSimProcess sim({"--tcp", "nowhere"});
    // A malformed --tcp value ends the program with exit code 2 and a message naming the option.
    EXPECT_EQ(sim.Wait(5000), 2);
    EXPECT_TRUE(sim.StdErr(1000).contains("--tcp"));
}

TEST(SimServer, GarbageEndsThatConnectionOnly) {
    TSimConfig c = DefaultSimConfig();
    c.Tcp = true;
    c.TcpPort = 0;
    TSimServer sim(c);
    sim.Start();
    TTcpChannel bad(QStringLiteral("127.0.0.1"), sim.TcpPort());
    TTcpChannel good(QStringLiteral("127.0.0.1"), sim.TcpPort());
    ASSERT_TRUE(bad.Connect(1000));
    ASSERT_TRUE(good.Connect(1000));
    // The length field FF FF claims 65535 more bytes; the server ends this connection instead of
    // waiting for them.
    const TBytes junk{0, 1, 0, 0, 0xFF, 0xFF, 1, 2, 3};
    ASSERT_TRUE(bad.SendBytes(junk.data(), junk.size()));
    uint8_t b[8];
    ASSERT_TRUE(WaitFor([&] { return bad.Peek(b, 1) == 0; }));
    EXPECT_EQ(Exchange(good, 1, 1, kEnqU).size(), 139u);
    // A request split over several writes is put together.
    TByteVec frame;
    EncodeMbap(2, 1, kEnqU.data(), kEnqU.size(), frame);
    // The first write stops 3 bytes in, inside the header; the 20 ms pause keeps the two parts
    // from arriving together.
    ASSERT_TRUE(good.SendBytes(frame.data(), 3));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(good.SendBytes(frame.data() + 3, frame.size() - 3));
    uint8_t buf[256];
    ASSERT_TRUE(WaitFor([&] { return good.Peek(buf, sizeof buf) == 139; }));
    EXPECT_EQ(GetBe16(buf), 2);
}

TEST(SimServer, FaultsShowOnTheWire) {
    TSimConfig c = DefaultSimConfig();
    c.Tcp = true;
    c.TcpPort = 0;
    c.Faults.DropEvery = 3;
    c.Faults.StaleTidEvery = 2;
    TSimServer sim(c);
    sim.Start();
    TTcpChannel ch(QStringLiteral("127.0.0.1"), sim.TcpPort());
    ASSERT_TRUE(ch.Connect(1000));
    // Answers 1, 2, 4, 5 arrive (3 is dropped); every second answer, the dropped one
    // counted, carries tid - 1.
    std::vector<int> tids;
    for (uint16_t t = 10; t < 15; ++t) {
        // The third request is the dropped one, so it is given only 150 ms to keep the test short.
        const TBytes a = Exchange(ch, t, 1, kEnqU, t == 12 ? 150 : 1000);
        tids.push_back(a.empty() ? -1 : GetBe16(a.data()));
    }
    // Tids 10 and 12 were answered as the 1st and 5th, and 14 as the 5th; the 2nd and 4th answers
    // carry 10 and 12 instead of 11 and 13.
    EXPECT_EQ(tids, (std::vector<int>{10, 10, -1, 12, 14}));
}

TEST(SimServer, DelayAndSilenceAreTimedFromTheStart) {
    TSimConfig c = DefaultSimConfig();
    c.Tcp = true;
    c.TcpPort = 0;
    c.Faults.DelayMs = 80;
    c.Faults.SilentAfter = 1.0;
    TSimServer sim(c);
    const auto started = std::chrono::steady_clock::now();
    sim.Start();
    TTcpChannel ch(QStringLiteral("127.0.0.1"), sim.TcpPort());
    ASSERT_TRUE(ch.Connect(1000));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(Exchange(ch, 1, 1, kEnqU).size(), 139u);
    // Checked against 75 ms, a little under the 80 ms delay.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(75));
    // The silence begins 1 s after Start, so the second request is sent 1.1 s after it.
    std::this_thread::sleep_until(started + std::chrono::milliseconds(1100));
    EXPECT_TRUE(Exchange(ch, 2, 1, kEnqU, 300).empty());
    // The silent request still counts as received but not as answered.
    EXPECT_EQ(sim.Requests(), 2u);
    EXPECT_EQ(sim.Answers(), 1u);
}

// A late answer keeps only its own connection waiting: the site's other connections are
// answered meanwhile, and the late one still arrives, before the request that followed it.
TEST(SimServer, ALateAnswerHoldsUpOnlyItsOwnConnection) {
    TSimConfig c = DefaultSimConfig();
    c.Tcp = true;
    c.TcpPort = 0;
    c.Faults.DelayMs = 3000;
    TSimServer sim(c);
    sim.Start();
    TTcpChannel slow(QStringLiteral("127.0.0.1"), sim.TcpPort());
    TTcpChannel other(QStringLiteral("127.0.0.1"), sim.TcpPort());
    ASSERT_TRUE(slow.Connect(1000));
    ASSERT_TRUE(other.Connect(1000));
    TByteVec frame;
    EncodeMbap(7, 1, kEnqU.data(), kEnqU.size(), frame);
    ASSERT_TRUE(slow.SendBytes(frame.data(), frame.size()));
    EncodeMbap(8, 1, kEnqU.data(), kEnqU.size(), frame);
    // Both requests go to the same connection back to back, each to be answered after the 3 s
    // delay.
    ASSERT_TRUE(slow.SendBytes(frame.data(), frame.size()));
    // Paused as a whole, the site would answer this one after both of the first
    // connection's, 6 s from now.
    const TBytes a = Exchange(other, 9, 1, kEnqU, 4500);
    ASSERT_EQ(a.size(), 139u);
    EXPECT_EQ(GetBe16(a.data()), 9);
    uint8_t buf[512];
    std::vector<int> tids;
    ASSERT_TRUE(WaitFor(
        [&] {
            // Only whole 139-byte answers are taken off, so tids are read in arrival order.
            while (slow.Peek(buf, sizeof buf) >= 139) {
                slow.Read(buf, 139);
                tids.push_back(GetBe16(buf));
            }
            return tids.size() == 2;
        },
        8000));
    // The held answers keep their order: 7 before 8.
    EXPECT_EQ(tids, (std::vector<int>{7, 8}));
}

TEST(SimServer, VerboseLogsWhatItReceives) {
    TSimProcess sim({"--tcp", "127.0.0.1:0", "--verbose"});
    TTcpChannel ch(QStringLiteral("127.0.0.1"),
                   sim.Endpoint(QStringLiteral("tcp")).section(':', 1).toInt());
    ASSERT_TRUE(ch.Connect(2000));
    // The tid 0x0A0B makes the request easy to find in the hex log.
    ASSERT_EQ(Exchange(ch, 0x0A0B, 1, kEnqU).size(), 139u);
    QByteArray err;
    ASSERT_TRUE(WaitFor([&] {
        err = sim.StdErr(10);
        return err.contains("tcp tx");
    }));
    // Length 00 05 is the unit byte plus the 4 PDU bytes.
    EXPECT_TRUE(err.contains("tcp rx 0A 0B 00 00 00 05 01 41 FD 01 00")) << err.constData();
}

} // namespace
