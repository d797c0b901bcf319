// zybtool acquire and history as programs, against zybsim as a program, over TCP and a
// pseudo-terminal.
#include "../../sim/uSimProcess.h"
#include "uDriverTestUtil.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace drvtest;

namespace {

// zybtool run to its end with its output in files.
class TToolRun {
public:
    // aFileSizeLimit >= 0: the files the tool writes may not grow beyond it (a full disk),
    // and a write past it fails instead of killing the tool.
    TToolRun(const TTempDir& aDir, const QString& aTag, const QStringList& aArgs,
             rlim_t aFileSizeLimit = RLIM_INFINITY)
        : FOut(aDir.File(aTag + QStringLiteral(".out"))),
          FErr(aDir.File(aTag + QStringLiteral(".err"))) {
        // The full path is used because execv does no PATH lookup. All strings and the argv array
        // are built before fork, so the child only makes system calls between fork and exec.
        std::vector<QByteArray> args{(BinDir() + QStringLiteral("/zybtool")).toLocal8Bit()};
        for (const QString& a : aArgs)
            args.push_back(a.toLocal8Bit());
        // argv points into the buffers of args, so args must not change after this loop.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Paths are converted in the parent so the child needs no Qt calls.
        const QByteArray out = FOut.toLocal8Bit();
        const QByteArray err = FErr.toLocal8Bit();
        const QByteArray cwd = aDir.Path().toLocal8Bit();
        // The parent keeps the child's pid for Wait and the destructor. Each tag gives its own
        // .out and .err pair, so runs in one directory do not clobber each other's output.
        FPid = ::fork();
        if (FPid == 0) {
            // The child's stdout and stderr replace fds 1 and 2. They are truncated, so Out and
            // Err show only this run.
            const int o = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, 1);
            ::dup2(e, 2);
            // The child's working directory is the temp dir, so relative --out and --dir paths
            // land there. Exit codes 126, 125 and 127 tell a failed chdir, a failed setrlimit and
            // a failed exec apart.
            if (::chdir(cwd.constData()) != 0)
                ::_exit(126);
            // The soft and hard limits are set equal, so the tool cannot raise its own limit back.
            if (aFileSizeLimit != RLIM_INFINITY) {
                // Ignored signals stay ignored across exec.
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{aFileSizeLimit, aFileSizeLimit};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    ::_exit(125);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    // FCode still -2 means Wait never reaped the child, whether it was never called or it timed
    // out. The tool is then killed and reaped so no process or zombie outlives the test.
    ~TToolRun() {
        if (FPid > 0 && FCode == -2) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
        }
    }
    // The exit code; -1 when it did not end in time or ended by a signal.
    int Wait(int aTimeoutMs = 20000) {
        // Wait polls with WNOHANG every 10 ms rather than blocking, so a hung tool costs at most
        // aTimeoutMs.
        const auto until = Clock::now() + std::chrono::milliseconds(aTimeoutMs);
        while (FCode == -2 && Clock::now() < until) {
            int status = 0;
            if (::waitpid(FPid, &status, WNOHANG) == FPid) {
                // The result is stored once, and later calls return it without waiting again. A
                // death by signal maps to -1, the same as a timeout.
                FCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // On timeout FCode stays -2, so the destructor still kills the process.
        return FCode == -2 ? -1 : FCode;
    }
    // The files are read on each call. After Wait has returned 0 they hold the whole output.
    QString Out() const { return QString::fromUtf8(ReadWholeFile(FOut)); }
    QString Err() const { return QString::fromUtf8(ReadWholeFile(FErr)); }
    // Lines returns the stdout lines starting with aPrefix, in order. The acquire test uses it
    // with "row " to get the printed rows.
    QStringList Lines(const QString& aPrefix) const {
        QStringList out;
        for (const QString& l : Out().split(QLatin1Char('\n')))
            if (l.startsWith(aPrefix))
                out << l;
        return out;
    }

private:
    QString FOut;
    QString FErr;
    pid_t FPid = -1;
    // -2 means not yet reaped, -1 means ended by a signal, and any other value is the exit status.
    int FCode = -2;
};

// Simulator options shared by the tests: 3 channels, 2 history files of 500 rows each, and a
// constant wave. TwinConfig must describe the same recorder.
const QStringList kSimArgs{QStringLiteral("--channels"),   QStringLiteral("3"),
                           QStringLiteral("--hist-files"), QStringLiteral("2"),
                           QStringLiteral("--hist-rows"),  QStringLiteral("500"),
                           QStringLiteral("--wave"),       QStringLiteral("const")};

// An in-process config matching kSimArgs, so a TSimRecorder built from it yields the values and
// history the simulator process serves.
TSimConfig TwinConfig() {
    TSimConfig c = SimConfig(3, 0, swConst);
    c.HistFiles = 2;
    c.HistRows = 500;
    return c;
}

// Each test gets a fresh temp dir. Every tool run writes its output and its data files inside it.
class ZybTool : public ::testing::Test {
protected:
    TTempDir FDir;
};

// One simulator serves TCP and the other a pseudo-terminal with --data-version 1, so both
// transports are checked in one test.
TEST_F(ZybTool, AcquireRecordsALiveFileOverTcpAndOverAPseudoTerminal) {
    TSimProcess tcpSim(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")} +
                       kSimArgs);
    TSimProcess ptySim(QStringList{QStringLiteral("--pty"), QStringLiteral("--data-version"),
                                   QStringLiteral("1")} +
                       kSimArgs);
    const QString tcp = tcpSim.Endpoint(QStringLiteral("tcp"));
    const QString pty = ptySim.Endpoint(QStringLiteral("pty"));
    // An empty endpoint means the simulator never reported that transport.
    ASSERT_FALSE(tcp.isEmpty());
    ASSERT_FALSE(pty.isEmpty());
    // Three seconds at a one-second interval; the test below accepts 2 to 4 rows to allow for
    // timing.
    const QStringList common{QStringLiteral("--addr"), QStringLiteral("1"),
                             QStringLiteral("--interval"), QStringLiteral("1"),
                             QStringLiteral("--seconds"), QStringLiteral("3"),
                             // A loaded machine may hold the simulator back for a while.
                             QStringLiteral("--timeout"), QStringLiteral("2000"),
                             QStringLiteral("--break-action"), QStringLiteral("1")};
    // Both tools are started before either is waited on, so the two acquisitions run at the same
    // time.
    TToolRun overTcp(FDir, QStringLiteral("tcp"),
                     QStringList{QStringLiteral("acquire"), QStringLiteral("--tcp"), tcp,
                                 QStringLiteral("--out"), QStringLiteral("tcp.nhd")} +
                         common);
    TToolRun overPty(FDir, QStringLiteral("pty"),
                     QStringList{QStringLiteral("acquire"), QStringLiteral("--serial"), pty,
                                 QStringLiteral("--baud"), QStringLiteral("115200"),
                                 QStringLiteral("--parity"), QStringLiteral("N"),
                                 QStringLiteral("--out"), QStringLiteral("pty.nhd")} +
                         common);
    for (TToolRun* run : {&overTcp, &overPty}) {
        // Each run must exit 0 and print "state 3 " on stdout.
        ASSERT_EQ(run->Wait(), 0) << run->Err().toStdString();
        EXPECT_TRUE(run->Out().contains(QStringLiteral("state 3 ")));
    }
    // The twin is the reference recorder at address 1 with the same configuration as both
    // simulators.
    const TSimRecorder twin(1, TwinConfig());
    for (const char* name : {"tcp", "pty"}) {
        SCOPED_TRACE(name);
        const TToolRun& run = QLatin1String(name) == QLatin1String("tcp") ? overTcp : overPty;
        TRecFile f(FDir.File(QString::fromLatin1(name) + QStringLiteral(".nhd")));
        f.LoadFileInfo(true);
        const QStringList rows = run.Lines(QStringLiteral("row "));
        EXPECT_GE(rows.size(), 2) << run.Out().toStdString() << run.Err().toStdString();
        EXPECT_LE(rows.size(), 4);
        // Row count in the file equals the printed row count, so every row the tool printed was
        // saved.
        EXPECT_EQ(f.RowCount(), rows.size());
        EXPECT_EQ(f.RecInterval(), 1);
        EXPECT_EQ(f.ColCount(), 3);
        // With a 1 s interval the last row is count−1 seconds after the first; for 3 rows, start
        // plus 2 s.
        EXPECT_EQ(f.EndTime(), f.StartTime().addSecs(f.RowCount() - 1));
        for (int r = 0; r < f.RowCount(); ++r) {
            // A row line has 4 leading fields and then one value per channel. parts[1] is the
            // zero-based row index, and parts[4+c] must equal the cell text stored in the file.
            const QStringList parts = rows[r].split(QLatin1Char(' '));
            ASSERT_EQ(parts.size(), 4 + 3);
            EXPECT_EQ(parts[1].toInt(), r);
            for (int c = 0; c < 3; ++c) {
                // Under the constant wave every row equals the twin's live value at time 0, within
                // 0.01.
                EXPECT_NEAR(f.Cells(r, c), twin.LiveValue(c, 0), 0.01);
                EXPECT_EQ(parts[4 + c], f.Cellz(r, c));
            }
        }
        EXPECT_TRUE(run.Out().contains(QStringLiteral("saved %1 rows").arg(f.RowCount())));
    }
}

// A serial path inside the temp dir that does not exist must fail to open, with exit code 1.
TEST_F(ZybTool, AcquireReportsAPortThatCannotBeOpened) {
    TToolRun serial(FDir, QStringLiteral("serial"),
                    {QStringLiteral("acquire"), QStringLiteral("--serial"),
                     FDir.File(QStringLiteral("no-such-tty")), QStringLiteral("--addr"),
                     QStringLiteral("1"), QStringLiteral("--interval"), QStringLiteral("1"),
                     QStringLiteral("--seconds"), QStringLiteral("1"), QStringLiteral("--out"),
                     QStringLiteral("x.nhd")});
    // Giving both --serial and --tcp is expected to give exit code 2, a different code from the
    // open failure above.
    TToolRun both(FDir, QStringLiteral("both"),
                  {QStringLiteral("acquire"), QStringLiteral("--serial"), QStringLiteral("/dev/x"),
                   QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:1"), QStringLiteral("--addr"),
                   QStringLiteral("1"), QStringLiteral("--interval"), QStringLiteral("1"),
                   QStringLiteral("--seconds"), QStringLiteral("1"), QStringLiteral("--out"),
                   QStringLiteral("x.nhd")});
    EXPECT_EQ(serial.Wait(), 1);
    EXPECT_TRUE(serial.Err().contains(QStringLiteral("cannot open"))) << serial.Err().toStdString();
    EXPECT_EQ(both.Wait(), 2);
    // Both runs name x.nhd, so its absence shows that neither created its output file.
    EXPECT_FALSE(QFileInfo::exists(FDir.File(QStringLiteral("x.nhd"))))
        << "a run that never started leaves no live file";
}

TEST_F(ZybTool, HistoryListsAndDownloadsByteExactAndRefusesToOverwrite) {
    // One simulator serves both transports, so the TCP list and the pseudo-terminal download see
    // the same history.
    TSimProcess sim(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"),
                                QStringLiteral("--pty")} +
                    kSimArgs);
    const QString tcp = sim.Endpoint(QStringLiteral("tcp"));
    const QString pty = sim.Endpoint(QStringLiteral("pty"));
    ASSERT_FALSE(tcp.isEmpty());
    const TSimRecorder twin(1, TwinConfig());
    // The twin's history files give the Begin and End times that the tool must report.
    const auto& held = twin.HistFiles();

    TToolRun list(FDir, QStringLiteral("list"),
                  {QStringLiteral("history"), QStringLiteral("--tcp"), tcp,
                   QStringLiteral("--addr"), QStringLiteral("1"), QStringLiteral("--list")});
    ASSERT_EQ(list.Wait(), 0) << list.Err().toStdString();
    // The expected listing is one line per file: the index, then the formatted begin and end
    // times.
    QStringList want;
    for (size_t i = 0; i < held.size(); ++i)
        want << QStringLiteral("%1 %2 %3")
                    .arg(i)
                    .arg(FormatRecTime(held[i].Begin))
                    .arg(FormatRecTime(held[i].End()));
    // trimmed drops the final newline, so split yields no empty trailing entry.
    EXPECT_EQ(list.Out().trimmed().split(QLatin1Char('\n')), want);

    // Both files over the pseudo-terminal, default names.
    const QStringList pull{
        QStringLiteral("history"), QStringLiteral("--serial"),   pty,
        QStringLiteral("--baud"),  QStringLiteral("115200"),     QStringLiteral("--addr"),
        QStringLiteral("1"),       QStringLiteral("--download"), QStringLiteral("0,1"),
        QStringLiteral("--dir"),   QStringLiteral("his")};
    // Without --name the files are saved as his/HistData0.NHD and his/HistData1.NHD.
    TToolRun down(FDir, QStringLiteral("down"), pull);
    ASSERT_EQ(down.Wait(), 0) << down.Err().toStdString();
    // Progress lines go to stderr, keeping stdout for data.
    EXPECT_TRUE(down.Err().contains(QStringLiteral("progress ")));
    for (int f = 0; f < 2; ++f) {
        const QByteArray got =
            ReadWholeFile(FDir.File(QStringLiteral("his/HistData%1.NHD").arg(f)));
        TRecFile rf(FDir.File(QStringLiteral("his/HistData%1.NHD").arg(f)));
        rf.LoadFileInfo(true);
        EXPECT_EQ(rf.RowCount(), 500);
        EXPECT_EQ(rf.StartTime(), held[size_t(f)].Begin);
        // Expected size: 768 header bytes, 160 per channel block and 2 bytes per cell. That is 768
        // + 480 + 3000 = 4248.
        ASSERT_EQ(got.size(), 768 + 160 * 3 + 500 * 3 * 2);
        // Rows are sampled every 97 (0, 97, ..., 485) rather than all 500.
        for (int r = 0; r < 500; r += 97)
            for (int c = 0; c < 3; ++c) {
                // Each cell is a little-endian 16-bit value in row-major order. For r = 97 and c =
                // 2 the offset is 768 + 480 + 293·2 = 1834.
                const int at = 768 + 160 * 3 + (r * 3 + c) * 2;
                EXPECT_EQ(uint8_t(got[at]) | uint8_t(got[at + 1]) << 8, twin.HistRaw(f, r, c));
            }
        // The 160 bytes at offset 256 must equal channel 0's block as the twin encodes it.
        EXPECT_EQ(got.mid(256, 160), BlockBytes(twin.ChanInfo(0)));
    }

    // A part of file 1 over TCP under a prefix, then the same again: refused.
    const QByteArray before = ReadWholeFile(FDir.File(QStringLiteral("his/HistData1.NHD")));
    // Part download: file 1 from Begin+10 s to Begin+59 s, under a prefix containing a slash and a
    // trailing space.
    const QStringList part{QStringLiteral("history"),
                           QStringLiteral("--tcp"),
                           tcp,
                           QStringLiteral("--addr"),
                           QStringLiteral("1"),
                           QStringLiteral("--download"),
                           QStringLiteral("1"),
                           QStringLiteral("--dir"),
                           QStringLiteral("his"),
                           QStringLiteral("--from"),
                           FormatRecTime(held[1].Begin.addSecs(10)),
                           QStringLiteral("--to"),
                           FormatRecTime(held[1].Begin.addSecs(59)),
                           QStringLiteral("--name"),
                           QStringLiteral("Plant A/B ")};
    TToolRun first(FDir, QStringLiteral("part1"), part);
    ASSERT_EQ(first.Wait(), 0) << first.Err().toStdString();
    // The expected name has the slash turned into a space, no trailing space, and the file index 1
    // appended.
    const QString partName = FDir.File(QStringLiteral("his/Plant A B1.NHD"));
    TRecFile pf(partName);
    pf.LoadFileInfo(false);
    // The range is inclusive: 59 − 10 + 1 = 50 rows.
    EXPECT_EQ(pf.RowCount(), 50);
    EXPECT_EQ(pf.StartTime(), held[1].Begin.addSecs(10));
    const QByteArray partBytes = ReadWholeFile(partName);

    // Repeating the same request must be refused with exit 1 and leave the existing file's bytes
    // untouched.
    TToolRun again(FDir, QStringLiteral("part2"), part);
    EXPECT_EQ(again.Wait(), 1);
    EXPECT_TRUE(again.Err().contains(QStringLiteral("File is exist, overwrite it?")));
    EXPECT_EQ(ReadWholeFile(partName), partBytes);
    // With --force the file is rewritten from the same data, so its bytes match. The full download
    // of file 1 is also unchanged.
    TToolRun forced(FDir, QStringLiteral("part3"), part + QStringList{QStringLiteral("--force")});
    EXPECT_EQ(forced.Wait(), 0);
    EXPECT_EQ(ReadWholeFile(partName), partBytes);
    EXPECT_EQ(ReadWholeFile(FDir.File(QStringLiteral("his/HistData1.NHD"))), before);

    // Only files 0 and 1 exist; asking for 5 is expected to give exit code 2 and name the missing
    // index.
    TToolRun bad(FDir, QStringLiteral("bad"),
                 {QStringLiteral("history"), QStringLiteral("--tcp"), tcp, QStringLiteral("--addr"),
                  QStringLiteral("1"), QStringLiteral("--download"), QStringLiteral("5"),
                  QStringLiteral("--dir"), QStringLiteral("his")});
    EXPECT_EQ(bad.Wait(), 2);
    EXPECT_TRUE(bad.Err().contains(QStringLiteral("no history file 5")));
}

// Builds an acquire over TCP at address 1 with a 1 s interval and a 300 ms timeout. The short
// timeout keeps failing cases quick.
QStringList AcquireArgs(const QString& aTcp, const QString& aOut, int aSeconds) {
    return {QStringLiteral("acquire"),
            QStringLiteral("--tcp"),
            aTcp,
            QStringLiteral("--addr"),
            QStringLiteral("1"),
            QStringLiteral("--interval"),
            QStringLiteral("1"),
            QStringLiteral("--seconds"),
            QString::number(aSeconds),
            QStringLiteral("--timeout"),
            QStringLiteral("300"),
            QStringLiteral("--out"),
            aOut};
}

TEST_F(ZybTool, AcquireStopsAndFailsWhenARowCannotBeWritten) {
    // A full disk, as a file size limit: the headers of 8 channels take 2048 bytes and
    // two rows of 16 bytes fit; the third is cut short. Before, the lost rows read back as
    // the channels' low limits and the tool said it saved them.
    TSimProcess sim(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"),
                                QStringLiteral("--channels"), QStringLiteral("8"),
                                QStringLiteral("--wave"), QStringLiteral("const")});
    const QString tcp = sim.Endpoint(QStringLiteral("tcp"));
    ASSERT_FALSE(tcp.isEmpty());
    // The limit is 2048 + 32 + 5 = 2085, so the third row gets only 5 of its 16 bytes.
    TToolRun run(FDir, QStringLiteral("full"), AcquireArgs(tcp, QStringLiteral("full.nhd"), 8),
                 2048 + 2 * 16 + 5);
    const auto started = Clock::now();
    // The run asks for 8 s; exit 1 well under 7 s shows it stopped at the failed write.
    EXPECT_EQ(run.Wait(), 1) << run.Out().toStdString() << run.Err().toStdString();
    EXPECT_LT(Ms(Clock::now() - started), 7000.0) << "the run ends at the failure";
    // Rows are counted from 0, so row 2 is the third row, the one cut short.
    EXPECT_TRUE(run.Err().contains(QStringLiteral("Cannot save row 2 of")))
        << run.Err().toStdString();
    TRecFile f(FDir.File(QStringLiteral("full.nhd")));
    f.LoadFileInfo(true);
    EXPECT_EQ(f.RowCount(), 2);
    TRecInfo stored;
    // The raw record info block is read straight from the file, so its own count is checked apart
    // from RowCount.
    f.ReadX(&stored, sizeof stored, kRecInfoOffset);
    EXPECT_EQ(stored.RecCount.Get(), 2u) << "the header counts only the rows on disk";
    const TSimRecorder twin(1, SimConfig(8, 0, swConst));
    for (int r = 0; r < f.RowCount(); ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_NEAR(f.Cells(r, c), twin.LiveValue(c, 0), 0.01);
}

TEST_F(ZybTool, AcquireThatRecordsNoRowFailsAndSaysWhy) {
    // Byte 7 of an MBAP frame is the function code. Setting its high bit with code 2 forms a
    // Modbus exception reply; the expected message shows the tool's request used function 0x41.
    TScriptPeer exception([](const TBytes& aReq, int) {
        return MbapAnswer(aReq, TBytes{uint8_t(aReq[7] | 0x80), 0x02});
    });
    TScriptPeer refused([](const TBytes& aReq, int) {
        return MbapAnswer(aReq, TBytes{0x41, 0xFD, 0x00}); // a heart beat's answer to all
    });
    // An empty answer sends nothing, so the tool hits its 300 ms timeout.
    TScriptPeer silent([](const TBytes&, int) { return TBytes{}; });
    TScriptPeer noChannels(ClaimingChannels(0));
    const struct {
        const char* Tag;
        int Port;
        const char* Cause;
    } cases[] = {
        {"exception", exception.Port(), "Modbus exception 2 (function 0x41)"},
        {"refused", refused.Port(), "answered the request sent"},
        {"silent", silent.Port(), "never answered"},
        {"nochannels", noChannels.Port(), "reports no channels"},
    };
    // The runs are held by pointer so none is copied when the vector grows; a copy would share the
    // pid, and both destructors would act on it. All four runs are started before any is waited
    // on.
    std::vector<std::unique_ptr<TToolRun>> runs;
    for (const auto& c : cases)
        runs.push_back(std::make_unique<TToolRun>(
            FDir, QString::fromLatin1(c.Tag),
            AcquireArgs(QStringLiteral("127.0.0.1:%1").arg(c.Port),
                        QString::fromLatin1(c.Tag) + QStringLiteral(".nhd"), 2)));
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].Tag);
        // Every failure case must exit 1, give its own cause on stderr, and report saved 0 rows on
        // stdout.
        EXPECT_EQ(runs[i]->Wait(), 1) << runs[i]->Out().toStdString();
        EXPECT_TRUE(runs[i]->Err().contains(QString::fromLatin1(cases[i].Cause)))
            << runs[i]->Err().toStdString();
        EXPECT_TRUE(runs[i]->Out().contains(QStringLiteral("saved 0 rows")));
    }
}

// The simulator keeps sending history past the announced end of a file. The tool must still exit 0
// with a warning.
TEST_F(ZybTool, HistoryOfARecorderThatNeverEndsAFileEnds) {
    TSimProcess sim(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"),
                                QStringLiteral("--endless-history")} +
                    kSimArgs);
    const QString tcp = sim.Endpoint(QStringLiteral("tcp"));
    ASSERT_FALSE(tcp.isEmpty());
    TToolRun run(FDir, QStringLiteral("endless"),
                 {QStringLiteral("history"), QStringLiteral("--tcp"), tcp, QStringLiteral("--addr"),
                  QStringLiteral("1"), QStringLiteral("--download"), QStringLiteral("0"),
                  QStringLiteral("--dir"), QStringLiteral("his")});
    EXPECT_EQ(run.Wait(), 0) << run.Err().toStdString();
    EXPECT_TRUE(run.Err().contains(QStringLiteral("more data than it announced")))
        << run.Err().toStdString();
    const QString name = FDir.File(QStringLiteral("his/HistData0.NHD"));
    // The file stops at the announced size, the same 4248 bytes as a normal history file.
    EXPECT_EQ(QFileInfo(name).size(), 768 + 160 * 3 + 500 * 3 * 2);
    for (const QString& line : run.Err().split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("progress "))) {
            // mid(9) drops the "progress " prefix and chopped(1) drops the last character. The
            // number left must not exceed 100 even though more data arrived than announced.
            EXPECT_LE(line.mid(9).chopped(1).toInt(), 100) << line.toStdString();
        }
    }
}

} // namespace
