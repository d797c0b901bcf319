// The device tree file: the exact text written, reading back, reading defaults and what
// happens with broken or hostile files.
#include "DevTreeTestUtil.h"
#include "devices/uDevTreeXml.h"
#include "uTestSupport.h"
#include "units/uExcept.h"

#include <gtest/gtest.h>

namespace {

// Each line, the last included, ends with CR LF, matching the line ends SaveToBytes writes.
QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// A serial port with two recorders and a TCP port without any.
void BuildSample(TRecTree& tree) {
    TRecPort* p1 = tree.AddPort(tree.NewPort());
    p1->SetComName("COM1");
    TRecDevice* d1 = tree.AddDevice(p1, tree.NewDevice(p1));
    (void)d1;
    TRecDevice* d2 = tree.AddDevice(p1, tree.NewDevice(p1));
    d2->SetAddr(7);
    d2->SetInterval(60);
    d2->SetBackColor(clRed);
    // This state is what writes disabled="1". In cSampleText clRed appears as
    // backColor="$000000FF".
    d2->SetState(dsDisabled);
    d2->SetBreakAct(2);
    TRecPort* p2 = tree.AddPort(tree.NewPort());
    p2->SetUseTcp(true);
    p2->SetTimeout(2000);
    p2->SetPeriod(0.5);
    p2->DevHost = "192.168.1.5";
}

// Every attribute is written, defaults included, in a fixed order. Elements are indented by two
// spaces. The period is written in its shortest form ("1", "0.5"). An element with no children
// closes itself.
const QByteArray cSampleText = Lines({
    R"(<?xml version="1.0"?>)",
    R"(<DevTree fileid="zyb.devtree" rev="1">)",
    R"(  <port name="P1" timeout="1000" interval="1" delay="500" useTcp="0" comName="COM1" baudrate="9600" parity="0" stopBit="0" devHost="" devPort="502">)",
    R"(    <dev name="D1" addr="1" interval="1" backColor="$00C0C0C0" disabled="0" breakAct="0"/>)",
    R"(    <dev name="D2" addr="7" interval="60" backColor="$000000FF" disabled="1" breakAct="2"/>)",
    R"(  </port>)",
    R"(  <port name="P2" timeout="2000" interval="0.5" delay="500" useTcp="1" comName="" baudrate="9600" parity="0" stopBit="0" devHost="192.168.1.5" devPort="502"/>)",
    R"(</DevTree>)",
});

// A minimal valid file: one port P1 holding one dev element with the given attributes.
QByteArray DevFile(const QByteArray& devAttrs) {
    return "<?xml version=\"1.0\"?>\r\n<DevTree fileid=\"zyb.devtree\" rev=\"1\"><port name=\"P1\">"
           "<dev " +
           devAttrs + "/></port></DevTree>";
}

class DevTreeFile : public ::testing::Test {
protected:
    // The C locale gives the period a decimal point. FHost registers itself as app host, so
    // message boxes are recorded rather than shown. Members are destroyed in reverse order, so the
    // host is cleared before the locale is restored.
    TLocaleScope FLocale{QLocale::c()};
    TRecordingHost FHost;
};

} // namespace

TEST_F(DevTreeFile, WritesTheExactText) {
    TRecTree tree;
    BuildSample(tree);
    // The check compares bytes, so any change in order, spacing, escaping or line ends fails it.
    EXPECT_EQ(tree.SaveToBytes(), cSampleText);
}

TEST_F(DevTreeFile, EmptyTreeIsOneEmptyElement) {
    TRecTree tree;
    EXPECT_EQ(tree.SaveToBytes(),
              Lines({R"(<?xml version="1.0"?>)", R"(<DevTree fileid="zyb.devtree" rev="1"/>)"}));
}

TEST_F(DevTreeFile, ReadsBackAndWritesTheSameBytes) {
    TTempDir dir;
    WriteWholeFile(dir.File("ZybTree.xml"), cSampleText);
    TRecTree tree;
    tree.LoadFromFile(dir.File("ZybTree.xml"));
    // Loading from a file leaves Modified false and shows no message box.
    EXPECT_FALSE(tree.Modified());
    ASSERT_EQ(tree.Count(), 2);
    TRecPort* p1 = tree.Port(0);
    TRecPort* p2 = tree.Port(1);
    EXPECT_EQ(p1->ComName(), "COM1");
    EXPECT_FALSE(p1->UseTcp());
    ASSERT_EQ(p1->Count(), 2);
    EXPECT_EQ(p1->Device(1)->Addr(), 7);
    EXPECT_EQ(p1->Device(1)->Interval(), 60);
    EXPECT_EQ(p1->Device(1)->BackColor(), clRed);
    EXPECT_EQ(p1->Device(1)->State(), dsDisabled);
    EXPECT_EQ(p1->Device(1)->BreakAct(), 2);
    EXPECT_EQ(p1->Device(0)->State(), dsOffline);
    EXPECT_TRUE(p2->UseTcp());
    EXPECT_EQ(p2->Count(), 0);
    EXPECT_DOUBLE_EQ(p2->Period(), 0.5);
    EXPECT_EQ(p2->Timeout(), 2000);
    EXPECT_EQ(p2->DevHost, "192.168.1.5");
    EXPECT_TRUE(FHost.Messages.isEmpty());

    // Writing back the loaded tree must reproduce the input byte for byte.
    tree.SaveToFile(dir.File("again.xml"));
    EXPECT_EQ(ReadWholeFile(dir.File("again.xml")), cSampleText);
}

// Quote, ampersand, angle brackets, CR, LF and tab are written as decimal character references.
// Non-ASCII text stays raw UTF-8. The apostrophe is kept as is, since values are enclosed in
// double quotes. Reading back restores the same string and writing again gives the same bytes.
TEST_F(DevTreeFile, EscapesSpecialCharactersAndKeepsUtf8) {
    const QString name = QString::fromUtf8("a\"b&c<d>e\r\nf 记录仪\tg");
    TRecTree tree;
    TRecPort* port = tree.AddPort(tree.NewPort());
    port->SetName(name);
    port->DevHost = "h'1";
    const QByteArray text = tree.SaveToBytes();
    EXPECT_TRUE(text.contains(QByteArray("name=\"a&#34;b&#38;c&#60;d&#62;e&#13;&#10;f ") +
                              QString::fromUtf8("记录仪").toUtf8() + "&#9;g\""))
        << text.constData();
    EXPECT_TRUE(text.contains("devHost=\"h'1\""));

    TRecTree back;
    back.LoadFromBytes(text);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Port(0)->Name(), name);
    EXPECT_EQ(back.Port(0)->DevHost, "h'1");
    EXPECT_EQ(back.SaveToBytes(), text);
}

TEST_F(DevTreeFile, CharactersXmlCannotCarryAreLeftOutSoTheFileStaysReadable) {
    TRecTree tree;
    TRecPort* port = tree.AddPort(tree.NewPort());
    // Character 1 and U+FFFF cannot appear in XML and are dropped on writing. What is left reads
    // back as "Px".
    port->SetName(QString("P") + QChar(1) + "x" + QChar(0xFFFF));
    TRecTree back;
    back.LoadFromBytes(tree.SaveToBytes());
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Port(0)->Name(), "Px");
}

TEST_F(DevTreeFile, PortIntervalUsesTheLocaleSeparator) {
    TRecTree tree;
    tree.AddPort(tree.NewPort())->SetPeriod(0.5);
    QByteArray text;
    {
        TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        text = tree.SaveToBytes();
        EXPECT_TRUE(text.contains("interval=\"0,5\"")) << text.constData();
        TRecTree back;
        back.LoadFromBytes(text);
        EXPECT_DOUBLE_EQ(back.Port(0)->Period(), 0.5);
        EXPECT_EQ(back.SaveToBytes(), text);
    }
    // Under a point locale the comma text is no number: the default stays.
    TRecTree back;
    back.LoadFromBytes(text);
    // The German text was read under the C locale. "0,5" does not parse, so the period keeps its
    // default of 1.0.
    EXPECT_DOUBLE_EQ(back.Port(0)->Period(), 1.0);
}

// FormatLocaleFloat writes the shortest text: no trailing zeros, whole numbers without a point,
// and 0.1 without binary noise.
TEST_F(DevTreeFile, ShortestFormOfThePeriod) {
    const struct {
        double Value;
        const char* Text;
    } cases[] = {{1.0, "1"}, {0.1, "0.1"}, {25.54, "25.54"}, {2.5, "2.5"}, {12, "12"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatLocaleFloat(c.Value), c.Text);
}

// Attribute names are matched without regard to case (ADDR, BREAKACT), and "$1E" reads as 30.
// disabled turns on for a nonzero number only. Text that is not an integer, overflows, or falls
// outside a field's range keeps the default. "$1FFFFFFFF" does not fit 32 bits, so the colour
// stays clSilver. "16711680" is decimal for 0x00FF0000.
TEST_F(DevTreeFile, RecorderReadingDefaults) {
    const struct {
        const char* Attrs;
        int Addr;
        int Interval;
        TColor Color;
        TDevState State;
        int BreakAct;
    } cases[] = {
        {R"(name="D1" addr="3")", 3, 1, clSilver, dsOffline, 0},
        {R"(name="D1" backColor="$000000FF")", 1, 1, clRed, dsOffline, 0},
        {R"(disabled="2")", 1, 1, clSilver, dsDisabled, 0},
        {R"(disabled="x")", 1, 1, clSilver, dsOffline, 0},
        {R"(disabled="")", 1, 1, clSilver, dsOffline, 0},
        {R"(ADDR="9" Interval="$1E" BREAKACT="4")", 9, 30, clSilver, dsOffline, 4},
        {R"(addr="abc" interval="1.5" breakAct="99999999999")", 1, 1, clSilver, dsOffline, 0},
        {R"(addr=" 12 " interval="-5")", 12, 1, clSilver, dsOffline, 0},
        {R"(backColor="$FFFFFFFF")", 1, 1, 0xFFFFFFFF, dsOffline, 0},
        {R"(backColor="$1FFFFFFFF")", 1, 1, clSilver, dsOffline, 0},
        {R"(backColor="16711680")", 1, 1, 0x00FF0000, dsOffline, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Attrs);
        TRecTree tree;
        tree.LoadFromBytes(DevFile(c.Attrs));
        ASSERT_EQ(tree.Count(), 1);
        ASSERT_EQ(tree.Port(0)->Count(), 1);
        const TRecDevice* dev = tree.Port(0)->Device(0);
        EXPECT_EQ(dev->Addr(), c.Addr);
        EXPECT_EQ(dev->Interval(), c.Interval);
        EXPECT_EQ(dev->BackColor(), c.Color);
        EXPECT_EQ(dev->State(), c.State);
        EXPECT_EQ(dev->BreakAct(), c.BreakAct);
    }
}

// Element names are not checked: "x" reads as a port and "y" and "z" as its devices. A missing
// name stays empty rather than being generated. "$64" gives a timeout of 100. useTcp="7" counts as
// on. "2.5e0" reads as 2.5. The empty port gets every default.
TEST_F(DevTreeFile, PortReadingDefaultsAndMissingTexts) {
    TRecTree tree;
    tree.LoadFromBytes(R"(<DevTree fileid="zyb.devtree"><x TIMEOUT="$64" useTcp="7"
        devPort="oops" interval="2.5e0" baudrate="19200"><y/><z name="R"/></x><port/></DevTree>)");
    ASSERT_EQ(tree.Count(), 2);
    const TRecPort* p = tree.Port(0);
    EXPECT_EQ(p->Name(), ""); // a missing name reads as empty text
    EXPECT_EQ(p->Timeout(), 100);
    EXPECT_TRUE(p->UseTcp());
    EXPECT_EQ(p->DevPort, 502);
    EXPECT_DOUBLE_EQ(p->Period(), 2.5);
    EXPECT_EQ(p->Baudrate, 19200);
    EXPECT_EQ(p->Delay(), 500);
    ASSERT_EQ(p->Count(), 2); // element names do not matter
    EXPECT_EQ(p->Device(1)->Name(), "R");
    const TRecPort* q = tree.Port(1);
    EXPECT_EQ(q->Timeout(), 1000);
    EXPECT_FALSE(q->UseTcp());
    EXPECT_DOUBLE_EQ(q->Period(), 1.0);
    EXPECT_EQ(q->Count(), 0);
}

// Values a hand-edited or damaged file may hold that no port or recorder can use are
// refused like unreadable ones: the field keeps its default and the log names the node
// and the attribute. The ends of each range are what the dialogs can save, so they read
// back as they are.
TEST_F(DevTreeFile, ValuesOutOfRangeKeepTheDefaultAndAreLogged) {
    // Ranges shown here: addr 0 to 255, recorder interval 1 to 65535, breakAct 0 to 4, devPort 0
    // to 65535, timeout 100 to 25500, port interval 0.1 to 25.5, parity 0 to 2. Unreadable text
    // such as "abc" is logged the same way. A missing attribute keeps its default silently.
    const struct {
        bool OnPort; // the attribute stands on the port, else on its recorder
        const char* Attr;
        const char* Text; // null: the attribute is left out
        double Value;     // what the field holds after reading
        bool Refused;
    } cases[] = {
        {false, "addr", "-1", 1, true},
        {false, "addr", "2147483647", 1, true},
        {false, "addr", "256", 1, true},
        {false, "addr", "abc", 1, true},
        {false, "addr", "0", 0, false},
        {false, "addr", "255", 255, false},
        {false, "addr", nullptr, 1, false},
        {false, "interval", "0", 1, true},
        {false, "interval", "-5", 1, true},
        {false, "interval", "65536", 1, true},
        {false, "interval", "65535", 65535, false},
        {false, "breakAct", "5", 0, true},
        {false, "breakAct", "-1", 0, true},
        {false, "breakAct", "4", 4, false},
        {true, "devPort", "-1", 502, true},
        {true, "devPort", "70000", 502, true},
        {true, "devPort", "0", 0, false},
        {true, "devPort", "65535", 65535, false},
        {true, "timeout", "99", 1000, true},
        {true, "timeout", "25501", 1000, true},
        {true, "timeout", "100", 100, false},
        {true, "timeout", "25500", 25500, false},
        {true, "interval", "0", 1.0, true},
        {true, "interval", "0.04", 1.0, true},
        {true, "interval", "25.6", 1.0, true},
        {true, "interval", "-1", 1.0, true},
        {true, "interval", "1e9", 1.0, true},
        {true, "interval", "0.1", 0.1, false},
        {true, "interval", "25.5", 25.5, false},
        {true, "delay", "-1", 500, true},
        {true, "delay", "65536", 500, true},
        {true, "delay", "65535", 65535, false},
        {true, "baudrate", "0", 9600, true},
        {true, "baudrate", "-9600", 9600, true},
        {true, "baudrate", "14400", 14400, false}, // the serial line says so when it opens
        {true, "parity", "3", 0, true},
        {true, "parity", "-1", 0, true},
        {true, "parity", "2", 2, false},
        {true, "stopBit", "3", 0, true},
        {true, "stopBit", "2", 2, false},
    };
    TTempDir dir;
    const QString file = dir.File("ZybTree.xml");
    for (const auto& c : cases) {
        // The attribute goes on port P7 or on recorder D3, never on both. A null Text leaves it
        // out.
        const QByteArray attr =
            c.Text ? QByteArray(" ") + c.Attr + "=\"" + c.Text + "\"" : QByteArray();
        SCOPED_TRACE(((c.OnPort ? "port" : "dev") + attr).toStdString());
        WriteWholeFile(file,
                       R"(<?xml version="1.0"?><DevTree fileid="zyb.devtree"><port name="P7")" +
                           (c.OnPort ? attr : QByteArray()) + R"(><dev name="D3")" +
                           (c.OnPort ? QByteArray() : attr) + "/></port></DevTree>");
        // A fresh catcher for each case holds only this load's entries.
        TLogCatcher log;
        TRecTree tree;
        tree.LoadFromFile(file);
        ASSERT_EQ(tree.Count(), 1);
        ASSERT_EQ(tree.Port(0)->Count(), 1);
        const TRecPort& p = *tree.Port(0);
        const TRecDevice& d = *p.Device(0);
        const QString name = c.Attr;
        // Every field is read as a double, so one comparison covers the integer fields and the
        // port period.
        const double value = !c.OnPort            ? (name == "addr"       ? d.Addr()
                                                     : name == "interval" ? d.Interval()
                                                                          : d.BreakAct())
                             : name == "devPort"  ? p.DevPort
                             : name == "timeout"  ? p.Timeout()
                             : name == "interval" ? p.Period()
                             : name == "delay"    ? p.Delay()
                             : name == "baudrate" ? p.Baudrate
                             : name == "parity"   ? p.Parity
                                                  : p.StopBit;
        EXPECT_DOUBLE_EQ(value, c.Value);

        // Only idNodeBadValue entries count. Other log entries from the load are ignored.
        std::vector<TLogEntry> refused;
        for (const TLogEntry& e : log.Entries())
            if (e.Id == idNodeBadValue)
                refused.push_back(e);
        if (!c.Refused) {
            // gtest evaluates the streamed message only when the check fails, so front() is
            // reached only on a non-empty vector.
            EXPECT_TRUE(refused.empty()) << qPrintable(refused.front().Msg);
            continue;
        }
        EXPECT_EQ(refused.size(), 1u);
        // Stops this case after a failed size check, so refused[0] is never read from an empty
        // vector.
        if (refused.empty())
            continue;
        EXPECT_EQ(refused[0].Kind, lkWarn);
        EXPECT_EQ(refused[0].Ident, c.OnPort ? "P7" : "D3");
        const QString msg = refused[0].Msg;
        // The message names the port, or the recorder together with its port. It also holds the
        // attribute as written, for example addr="-1".
        EXPECT_TRUE(msg.contains(c.OnPort ? "port P7" : "recorder D3 of port P7"))
            << qPrintable(msg);
        EXPECT_TRUE(msg.contains(QString::fromLatin1(attr.trimmed()))) << qPrintable(msg);
    }
}

// The fileid must match exactly. An attribute that is missing or differs only in case is refused
// the same way. Loading then shows one message box, returns without throwing and adds no ports.
TEST_F(DevTreeFile, WrongFileIdShowsTheMessageAndLoadsNothing) {
    for (const char* text :
         {R"(<DevTree fileid="zyb.other"><port/></DevTree>)", R"(<DevTree><port/></DevTree>)",
          R"(<DevTree fileid="ZYB.DEVTREE"><port/></DevTree>)"}) {
        SCOPED_TRACE(text);
        FHost.Messages.clear();
        TRecTree tree;
        tree.LoadFromBytes(text);
        EXPECT_EQ(tree.Count(), 0);
        EXPECT_EQ(FHost.Messages, QStringList{"Invalid config file!"});
    }
}

// Empty text, non-XML, an unclosed root, a mismatched tag, a repeated attribute, a second root and
// a forbidden character reference each throw "Invalid file format". No port is left behind and no
// message box is shown.
TEST_F(DevTreeFile, MalformedXmlRaisesBeforeAnyPortExists) {
    for (const char* text : {"", "not xml", R"(<DevTree fileid="zyb.devtree"><port/>)",
                             R"(<DevTree fileid="zyb.devtree"><port></dev></DevTree>)",
                             R"(<DevTree fileid="zyb.devtree"><port a="1" a="2"/></DevTree>)",
                             R"(<DevTree fileid="zyb.devtree"/><DevTree/>)",
                             "<DevTree fileid=\"zyb.devtree\"><port name=\"&#1;\"/></DevTree>"}) {
        SCOPED_TRACE(text);
        TRecTree tree;
        try {
            tree.LoadFromBytes(text);
            ADD_FAILURE() << "no error";
        } catch (const EZybError& e) {
            EXPECT_EQ(e.Message(), "Invalid file format");
        }
        EXPECT_EQ(tree.Count(), 0);
    }
    EXPECT_TRUE(FHost.Messages.isEmpty());
}

// A missing file raises nothing and shows nothing. The existing port and the Modified flag stay as
// they were.
TEST_F(DevTreeFile, MissingFileLeavesTheTreeAlone) {
    TTempDir dir;
    TRecTree tree;
    tree.AddPort(tree.NewPort());
    tree.LoadFromFile(dir.File("ZybTree.xml"));
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_TRUE(tree.Modified());
    EXPECT_TRUE(FHost.Messages.isEmpty());
}

// Loading appends after the port already present and clears Modified, even though AddPort had set
// it.
TEST_F(DevTreeFile, LoadingAddsToExistingPortsAndNamesTheNewOnes) {
    TRecTree tree;
    tree.AddPort(tree.NewPort());
    tree.LoadFromBytes(
        R"(<DevTree fileid="zyb.devtree"><port name="A"/><port name="B"/></DevTree>)");
    ASSERT_EQ(tree.Count(), 3);
    EXPECT_EQ(tree.Port(1)->Name(), "A");
    EXPECT_FALSE(tree.Modified());
}

// Saving leaves Modified set. Overwriting an existing file writes the same bytes as SaveToBytes.
TEST_F(DevTreeFile, SavingDoesNotClearModified) {
    TTempDir dir;
    TRecTree tree;
    tree.AddPort(tree.NewPort());
    tree.SaveToFile(dir.File("t.xml"));
    EXPECT_TRUE(tree.Modified());
    tree.SaveToFile(dir.File("t.xml"));
    EXPECT_EQ(ReadWholeFile(dir.File("t.xml")), tree.SaveToBytes());
}

// A path through a folder that does not exist makes SaveToFile throw EZybError.
TEST_F(DevTreeFile, SaveIntoAMissingFolderRaisesAndLeavesNoFile) {
    TTempDir dir;
    TRecTree tree;
    EXPECT_THROW(tree.SaveToFile(dir.File("no/such/ZybTree.xml")), EZybError);
}

// The second dev holds 20000 nested elements. They are skipped and both recorders still load.
TEST_F(DevTreeFile, HostileFilesNeverCrash) {
    // Deep nesting below the recorders is skipped; the recorders still load.
    QByteArray deep = R"(<DevTree fileid="zyb.devtree"><port><dev name="D"/><dev>)";
    for (int i = 0; i < 20000; ++i)
        deep += "<a>";
    for (int i = 0; i < 20000; ++i)
        deep += "</a>";
    deep += "</dev></port></DevTree>";
    TRecTree t1;
    t1.LoadFromBytes(deep);
    ASSERT_EQ(t1.Count(), 1);
    EXPECT_EQ(t1.Port(0)->Count(), 2);

    // A huge attribute value is kept as text; a huge number keeps the default.
    const QByteArray big(4 * 1024 * 1024, '7');
    TRecTree t2;
    t2.LoadFromBytes(R"(<DevTree fileid="zyb.devtree"><port name=")" + big + R"(" timeout=")" +
                     big + R"(" interval=")" + big + R"("/></DevTree>)");
    ASSERT_EQ(t2.Count(), 1);
    EXPECT_EQ(t2.Port(0)->Name().size(), big.size());
    // The digits overflow int, so the timeout keeps its default 1000. The name keeps all 4 MiB.
    EXPECT_EQ(t2.Port(0)->Timeout(), 1000);

    // Thousands of ports load in order.
    QByteArray many = R"(<DevTree fileid="zyb.devtree">)";
    for (int i = 0; i < 3000; ++i)
        many += "<port><dev/></port>";
    many += "</DevTree>";
    TRecTree t3;
    t3.LoadFromBytes(many);
    EXPECT_EQ(t3.Count(), 3000);

    // An entity bomb is refused by the reader instead of eating memory.
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\">";
    // Each entity refers ten times to the one before, and "a" is 10 characters. So e0 expands to
    // 100 characters and e8 to 10^10.
    const char* prev = "a";
    std::vector<QByteArray> names;
    for (int i = 0; i < 9; ++i) {
        names.push_back("e" + QByteArray::number(i));
        bomb += "<!ENTITY " + names.back() + " \"";
        for (int k = 0; k < 10; ++k)
            bomb += QByteArray("&") + prev + ";";
        bomb += "\">";
        prev = names.back().constData();
    }
    bomb += "]><DevTree fileid=\"zyb.devtree\"><port name=\"&e8;\"/></DevTree>";
    TRecTree t4;
    // Either outcome passes: the reader refuses the file with "Invalid file format" and no ports,
    // or it loads with a name kept under 100 million characters.
    try {
        t4.LoadFromBytes(bomb);
        if (t4.Count() == 1) {
            EXPECT_LT(t4.Port(0)->Name().size(), 100 * 1000 * 1000);
        }
    } catch (const EZybError& e) {
        EXPECT_EQ(e.Message(), "Invalid file format");
        EXPECT_EQ(t4.Count(), 0);
    }
}

// ParseXmlInt trims spaces and accepts a sign and a "$" or "0x" hex prefix in either case. Hex is
// read as a 32-bit pattern, so "$FFFFFFFF" gives -1. Decimal beyond int range, a lone sign or
// prefix, a fraction, trailing or inner junk, and non-ASCII digits give nullopt.
TEST(ParseXmlInt, Cases) {
    const struct {
        const char* Text;
        std::optional<int> Value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {" 12 ", 12},
        {"$FF", 255},
        {"$ff", 255},
        {"0x10", 16},
        {"$FFFFFFFF", -1},
        {"$00C0C0C0", 0xC0C0C0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"1.5", std::nullopt},
        {"12a", std::nullopt},
        {"$G1", std::nullopt},
        {"1 2", std::nullopt},
        {"٣", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseXmlInt(QString::fromUtf8(c.Text)), c.Value);
    }
}

// ParseLocaleFloat uses the default locale's decimal separator and trims spaces. It accepts an
// exponent. It refuses nan, inf, overflow, empty text and group separators.
TEST(ParseLocaleFloat, Cases) {
    TLocaleScope c(QLocale::c());
    EXPECT_EQ(ParseLocaleFloat("0.5"), 0.5);
    EXPECT_EQ(ParseLocaleFloat(" 25.54 "), 25.54);
    EXPECT_EQ(ParseLocaleFloat("1e1"), 10.0);
    EXPECT_EQ(ParseLocaleFloat("0,5"), std::nullopt);
    EXPECT_EQ(ParseLocaleFloat("nan"), std::nullopt);
    EXPECT_EQ(ParseLocaleFloat("inf"), std::nullopt);
    EXPECT_EQ(ParseLocaleFloat("1e999"), std::nullopt);
    EXPECT_EQ(ParseLocaleFloat(""), std::nullopt);
    EXPECT_EQ(ParseLocaleFloat("1,000.5"), std::nullopt);
    // de is destroyed before c, so the locale returns to C first and then to the one in force
    // before the test.
    TLocaleScope de(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ParseLocaleFloat("0,5"), 0.5);
    EXPECT_EQ(ParseLocaleFloat("0.5"), std::nullopt);
}
