// The port and its linker thread against zybsim (TCP and a pseudo-terminal), against
// scripted peers that misbehave on purpose, and on its own.
#include "comm/uSerialChannel.h"
#include "comm/uTcpChannel.h"
#include "uLinkTestUtil.h"
#include "uSimServer.h"
#include "units/uExcept.h"

#include <gtest/gtest.h>

using namespace linktest;

namespace {

// The unit info request. Its expected answer repeats these four bytes and then the recorder's unit
// info block (see UnitInfoAnswer).
const TBytes kEnqU{0x41, 0xFD, 0x01, 0x00};
// A three-byte request. The scripted peers below answer it with PDUs that begin with the same
// three bytes.
const TBytes kEnqHS{0x41, 0xFD, 0x00};

// Copies the block's in-memory bytes as they lie, so the expected answer has the simulator's block
// layout and byte order on this machine.
template <typename T>
TBytes BlockBytes(const T& aBlock) {
    const auto* p = reinterpret_cast<const uint8_t*>(&aBlock);
    return TBytes(p, p + sizeof(T));
}

// The PDU zybsim must send for kEnqU: the request's four bytes followed by the recorder's block.
TBytes UnitInfoAnswer(const TSimRecorder& aRec) {
    TBytes pdu = kEnqU;
    const TBytes block = BlockBytes(aRec.UnitInfo());
    pdu.insert(pdu.end(), block.begin(), block.end());
    return pdu;
}

class LinkerTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first test.
    static void SetUpTestSuite() { EnsureApp(); }

    // The port takes ownership of the device. The returned raw pointer is valid only while the
    // port holds the device.
    TTestDevice* AddDevice(TModbusLinker& aPort, int aAddr) {
        auto dev = std::make_unique<TTestDevice>(&aPort);
        dev->SetAddr(aAddr);
        auto* raw = dev.get();
        aPort.Add(std::move(dev));
        return raw;
    }
    // Loopback host. The timeout is in milliseconds, as the elapsed-time checks below show.
    static void SetTcp(TModbusLinker& aPort, int aTcpPort, int aTimeout) {
        aPort.SetName(QStringLiteral("P1"));
        aPort.SetUseTcp(true);
        aPort.DevHost = QStringLiteral("127.0.0.1");
        aPort.DevPort = aTcpPort;
        aPort.SetTimeout(aTimeout);
    }
    static void SetSerial(TModbusLinker& aPort, const QString& aPath, int aTimeout) {
        aPort.SetName(QStringLiteral("P1"));
        aPort.SetUseTcp(false);
        aPort.SetComName(aPath);
        aPort.SetTimeout(aTimeout);
    }
    // The port on aSim's TCP endpoint or on its pseudo-terminal.
    static void SetLink(TModbusLinker& aPort, const TSimServer& aSim, bool aTcp, int aTimeout) {
        if (aTcp)
            SetTcp(aPort, aSim.TcpPort(), aTimeout);
        else
            SetSerial(aPort, aSim.SerialPath(), aTimeout);
    }
    // Port 0 lets the simulator choose a free port, read back with TcpPort(). Only addresses 1 and
    // 2 answer, so tests use 9 for silence.
    static TSimConfig SimTcp() {
        TSimConfig c = DefaultSimConfig();
        c.Tcp = true;
        c.TcpPort = 0;
        c.Addrs = {1, 2};
        c.Wave = swConst;
        return c;
    }
    // The same recorders, reached over a pseudo-terminal.
    static TSimConfig SimPty() {
        TSimConfig c = DefaultSimConfig();
        c.Pty = true;
        c.Addrs = {1, 2};
        c.Wave = swConst;
        return c;
    }
};

// ---------------------------------------------------------------------------------------
// Against zybsim

TEST_F(LinkerTest, TcpAnswerReachesTheDeviceAsItsPduAlone) {
    TSimServer sim(SimTcp());
    sim.Start();
    TLogCatcher log;
    TTestLinker port;
    SetTcp(port, sim.TcpPort(), 1000);
    TTestDevice* dev = AddDevice(port, 1);
    port.SetActive(true);
    // SetActive(true) returns with the port already idle and its notice set.
    EXPECT_EQ(port.State(), msSpare);
    EXPECT_EQ(port.Notice(), QStringLiteral("Port is opened."));

    dev->Ask(kEnqU);
    ASSERT_TRUE(WaitFor([&] { return dev->PduCount() == 1 && port.State() == msSpare; }));
    EXPECT_EQ(dev->Pdu(0), UnitInfoAnswer(*sim.Recorder(1)));
    // The first request after opening carries transaction id 1.
    EXPECT_EQ(port.Tid(), 1);
    // The frame sent: id 1, protocol 0, length 5, unit 1, then the four PDU bytes.
    EXPECT_TRUE(log.Has(0x5693, QStringLiteral("Test: 00 01 00 00 00 05 01 41 FD 01 00"), lkDebug));
    EXPECT_TRUE(log.Has(0x5673, QStringLiteral("stid=1, rtid=1"), lkDebug));
    EXPECT_TRUE(log.Has(0x5645, QStringLiteral("state=1 to 2"), lkDebug));
    // The entry follows the change of state.
    EXPECT_TRUE(WaitFor([&] { return log.Has(0x5645, QStringLiteral("state=2 to 1"), lkDebug); }));
    // The received frame is logged exactly once.
    EXPECT_EQ(log.Count(0x5671, QStringLiteral("Rcv : 00 01 00 00 00 85 01 41 FD 01 00")), 1);
    // One send and one connect: the connection made when the port opened serves the request.
    EXPECT_EQ(port.Actions[maSend], 1);
    EXPECT_EQ(port.Actions[maConnect], 1);

    // SetActive(false) finishes before it returns. The state, notice, disconnect count and log
    // entry are checked without waiting.
    port.SetActive(false);
    EXPECT_EQ(port.State(), msBreak);
    EXPECT_EQ(port.Notice(), QStringLiteral("Port is closed."));
    EXPECT_EQ(port.Actions[maDisconnect], 1);
    EXPECT_EQ(log.Count(0x5647, QStringLiteral("Comm is disconnected.")), 1);
    // No timeout was counted, before or after closing.
    EXPECT_EQ(dev->Timeouts, 0);
}

TEST_F(LinkerTest, SerialAnswerFromZybsimOnAPseudoTerminal) {
    TSimServer sim(SimPty());
    sim.Start();
    TLogCatcher log;
    TTestLinker port;
    SetSerial(port, sim.SerialPath(), 1000);
    TTestDevice* dev = AddDevice(port, 2);
    port.SetActive(true);
    // The port logs which pseudo-terminal it opened, at info level.
    EXPECT_TRUE(
        log.Has(0x5643, QStringLiteral("server is monitor to ") + sim.SerialPath(), lkInfo));

    // Eight version-0 channels: sixteen registers of floats.
    dev->Ask({0x04, 0x00, 0x00, 0x00, 0x10});
    // Expected: function 4, byte count 0x20 = 32, then eight four-byte floats. They are built with
    // the simulator's own encoder from recorder 2's live values.
    ASSERT_TRUE(WaitFor([&] { return dev->PduCount() == 1 && port.State() == msSpare; }));
    TBytes expected{0x04, 0x20};
    for (int c = 0; c < 8; ++c) {
        uint8_t b[4];
        SimPutFloat(b, float(sim.Recorder(2)->LiveValue(c, 0)));
        expected.insert(expected.end(), b, b + 4);
    }
    EXPECT_EQ(dev->Pdu(0), expected);
    // The device took its answer before the port became idle again.
    EXPECT_EQ(dev->StateDuringPdu.at(0), msRecv);
    // Only the start of the receive entry is matched: address, function and byte count.
    EXPECT_EQ(log.Count(0x5649, QStringLiteral("Rcv : 02 04 20")), 1);
    port.SetActive(false);
    EXPECT_EQ(dev->Timeouts, 0);
}

// Three rounds of alternating requests to two addresses on one port, over each link in turn.
TEST_F(LinkerTest, EachRecorderOfThePortGetsItsOwnAnswers) {
    for (bool tcp : {true, false}) {
        SCOPED_TRACE(tcp ? "tcp" : "serial");
        TSimServer sim(tcp ? SimTcp() : SimPty());
        sim.Start();
        TTestLinker port;
        SetLink(port, sim, tcp, 1000);
        TTestDevice* d1 = AddDevice(port, 1);
        TTestDevice* d2 = AddDevice(port, 2);
        port.SetActive(true);
        for (int round = 0; round < 3; ++round) {
            d2->Ask(kEnqU);
            ASSERT_TRUE(WaitFor([&] { return d2->PduCount() == size_t(round + 1); }));
            // Waiting for idle before the next Ask keeps a single request outstanding.
            ASSERT_TRUE(WaitFor([&] { return port.State() == msSpare; }));
            d1->Ask(kEnqU);
            ASSERT_TRUE(WaitFor([&] { return d1->PduCount() == size_t(round + 1); }));
            ASSERT_TRUE(WaitFor([&] { return port.State() == msSpare; }));
        }
        port.SetActive(false);
        // Pdu(2) is the third round's answer. Each device must hold its own recorder's block,
        // never the other one's.
        EXPECT_EQ(d1->Pdu(2), UnitInfoAnswer(*sim.Recorder(1)));
        EXPECT_EQ(d2->Pdu(2), UnitInfoAnswer(*sim.Recorder(2)));
        EXPECT_EQ(d1->Timeouts + d2->Timeouts, 0);
    }
}

// Nothing answers at address 9, so the request can only end by timeout.
TEST_F(LinkerTest, ATimeoutCallsTheWaitingDeviceOnce) {
    for (bool tcp : {true, false}) {
        SCOPED_TRACE(tcp ? "tcp" : "serial");
        TSimServer sim(tcp ? SimTcp() : SimPty());
        sim.Start();
        TTestLinker port;
        SetLink(port, sim, tcp, 100);
        TTestDevice* dev = AddDevice(port, 9); // nobody answers at 9
        port.SetActive(true);
        const uint32_t start = GetTickCount();
        dev->Ask(kEnqU);
        ASSERT_TRUE(WaitFor([&] { return dev->Timeouts == 1; }));
        const uint32_t took = GetTickCount() - start;
        // With a 100 ms timeout, the call comes no sooner than 100 ms and well within a second.
        EXPECT_GE(took, 100u);
        EXPECT_LT(took, 1000u);
        // The extra wait would show a second timeout call for the same request if one came.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_EQ(dev->Timeouts, 1);
        // The port counts one timeout action, and it is idle again afterwards.
        EXPECT_EQ(port.Actions[maTimeout], 1);
        EXPECT_EQ(port.State(), msSpare);
        EXPECT_EQ(dev->PduCount(), 0u);
        port.SetActive(false);
    }
}

// With Decline set, the device refuses the answer offered to it. The port keeps waiting until the
// timeout. Once Decline is cleared, the next answer is taken.
TEST_F(LinkerTest, AnAnswerTheDeviceDeclinesLeavesItsRequestToTimeOut) {
    for (bool tcp : {true, false}) {
        SCOPED_TRACE(tcp ? "tcp" : "serial");
        TSimServer sim(tcp ? SimTcp() : SimPty());
        sim.Start();
        TTestLinker port;
        SetLink(port, sim, tcp, 200);
        TTestDevice* dev = AddDevice(port, 1);
        port.SetActive(true);
        dev->Decline = true;
        dev->Ask(kEnqHS);
        ASSERT_TRUE(WaitFor([&] { return dev->Timeouts == 1; }));
        EXPECT_EQ(dev->PduCount(), 0u);
        dev->Decline = false;
        dev->Ask(kEnqHS);
        ASSERT_TRUE(WaitFor([&] { return dev->PduCount() == 1; }));
        EXPECT_EQ(dev->Timeouts, 1);
        port.SetActive(false);
    }
}

// With every second answer corrupted, three requests give two answers and one timeout.
TEST_F(LinkerTest, CorruptCrcFromZybsimTimesOutAndTheNextAnswerIsTaken) {
    TSimConfig c = SimPty();
    c.Faults.BadCrcEvery = 2;
    TSimServer sim(c);
    sim.Start();
    TTestLinker port;
    SetSerial(port, sim.SerialPath(), 300);
    TTestDevice* dev = AddDevice(port, 1);
    port.SetActive(true);
    for (int i = 0; i < 3; ++i) {
        dev->Ask(kEnqHS);
        // Sent counts requests. Waiting for idle as well lets each answer or timeout finish before
        // the next Ask.
        ASSERT_TRUE(WaitFor([&] { return dev->Sent == i + 1; }));
        ASSERT_TRUE(WaitFor([&] { return port.State() == msSpare; }));
    }
    port.SetActive(false);
    EXPECT_EQ(dev->PduCount(), 2u);
    EXPECT_EQ(dev->Timeouts, 1);
}

// ---------------------------------------------------------------------------------------
// Serial assembly, on a pseudo-terminal the test plays

TEST_F(LinkerTest, SerialAnswerSplitOverChunksIsAssembled) {
    // The test plays the recorder's end of a pseudo-terminal.
    TPty pty;
    TTestLinker port;
    SetSerial(port, pty.Path(), 1000);
    TTestDevice* dev = AddDevice(port, 1);
    port.SetActive(true);

    dev->Ask(kEnqHS);
    // The request frame goes out first: address, three PDU bytes and two CRC bytes, six in all.
    EXPECT_EQ(pty.Read(6), RtuFrame(1, kEnqHS));
    const TBytes answer = RtuFrame(1, {0x41, 0xFD, 0x00, 0x11, 0x22});
    pty.Write(TBytes(answer.begin(), answer.begin() + 3));
    // The pause makes the first three bytes a read of their own. They cannot be a whole frame yet,
    // so nothing is handed over.
    std::this_thread::sleep_for(std::chrono::milliseconds(40)); // a separate chunk
    ASSERT_EQ(dev->PduCount(), 0u);
    pty.Write(TBytes(answer.begin() + 3, answer.end()));
    ASSERT_TRUE(WaitFor([&] { return dev->PduCount() == 1; }));
    EXPECT_EQ(dev->Pdu(0), (TBytes{0x41, 0xFD, 0x00, 0x11, 0x22}));
    // AckLen is the answer buffer's length. After delivery it still holds the whole frame, address
    // and CRC included.
    EXPECT_EQ(port.AckLen(), int(answer.size()));
    port.SetActive(false);
}

TEST_F(LinkerTest, SerialBytesArrivingAfterTheTimeoutStartANewBuffer) {
    TPty pty;
    TTestLinker port;
    SetSerial(port, pty.Path(), 300);
    TTestDevice* dev = AddDevice(port, 1);
    port.SetActive(true);

    dev->Ask(kEnqHS);
    pty.Read(6);
    pty.Write({0x01, 0x41});
    // The two bytes read so far sit in the answer buffer.
    ASSERT_TRUE(WaitFor([&] { return port.AckLen() == 2; }));
    // A piece within the timeout is appended...
    pty.Write({0xFD});
    ASSERT_TRUE(WaitFor([&] { return port.AckLen() == 3; }));
    ASSERT_TRUE(WaitFor([&] { return dev->Timeouts == 1; }));
    // A short pause after the timeout, so the next bytes come as a later read.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // ...one after it starts over.
    pty.Write({0x01, 0x41});
    // The buffer now holds only the new two bytes, not 3 + 2 = 5.
    ASSERT_TRUE(WaitFor([&] { return port.AckLen() != 3; }));
    EXPECT_EQ(port.AckLen(), 2);
    // The next request starts with an empty buffer and takes its answer.
    dev->Ask(kEnqHS);
    pty.Read(6);
    // Once the new request is out, the port waits with an emptied buffer before any byte arrives.
    ASSERT_TRUE(WaitFor([&] { return port.State() == msRecv && port.AckLen() == 0; }));
    pty.Write(RtuFrame(1, kEnqHS));
    ASSERT_TRUE(WaitFor([&] { return dev->PduCount() == 1; }));
    port.SetActive(false);
}

TEST_F(LinkerTest, SerialInputThatIsNoAnswerIsIgnoredUntilTheNextRequest) {
    struct TCase {
        const char* Name;
        TBytes Input;
    };
    // Each input below must end in exactly one more timeout, with no PDU delivered.
    const TBytes good = RtuFrame(1, kEnqHS);
    TBytes two = good;
    two.insert(two.end(), good.begin(), good.end());
    TBytes badCrc = good;
    badCrc.back() ^= 0x55;
    const TCase cases[] = {{"two answers in one chunk", two},
                           {"answer for an unknown address", RtuFrame(9, kEnqHS)},
                           {"wrong crc", badCrc},
                           {"three bytes", TBytes{0x01, 0x41, 0xFD}},
                           {"flood", TBytes(6000, 0x01)}};
    TPty pty;
    TLogCatcher log;
    TTestLinker port;
    SetSerial(port, pty.Path(), 300);
    TTestDevice* dev = AddDevice(port, 1);
    port.SetActive(true);
    int timeouts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        dev->Ask(kEnqHS);
        pty.Read(6);
        pty.Write(c.Input);
        ASSERT_TRUE(WaitFor([&] { return dev->Timeouts == timeouts + 1; }));
        ++timeouts;
        EXPECT_EQ(dev->PduCount(), 0u);
        // Whatever arrives, the buffer stays within kMbAckSize. The 6000-byte flood is cut at that
        // bound.
        EXPECT_LE(port.AckLen(), int(kMbAckSize));
    }
    EXPECT_GE(log.Count(0x564A), 1); // the flood overflowed the answer buffer
    // The port still works.
    dev->Ask(kEnqHS);
    pty.Read(6);
    pty.Write(good);
    ASSERT_TRUE(WaitFor([&] { return dev->PduCount() == 1; }));
    port.SetActive(false);
}

// ---------------------------------------------------------------------------------------
// TCP answers from a scripted peer

TEST_F(LinkerTest, StaleTcpAnswersAreDroppedAndTheAwaitedOneIsTaken) {
    const TBytes stalePdu{0x41, 0xFD, 0x00, 0xEE};
    const TBytes goodPdu{0x41, 0xFD, 0x00, 0x01};
    // The script gets each request and its index and returns the bytes the peer sends back.
    TScriptPeer peer([&](const TBytes& req, int i) {
        const int tid = GetBe16(req.data());
        // Passing tid - 1 gives an answer with the previous request's id, which the port counts as
        // stale.
        TBytes out = MbapAnswer(req, stalePdu, tid - 1);
        if (i == 0) { // a stale answer, then the right one
            const TBytes good = MbapAnswer(req, goodPdu);
            out.insert(out.end(), good.begin(), good.end());
        }
        return out; // later requests: the stale answer only
    });
    TTestLinker port;
    SetTcp(port, peer.Port(), 400);
    TTestDevice* dev = AddDevice(port, 1);
    port.SetActive(true);
    dev->Ask(kEnqHS);
    // On the first request the stale frame is dropped, and the good one behind it in the same
    // bytes is delivered.
    ASSERT_TRUE(WaitFor([&] { return dev->PduCount() == 1; }));
    EXPECT_EQ(dev->Pdu(0), goodPdu);
    dev->Ask(kEnqHS);
    // Later requests get only the stale frame, so the second request ends in a timeout.
    ASSERT_TRUE(WaitFor([&] { return dev->Timeouts == 1; }));
    EXPECT_EQ(dev->PduCount(), 1u);
    port.SetActive(false);
}

TEST_F(LinkerTest, HostileTcpAnswersNeitherCrashNorStopThePort) {
    const TBytes goodPdu{0x41, 0xFD, 0x00, 0x07};
    // The first three requests meet cases 0 to 2 and must each time out. Case 3 and the good
    // answers come to the requests made with Repeat below.
    TScriptPeer peer([&](const TBytes& req, int i) -> TBytes {
        const uint8_t t0 = req[0], t1 = req[1];
        switch (i) {
        case 0: { // length field over the largest, then junk
            // Length 0xFFFF is beyond the longest frame ScanMbapFrame accepts, and 3000 bytes of
            // filler follow the header.
            TBytes out{t0, t1, 0, 0, 0xFF, 0xFF, 1};
            out.resize(3000, 0xAB);
            return out;
        }
        case 1: // length 1: a unit id and no PDU
            return {t0, t1, 0, 0, 0, 1, 1};
        case 2: // an answer for a unit nobody has
            // A well-formed answer for unit 77, which no device on the port has.
            return MbapAnswer({t0, t1, 0, 0, 0, 4, 77}, goodPdu);
        case 3: { // a megabyte of garbage
            TBytes out(1 << 20);
            for (size_t k = 0; k < out.size(); ++k)
                out[k] = uint8_t(k * 131 + 7);
            return out;
        }
        default:
            return MbapAnswer(req, goodPdu);
        }
    });
    TLogCatcher log;
    TTestLinker port;
    SetTcp(port, peer.Port(), 120);
    TTestDevice* dev = AddDevice(port, 1);
    port.SetActive(true);
    for (int i = 0; i < 3; ++i) {
        dev->Ask(kEnqHS);
        ASSERT_TRUE(WaitFor([&] { return dev->Timeouts == i + 1; })) << i;
    }
    EXPECT_EQ(dev->PduCount(), 0u);
    // Logged when a bad frame makes the port clear what it had received.
    EXPECT_GE(log.Count(0x5669, QStringLiteral("error frame found, clear recv buffer")), 1);
    // After the garbage the port finds its feet again within a few requests.
    dev->Repeat = 20;
    dev->Ask(kEnqHS);
    ASSERT_TRUE(WaitFor([&] { return dev->PduCount() >= 1; }, 5000));
    EXPECT_EQ(dev->Pdu(0), goodPdu);
    dev->Repeat = 0;
    port.SetActive(false);
}

TEST_F(LinkerTest, TransactionIdsStartAtOneAndWrapAfter65535Requests) {
    const TBytes stalePdu{0x41, 0xFD, 0x00, 0xEE};
    const TBytes goodPdu{0x41, 0xFD, 0x00, 0x01};
    TScriptPeer peer([&](const TBytes& req, int i) -> TBytes {
        // Indices 0 to 65534 carry ids 1 to 65535 and get no answer. Index 65535 carries the
        // wrapped id 0.
        if (i < 65535)
            return {};
        // The answer to request 65535 arrives late, before the one to request 0.
        TBytes out = MbapAnswer(req, stalePdu, 65535);
        const TBytes good = MbapAnswer(req, goodPdu);
        out.insert(out.end(), good.begin(), good.end());
        return out;
    });
    TTestLinker port;
    SetTcp(port, peer.Port(), 2000);
    TTestDevice* dev = AddDevice(port, 1);
    // One posted command makes the device send 65536 requests of kEnqHS, one for each id from 1
    // round to 0.
    dev->FloodCount = 65536;
    dev->SetRequest(kEnqHS);
    port.SetActive(true);
    dev->PostCmd(TTestDevice::kFloodStep);
    ASSERT_TRUE(WaitFor([&] { return dev->PduCount() == 1; }, 60000));
    EXPECT_EQ(dev->Pdu(0), goodPdu);
    // After 65536 requests the current id is the wrapped 0.
    EXPECT_EQ(port.Tid(), 0);
    port.SetActive(false);
    // The first request: id 1, protocol 0, length 4 (unit and three PDU bytes), unit 1. MbapAnswer
    // builds it because requests and answers share this layout.
    EXPECT_EQ(peer.Request(0), MbapAnswer({0, 1, 0, 0, 0, 4, 1}, kEnqHS));
    // Id 65535 is followed by 0, with no id skipped.
    EXPECT_EQ(GetBe16(peer.Request(65534).data()), 65535);
    EXPECT_EQ(GetBe16(peer.Request(65535).data()), 0);
}

TEST_F(LinkerTest, ABrokenConnectionIsMadeAgainByALaterRequest) {
    const TBytes goodPdu{0x41, 0xFD, 0x00, 0x02};
    TScriptPeer peer([&](const TBytes& req, int) { return MbapAnswer(req, goodPdu); });
    TLogCatcher log;
    TTestLinker port;
    SetTcp(port, peer.Port(), 100);
    TTestDevice* dev = AddDevice(port, 1);
    port.SetActive(true);
    // The peer answers the next request and then closes, so the first request still gets its
    // answer.
    peer.CloseAfterNext();
    dev->Ask(kEnqHS);
    ASSERT_TRUE(WaitFor([&] { return dev->PduCount() == 1; }));
    dev->Repeat = 10;
    dev->Ask(kEnqHS);
    // The later request finds the link closed. A retry connects again, which gives the peer its
    // second connection.
    ASSERT_TRUE(WaitFor([&] { return dev->PduCount() >= 2; }, 5000));
    dev->Repeat = 0;
    port.SetActive(false);
    EXPECT_EQ(peer.Connections(), 2);
    // At least two disconnect entries: one for the peer's close and one for SetActive(false).
    EXPECT_GE(log.Count(0x5647, QStringLiteral("Comm is disconnected.")), 2);
}

TEST_F(LinkerTest, ARefusedConnectionStillOpensThePortAndRequestsTimeOut) {
    int freePort = 0;
    {
        // A peer is made only to learn a free number. Its scope ends at once, so that nothing
        // listens there afterwards.
        TScriptPeer probe([](const TBytes&, int) { return TBytes{}; });
        freePort = probe.Port();
    }
    TLogCatcher log;
    TTestLinker port;
    SetTcp(port, freePort, 100);
    TTestDevice* dev = AddDevice(port, 1);
    port.SetActive(true);
    // Opening succeeds even though nobody accepts: the port is active and idle.
    EXPECT_TRUE(port.Active());
    EXPECT_EQ(port.State(), msSpare);
    dev->Ask(kEnqHS);
    ASSERT_TRUE(WaitFor([&] { return dev->Timeouts == 1; }));
    // The failed send is logged.
    EXPECT_GE(log.Count(0x5691, QStringLiteral("SendErr=")), 1);
    port.SetActive(false);
}

namespace {

// Records what the port tells it of its connection (main thread).
class TLinkWatchDevice : public TTestDevice {
public:
    using TTestDevice::TTestDevice;
    // Each connection change is appended in the order the port reports it.
    void LinkChanged(bool aConnected, const QString& aReason) override {
        Links.push_back({aConnected, aReason});
    }
    std::vector<std::pair<bool, QString>> Links;
};

// A loopback port that nothing listens on: bound, its number noted, closed again.
int UnusedLoopbackPort() {
    // Binding to port 0 lets the kernel choose a loopback port, and getsockname reads it back. The
    // socket is closed without listening, so connects to that number are refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Listens on a given loopback port (connections wait in the backlog, never answered).
int ListenOn(int aPort) {
    // SO_REUSEADDR is set before bind, which it must precede to apply to that bind.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(aPort));
    // Fails when someone else has taken the number meanwhile. The caller then skips the rest of
    // the test.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    // Nothing calls accept, but with a backlog of 8 the kernel still completes incoming connects,
    // which is enough for the port to connect.
    return fd;
}

} // namespace

// A refused connection is the port's state for all to see: its notice, one error in
// the log (not one per retry), and the recorders are told, so that the communication
// window can say why nothing comes. Once the recorder listens, all of it is undone.
TEST_F(LinkerTest, ARefusedConnectionIsShownOnceAndClearedWhenTheRecorderListens) {
    const int tcpPort = UnusedLoopbackPort();
    TLogCatcher log;
    TTestLinker port;
    SetTcp(port, tcpPort, 100);
    auto owned = std::make_unique<TLinkWatchDevice>(&port);
    TLinkWatchDevice* dev = owned.get();
    dev->SetAddr(1);
    port.Add(std::move(owned));
    port.SetActive(true);
    const QString refused = QStringLiteral("Connection to 127.0.0.1:%1 refused.").arg(tcpPort);
    // The first LinkChanged call is the refusal, which arrives in the main thread.
    ASSERT_TRUE(WaitFor([&] { return !dev->Links.empty(); }));
    EXPECT_TRUE(port.LinkDown());
    EXPECT_EQ(port.Notice(), refused);
    // A refused link turns the node background red.
    EXPECT_EQ(port.GetColor(ncNodeBack), clRed);
    EXPECT_EQ(dev->Links.at(0), std::make_pair(false, refused));
    // Requests go on failing (each retry connects again) without a second report.
    dev->Repeat = 1000;
    dev->Ask(kEnqHS);
    ASSERT_TRUE(WaitFor([&] { return dev->Timeouts >= 3; }));
    // processEvents delivers any queued LinkChanged calls, so a second report would be counted
    // here.
    QCoreApplication::processEvents();
    EXPECT_EQ(dev->Links.size(), 1u);
    // The failure entry comes once per retry. The "cannot connect" error appears once, with host,
    // port and the system's text for a refused connection.
    EXPECT_GE(log.Count(0x5648, QStringLiteral("failed")), 2);
    EXPECT_EQ(log.Count(0x5649, QStringLiteral("cannot connect")), 1);
    EXPECT_TRUE(log.Has(0x5649,
                        QStringLiteral("cannot connect to 127.0.0.1:%1: %2")
                            .arg(tcpPort)
                            .arg(qt_error_string(ECONNREFUSED)),
                        lkError));

    const int listener = ListenOn(tcpPort);
    if (listener < 0) {
        port.SetActive(false);
        GTEST_SKIP() << "the port was taken meanwhile";
    }
    // Once something listens, the next retry connects and the device is told with an empty reason.
    ASSERT_TRUE(WaitFor([&] { return dev->Links.size() == 2; }));
    EXPECT_FALSE(port.LinkDown());
    EXPECT_EQ(dev->Links.at(1), std::make_pair(true, QString()));
    EXPECT_EQ(port.Notice(), QStringLiteral("Port is opened."));
    // The successful connect is logged once.
    EXPECT_EQ(log.Count(0x5649, QStringLiteral("connected to")), 1);
    dev->Repeat = 0;
    port.SetActive(false);
    ::close(listener);
    // After closing, the notice is the closed one and the link is no longer marked down.
    EXPECT_EQ(port.Notice(), QStringLiteral("Port is closed."));
    EXPECT_FALSE(port.LinkDown());
}

// ---------------------------------------------------------------------------------------
// Commands, events, opening and closing

TEST_F(LinkerTest, PostCmdKeepsTheRetryCountOnlyForTheSameStep) {
    // The port is never opened here, so commands are only queued.
    TTestLinker port;
    TTestDevice* dev = AddDevice(port, 1);
    dev->PostCmd(5);
    EXPECT_EQ(dev->Step(), 5);
    EXPECT_EQ(dev->Try(), 0);
    // A retry count set for step 5 survives posting step 5 again, and resets when step 6 is
    // posted.
    dev->SetTryForTest(2);
    dev->PostCmd(5);
    EXPECT_EQ(dev->Try(), 2);
    dev->PostCmd(6);
    EXPECT_EQ(dev->Step(), 6);
    EXPECT_EQ(dev->Try(), 0);
    // All three posts are queued, the repeated step included.
    EXPECT_EQ(port.PendingCommands(), 3u);
}

TEST_F(LinkerTest, CommandsRunInTheLinkerThreadAndArePostedWhileWaitingWithANote) {
    TPty pty;
    TLogCatcher log;
    TTestLinker port;
    // A three-second timeout keeps the port in msRecv long enough to post during it.
    SetSerial(port, pty.Path(), 3000);
    TTestDevice* dev = AddDevice(port, 1);
    port.SetActive(true);
    dev->PostCmd(42);
    // Cmds is filled by the linker thread, so the test reads it under the device's lock.
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard g(dev->Lock);
        return !dev->Cmds.empty();
    }));
    // Posting while idle logs no note.
    EXPECT_EQ(log.Count(0, QStringLiteral("in msRecv")), 0);
    dev->Ask(kEnqHS);
    ASSERT_TRUE(WaitFor([&] { return port.State() == msRecv; }));
    dev->PostCmd(7);
    // A post made while the port waits for an answer logs the step and the state.
    EXPECT_TRUE(log.Has(0, QStringLiteral("postcmd(7) in msRecv"), lkInfo));
    port.SetActive(false);
    std::lock_guard g(dev->Lock);
    EXPECT_EQ(dev->Cmds.at(0), 42);
    // Commands went to Cmds. Nothing was posted as an event.
    EXPECT_TRUE(dev->Events.empty());
}

TEST_F(LinkerTest, EventsRunInTheMainThreadAndAreDroppedWhenThePortCloses) {
    TPty pty;
    TTestLinker port;
    SetSerial(port, pty.Path(), 1000);
    TTestDevice* dev = AddDevice(port, 1);
    port.SetActive(true);
    // The event is posted from another thread and must reach the device in the main thread.
    std::thread([&] { dev->PostEvt(67); }).join();
    ASSERT_TRUE(WaitFor([&] { return dev->EventList().size() == 1; }));
    EXPECT_EQ(dev->EventList().at(0), 67);

    // An event still queued when the port closes is dropped, and processing the loop afterwards
    // does not run it.
    std::thread([&] { dev->PostEvt(68); }).join();
    port.SetActive(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(dev->EventList().size(), 1u);
}

TEST_F(LinkerTest, APortWithoutRecordersEndsItsThreadAtOnceButStaysOpen) {
    TPty pty;
    TLogCatcher log;
    TTestLinker port;
    SetSerial(port, pty.Path(), 1000);
    port.SetActive(true);
    // With no devices the linker thread ends at once and leaves the state at msTerminated.
    ASSERT_TRUE(WaitFor([&] { return port.State() == msTerminated; }));
    EXPECT_TRUE(log.Has(0x6273, QStringLiteral("P1 LinkerThread enter."), lkInfo));
    // The thread tells it is leaving just after it has set the state.
    EXPECT_TRUE(
        WaitFor([&] { return log.Has(0x6273, QStringLiteral("P1 LinkerThread leave."), lkInfo); }));
    // The ended thread leaves the port active and its notice open.
    EXPECT_TRUE(port.Active());
    EXPECT_EQ(port.Notice(), QStringLiteral("Port is opened."));
    port.SetActive(false);
    EXPECT_EQ(port.State(), msBreak);
    EXPECT_EQ(port.Notice(), QStringLiteral("Port is closed."));
}

TEST_F(LinkerTest, ClosingWithARequestOutstandingEndsTheThreadWithoutATimeout) {
    for (bool tcp : {true, false}) {
        SCOPED_TRACE(tcp ? "tcp" : "serial");
        TSimServer sim(tcp ? SimTcp() : SimPty());
        sim.Start();
        TLogCatcher log;
        TTestLinker port;
        // The five-second timeout keeps the request outstanding while the port is closed.
        SetLink(port, sim, tcp, 5000);
        TTestDevice* dev = AddDevice(port, 9); // nobody answers at 9
        port.SetActive(true);
        dev->Ask(kEnqHS);
        ASSERT_TRUE(WaitFor([&] { return port.State() == msRecv; }));
        const uint32_t start = GetTickCount();
        port.SetActive(false);
        // Closing ends the thread in under a second, well before the timeout.
        EXPECT_LT(GetTickCount() - start, 1000u);
        EXPECT_EQ(port.State(), msBreak);
        // A request cut off by closing gets no timeout call.
        EXPECT_EQ(dev->Timeouts, 0);
        EXPECT_EQ(log.Count(0x6273, QStringLiteral("LinkerThread leave.")), 1);
        // The port opens again and works.
        dev->SetAddr(1);
        // The same port object opens again. With address 1 the request now has an answer.
        port.SetActive(true);
        dev->Ask(kEnqHS);
        ASSERT_TRUE(WaitFor([&] { return dev->PduCount() == 1; }));
        port.SetActive(false);
    }
}

TEST_F(LinkerTest, ADeviceClosingItsPortFromTheLinkerThreadIsRefusedAndLogged) {
    // A device that wrongly closes its port inside a command.
    class TClosingDevice : public TTestDevice {
    public:
        using TTestDevice::TTestDevice;
        // Step 77 calls SetActive(false) from within the linker thread. The port refuses the call
        // and logs an entry that mentions the linker thread.
        void ExecCmd(int aStep) override {
            if (aStep == 77)
                Linker()->SetActive(false);
            else
                TTestDevice::ExecCmd(aStep);
        }
    };
    TSimServer sim(SimTcp());
    sim.Start();
    TLogCatcher log;
    TTestLinker port;
    SetTcp(port, sim.TcpPort(), 1000);
    auto owned = std::make_unique<TClosingDevice>(&port);
    TClosingDevice* dev = owned.get();
    dev->SetAddr(1);
    port.Add(std::move(owned));
    port.SetActive(true);
    dev->PostCmd(77);
    // Exactly one entry, and the port goes on working.
    ASSERT_TRUE(WaitFor([&] { return log.Count(0x5681, QStringLiteral("linker thread")) == 1; }));
    // The port is untouched and goes on working.
    EXPECT_TRUE(port.Active());
    dev->Ask(kEnqHS);
    ASSERT_TRUE(WaitFor([&] { return dev->PduCount() == 1; }));
    port.SetActive(false);
    EXPECT_EQ(port.State(), msBreak);
}

TEST_F(LinkerTest, ASerialPortThatCannotOpenRaisesAndStaysClosed) {
    TTestLinker port;
    // A device path that does not exist, so the port cannot open it.
    SetSerial(port, QStringLiteral("/dev/zyb-no-such-port"), 1000);
    TTestDevice* dev = AddDevice(port, 1);
    // Opening a missing serial device throws EOSError out of SetActive(true).
    try {
        port.SetActive(true);
        FAIL() << "opened a missing port";
    } catch (const EOSError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error opening serial port")));
    }
    // After the throw nothing is left open: inactive, msBreak, no channel, and the device is not
    // active either.
    EXPECT_FALSE(port.Active());
    EXPECT_EQ(port.State(), msBreak);
    EXPECT_EQ(port.Comm(), nullptr);
    EXPECT_FALSE(dev->Active());
    // Setting it inactive again is harmless.
    port.SetActive(false);
}

// Encode picks the format from SetUseTcp at the time of the call and overwrites the vector. RTU
// gives address, PDU and CRC. TCP gives id 0 here, protocol 0, length 6 (unit and five PDU bytes),
// then unit and PDU.
TEST_F(LinkerTest, EncodeFollowsTheChannelKind) {
    TTestLinker port;
    const TBytes pdu{0x03, 0x00, 0x00, 0x00, 0x01};
    TByteVec frame;
    port.SetUseTcp(false);
    port.Encode(1, pdu.data(), int(pdu.size()), frame);
    EXPECT_EQ(frame, (TBytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}));
    port.SetUseTcp(true);
    port.Encode(1, pdu.data(), int(pdu.size()), frame);
    EXPECT_EQ(frame, (TBytes{0, 0, 0, 0, 0, 6, 1, 0x03, 0x00, 0x00, 0x00, 0x01}));
}

} // namespace
