// Our link layer and zybsim against an independent Modbus implementation (libmodbus):
// our port reads input registers from libmodbus servers, libmodbus clients read zybsim,
// and requests and answers agree byte for byte, on TCP and on serial lines.
#include "../core/comm/uLinkTestUtil.h"
#include "../sim/uSimProcess.h"
#include "uSimServer.h"
#include "uTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <modbus/modbus.h>

using namespace linktest;

namespace {

// Input registers each test server holds; a read that reaches past the last one is refused.
constexpr int kRegs = 32;

uint16_t RegValue(int i) {
    // Each register differs in both bytes, e.g. register 5 is 0x1000 + 0x0505 = 0x1505, so a
    // shifted or byte-swapped read shows.
    return uint16_t(0x1000 + i * 0x0101);
}

// A libmodbus server with 32 input registers, on TCP or on a serial device, in its own
// thread.
class TLibModbusServer {
public:
    static std::unique_ptr<TLibModbusServer> Tcp() {
        auto s = std::unique_ptr<TLibModbusServer>(new TLibModbusServer);
        // Port 0 lets the system choose a free port, and getsockname then reads the chosen one
        // back for clients.
        s->FCtx = modbus_new_tcp("127.0.0.1", 0);
        s->FListen = modbus_tcp_listen(s->FCtx, 1);
        sockaddr_in a{};
        socklen_t len = sizeof a;
        ::getsockname(s->FListen, reinterpret_cast<sockaddr*>(&a), &len);
        s->FPort = ntohs(a.sin_port);
        s->Begin();
        return s;
    }
    static std::unique_ptr<TLibModbusServer> Rtu(const QString& aPath, int aSlave) {
        auto s = std::unique_ptr<TLibModbusServer>(new TLibModbusServer);
        s->FCtx = modbus_new_rtu(aPath.toLocal8Bit().constData(), 9600, 'N', 8, 1);
        modbus_set_slave(s->FCtx, aSlave);
        // A device that cannot be opened gives nullptr, which the caller checks.
        if (modbus_connect(s->FCtx) != 0)
            return nullptr;
        s->Begin();
        return s;
    }
    ~TLibModbusServer() {
        // The stop flag is set and the thread joined before the contexts are closed and freed, so
        // Run never works on a freed context.
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        if (FListen >= 0)
            ::close(FListen);
        modbus_close(FCtx);
        modbus_free(FCtx);
        modbus_mapping_free(FMap);
    }
    int Port() const { return FPort; }
    int Replies() const { return FReplies.load(); }

private:
    TLibModbusServer() {
        // No coils, discrete inputs or holding registers, only kRegs input registers.
        FMap = modbus_mapping_new(0, 0, 0, kRegs);
        for (int i = 0; i < kRegs; ++i)
            FMap->tab_input_registers[i] = RegValue(i);
    }
    void Begin() {
        // modbus_receive waits at most 50 ms, so Run comes back to its loop often enough to see
        // FStop.
        modbus_set_indication_timeout(FCtx, 0, 50000);
        FThread = std::thread([this] { Run(); });
    }
    void Run() {
        // The TCP maximum frame size also holds the largest RTU frame, so one buffer serves both
        // kinds of server.
        uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
        bool connected = FListen < 0; // serial: always
        while (!FStop) {
            if (!connected) {
                // Waiting for a client in 20 ms polls keeps the stop flag checked.
                pollfd p{FListen, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0)
                    continue;
                connected = modbus_tcp_accept(FCtx, &FListen) >= 0;
                continue;
            }
            // A timeout returns a negative result with errno ETIMEDOUT and only goes round the
            // loop again. Other errors close a TCP client and wait for the next one, while on a
            // serial line they are passed over.
            const int rc = modbus_receive(FCtx, query);
            if (rc > 0) {
                modbus_reply(FCtx, query, rc, FMap);
                // Every reply counts, exception replies included.
                ++FReplies;
            } else if (rc < 0 && errno != ETIMEDOUT && FListen >= 0) {
                modbus_close(FCtx); // the client went away: wait for the next
                connected = false;
            }
        }
    }

    modbus_t* FCtx = nullptr;
    modbus_mapping_t* FMap = nullptr;
    int FListen = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    // Counted on the server thread and read by the test thread, hence atomic.
    std::atomic<int> FReplies{0};
    std::thread FThread;
};

// Two pseudo-terminals joined by socat, as a null-modem cable.
class TSocatPair {
public:
    TSocatPair() {
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        // Without socat, Ok stays false and the tests that need the cable skip.
        if (socat.isEmpty())
            return;
        A = FDir.File(QStringLiteral("a"));
        B = FDir.File(QStringLiteral("b"));
        // raw,echo=0 passes bytes through unchanged without echoing them, and link= puts each
        // end's pty at the paths A and B.
        FProc = std::make_unique<TChildProcess>(
            socat, QStringList{QStringLiteral("pty,raw,echo=0,link=") + A,
                               QStringLiteral("pty,raw,echo=0,link=") + B});
        // Waits up to 5000 ms for both links to appear.
        FOk = WaitFor([&] { return QFileInfo::exists(A) && QFileInfo::exists(B); }, 5000);
    }
    bool Ok() const { return FOk; }
    QString A, B;

private:
    TTempDir FDir;
    std::unique_ptr<TChildProcess> FProc;
    bool FOk = false;
};

class ModbusInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApp(); }

    static TTestDevice* AddDevice(TModbusLinker& aPort, int aAddr) {
        // The port takes ownership of the device; the returned pointer stays valid as long as the
        // port lives.
        auto dev = std::make_unique<TTestDevice>(&aPort);
        dev->SetAddr(aAddr);
        auto* raw = dev.get();
        aPort.Add(std::move(dev));
        return raw;
    }
    static void UseTcp(TModbusLinker& aPort, int aTcpPort) {
        aPort.SetName(QStringLiteral("P1"));
        aPort.SetUseTcp(true);
        aPort.DevHost = QStringLiteral("127.0.0.1");
        aPort.DevPort = aTcpPort;
        aPort.SetTimeout(1000);
    }
    static void UseSerial(TModbusLinker& aPort, const QString& aPath) {
        aPort.SetName(QStringLiteral("P1"));
        aPort.SetUseTcp(false);
        aPort.SetComName(aPath);
        aPort.SetTimeout(1000);
    }
    // Reads aCount input registers from aStart through our port; the answer PDU.
    static TBytes OurRead(TModbusLinker& aPort, TTestDevice* aDev, int aStart, int aCount) {
        // Function 0x04 with start and count as big-endian words, e.g. start 0x0100 and count 8
        // give 04 01 00 00 08. The PDU count taken before asking picks out this answer, and
        // waiting for msSpare lets the port finish before the next request.
        const size_t before = aDev->PduCount();
        aDev->Ask(
            {0x04, uint8_t(aStart >> 8), uint8_t(aStart), uint8_t(aCount >> 8), uint8_t(aCount)});
        EXPECT_TRUE(WaitFor([&] { return aDev->PduCount() > before; }));
        EXPECT_TRUE(WaitFor([&] { return aPort.State() == msSpare; }));
        return aDev->Pdu(before);
    }
    // The answer PDU libmodbus's registers make: function, byte count, big-endian words.
    static TBytes RegsPdu(const uint16_t* aRegs, int aCount) {
        // For 3 registers the PDU is 04, 06 and six bytes, each register high byte first.
        TBytes pdu{0x04, uint8_t(2 * aCount)};
        for (int i = 0; i < aCount; ++i) {
            pdu.push_back(uint8_t(aRegs[i] >> 8));
            pdu.push_back(uint8_t(aRegs[i]));
        }
        return pdu;
    }
};

// ---------------------------------------------------------------------------------------
// Our port reads a libmodbus server

TEST_F(ModbusInterop, OurPortReadsALibmodbusTcpServer) {
    auto server = TLibModbusServer::Tcp();
    TTestLinker port;
    UseTcp(port, server->Port());
    TTestDevice* dev = AddDevice(port, 1);
    port.SetActive(true);
    std::vector<uint16_t> expect(kRegs);
    for (int i = 0; i < kRegs; ++i)
        expect[size_t(i)] = RegValue(i);
    // All 32 registers from 0 check every value; registers 5..7 check a read at an offset.
    EXPECT_EQ(OurRead(port, dev, 0, kRegs), RegsPdu(expect.data(), kRegs));
    EXPECT_EQ(OurRead(port, dev, 5, 3), RegsPdu(expect.data() + 5, 3));
    // libmodbus's refusal reaches the device as its PDU.
    EXPECT_EQ(OurRead(port, dev, 30, 4), (TBytes{0x84, 0x02}));
    port.SetActive(false);
    // The refusal also counts as a reply, which makes three.
    EXPECT_EQ(server->Replies(), 3);
    EXPECT_EQ(dev->Timeouts, 0);
}

TEST_F(ModbusInterop, OurPortReadsALibmodbusRtuServerThroughANullModem) {
    TSocatPair cable;
    if (!cable.Ok())
        GTEST_SKIP() << "socat is not available";
    // The server answers as address 3 on one end of the cable, and our port talks on the other
    // end.
    auto server = TLibModbusServer::Rtu(cable.A, 3);
    ASSERT_NE(server, nullptr);
    TTestLinker port;
    UseSerial(port, cable.B);
    TTestDevice* dev = AddDevice(port, 3);
    port.SetActive(true);
    std::vector<uint16_t> expect(kRegs);
    for (int i = 0; i < kRegs; ++i)
        expect[size_t(i)] = RegValue(i);
    EXPECT_EQ(OurRead(port, dev, 0, kRegs), RegsPdu(expect.data(), kRegs));
    // Register 31 is the last one held, the edge an off-by-one error would miss.
    EXPECT_EQ(OurRead(port, dev, 31, 1), RegsPdu(expect.data() + 31, 1));
    port.SetActive(false);
    EXPECT_EQ(dev->Timeouts, 0);
}

// ---------------------------------------------------------------------------------------
// libmodbus clients read zybsim, and agree with our port

TEST_F(ModbusInterop, LibmodbusAndOurPortReadTheSameBytesFromZybsimOverTcp) {
    // Port 0 makes zybsim choose a port; Endpoint gives host:port, and the part after the colon is
    // the port number.
    TSimProcess sim({"--tcp", "127.0.0.1:0", "--addr", "1,2", "--wave", "const"});
    const int tcpPort = sim.Endpoint(QStringLiteral("tcp")).section(':', 1).toInt();
    ASSERT_GT(tcpPort, 0);

    modbus_t* ctx = modbus_new_tcp("127.0.0.1", tcpPort);
    ASSERT_EQ(modbus_connect(ctx), 0);
    TTestLinker port;
    UseTcp(port, tcpPort);
    TTestDevice* d1 = AddDevice(port, 1);
    TTestDevice* d2 = AddDevice(port, 2);
    port.SetActive(true);
    for (TTestDevice* dev : {d1, d2}) {
        uint16_t regs[16];
        // One libmodbus connection serves both addresses by changing its slave id between reads.
        modbus_set_slave(ctx, dev->Addr());
        ASSERT_EQ(modbus_read_input_registers(ctx, 0, 16, regs), 16);
        // Our port must get the same 16 registers as libmodbus, as the PDU they would form.
        EXPECT_EQ(OurRead(port, dev, 0, 16), RegsPdu(regs, 16));
        // And what zybsim meant: the recorder's floats, low half first.
        TSimConfig c = DefaultSimConfig();
        c.Wave = swConst;
        TSimRecorder rec(dev->Addr(), c);
        uint8_t b[4];
        // The value LiveValue(3, 0) gives, written out by SimPutFloat, must appear in registers 6
        // and 7, each register made of two of its bytes with the first byte high.
        SimPutFloat(b, float(rec.LiveValue(3, 0)));
        EXPECT_EQ(regs[6], uint16_t(b[0] << 8 | b[1]));
        EXPECT_EQ(regs[7], uint16_t(b[2] << 8 | b[3]));
    }
    port.SetActive(false);
    modbus_close(ctx);
    modbus_free(ctx);
}

TEST_F(ModbusInterop, LibmodbusAndOurPortReadTheSameBytesFromZybsimOverItsPty) {
    TSimProcess sim({"--pty", "--addr", "1,2", "--data-version", "1", "--wave", "const"});
    const QString path = sim.Endpoint(QStringLiteral("pty"));
    ASSERT_FALSE(path.isEmpty());
    uint16_t regs[8];
    {
        modbus_t* ctx = modbus_new_rtu(path.toLocal8Bit().constData(), 9600, 'N', 8, 1);
        ASSERT_EQ(modbus_connect(ctx), 0);
        modbus_set_slave(ctx, 2);
        ASSERT_EQ(modbus_read_input_registers(ctx, 0x0100, 8, regs), 8);
        // libmodbus closes the pty before our port opens the same path, so the two clients never
        // use the line at once.
        modbus_close(ctx);
        modbus_free(ctx);
    }
    TTestLinker port;
    UseSerial(port, path);
    TTestDevice* dev = AddDevice(port, 2);
    port.SetActive(true);
    // Our port reads the same eight registers at 0x0100 from address 2 and must get the bytes
    // libmodbus got.
    EXPECT_EQ(OurRead(port, dev, 0x0100, 8), RegsPdu(regs, 8));
    port.SetActive(false);
}

TEST_F(ModbusInterop, ZybsimServesAGivenSerialDevice) {
    TSocatPair cable;
    if (!cable.Ok())
        GTEST_SKIP() << "socat is not available";
    // zybsim opens one end of the cable at 19200 baud with two channels; both clients use the
    // other end at the same rate.
    TSimProcess sim({"--serial", cable.A, "--addr", "3", "--channels", "2", "--baud", "19200"});
    ASSERT_EQ(sim.Endpoint(QStringLiteral("serial")), cable.A);
    modbus_t* ctx = modbus_new_rtu(cable.B.toLocal8Bit().constData(), 19200, 'N', 8, 1);
    ASSERT_EQ(modbus_connect(ctx), 0);
    modbus_set_slave(ctx, 3);
    uint16_t regs[4];
    EXPECT_EQ(modbus_read_input_registers(ctx, 0, 4, regs), 4);
    modbus_close(ctx);
    modbus_free(ctx);

    TTestLinker port;
    UseSerial(port, cable.B);
    port.Baudrate = 19200;
    TTestDevice* dev = AddDevice(port, 3);
    port.SetActive(true);
    const TBytes pdu = OurRead(port, dev, 0, 4);
    // 4 registers give the function byte, byte count 8 and 8 data bytes: 10 bytes in all.
    ASSERT_EQ(pdu.size(), 10u);
    EXPECT_EQ(pdu[1], 8);
    port.SetActive(false);
}

TEST_F(ModbusInterop, ZybsimWithItsDefaultsServesBothClients) {
    TSimProcess sim({"--tcp", "127.0.0.1:0", "--addr", "1,2"});
    const int tcpPort = sim.Endpoint(QStringLiteral("tcp")).section(':', 1).toInt();
    modbus_t* ctx = modbus_new_tcp("127.0.0.1", tcpPort);
    ASSERT_EQ(modbus_connect(ctx), 0);
    uint16_t regs[32];
    for (int slave : {1, 2}) {
        modbus_set_slave(ctx, slave);
        // With no wave given, reads of 16 registers still succeed at both addresses.
        EXPECT_EQ(modbus_read_input_registers(ctx, 0, 16, regs), 16);
    }
    // Past the recorder's 8 channels: an exception, as any server gives.
    EXPECT_EQ(modbus_read_input_registers(ctx, 0, 32, regs), -1);
    // libmodbus reports the exception through errno.
    EXPECT_EQ(errno, EMBXILADD);
    modbus_close(ctx);
    modbus_free(ctx);
    TTestLinker port;
    UseTcp(port, tcpPort);
    TTestDevice* dev = AddDevice(port, 2);
    port.SetActive(true);
    const TBytes pdu = OurRead(port, dev, 0, 16);
    // 16 registers give 2 header bytes plus 32 data bytes.
    ASSERT_EQ(pdu.size(), 34u);
    EXPECT_EQ(pdu[1], 32);
    port.SetActive(false);
}

// ---------------------------------------------------------------------------------------
// Requests and answers byte for byte

TEST_F(ModbusInterop, TcpFramesAgreeWithLibmodbusBothWays) {
    // The test plays the server: it takes libmodbus's request and answers in our framing.
    std::vector<uint16_t> values{0x0102, 0xA0B0, 0xFFFF, 0x0000};
    // The reply reuses the request's transaction id from its first two bytes and its unit id from
    // byte 6 of the MBAP header, and carries byte count 8 for the four registers.
    TScriptPeer peer([&](const TBytes& req, int) {
        TBytes pdu{0x04, 8};
        for (uint16_t v : values) {
            pdu.push_back(uint8_t(v >> 8));
            pdu.push_back(uint8_t(v));
        }
        TByteVec f;
        EncodeMbap(GetBe16(req.data()), req[6], pdu.data(), pdu.size(), f);
        return TBytes(f);
    });
    modbus_t* ctx = modbus_new_tcp("127.0.0.1", peer.Port());
    ASSERT_EQ(modbus_connect(ctx), 0);
    modbus_set_slave(ctx, 7);
    uint16_t regs[4] = {};
    ASSERT_EQ(modbus_read_input_registers(ctx, 0x0100, 4, regs), 4);
    EXPECT_EQ(std::vector<uint16_t>(regs, regs + 4), values);
    // What our framing builds for the same read: function 0x04, start 0x0100, count 4.
    const TBytes pdu{0x04, 0x01, 0x00, 0x00, 0x04};
    TByteVec ours;
    const TBytes captured = peer.Request(0);
    ASSERT_GE(captured.size(), 2u);
    // libmodbus picks the transaction id, so it is taken from the captured request; everything
    // else must then match byte for byte.
    EncodeMbap(GetBe16(captured.data()), 7, pdu.data(), pdu.size(), ours);
    EXPECT_EQ(captured, TBytes(ours));
    modbus_close(ctx);
    modbus_free(ctx);
}

TEST_F(ModbusInterop, RtuFramesAgreeWithLibmodbusBothWays) {
    TPty pty; // the test is the server, on the master side
    std::vector<uint16_t> values{0x1234, 0x0001, 0xFFFE};
    std::thread server([&] {
        // An RTU request here is 8 bytes: address, five PDU bytes and a two-byte CRC. The read
        // waits up to 3000 ms.
        const TBytes req = pty.Read(8, 3000);
        TBytes pdu{0x04, 6};
        for (uint16_t v : values) {
            pdu.push_back(uint8_t(v >> 8));
            pdu.push_back(uint8_t(v));
        }
        // libmodbus's request must equal our RtuFrame for address 0x11, start 8, count 3.
        const TBytes expect = RtuFrame(0x11, {0x04, 0x00, 0x08, 0x00, 0x03});
        EXPECT_EQ(req, expect);
        pty.Write(RtuFrame(0x11, pdu));
    });
    modbus_t* ctx = modbus_new_rtu(pty.Path().toLocal8Bit().constData(), 9600, 'N', 8, 1);
    ASSERT_EQ(modbus_connect(ctx), 0);
    modbus_set_slave(ctx, 0x11);
    uint16_t regs[3] = {};
    EXPECT_EQ(modbus_read_input_registers(ctx, 0x0008, 3, regs), 3);
    // Joining first lets the server thread's checks finish before the registers are compared.
    server.join();
    EXPECT_EQ(std::vector<uint16_t>(regs, regs + 3), values);
    modbus_close(ctx);
    modbus_free(ctx);
}

} // namespace
