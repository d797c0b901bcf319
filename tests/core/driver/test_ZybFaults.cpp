// Recorders that misbehave: late, mismatched and miscounted answers, more channels than
// one data request reads. The driver keeps to its polling cycle, takes only the answer
// to its own request, and never saves a row that did not arrive.
#include "uDriverTestUtil.h"

#include <gtest/gtest.h>
#include <thread>

using namespace drvtest;

namespace {

class ZybFaults : public TDriverTest {};

// The requests of kind aFn (and private sub-function aSub) the recorder has been sent.
int CountRequests(TFaultyRecorder& aRec, uint8_t aFn, int aSub = -1) {
    int n = 0;
    for (int i = 0; i < aRec.Requests(); ++i) {
        const TBytes p = aRec.Pdu(i);
        if (!p.empty() && p[0] == aFn && (aSub < 0 || (p.size() > 2 && p[2] == aSub)))
            ++n;
    }
    return n;
}

std::unique_ptr<TSimServer> StartSim(TSimConfig aConfig) {
    aConfig.Tcp = true;
    aConfig.TcpPort = 0;
    aConfig.Pty = true;
    auto sim = std::make_unique<TSimServer>(aConfig);
    sim->Start();
    return sim;
}

TEST_F(ZybFaults, ThePeriodIsThePollingCycleOfEveryDataVersion) {
    for (int version : {0, 1}) {
        SCOPED_TRACE(version);
        TFaultyRecorder rec(SimConfig(2, version), 1, nullptr);
        TModbusLinker* port = FRig.AddTcpPort(rec.Port());
        port->SetPeriod(0.5);
        TZybDevice* dev =
            FRig.AddDevice(port, 1, FEnv.Dir.File(QStringLiteral("cycle%1.nhd").arg(version)));
        port->SetActive(true);
        ASSERT_TRUE(WaitFor([&] { return Rows(dev) >= 1; }, 5000));
        const int data0 = CountRequests(rec, 4);
        const int sums0 = CountRequests(rec, kZybFn, 3);
        WaitFor([] { return false; }, 2500);
        const int data = CountRequests(rec, 4) - data0;
        const int sums = CountRequests(rec, kZybFn, 3) - sums0;
        port->SetActive(false);
        // 2.5 s at one request each 0.5 s: 5, give or take the edges of the window and a
        // loaded machine; back-to-back polling would be thousands.
        EXPECT_GE(data, 3);
        EXPECT_LE(data, 7);
        EXPECT_NEAR(sums, version == 1 ? data : 0, 1);
        // Rows are still saved once per Interval (1 s).
        EXPECT_GE(Rows(dev), 3);
        EXPECT_LE(Rows(dev), 5);
    }
}

TEST_F(ZybFaults, LateAndMismatchedAnswersNeverShiftTheDescriptions) {
    struct TCase {
        const char* Name;
        bool Serial;
        int LateEvery;
        int MismatchEvery;
    };
    // A late answer comes after the port's timeout, while the repetition of its request
    // is outstanding; the answer to the repetition then arrives while the next request
    // is. A mismatched answer is the next channel's description (or a heart beat's).
    const TCase cases[] = {
        {"late over a pty", true, 2, 0},
        {"late over TCP", false, 2, 0},
        {"mismatched over a pty", true, 0, 3},
        {"mismatched over TCP", false, 0, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSimConfig cfg = SimConfig(4, 0);
        cfg.Faults.LateEvery = c.LateEvery;
        // Late past the timeout, yet the repetition's own answer (sent right after the
        // late one) comes well within its timeout.
        cfg.Faults.LateMs = 700;
        cfg.Faults.MismatchEvery = c.MismatchEvery;
        auto sim = StartSim(cfg);
        TModbusLinker* port = c.Serial ? FRig.AddSerialPort(sim->SerialPath(), 500)
                                       : FRig.AddTcpPort(sim->TcpPort(), 500);
        TZybDevice* dev = FRig.AddDevice(port, 1, FEnv.Dir.File(QString::fromLatin1(c.Name)), 1,
                                         /*keep the last values*/ 1);
        port->SetActive(true);
        const bool sampled = WaitFor([&] { return Rows(dev) >= 2; }, 15000);
        port->SetActive(false);
        ASSERT_TRUE(sampled) << "state " << int(dev->State()) << " step " << dev->Step();
        const QByteArray bytes = ReadWholeFile(dev->RealDoc()->Data()->FileName());
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_EQ(bytes.mid(256 + 160 * ch, 160), BlockBytes(sim->Recorder(1)->ChanInfo(ch)))
                << "channel " << ch;
        // (A late answer is dropped by its transaction id over TCP, and over a serial line
        // it arrives first and is taken for the repetition, whose answer then is not.)
        if (c.MismatchEvery > 0) {
            EXPECT_GT(dev->RunReport().Refused, 0);
        }
        TRecFile f(dev->RealDoc()->Data()->FileName());
        f.LoadFileInfo(true);
        for (int r = 0; r < f.RowCount(); ++r)
            for (int ch = 0; ch < 4; ++ch)
                EXPECT_NEAR(f.Cells(r, ch), sim->Recorder(1)->LiveValue(ch, 0), 0.01);
    }
}

TEST_F(ZybFaults, ChannelDataOfTheWrongCountIsNeverSaved) {
    // Every data answer holds one register too few: before, the ring slot kept its
    // zeros and was saved as a fresh row, and the recorder showed as sampling.
    for (bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "pty" : "tcp");
        TSimConfig cfg = SimConfig(3, 1);
        cfg.Faults.BadCountEvery = 1;
        auto sim = StartSim(cfg);
        TModbusLinker* port = serial ? FRig.AddSerialPort(sim->SerialPath(), 100)
                                     : FRig.AddTcpPort(sim->TcpPort(), 100);
        TZybDevice* dev = FRig.AddDevice(
            port, 1, FEnv.Dir.File(serial ? QStringLiteral("pty.nhd") : QStringLiteral("tcp.nhd")),
            1,
            /*keep the last values*/ 1);
        FHost.Notices.clear();
        port->SetActive(true);
        const bool timedOut = WaitFor(
            [&] { return FHost.Count(FHost.Notices, QStringLiteral("Communication timout!")) > 0; },
            5000);
        WaitFor([] { return false; }, 1200);
        port->SetActive(false);
        EXPECT_TRUE(timedOut);
        EXPECT_EQ(Rows(dev), 0);
        EXPECT_FALSE(FRig.View.Ever(dev, dsSample));
        EXPECT_GT(dev->RunReport().Refused, 0);
    }
}

TEST_F(ZybFaults, MoreChannelsThanOneDataRequestReadsAreSaidSo) {
    // Version 0 takes two registers a channel and a request reads at most 125: 62
    // channels. Version 1 reads one register a channel: 120 channels still fit.
    TFaultyRecorder v0(SimConfig(70, 0), 1, nullptr);
    TFaultyRecorder v1(SimConfig(120, 1), 1, nullptr);
    TZybDevice* d0 =
        FRig.AddDevice(FRig.AddTcpPort(v0.Port()), 1, FEnv.Dir.File(QStringLiteral("v0.nhd")));
    TZybDevice* d1 =
        FRig.AddDevice(FRig.AddTcpPort(v1.Port()), 1, FEnv.Dir.File(QStringLiteral("v1.nhd")));
    FRig.Open();
    const bool done = WaitFor([&] { return d0->State() == dsBreak && Rows(d1) >= 1; }, 10000);
    WaitFor([] { return false; }, 300);
    FRig.Close();
    ASSERT_TRUE(done) << int(d0->State()) << " " << Rows(d1);
    EXPECT_EQ(CountRequests(v0, 4), 0) << "no request that cannot be answered";
    EXPECT_EQ(CountRequests(v0, kZybFn, 2), 70);
    const QString text = d0->RunReport().Failure;
    EXPECT_TRUE(text.contains(QStringLiteral("70 channels"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("62"))) << text.toStdString();
    EXPECT_EQ(FHost.Count(FHost.Notices, text), 1);
    EXPECT_TRUE(FRig.View.Ever(d1, dsSample));
    EXPECT_TRUE(d1->RunReport().Failure.isEmpty());
}

} // namespace
