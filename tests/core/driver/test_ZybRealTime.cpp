// Real-time acquisition end to end: drivers on real ports against simulated recorders
// over TCP and over a pseudo-terminal.
#include "docs/uDocNotice.h"
#include "uDriverTestUtil.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

using namespace drvtest;

namespace {

class ZybRealTime : public TDriverTest {};

bool IsChanData(const TBytes& aPdu) {
    return !aPdu.empty() && aPdu[0] == 4;
}

TEST_F(ZybRealTime, RecordsDescriptionsAndOneRowPerIntervalForBothVersionsOnBothLinks) {
    // Version 1 recorders keep their own interval of 5 s: the file must carry the
    // driver's interval instead.
    TSimConfig c0 = SimConfig(4, 0);
    TSimConfig c1 = SimConfig(3, 1);
    c1.Interval = 5;
    TSimServer* sims[2];
    std::unique_ptr<TSimServer> own[2];
    int i = 0;
    for (TSimConfig* c : {&c0, &c1}) {
        c->Tcp = true;
        c->TcpPort = 0;
        c->Pty = true;
        own[i] = std::make_unique<TSimServer>(*c);
        own[i]->Start();
        sims[i] = own[i].get();
        ++i;
    }
    struct TCase {
        TZybDevice* Dev;
        const TSimServer* Sim;
        int Version;
    };
    std::vector<TCase> cases;
    for (int v = 0; v < 2; ++v) {
        TModbusLinker* tcp = FRig.AddTcpPort(sims[v]->TcpPort());
        TModbusLinker* ser = FRig.AddSerialPort(sims[v]->SerialPath());
        const QString base = FEnv.Dir.File(QStringLiteral("v%1").arg(v));
        cases.push_back({FRig.AddDevice(tcp, 1, base + QStringLiteral("tcp.nhd")), sims[v], v});
        cases.push_back({FRig.AddDevice(ser, 1, base + QStringLiteral("pty.nhd")), sims[v], v});
    }
    // One recorder records under the data folder by the run mode's own name.
    TModbusLinker* named = FRig.AddTcpPort(sims[0]->TcpPort());
    TZybDevice* byName = FRig.AddDevice(named, 1, QString());
    FRig.Open();
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const auto& c : cases)
                if (Rows(c.Dev) < 3)
                    return false;
            return true;
        },
        8000))
        << [&] {
               std::string out;
               for (const auto& c : cases)
                   out += c.Dev->Port()->Name().toStdString() + " rows " +
                          std::to_string(Rows(c.Dev)) + " state " +
                          std::to_string(int(c.Dev->State())) + " step " +
                          std::to_string(c.Dev->Step()) + "; ";
               return out;
           }();
    FRig.Close();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.Dev->RealDoc()->Data()->FileName().toStdString());
        EXPECT_EQ(c.Dev->ZybVer(), c.Version);
        const TSimRecorder* rec = c.Sim->Recorder(1);
        const QByteArray bytes = ReadWholeFile(c.Dev->RealDoc()->Data()->FileName());
        TUnitInfo unit = rec->UnitInfo();
        unit.RecInterval = 1;
        EXPECT_EQ(bytes.left(128), BlockBytes(unit));
        for (int ch = 0; ch < rec->Channels(); ++ch)
            EXPECT_EQ(bytes.mid(256 + 160 * ch, 160), BlockBytes(rec->ChanInfo(ch))) << ch;

        // Read back as the program opens files: rows, values and the stamped times.
        TRecFile f(c.Dev->RealDoc()->Data()->FileName());
        f.LoadFileInfo(true);
        EXPECT_EQ(f.RecInterval(), 1);
        const int rows = f.RowCount();
        EXPECT_GE(rows, 3);
        EXPECT_EQ(f.EndTime(), f.StartTime().addSecs(rows - 1));
        for (int r = 0; r < rows; ++r)
            for (int ch = 0; ch < rec->Channels(); ++ch)
                EXPECT_NEAR(f.Cells(r, ch), rec->LiveValue(ch, 0), 0.01) << r << "/" << ch;
        if (c.Version == 1) {
            EXPECT_EQ(f.SumData().SumNum.Get(), rec->Channels());
        }

        // The first row about 50 ms after the first data, then one per second.
        const auto& times = FHost.RowTimes[c.Dev->RealDoc()];
        ASSERT_GE(times.size(), 3u);
        const double first = Ms(times[0] - FRig.View.FirstAt(c.Dev, dsSample));
        EXPECT_GE(first, 0.0);
        EXPECT_LT(first, 900.0);
        // Rows are saved by the main thread when it gets to them: generous bounds around
        // the one-second interval, still telling it from none or two.
        for (size_t r = 1; r < times.size(); ++r) {
            EXPECT_GT(Ms(times[r] - times[r - 1]), 300.0) << r;
            EXPECT_LT(Ms(times[r] - times[r - 1]), 1800.0) << r;
        }
        const auto states = FRig.View.States(c.Dev);
        ASSERT_GE(states.size(), 3u);
        EXPECT_EQ(states.back(), dsOffline);
        EXPECT_TRUE(FRig.View.Ever(c.Dev, dsSync));
        EXPECT_EQ(c.Dev->Step(), zsStopped);
    }
    const QString dir = GetDataPath() + named->Name() + QLatin1Char('/') + byName->Name();
    const QStringList made = QDir(dir).entryList({byName->Name() + QStringLiteral("_*.nhd")});
    ASSERT_EQ(made.size(), 1) << dir.toStdString();
    EXPECT_EQ(made[0].size(), QStringLiteral("D1_20240305_140709.nhd").size());
    EXPECT_EQ(byName->RealDoc()->Data()->FileName(), dir + QLatin1Char('/') + made[0]);
}

TEST_F(ZybRealTime, TwoTimeoutsAndThenAnAnswerNeedNoBreakAction) {
    // The second description and the third and fourth value requests go unanswered
    // twice each.
    std::atomic<int> dataSeen{0};
    std::atomic<int> chan1Seen{0};
    TFaultyRecorder rec(SimConfig(2, 0), 1, [&](const TBytes& aPdu, int) {
        if (aPdu.size() == 4 && aPdu[2] == 2 && aPdu[3] == 1)
            return ++chan1Seen > 2;
        if (IsChanData(aPdu)) {
            const int n = ++dataSeen;
            return n != 3 && n != 4;
        }
        return true;
    });
    TZybDevice* dev = FRig.AddDevice(FRig.AddTcpPort(rec.Port(), 100), 1,
                                     FEnv.Dir.File(QStringLiteral("live.nhd")), 1, 0);
    FRig.Open();
    ASSERT_TRUE(WaitFor([&] { return Rows(dev) >= 2 && dataSeen > 6; }, 5000));
    FRig.Close();
    EXPECT_EQ(chan1Seen.load(), 3);
    EXPECT_FALSE(FRig.View.Ever(dev, dsTimeout));
    EXPECT_FALSE(FRig.View.Ever(dev, dsBreak));
    EXPECT_EQ(FHost.Count(FHost.Notices, QStringLiteral("Communication timout!")), 0);
    EXPECT_EQ(dev->Try(), 0);
    EXPECT_EQ(dev->RealDoc()->Data()->GetRecChan(1)->ChName(), QStringLiteral("CH02"));
}

TEST_F(ZybRealTime, EachBreakActionAfterThreeTimeouts) {
    // Version-1 recorders fall silent after their second value answer.
    // The counters outlive the recorders whose threads use them.
    std::vector<std::unique_ptr<std::atomic<int>>> seen;
    std::vector<std::unique_ptr<TFaultyRecorder>> recs;
    std::vector<TZybDevice*> devs;
    for (int act = 0; act <= 4; ++act) {
        seen.push_back(std::make_unique<std::atomic<int>>(0));
        std::atomic<int>* n = seen.back().get();
        recs.push_back(
            std::make_unique<TFaultyRecorder>(SimConfig(3, 1), 1, [n](const TBytes& aPdu, int) {
                return *n >= 2 ? false : (IsChanData(aPdu) ? (++*n, true) : true);
            }));
        devs.push_back(FRig.AddDevice(FRig.AddTcpPort(recs.back()->Port(), 100), 1,
                                      FEnv.Dir.File(QStringLiteral("act%1.nhd").arg(act)), 1, act));
    }
    FRig.Open();
    ASSERT_TRUE(WaitFor(
        [&] {
            for (int act = 1; act <= 4; ++act)
                if (Rows(devs[size_t(act)]) < 3)
                    return false;
            return FRig.View.Ever(devs[0], dsBreak);
        },
        6000));
    // Shutdown: no more requests and no more rows once broken.
    const int requests = recs[0]->Requests();
    const int rows0 = Rows(devs[0]);
    WaitFor([] { return false; }, 1200);
    EXPECT_EQ(recs[0]->Requests(), requests);
    EXPECT_EQ(Rows(devs[0]), rows0);
    EXPECT_LE(rows0, 1);
    // The others keep asking while in timeout.
    EXPECT_GT(recs[2]->Requests(), 12);
    FRig.Close();

    EXPECT_EQ(devs[0]->State(), dsOffline);
    EXPECT_FALSE(FRig.View.Ever(devs[0], dsTimeout));
    for (int act = 1; act <= 4; ++act) {
        SCOPED_TRACE(act);
        TZybDevice* dev = devs[size_t(act)];
        EXPECT_TRUE(FRig.View.Ever(dev, dsTimeout));
        EXPECT_FALSE(FRig.View.Ever(dev, dsBreak));
        TRecFile f(dev->RealDoc()->Data()->FileName());
        f.LoadFileInfo(true);
        const int rows = f.RowCount();
        ASSERT_GE(rows, 3);
        const TSimRecorder& sim = recs[size_t(act)]->Recorder();
        for (int ch = 0; ch < 3; ++ch) {
            // The first row holds what was received; the last what the action puts.
            EXPECT_NEAR(f.Cells(0, ch), sim.LiveValue(ch, 0), 0.01);
            const double last = f.Cells(rows - 1, ch);
            switch (act) {
            case 1:
                EXPECT_NEAR(last, sim.LiveValue(ch, 0), 0.01);
                break;
            case 2:
                EXPECT_DOUBLE_EQ(last, f.RawToEU(ch, 0xFFFE));
                break;
            case 3:
                EXPECT_DOUBLE_EQ(last, f.RawToEU(ch, 0));
                break;
            case 4: {
                EXPECT_TRUE(f.IsBreak(ch, last));
                uint8_t raw[2];
                f.ReadX(raw, 2, RowOffset(3, rows - 1) + 2 * ch);
                EXPECT_EQ(raw[0] | raw[1] << 8, 0xFFFF);
                break;
            }
            }
        }
    }
    EXPECT_GE(FHost.Count(FHost.Notices, QStringLiteral("Communication timout!")), 4);
}

TEST_F(ZybRealTime, TimeoutsBeforeTheFirstDataMeanTimeoutWhateverTheBreakAction) {
    TFaultyRecorder rec(SimConfig(2, 0), 1, [](const TBytes&, int) { return false; });
    TZybDevice* dev = FRig.AddDevice(FRig.AddTcpPort(rec.Port(), 80), 1,
                                     FEnv.Dir.File(QStringLiteral("live.nhd")), 1, 0);
    FRig.Open();
    ASSERT_TRUE(WaitFor([&] { return rec.Requests() >= 6; }, 5000));
    FRig.Close();
    EXPECT_TRUE(FRig.View.Ever(dev, dsTimeout));
    EXPECT_FALSE(FRig.View.Ever(dev, dsBreak));
    EXPECT_GE(FHost.Count(FHost.Notices, QStringLiteral("Communication timout!")), 1);
    // The unit information is asked for again and again: without it there is nothing
    // to read next.
    for (int i = 0; i < rec.Requests(); ++i)
        EXPECT_EQ(rec.Pdu(i), ZybUnitInfoPdu()) << i;
    EXPECT_EQ(dev->RealDoc()->Data()->RowCount(), 0);
}

// Stands for the digital view: records the document notices it is posted.
class TNoticeCatcher : public QObject {
public:
    bool event(QEvent* aEvent) override {
        if (aEvent->type() != TDocNoticeEvent::EventType())
            return QObject::event(aEvent);
        const auto* e = static_cast<TDocNoticeEvent*>(aEvent);
        Notices.emplace_back(e->Code, e->Doc);
        return true;
    }
    std::vector<std::pair<int, TRecDocMgr*>> Notices;
};

TEST_F(ZybRealTime, ADisabledRecorderIsNeverPolled) {
    TFaultyRecorder rec(SimConfig(2, 0), 1, nullptr);
    TModbusLinker* port = FRig.AddTcpPort(rec.Port(), 200);
    TZybDevice* on = FRig.AddDevice(port, 1, FEnv.Dir.File(QStringLiteral("on.nhd")));
    TZybDevice* off = FRig.AddDevice(port, 2, FEnv.Dir.File(QStringLiteral("off.nhd")));
    off->SetState(dsDisabled);
    TNoticeCatcher chList;
    FRig.Tree.SetChList(&chList);
    FRig.Open();
    ASSERT_TRUE(WaitFor([&] { return Rows(on) >= 1 && !chList.Notices.empty(); }, 5000));
    FRig.Close();
    FRig.Tree.SetChList(nullptr);
    // Only the recorder that samples is announced to the digital view.
    ASSERT_EQ(chList.Notices.size(), 1u);
    EXPECT_EQ(chList.Notices[0], std::make_pair(68, on->RealDoc()));
    EXPECT_FALSE(off->Active());
    EXPECT_EQ(off->State(), dsDisabled);
    EXPECT_EQ(off->RealDoc(), nullptr);
    EXPECT_FALSE(QFile::exists(FEnv.Dir.File(QStringLiteral("off.nhd"))));
    EXPECT_EQ(FRig.View.States(off), (std::vector<TDevState>{dsDisabled}));
}

TEST_F(ZybRealTime, HeartBeatOnAnIdleTcpRecorderAndItsTimeoutInHistoryMode) {
    // One recorder answers its heart beat, the other does not.
    std::atomic<int> beats[2] = {0, 0};
    std::unique_ptr<TFaultyRecorder> recs[2];
    TZybDevice* devs[2];
    TProgressLog progress[2];
    for (int i = 0; i < 2; ++i) {
        recs[i] = std::make_unique<TFaultyRecorder>(SimConfig(2, 0), 1,
                                                    [&beats, i](const TBytes& aPdu, int) {
                                                        if (aPdu == ZybHeartBeatPdu())
                                                            return ++beats[i] > 0 && i == 0;
                                                        return true;
                                                    });
        devs[i] = FRig.AddDevice(FRig.AddTcpPort(recs[i]->Port(), 100), 1, QString());
        devs[i]->SetHistMode(true);
        devs[i]->SetProgress(&progress[i]);
    }
    FRig.Open();
    for (TZybDevice* d : devs)
        d->RequestFileList();
    ASSERT_TRUE(WaitFor([&] { return beats[0] >= 1 && progress[1].Has(73, 0); }, 8000));
    // Answered: back to idle without being stopped.
    ASSERT_TRUE(WaitFor([&] { return devs[0]->Step() == zsIdle; }, 1000));
    FRig.Close();
    EXPECT_EQ(beats[1].load(), 3);
    EXPECT_TRUE(progress[1].Has(4, 0));
    EXPECT_TRUE(progress[1].Has(73, 0));
    EXPECT_FALSE(progress[0].Has(73, 0));
    EXPECT_EQ(devs[0]->RealDoc(), nullptr); // history mode leaves the live file alone
}

TEST_F(ZybRealTime, RecordersReportingNoChannelsOrTooManyDoNoHarm) {
    // The unit information is changed to claim 0 and 65535 channels.
    TScriptPeer none(ClaimingChannels(0));
    TScriptPeer many(ClaimingChannels(65535));
    TZybDevice* d0 = FRig.AddDevice(FRig.AddTcpPort(none.Port(), 80), 1,
                                    FEnv.Dir.File(QStringLiteral("none.nhd")));
    TZybDevice* d1 = FRig.AddDevice(FRig.AddTcpPort(many.Port(), 80), 1,
                                    FEnv.Dir.File(QStringLiteral("many.nhd")));
    FRig.Open();
    ASSERT_TRUE(WaitFor([&] { return none.Requests() > 5 && many.Requests() > 20; }, 5000));
    FRig.Close();
    EXPECT_EQ(d0->RealDoc()->Data()->ColCount(), 0);
    EXPECT_EQ(d0->RealDoc()->Data()->RowCount(), 0);
    EXPECT_EQ(d1->RealDoc()->Data()->ColCount(), 65535);
    EXPECT_EQ(d1->RealDoc()->Data()->RowCount(), 0);
    // The channel index of the request is one byte: the recorder's own error for the
    // channels it does not have leaves the driver asking for the first one it lacks.
    EXPECT_FALSE(FRig.View.Ever(d1, dsSample));
}

// Single-device mode: the run's end offers to save the live data.
class ZybSingleDevice : public ::testing::Test {
protected:
    void SetUp() override {
        FHost.Multi = false;
        FTree.SetDeviceCls([](TRecNode* aParent) { return std::make_unique<TZybDevice>(aParent); });
    }
    void UseTcp(int aPort, int aBreakAct = 0) {
        TIniFile& ini = AppIni();
        const QString s = QStringLiteral("ComSet");
        ini.WriteBool(s, QStringLiteral("UseTcp"), true);
        ini.WriteString(s, QStringLiteral("DevHost"), QStringLiteral("127.0.0.1"));
        ini.WriteInteger(s, QStringLiteral("DevPort"), aPort);
        ini.WriteInteger(s, QStringLiteral("Timeout"), 100);
        ini.WriteInteger(s, QStringLiteral("Interval"), 1);
        ini.WriteInteger(s, QStringLiteral("BreakAct"), aBreakAct);
        ini.WriteFloat(s, QStringLiteral("Period"), 0.0);
    }
    TDriverEnv FEnv;
    TTestHost FHost;
    TRecTree FTree;
};

TEST_F(ZybSingleDevice, StopAsksToSaveAndCopiesTheLiveFile) {
    TFaultyRecorder rec(SimConfig(2, 0), 1, nullptr);
    UseTcp(rec.Port());
    TSimpleLinker port(&FTree);
    auto* dev = dynamic_cast<TZybDevice*>(port.Dev());
    ASSERT_NE(dev, nullptr);
    const QString live = ProgramDir() + QStringLiteral("RealData");
    EXPECT_EQ(dev->RealDoc()->Data()->FileName(), live);
    EXPECT_TRUE(QFile::exists(live));

    FHost.SaveName = FEnv.Dir.File(QStringLiteral("kept.dat"));
    port.SetActive(true);
    ASSERT_TRUE(WaitFor([&] { return Rows(dev) >= 2; }, 5000));
    port.SetActive(false);
    EXPECT_EQ(FHost.Count(FHost.Boxes, QStringLiteral("Do you want to save the real data?")), 1);
    ASSERT_EQ(FHost.Filters.size(), 1u);
    EXPECT_EQ(FHost.Filters[0], QStringLiteral("History files (*.NHD)|*.NHD"));
    const QString kept = FEnv.Dir.File(QStringLiteral("kept.NHD"));
    ASSERT_TRUE(QFile::exists(kept));
    EXPECT_EQ(ReadWholeFile(kept), ReadWholeFile(live));
    EXPECT_TRUE(dev->Saved());
    EXPECT_TRUE(dev->CanSave());
    // The communication window: shown, told the channel count, counting the two
    // descriptions, closed when they are complete.
    const auto items = FHost.CommWindow->Items();
    const auto at = [&](int aMsg, int aVal) {
        return std::find(items.begin(), items.end(), std::make_pair(aMsg, aVal)) - items.begin();
    };
    ASSERT_LT(at(3, 1), at(0, 2));
    EXPECT_LT(at(0, 2), at(1, 1));
    EXPECT_LT(at(1, 1), at(1, 2));
    EXPECT_LT(at(1, 2), at(3, 0));
    EXPECT_LT(at(3, 0), std::ptrdiff_t(items.size()));

    // A second run answered with No: nothing is copied, the data counts as dealt with.
    FHost.Answer = idNo;
    port.SetActive(true);
    ASSERT_TRUE(WaitFor([&] { return Rows(dev) >= 1; }, 5000));
    port.SetActive(false);
    EXPECT_EQ(FHost.Count(FHost.Boxes, QStringLiteral("Do you want to save the real data?")), 2);
    EXPECT_EQ(FHost.Filters.size(), 1u);
    EXPECT_TRUE(dev->Saved());
}

TEST_F(ZybSingleDevice, ABreakShowsTheErrorStopsTheRunAndOffersToSave) {
    std::atomic<int> data{0};
    TFaultyRecorder rec(SimConfig(2, 0), 1,
                        [&](const TBytes& aPdu, int) { return !IsChanData(aPdu) || ++data <= 2; });
    UseTcp(rec.Port(), 0);
    TSimpleLinker port(&FTree);
    auto* dev = dynamic_cast<TZybDevice*>(port.Dev());
    FHost.Answer = idNo;
    port.SetActive(true);
    ASSERT_TRUE(WaitFor([&] { return !port.Active(); }, 5000));
    EXPECT_EQ(FHost.Count(FHost.Boxes, QStringLiteral("Communication error!")), 1);
    EXPECT_EQ(FHost.Count(FHost.Boxes, QStringLiteral("Do you want to save the real data?")), 1);
    EXPECT_EQ(dev->State(), dsOffline);
    EXPECT_EQ(dev->Step(), zsStopped);
    EXPECT_GE(FHost.Stops, 1);
    EXPECT_FALSE(dev->Active());
    EXPECT_EQ(Rows(dev), 1);
}

// Nothing listens on the recorder's TCP port: the communication window hears why its
// first request gets no answer, while the requests go on until the user cancels.
TEST_F(ZybSingleDevice, ARefusedConnectionTellsTheCommunicationWindowWhy) {
    int tcpPort = 0;
    {
        TScriptPeer probe([](const TBytes&, int) { return TBytes{}; });
        tcpPort = probe.Port();
    }
    UseTcp(tcpPort, 0);
    TSimpleLinker port(&FTree);
    auto* dev = dynamic_cast<TZybDevice*>(port.Dev());
    ASSERT_NE(dev, nullptr);
    FHost.Answer = idNo;
    port.SetActive(true);
    ASSERT_TRUE(WaitFor([&] { return FHost.CommWindow->Has(TZybDevice::kPgbLink, 1); }));
    EXPECT_TRUE(FHost.CommWindow->Has(3, 1));
    EXPECT_TRUE(port.LinkDown());
    EXPECT_EQ(port.Notice(), QStringLiteral("Connection to 127.0.0.1:%1 refused.").arg(tcpPort));
    // Cancel: the recorder is switched off and the port closes.
    dev->SetActive(false);
    port.SetActive(false);
    EXPECT_FALSE(port.LinkDown());
    EXPECT_EQ(port.Notice(), QStringLiteral("Port is closed."));
}

TEST_F(ZybSingleDevice, AHistorySessionLeavesTheLiveDataOfTheLastRunAlone) {
    // Before, opening the port for a history download emptied "RealData" and the user
    // was asked to save data that no longer existed.
    TFaultyRecorder rec(SimConfig(2, 0), 1, nullptr);
    UseTcp(rec.Port());
    TSimpleLinker port(&FTree);
    auto* dev = dynamic_cast<TZybDevice*>(port.Dev());
    ASSERT_NE(dev, nullptr);
    FHost.Answer = idNo;
    port.SetActive(true);
    ASSERT_TRUE(WaitFor([&] { return Rows(dev) >= 2; }, 5000));
    port.SetActive(false);
    const QString live = ProgramDir() + QStringLiteral("RealData");
    const QByteArray before = ReadWholeFile(live);
    const int rows = Rows(dev);
    const int asked =
        FHost.Count(FHost.Boxes, QStringLiteral("Do you want to save the real data?"));

    // What the history window does: reset, history mode, open the port; then close.
    dev->ResetStates();
    dev->SetHistMode(true);
    port.SetActive(true);
    WaitFor([] { return false; }, 200);
    port.SetActive(false);
    dev->SetHistMode(false);
    EXPECT_EQ(ReadWholeFile(live), before);
    EXPECT_EQ(Rows(dev), rows);
    EXPECT_EQ(FHost.Count(FHost.Boxes, QStringLiteral("Do you want to save the real data?")),
              asked);
}

} // namespace
