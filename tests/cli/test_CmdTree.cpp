// zybtool tree: listing a device tree file and writing it back.
#include "uTestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct TTreeRun {
    int Code;
    QString Out;
    QString Err;
};

// The locale comes through both LC_ALL and LANG, C by default. Exit code and output are read once
// the process has finished or the 30-second wait has run out.
TTreeRun RunTreeTool(const QStringList& args, const QString& locale = QStringLiteral("C")) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
    p.setProcessEnvironment(env);
    TTempDir cwd; // the tool reads its settings from the current folder
    p.setWorkingDirectory(cwd.Path());
    p.start(BinDir() + "/zybtool", QStringList{"tree"} + args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The exact bytes a save must produce: CRLF line ends, quotes and the ampersand written as numeric
// entities, and port intervals with a comma decimal ("0,5", "25,54").
const QByteArray cWritten =
    "<?xml version=\"1.0\"?>\r\n"
    "<DevTree fileid=\"zyb.devtree\" rev=\"1\">\r\n"
    "  <port name=\"P1\" timeout=\"1000\" interval=\"0,5\" delay=\"500\" useTcp=\"0\" "
    "comName=\"COM3\" baudrate=\"19200\" parity=\"2\" stopBit=\"1\" devHost=\"\" "
    "devPort=\"502\">\r\n"
    "    <dev name=\"D1\" addr=\"1\" interval=\"1\" backColor=\"$00C0C0C0\" disabled=\"0\" "
    "breakAct=\"0\"/>\r\n"
    "    <dev name=\"&#34;Kiln&#34; &#38; 炉\" addr=\"12\" interval=\"60\" "
    "backColor=\"$000000FF\" disabled=\"1\" breakAct=\"3\"/>\r\n"
    "  </port>\r\n"
    "  <port name=\"P2\" timeout=\"500\" interval=\"25,54\" delay=\"0\" useTcp=\"1\" comName=\"\" "
    "baudrate=\"9600\" parity=\"0\" stopBit=\"0\" devHost=\"192.168.0.7\" devPort=\"4001\"/>\r\n"
    "</DevTree>\r\n";

} // namespace

TEST(CmdTree, ListsPortsAndRecorders) {
    TTempDir dir;
    WriteWholeFile(dir.File("ZybTree.xml"), cWritten);
    const TTreeRun r = RunTreeTool({dir.File("ZybTree.xml")});
    EXPECT_EQ(r.Code, 0) << qPrintable(r.Err);
    // The expected listing shows the serial port's parity 2 as E and stopBit 1 as 1.5, and the TCP
    // port as host:port. Device names are printed with their entities decoded, each followed by a
    // state text that depends on whether it is disabled.
    EXPECT_EQ(r.Out, QString::fromUtf8("P1[COM3, 19200, E, 8, 1.5]\n"
                                       "  D1[1]  Deice is not sync.\n"
                                       "  \"Kiln\" & 炉[12]  Device Disabled.\n"
                                       "P2[192.168.0.7:4001]\n"));
}

TEST(CmdTree, SaveWritesTheSameBytesUnderTheFilesLocale) {
    TTempDir dir;
    WriteWholeFile(dir.File("ZybTree.xml"), cWritten);
    // Under a German locale, whose decimal separator is a comma, saving reproduces the file byte
    // for byte, "0,5" included.
    const TTreeRun r =
        RunTreeTool({dir.File("ZybTree.xml"), "--save", dir.File("out.xml")}, "de_DE.UTF-8");
    ASSERT_EQ(r.Code, 0) << qPrintable(r.Err);
    EXPECT_EQ(ReadWholeFile(dir.File("out.xml")), cWritten);
}

TEST(CmdTree, UnderAPointLocaleTheCommaPeriodFallsBackToTheDefault) {
    TTempDir dir;
    WriteWholeFile(dir.File("ZybTree.xml"), cWritten);
    // Under the C locale a comma interval does not parse, and both ports are written back with
    // interval 1.
    const TTreeRun r = RunTreeTool({dir.File("ZybTree.xml"), "--save", dir.File("out.xml")});
    ASSERT_EQ(r.Code, 0) << qPrintable(r.Err);
    const QByteArray out = ReadWholeFile(dir.File("out.xml"));
    EXPECT_TRUE(out.contains("name=\"P1\" timeout=\"1000\" interval=\"1\" "));
    EXPECT_TRUE(out.contains("name=\"P2\" timeout=\"500\" interval=\"1\" "));
}

TEST(CmdTree, BadFilesFailWithTheirMessage) {
    TTempDir dir;
    const struct {
        const char* Name;
        QByteArray Text;
        const char* Message;
    } cases[] = {
        {"wrongid.xml", "<DevTree fileid=\"x\"><port/></DevTree>", "Invalid config file!"},
        {"broken.xml", "<DevTree fileid=\"zyb.devtree\"><port>", "Invalid file format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteWholeFile(dir.File(c.Name), c.Text);
        const TTreeRun r = RunTreeTool({dir.File(c.Name), "--save", dir.File("out.xml")});
        // A bad file exits with 1, prints nothing on stdout, and leaves no saved file.
        EXPECT_EQ(r.Code, 1);
        EXPECT_TRUE(r.Err.contains(c.Message)) << qPrintable(r.Err);
        EXPECT_TRUE(r.Out.isEmpty());
        EXPECT_FALSE(QFile::exists(dir.File("out.xml")));
    }
    // A missing input file is also exit code 1, not a usage error.
    const TTreeRun missing = RunTreeTool({dir.File("none.xml")});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_TRUE(missing.Err.contains("no such file")) << qPrintable(missing.Err);
}

TEST(CmdTree, UsageErrors) {
    // No file, --save without a target, a second file, and an unknown option each count as usage
    // errors: exit 2 with a pointer to --help.
    for (const QStringList& args :
         {QStringList{}, QStringList{"a.xml", "--save"}, QStringList{"a.xml", "b.xml"},
          QStringList{"a.xml", "--bogus"}}) {
        SCOPED_TRACE(qPrintable(args.join(' ')));
        const TTreeRun r = RunTreeTool(args);
        EXPECT_EQ(r.Code, 2);
        EXPECT_TRUE(r.Err.contains("--help")) << qPrintable(r.Err);
    }
}
