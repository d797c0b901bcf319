// History download end to end: list, download, lost blocks, refusals and aborts against
// simulated recorders.
#include "uDriverTestUtil.h"

#include <QFileInfo>
#include <QMetaObject>
#include <gtest/gtest.h>
#include <thread>

using namespace drvtest;

namespace {

// Plays the part of the history dialog: takes the progress notices in the main thread
// and downloads the checked files one after the other into a folder.
class TDownloader : public TProgressSink {
public:
    // Puts the device in history mode and becomes its progress sink; the destructor unregisters it
    // so the device stops posting to a destroyed object.
    TDownloader(TZybDevice* aDev, const QString& aDir) : FDev(aDev), FDir(aDir) {
        aDev->SetHistMode(true);
        aDev->SetProgress(this);
    }
    ~TDownloader() override { FDev->SetProgress(nullptr); }
    // The notice is queued to FContext, so Take runs in the thread that owns this object, whatever
    // thread posted it.
    void PostProgress(int aMsg, int aVal, const QString& aText) override {
        // Notices still on their way when the object goes are dropped with its context.
        QMetaObject::invokeMethod(
            &FContext, [this, aMsg, aVal, aText] { Take(aMsg, aVal, aText); },
            Qt::QueuedConnection);
    }
    // Resets the file id to -1 and starts the first checked file; each later file starts when
    // notice 72 arrives.
    void Start() {
        FDev->SetFid(-1);
        Next();
    }
    // Set by Take: ListDone when the file list has arrived, Ended on notice 73, Finished when no
    // checked file remains.
    bool ListDone = false;
    bool Ended = false;
    bool Finished = false;
    // Target paths in download order; Positions and Hints collect the values of notices 1 and 2.
    std::vector<QString> Written;
    std::vector<int> Positions;
    std::vector<QString> Hints;

private:
    void Take(int aMsg, int aVal, const QString& aText) {
        // Notice codes not listed here are ignored.
        switch (aMsg) {
        case 1:
            Positions.push_back(aVal);
            break;
        case 2:
            Hints.push_back(aText);
            break;
        case 4:
            ListDone = true;
            break;
        case 72:
            Next();
            break;
        case 73:
            Ended = true;
            break;
        }
    }
    void Next() {
        TDevFileInfo f;
        // When NextFileInfo has no checked file left, the whole run counts as finished.
        if (!FDev->NextFileInfo(f)) {
            Finished = true;
            return;
        }
        // The save name is placed in the folder with the extension NHD: "part.dat" becomes
        // "pty/part.NHD".
        Written.push_back(HistoryTargetPath(FDir, f.SaveFile));
        FDev->StartDownload(Written.back());
    }
    TZybDevice* FDev;
    QString FDir;
    // Queued calls target this object, so they are discarded together with the downloader.
    QObject FContext;
};

// What a download of rows aRow0..aRow1 of history file aFile must give, built from a
// recorder of the same configuration: its header answers and its raw codes.
QByteArray ExpectedFile(const TSimConfig& aConfig, int aFile, const QDateTime& aBegin,
                        const QDateTime& aEnd) {
    // A fresh recorder of the same configuration gives the same answers the download received.
    TSimRecorder rec(1, aConfig);
    QByteArray out;
    // Appends an answer to out without its first aSkip bytes.
    auto take = [&](const TBytes& aPdu, int aSkip) {
        const TSimBytes a = rec.Answer(aPdu, 0);
        out.append(reinterpret_cast<const char*>(a.data()) + aSkip, int(a.size()) - aSkip);
    };
    // Headers in order: unit, record information for the range, each channel's description, then
    // the sums.
    take(ZybHisUnitPdu(aFile), 4);
    take(ZybHisRecInfoPdu(aFile, aBegin, aEnd), 4);
    for (int c = 0; c < rec.Channels(); ++c)
        take(ZybHisChanPdu(aFile, c), 5);
    take(ZybHisSumPdu(aFile), 4);
    const TSimHistFile& h = rec.HistFiles()[size_t(aFile)];
    // The first row is at or after aBegin (rounded up) and the last at or before aEnd (rounded
    // down): with Interval 10, a begin 15 s in gives (15 + 9) / 10 = 2 and an end 399 s in gives
    // 39.
    const int row0 = int((h.Begin.secsTo(aBegin) + h.Interval - 1) / h.Interval);
    const int row1 = int(h.Begin.secsTo(aEnd) / h.Interval);
    for (int r = row0; r <= row1; ++r)
        for (int c = 0; c < rec.Channels(); ++c) {
            // Each raw code is written low byte first.
            const uint16_t raw = rec.HistRaw(aFile, r, c);
            out.append(char(raw & 0xFF));
            out.append(char(raw >> 8));
        }
    return out;
}

class ZybHistoryDownload : public ::testing::Test {
protected:
    // Three channels of sine data in version 1, with three history files of 700 rows each.
    static TSimConfig Config() {
        TSimConfig c = SimConfig(3, 1, swSine);
        c.HistFiles = 3;
        c.HistRows = 700;
        return c;
    }
    // Waits up to 5 s for the list notice and returns whether it came.
    bool List(TDownloader& aDl, TZybDevice* aDev) {
        aDev->RequestFileList();
        return WaitFor([&] { return aDl.ListDone; }, 5000);
    }
    // Opens the ports, lists, downloads history file aFile alone and closes the ports;
    // whether the download finished (rather than ended or ran out of time).
    bool DownloadOne(TDownloader& aDl, TZybDevice* aDev, int aFile, int aTimeoutMs = 10000) {
        // Every path closes the ports again, so one call leaves the rig as it found it.
        FRig.Open();
        if (!List(aDl, aDev) || int(aDev->Files().size()) <= aFile) {
            FRig.Close();
            return false;
        }
        auto files = aDev->Files();
        // Only file aFile is checked; edits to the copy take effect through SetFiles.
        files[size_t(aFile)].Checked = true;
        aDev->SetFiles(files);
        aDl.Start();
        // Finished, Ended or the timeout all stop the wait, but only Finished counts as success.
        WaitFor([&] { return aDl.Finished || aDl.Ended; }, aTimeoutMs);
        FRig.Close();
        return aDl.Finished;
    }
    TDriverEnv FEnv;
    TTestHost FHost;
    TRig FRig;
};

TEST_F(ZybHistoryDownload, ListsAndDownloadsByteForByteOverTcpAndPty) {
    TSimConfig c = Config();
    // One server answers over TCP and another over a pty; both are built from the same
    // configuration and so hold the same files.
    c.Tcp = true;
    c.TcpPort = 0;
    TSimServer tcpSim(c);
    tcpSim.Start();
    c.Tcp = false;
    c.Pty = true;
    TSimServer ptySim(c);
    ptySim.Start();

    TZybDevice* overTcp = FRig.AddDevice(FRig.AddTcpPort(tcpSim.TcpPort(), 500), 1, QString());
    TZybDevice* overPty =
        FRig.AddDevice(FRig.AddSerialPort(ptySim.SerialPath(), 500), 1, QString());
    // Serial answers are handled in the reader thread: the step a decoder moves to must
    // be the one the port sees next, never the answered one taken as unexpected.
    TLogCatcher log;
    // Both downloaders exist before the ports open, so history mode and the sinks are in place for
    // the first answers.
    TDownloader dlTcp(overTcp, FEnv.Dir.File(QStringLiteral("tcp")));
    TDownloader dlPty(overPty, FEnv.Dir.File(QStringLiteral("pty")));
    FRig.Open();
    ASSERT_TRUE(List(dlTcp, overTcp));
    ASSERT_TRUE(List(dlPty, overPty));

    const auto& held = tcpSim.Recorder(1)->HistFiles();
    for (TZybDevice* dev : {overTcp, overPty}) {
        const auto files = dev->Files();
        ASSERT_EQ(files.size(), held.size());
        for (size_t i = 0; i < files.size(); ++i) {
            // The listed begin and end match what the recorder holds, and save names default to
            // HistData<index>.NHD.
            EXPECT_EQ(files[i].FileBegin, held[i].Begin);
            EXPECT_EQ(files[i].FileEnd, held[i].End());
            EXPECT_EQ(files[i].SaveFile, QStringLiteral("HistData%1.NHD").arg(i));
        }
    }
    // TCP: files 0 and 2 whole. Serial: a part of file 1 under a name of its own.
    auto files = overTcp->Files();
    files[0].Checked = files[2].Checked = true;
    overTcp->SetFiles(files);
    files = overPty->Files();
    files[1].Checked = true;
    // Seconds 100 to 399 of file 1 are asked for: 300 rows at one row a second.
    files[1].ReadBegin = files[1].FileBegin.addSecs(100);
    files[1].ReadEnd = files[1].FileBegin.addSecs(399);
    files[1].SaveFile = QStringLiteral("part.dat");
    overPty->SetFiles(files);
    // The target folders must exist before the downloads write into them.
    QDir().mkpath(FEnv.Dir.File(QStringLiteral("tcp")));
    QDir().mkpath(FEnv.Dir.File(QStringLiteral("pty")));
    dlTcp.Start();
    dlPty.Start();
    ASSERT_TRUE(WaitFor([&] { return dlTcp.Finished && dlPty.Finished; }, 20000));
    FRig.Close();
    EXPECT_FALSE(dlTcp.Ended);
    EXPECT_FALSE(dlPty.Ended);
    for (const auto& e : log.Entries())
        EXPECT_NE(e.Id, 0x2344) << e.Ident.toStdString() << ": " << e.Msg.toStdString();
    EXPECT_GT(log.Count(0x6853), 4); // data blocks were logged, so the log was listening

    ASSERT_EQ(dlTcp.Written.size(), 2u);
    EXPECT_EQ(QFileInfo(dlTcp.Written[1]).fileName(), QStringLiteral("HistData2.NHD"));
    for (int k = 0; k < 2; ++k) {
        // k 0 checks file 0 and k 1 checks file 2, each against the whole file.
        const int f = k == 0 ? 0 : 2;
        EXPECT_EQ(ReadWholeFile(dlTcp.Written[size_t(k)]),
                  ExpectedFile(c, f, held[size_t(f)].Begin, held[size_t(f)].End()))
            << f;
    }
    ASSERT_EQ(dlPty.Written.size(), 1u);
    EXPECT_EQ(dlPty.Written[0], FEnv.Dir.File(QStringLiteral("pty/part.NHD")));
    const QByteArray part = ReadWholeFile(dlPty.Written[0]);
    EXPECT_EQ(part, ExpectedFile(c, 1, files[1].ReadBegin, files[1].ReadEnd));
    // 768 header bytes, 160 per channel description and 2 per cell: 768 + 480 + 300 × 3 × 2 =
    // 3048.
    EXPECT_EQ(part.size(), 768 + 160 * 3 + 300 * 3 * 2);
    // The file opens as a recording of the range asked for.
    TRecFile rf(dlPty.Written[0]);
    rf.LoadFileInfo(false);
    EXPECT_EQ(rf.RowCount(), 300);
    // The header carries the range asked for, not the file's own begin.
    EXPECT_EQ(rf.StartTime(), files[1].ReadBegin);
    // Progress ends near the end of the bar and never passes its maximum.
    ASSERT_FALSE(dlPty.Positions.empty());
    EXPECT_LE(*std::max_element(dlPty.Positions.begin(), dlPty.Positions.end()), 100);
    EXPECT_GE(dlPty.Positions.back(), 90);
}

TEST_F(ZybHistoryDownload, ALostBlockIsAskedForAgainWithTheRepeatFlag) {
    std::atomic<int> blocks{0};
    // Every request is answered except the second history data request, which is dropped as lost.
    TFaultyRecorder rec(Config(), 1, [&](const TBytes& aPdu, int) {
        if (aPdu.size() == 4 && aPdu[2] == 9)
            return ++blocks != 2;
        return true;
    });
    TZybDevice* dev = FRig.AddDevice(FRig.AddTcpPort(rec.Port(), 100), 1, QString());
    TDownloader dl(dev, FEnv.Dir.Path());
    ASSERT_TRUE(DownloadOne(dl, dev, 0));
    std::vector<TBytes> hd;
    for (int i = 0; i < rec.Requests(); ++i)
        if (rec.Pdu(i).size() == 4 && rec.Pdu(i)[2] == 9)
            hd.push_back(rec.Pdu(i));
    // hd holds only the history data requests (4 bytes, byte 2 equal to 9): two plain requests,
    // the repeat of the lost one with the flag set, then plain again.
    ASSERT_GE(hd.size(), 4u);
    EXPECT_EQ(hd[0], ZybHisDataPdu(false));
    EXPECT_EQ(hd[1], ZybHisDataPdu(false));
    EXPECT_EQ(hd[2], ZybHisDataPdu(true));
    EXPECT_EQ(hd[3], ZybHisDataPdu(false));
    const auto& h = rec.Recorder().HistFiles()[0];
    // The repeat fills the gap, so the file is byte-identical to a clean download.
    EXPECT_EQ(ReadWholeFile(dl.Written[0]), ExpectedFile(Config(), 0, h.Begin, h.End()));
}

TEST_F(ZybHistoryDownload, RecordInformationRefusedEndsTheDownload) {
    // A file the recorder does not have (its number changed on the way), a start
    // before the file and an end after it.
    const char* texts[] = {"history record info: file id error!",
                           "history record info: start time out of range!",
                           "history record info: end time out of range!"};
    // peer0 answers through this recorder after changing the file number in each 13-byte request
    // whose byte 2 is 6.
    TSimRecorder renumbered(1, Config());
    TScriptPeer peer0([&renumbered](const TBytes& aReq, int) -> TBytes {
        // The first 7 bytes are the Modbus TCP MBAP header; MbapAnswer puts one back on the
        // answer.
        TBytes pdu(aReq.begin() + 7, aReq.end());
        if (pdu.size() == 13 && pdu[2] == 6)
            pdu[3] = 0x7F;
        const TSimBytes a = renumbered.Answer(pdu, 0);
        return MbapAnswer(aReq, TBytes(a.begin(), a.end()));
    });
    // recs keeps the recorders for k 1 and 2 alive until the test ends; k 0 talks to peer0.
    std::vector<std::unique_ptr<TFaultyRecorder>> recs;
    std::vector<TZybDevice*> devs;
    std::vector<std::unique_ptr<TDownloader>> dls;
    for (int k = 0; k < 3; ++k) {
        int port = peer0.Port();
        if (k > 0) {
            recs.push_back(std::make_unique<TFaultyRecorder>(Config(), 1, nullptr));
            port = recs.back()->Port();
        }
        devs.push_back(FRig.AddDevice(FRig.AddTcpPort(port, 300), 1, QString()));
        dls.push_back(std::make_unique<TDownloader>(devs.back(),
                                                    FEnv.Dir.File(QStringLiteral("d%1").arg(k))));
        QDir().mkpath(FEnv.Dir.File(QStringLiteral("d%1").arg(k)));
    }
    FRig.Open();
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(List(*dls[size_t(k)], devs[size_t(k)]));
        auto files = devs[size_t(k)]->Files();
        files[0].Checked = true;
        // k 1 starts 5 s before the file and k 2 ends 5 s after it.
        if (k == 1)
            files[0].ReadBegin = files[0].FileBegin.addSecs(-5);
        else if (k == 2)
            files[0].ReadEnd = files[0].FileEnd.addSecs(5);
        devs[size_t(k)]->SetFiles(files);
        dls[size_t(k)]->Start();
    }
    // Each refusal ends its download within 5 s without finishing it.
    ASSERT_TRUE(WaitFor([&] { return dls[0]->Ended && dls[1]->Ended && dls[2]->Ended; }, 5000));
    FRig.Close();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The refusal text reaches the host as one notice and the downloader as a hint.
        EXPECT_EQ(FHost.Count(FHost.Notices, QString::fromUtf8(texts[k])), 1);
        EXPECT_NE(std::find(dls[size_t(k)]->Hints.begin(), dls[size_t(k)]->Hints.end(),
                            QString::fromUtf8(texts[k])),
                  dls[size_t(k)]->Hints.end());
        EXPECT_FALSE(dls[size_t(k)]->Finished);
        EXPECT_EQ(devs[size_t(k)]->Step(), zsStopped);
        // The file holds its fresh headers and the recorder's unit information.
        ASSERT_EQ(dls[size_t(k)]->Written.size(), 1u);
        EXPECT_TRUE(QFile::exists(dls[size_t(k)]->Written[0]));
    }
}

TEST_F(ZybHistoryDownload, ThreeLostAnswersEndTheDownloadAndKeepWhatWasWritten) {
    std::atomic<int> blocks{0};
    TFaultyRecorder rec(Config(), 1, [&](const TBytes& aPdu, int) {
        // The first two block requests are answered and every later one is dropped.
        if (aPdu.size() == 4 && aPdu[2] == 9)
            return ++blocks <= 2;
        return true;
    });
    TZybDevice* dev = FRig.AddDevice(FRig.AddTcpPort(rec.Port(), 100), 1, QString());
    TDownloader dl(dev, FEnv.Dir.Path());
    FRig.Open();
    ASSERT_TRUE(List(dl, dev));
    auto files = dev->Files();
    files[0].Checked = files[1].Checked = true;
    dev->SetFiles(files);
    dl.Start();
    ASSERT_TRUE(WaitFor([&] { return dl.Ended; }, 5000));
    WaitFor([] { return false; }, 300);
    FRig.Close();
    // Two answered blocks and three lost ones: the third loss ends the download, so exactly 5
    // block requests were made and file 1 never started.
    EXPECT_EQ(blocks.load(), 5);
    EXPECT_FALSE(dl.Finished);
    ASSERT_EQ(dl.Written.size(), 1u);
    EXPECT_EQ(dev->Step(), zsStopped);
    // Headers and the two blocks that came are on disk.
    const auto& h = rec.Recorder().HistFiles()[0];
    const QByteArray want = ExpectedFile(Config(), 0, h.Begin, h.End());
    const QByteArray got = ReadWholeFile(dl.Written[0]);
    const int rowBytes = 2 * 3;
    // A block holds whole rows only: kBlockBytes rounded down to a multiple of 6.
    const int blockBytes = (TSimRecorder::kBlockBytes / rowBytes) * rowBytes;
    ASSERT_EQ(got.size(), 768 + 160 * 3 + 2 * blockBytes);
    // What is on disk is a prefix of the full file.
    EXPECT_EQ(got, want.left(got.size()));
}

TEST_F(ZybHistoryDownload, AnEndlessDownloadStopsAtTheSizeItsRecordInformationAnnounced) {
    // Before, the file grew without bound and the progress passed 100.
    TSimConfig cfg = Config();
    // The recorder keeps sending blocks past the end of the file.
    cfg.Faults.EndlessHistory = true;
    TFaultyRecorder rec(cfg, 1, nullptr);
    TZybDevice* dev = FRig.AddDevice(FRig.AddTcpPort(rec.Port(), 200), 1, QString());
    TDownloader dl(dev, FEnv.Dir.Path());
    ASSERT_TRUE(DownloadOne(dl, dev, 1));
    const auto& h = rec.Recorder().HistFiles()[1];
    // The download stops at the size its record information announced, which equals the whole
    // file, and the host gets a single notice.
    EXPECT_EQ(ReadWholeFile(dl.Written[0]), ExpectedFile(cfg, 1, h.Begin, h.End()));
    ASSERT_FALSE(dl.Positions.empty());
    EXPECT_LE(*std::max_element(dl.Positions.begin(), dl.Positions.end()), 100);
    ASSERT_EQ(FHost.Notices.size(), 1u);
    EXPECT_TRUE(FHost.Notices[0].contains(QStringLiteral("more data than it announced")))
        << FHost.Notices[0].toStdString();
}

TEST_F(ZybHistoryDownload, AShortDownloadKeepsWhatCameAndItsHeaderSaysSo) {
    // The recorder ends the file after two blocks of its 700 rows.
    TSimRecorder sim(1, Config());
    int blocks = 0;
    TScriptPeer peer([&](const TBytes& aReq, int) -> TBytes {
        const TBytes pdu(aReq.begin() + 7, aReq.end());
        TSimBytes ans = sim.Answer(pdu, 1.0);
        if (pdu.size() == 4 && pdu[2] == 9 && ++blocks > 2)
            ans = {0x41, 0xFD, 9, 0, 0};
        return ans.empty() ? TBytes{} : MbapAnswer(aReq, TBytes(ans.begin(), ans.end()));
    });
    TZybDevice* dev = FRig.AddDevice(FRig.AddTcpPort(peer.Port(), 200), 1, QString());
    TDownloader dl(dev, FEnv.Dir.Path());
    ASSERT_TRUE(DownloadOne(dl, dev, 0));
    // 3 channels: 170 rows of 6 bytes a block.
    const int rows = 2 * (TSimRecorder::kBlockBytes / 6);
    TRecFile f(dl.Written[0]);
    f.LoadFileInfo(true);
    EXPECT_EQ(f.RowCount(), rows);
    TRecInfo stored;
    f.ReadX(&stored, sizeof stored, kRecInfoOffset);
    // The stored record count is set to the rows that came, and the end time follows at one second
    // a row: rows − 1 s after the start.
    EXPECT_EQ(stored.RecCount.Get(), uint32_t(rows));
    EXPECT_EQ(f.EndTime(), f.StartTime().addSecs(rows - 1));
    const auto& h = sim.HistFiles()[0];
    const QByteArray whole = ExpectedFile(Config(), 0, h.Begin, h.End());
    const int dataAt = 768 + 160 * 3;
    // Data from offset 768 + 480 = 1248 matches the first rows × 6 bytes of a full download.
    EXPECT_EQ(ReadWholeFile(dl.Written[0]).mid(dataAt), whole.mid(dataAt, rows * 6));
    // The short file is counted once and reported in a single notice naming both row counts.
    EXPECT_EQ(dev->RunReport().ShortFiles, 1);
    ASSERT_EQ(FHost.Notices.size(), 1u);
    EXPECT_TRUE(FHost.Notices[0].contains(QStringLiteral("sent %1 of the 700 rows").arg(rows)))
        << FHost.Notices[0].toStdString();
}

TEST_F(ZybHistoryDownload, AListOf255FilesFitsOneAnswerOverBothLinks) {
    TSimConfig cfg = Config();
    // 255 files of 2 rows each, and every listed file must come in one answer over either link.
    cfg.HistFiles = 255;
    cfg.HistRows = 2;
    cfg.Tcp = true;
    cfg.TcpPort = 0;
    cfg.Pty = true;
    TSimServer sim(cfg);
    sim.Start();
    for (bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "pty" : "tcp");
        TModbusLinker* port = serial ? FRig.AddSerialPort(sim.SerialPath(), 1000)
                                     : FRig.AddTcpPort(sim.TcpPort(), 1000);
        TZybDevice* dev = FRig.AddDevice(port, 1, QString());
        TDownloader dl(dev, FEnv.Dir.Path());
        // Only this link's port runs while it lists; the result is checked after the port stops.
        port->SetActive(true);
        const bool listed = List(dl, dev);
        port->SetActive(false);
        ASSERT_TRUE(listed);
        const auto files = dev->Files();
        ASSERT_EQ(files.size(), 255u);
        // The last entry is intact, so the list was not cut short.
        EXPECT_EQ(files[254].FileBegin, sim.Recorder(1)->HistFiles()[254].Begin);
    }
}

TEST_F(ZybHistoryDownload, LateAnswersOverASerialLineNeitherStopNorShiftTheDownload) {
    // Every third answer comes after the timeout; the answer to its repetition follows
    // at once. Before, that answer was taken for the next request and the download
    // stopped for good.
    TSimConfig cfg = Config();
    cfg.HistRows = 300;
    cfg.Faults.LateEvery = 3;
    // Answers 700 ms late pass the 500 ms timeout of the serial port below.
    cfg.Faults.LateMs = 700;
    cfg.Pty = true;
    TSimServer sim(cfg);
    sim.Start();
    TZybDevice* dev = FRig.AddDevice(FRig.AddSerialPort(sim.SerialPath(), 500), 1, QString());
    TDownloader dl(dev, FEnv.Dir.Path());
    // Up to 30 s for 300 rows with every third answer delayed.
    ASSERT_TRUE(DownloadOne(dl, dev, 2, 30000));
    const auto& h = sim.Recorder(1)->HistFiles()[2];
    // Byte-identical to a clean download: no late answer was written in the place of another.
    EXPECT_EQ(ReadWholeFile(dl.Written[0]), ExpectedFile(cfg, 2, h.Begin, h.End()));
}

TEST_F(ZybHistoryDownload, AnAbortStopsTheDownloadEvenWithABlockOnItsWay) {
    // Each block is answered 150 ms late; the download is ended while one is on its way.
    // Before, that answer was written and asked for the next block, and the download
    // went on with the port open.
    TSimRecorder sim(1, Config());
    std::atomic<int> blocks{0};
    // Each block answer is held back 150 ms, well inside the 1000 ms timeout, so an answer is on
    // its way when the end command is sent.
    TScriptPeer peer([&](const TBytes& aReq, int) -> TBytes {
        const TBytes pdu(aReq.begin() + 7, aReq.end());
        const TSimBytes ans = sim.Answer(pdu, 1.0);
        if (pdu.size() == 4 && pdu[2] == 9) {
            ++blocks;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        return ans.empty() ? TBytes{} : MbapAnswer(aReq, TBytes(ans.begin(), ans.end()));
    });
    TZybDevice* dev = FRig.AddDevice(FRig.AddTcpPort(peer.Port(), 1000), 1, QString());
    TDownloader dl(dev, FEnv.Dir.Path());
    FRig.Open();
    ASSERT_TRUE(List(dl, dev));
    auto files = dev->Files();
    files[0].Checked = true;
    dev->SetFiles(files);
    dl.Start();
    ASSERT_TRUE(WaitFor([&] { return blocks >= 2; }, 5000));
    // zeHisEnd ends the download while a block answer is pending.
    dev->ExecCmd(zeHisEnd);
    // After 200 ms the pending answer has come and gone; the request count and the file size must
    // then stay fixed for another 500 ms.
    const int asked = blocks;
    WaitFor([] { return false; }, 200);
    const qint64 size = QFileInfo(dl.Written[0]).size();
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(blocks.load(), asked) << "no block asked for after the end";
    EXPECT_EQ(QFileInfo(dl.Written[0]).size(), size);
    // The device is stopped before the ports close, and the downloader saw the end notice, not a
    // finish.
    EXPECT_EQ(dev->Step(), zsStopped);
    FRig.Close();
    EXPECT_TRUE(dl.Ended);
    EXPECT_FALSE(dl.Finished);
}

} // namespace
