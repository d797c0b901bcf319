// Display configuration: the ruler and line sections, the palette keys, and the
// process-wide object that writes every section when the program ends.
#include "docs/uZybConfig.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Each test runs against its own ini in a temporary folder, and the app utilities are restarted
// whenever that file is replaced.
class ZybConfigTest : public ::testing::Test {
protected:
    // An empty ini means every section is missing.
    void SetUp() override { Start(QByteArray()); }
    void TearDown() override {
        // The global is freed before the app utilities end, since freeing it writes every section
        // to the ini.
        FreeZybCfg();
        DoneAppUtils();
    }
    void Start(const QByteArray& aIni) {
        // Shut down first, so the rewritten file is read fresh when InitTestAppUtils starts again
        // on the folder.
        DoneAppUtils();
        WriteWholeFile(Ini(), aIni);
        InitTestAppUtils(FDir.Path());
    }
    QString Ini() const { return FDir.File("zyb.ini"); }
    // What is in the file now, read by a separate reader.
    QVariant OnDisk(const QString& aKey) const {
        QSettings s(Ini(), QSettings::IniFormat);
        return s.value(aKey);
    }
    // The top-level groups of the ini on disk, that is, its section names.
    QStringList SectionsOnDisk() const {
        QSettings s(Ini(), QSettings::IniFormat);
        return s.childGroups();
    }
    TTempDir FDir;
};

TEST_F(ZybConfigTest, MissingSectionsReadAsDefaults) {
    TZybCfg cfg;
    // Ruler defaults: disabled, on the left, range 0 to 100, not inverted, no autoscale, 10 scale
    // steps and width 50.
    for (const TCfgRuler& r : cfg.Rulers) {
        EXPECT_FALSE(r.Enable);
        EXPECT_FALSE(r.LocRight);
        EXPECT_EQ(r.Min, 0.0);
        EXPECT_EQ(r.Max, 100.0);
        EXPECT_FALSE(r.Invert);
        EXPECT_FALSE(r.AutoScale);
        EXPECT_EQ(r.ScaleNum, 10);
        EXPECT_EQ(r.Width, 50);
    }
    // Line defaults: hidden, value 0, style 0, colour 0x800080.
    for (const TCfgLine& l : cfg.Lines) {
        EXPECT_FALSE(l.Visible);
        EXPECT_EQ(l.Value, 0.0);
        EXPECT_EQ(l.Style, 0);
        EXPECT_EQ(l.Color, 0x800080u);
    }
    // Section names are 1-based: Rulers[0] reads "Ruler1" and Lines[7] reads "Line8".
    EXPECT_EQ(cfg.Rulers[0].Sect(), "Ruler1");
    EXPECT_EQ(cfg.Rulers[3].Sect(), "Ruler4");
    EXPECT_EQ(cfg.Lines[0].Sect(), "Line1");
    EXPECT_EQ(cfg.Lines[7].Sect(), "Line8");
}

TEST_F(ZybConfigTest, RecordsReadTheirOwnSection) {
    Start("[Ruler2]\nEnable=1\nLocRight=1\nMin=-5.5\nMax=250\nInvert=1\nAutoScale=1\n"
          "ScaleNum=4\nWidth=70\n"
          "[Line8]\nVisible=1\nValue=42.25\nStyle=3\nColor=255\n");
    TZybCfg cfg;
    const TCfgRuler& r = cfg.Rulers[1];
    EXPECT_TRUE(r.Enable);
    EXPECT_TRUE(r.LocRight);
    EXPECT_EQ(r.Min, -5.5);
    EXPECT_EQ(r.Max, 250.0);
    EXPECT_TRUE(r.Invert);
    EXPECT_TRUE(r.AutoScale);
    EXPECT_EQ(r.ScaleNum, 4);
    EXPECT_EQ(r.Width, 70);
    // Only Ruler2 and Line8 are in the file; the neighbouring records keep their defaults.
    EXPECT_FALSE(cfg.Rulers[0].Enable);
    const TCfgLine& l = cfg.Lines[7];
    EXPECT_TRUE(l.Visible);
    EXPECT_EQ(l.Value, 42.25);
    EXPECT_EQ(l.Style, 3);
    EXPECT_EQ(l.Color, 255u);
    EXPECT_FALSE(cfg.Lines[6].Visible);
}

TEST_F(ZybConfigTest, EndingTheProgramWritesAllTwelveSections) {
    CreateZybCfg();
    // Creating the global writes nothing; freeing it writes 8 Line and 4 Ruler sections, defaults
    // included.
    EXPECT_TRUE(SectionsOnDisk().isEmpty());
    FreeZybCfg();
    QStringList want;
    for (int i = 1; i <= 8; ++i)
        want << QStringLiteral("Line%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        want << QStringLiteral("Ruler%1").arg(i);
    // childGroups promises no order, so both lists are sorted before they are compared.
    QStringList got = SectionsOnDisk();
    got.sort();
    want.sort();
    EXPECT_EQ(got, want);
    EXPECT_EQ(OnDisk("Ruler3/Width").toInt(), 50);
    EXPECT_EQ(OnDisk("Line5/Color").toInt(), 0x800080);
    EXPECT_EQ(OnDisk("Line5/Visible").toInt(), 0);
}

TEST_F(ZybConfigTest, SaveAndLoadRoundTripAndLoadDiscardsEdits) {
    {
        TZybCfg cfg;
        // Save writes these values; the edits after it are never saved, and Load replaces them
        // with what Save wrote.
        cfg.Rulers[3].Min = 1e-3;
        cfg.Rulers[3].Max = -12345.678;
        cfg.Rulers[3].Enable = true;
        cfg.Lines[2].Value = 3.14159265358979;
        cfg.Lines[2].Color = 0xF0CAA6;
        cfg.Lines[2].Style = 4;
        cfg.Save();
        cfg.Rulers[3].Max = 7;
        cfg.Lines[2].Visible = true;
        cfg.Load();
        EXPECT_EQ(cfg.Rulers[3].Max, -12345.678);
        EXPECT_FALSE(cfg.Lines[2].Visible);
    }
    // A fresh object reads the values Save left in the file.
    TZybCfg again;
    EXPECT_EQ(again.Rulers[3].Min, 1e-3);
    EXPECT_TRUE(again.Rulers[3].Enable);
    // DOUBLE_EQ allows for the last bits of the long constant lost through the text form; the
    // other values are checked exactly.
    EXPECT_DOUBLE_EQ(again.Lines[2].Value, 3.14159265358979);
    EXPECT_EQ(again.Lines[2].Color, 0xF0CAA6u);
    EXPECT_EQ(again.Lines[2].Style, 4);
}

TEST_F(ZybConfigTest, DefaultLinesTakePaletteColoursAndLeaveRulersAndFile) {
    Start("[Line1]\nVisible=1\nValue=9\nStyle=2\nColor=1\n[Ruler1]\nEnable=1\n");
    TZybCfg cfg;
    // DefaultLines works in memory only: each line becomes hidden with value 0, style 0 and
    // palette colour i, while the rulers and the file keep what was loaded.
    cfg.DefaultLines();
    for (int i = 0; i < kLineCount; ++i) {
        EXPECT_FALSE(cfg.Lines[size_t(i)].Visible);
        EXPECT_EQ(cfg.Lines[size_t(i)].Value, 0.0);
        EXPECT_EQ(cfg.Lines[size_t(i)].Style, 0);
        EXPECT_EQ(cfg.Lines[size_t(i)].Color, DefaultPaletteColor(i));
    }
    EXPECT_TRUE(cfg.Rulers[0].Enable);
    EXPECT_EQ(OnDisk("Line1/Value").toInt(), 9);
}

TEST_F(ZybConfigTest, PaletteDefaultsKeysAndRoundTrip) {
    EXPECT_EQ(DefaultPaletteColor(0), 0x0000FFu);
    EXPECT_EQ(DefaultPaletteColor(10), 0xF0CAA6u);
    EXPECT_EQ(DefaultPaletteColor(11), 0x808000u);
    EXPECT_EQ(DefaultPaletteColor(13), 0x00FF00u);
    EXPECT_EQ(PaletteKey(11), "Color11");

    // Palette entries live in ViewSet as ColorN keys; a missing or unparsable value falls back to
    // DefaultPaletteColor(N).
    Start("[ViewSet]\nColor3=123\nColor11=abc\n");
    auto colors = ReadPalette();
    EXPECT_EQ(colors[3], 123u);
    EXPECT_EQ(colors[11], 0x808000u); // unparsable: default
    EXPECT_EQ(colors[0], 0x0000FFu);

    colors[5] = 0xFF00000Fu; // a system colour keeps its high byte
    colors[6] = 0xFFFFFFu;
    // Colours are written as decimal integers, so 0xFFFFFF appears as 16777215, and the round trip
    // returns every entry unchanged.
    WritePalette(colors);
    EXPECT_EQ(OnDisk("ViewSet/Color6").toString(), "16777215");
    const auto back = ReadPalette();
    EXPECT_EQ(back, colors);
}

TEST_F(ZybConfigTest, GlobalExistsOnlyBetweenCreateAndFree) {
    EXPECT_FALSE(HasZybCfg());
    // Asking for the global before CreateZybCfg throws instead of returning an object.
    EXPECT_THROW(ZybCfg(), std::exception);
    CreateZybCfg();
    EXPECT_TRUE(HasZybCfg());
    ZybCfg().Lines[0].Visible = true;
    FreeZybCfg();
    EXPECT_FALSE(HasZybCfg());
    // The edit made through ZybCfg() reached the file only because FreeZybCfg wrote it.
    EXPECT_EQ(OnDisk("Line1/Visible").toInt(), 1);
}

} // namespace
