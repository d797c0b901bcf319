/*
 * Tests the application utilities: the Modbus CRC and hex-dump helpers, file listing by mask, the
 * TIniFile settings wrapper with its batches, and the start-up and logging done by InitAppUtils,
 * WriteAppLog and DoneAppUtils. The fixture starts the utilities in a temporary program folder
 * with a fixed UTC stamp, so the log file's path is known in advance. It ends them again after
 * each test.
 */
#include "uTestSupport.h"
#include "units/uAppUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace {

// Brings the utilities up in a temporary program folder and down again.
class AppUtilsFixture : public ::testing::Test {
protected:
    // A null ini, the default, writes no settings file, so the utilities start on their defaults.
    void Start(const QByteArray& ini = {}) { StartIn(FDir, ini); }
    void StartIn(const TTempDir& dir, const QByteArray& ini) {
        if (!ini.isNull())
            WriteWholeFile(dir.File("zyb.ini"), ini);
        TAppStartOptions o;
        o.ProgramDir = dir.Path();
        o.IniName = "zyb.ini";
        o.ChangeDir = false;
        // The fixed stamp fixes the log's folder and file name, which LogName spells out.
        o.UtcStamp = QDateTime(QDate(2021, 1, 19), QTime(8, 5), Qt::UTC);
        InitAppUtils(o);
    }
    // Runs after every test, including the level test, which already ends the utilities at the end
    // of each of its rounds.
    void TearDown() override { DoneAppUtils(); }
    static QString LogName(const TTempDir& dir) {
        return dir.File("Data/Log/202101/zyb190805.log");
    }
    QString LogName() const { return LogName(FDir); }

    TTempDir FDir;
};

// One hook call as the level test records it: the entry's id and kind.
struct TEntry {
    int Id;
    TLogKind Kind;
};

} // namespace

TEST(ModbusCrc, KnownFrames) {
    const uint8_t read1[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01};
    // The CRC is checked byte by byte, low byte 0x84 and high byte 0x0A, as they are placed in a
    // frame.
    const uint16_t crc = ModbusCrc16(read1, sizeof read1);
    EXPECT_EQ(crc & 0xFF, 0x84);
    EXPECT_EQ(crc >> 8, 0x0A);
    const uint8_t read4[] = {0x11, 0x04, 0x00, 0x08, 0x00, 0x01};
    EXPECT_EQ(ModbusCrc16(read4, sizeof read4), 0x98B2);
    // With no bytes, the CRC keeps its start value 0xFFFF.
    EXPECT_EQ(ModbusCrc16(nullptr, 0), 0xFFFF);
}

TEST(BytesToHex, Cases) {
    const uint8_t bytes[] = {0x00, 0x0A, 0xFF, 0x7b};
    // Each byte gives two upper-case hex digits, separated by single spaces with none at the end.
    EXPECT_EQ(BytesToHex(bytes, 4), "00 0A FF 7B");
    EXPECT_EQ(BytesToHex(bytes, 1), "00");
    EXPECT_EQ(BytesToHex(bytes, 0), "");
}

TEST(ListFiles, MaskMatchesAnyCaseAndSkipsFolders) {
    TTempDir dir;
    for (const char* name : {"a.NHD", "b.nhd", "c.Nhd.txt", "d.txt"})
        WriteWholeFile(dir.File(name), "x");
    QDir(dir.Path()).mkdir("e.nhd");
    QStringList list{"kept"};
    // The mask matches names in any case, but only whole names, so c.Nhd.txt is left out; the
    // folder e.nhd is skipped too. The found paths are appended after what the list already held.
    ListFiles(dir.Path(), "*.NHD", &list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0], "kept");
    list.removeFirst();
    // The order of the found files is not part of the check, so the list is sorted first.
    list.sort();
    EXPECT_EQ(list, QStringList({dir.File("a.NHD"), dir.File("b.nhd")}));

    ListFiles(dir.Path(), "*.NHD", nullptr); // nothing to fill: nothing happens
    QStringList none;
    // A folder that does not exist adds nothing.
    ListFiles(dir.File("missing"), "*", &none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(IniFile, MissingFileGivesDefaultsAndFirstWriteCreatesIt) {
    TTempDir dir;
    const QString name = dir.File("s.ini");
    // Each read returns its default while the key is absent.
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("ExeSet", "Lang", "zh_CN"), "zh_CN");
    EXPECT_EQ(ini.ReadInteger("ExeSet", "LogLevel", 5), 5);
    EXPECT_FALSE(ini.ReadBool("ExeSet", "Mode", false));
    EXPECT_FALSE(QFile::exists(name)) << "reading must not create the file";

    ini.WriteBool("ExeSet", "Mode", true);
    ini.WriteString("ExeSet", "Lang", "en");
    ini.WriteInteger("ViewSet", "Color", -16777216);
    // A second reader sees the values at once: every write reaches the file.
    TIniFile other(name);
    EXPECT_TRUE(other.ReadBool("ExeSet", "Mode", false));
    EXPECT_EQ(other.ReadString("ExeSet", "Lang", ""), "en");
    EXPECT_EQ(other.ReadInteger("ViewSet", "Color", 0), -16777216);
    const QString text = QString::fromUtf8(ReadWholeFile(name));
    // A bool is stored as 1.
    EXPECT_TRUE(text.contains("Mode=1")) << qPrintable(text);
}

TEST(IniFile, ReadsValuesEditedByHand) {
    TTempDir dir;
    const QString name = dir.File("s.ini");
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadInteger("ExeSet", "LogLevel", 5), 5);
    // The file is rewritten after the object has already read it, and the next reads see the new
    // values, so nothing is kept from an earlier read.
    WriteWholeFile(name, "[ExeSet]\nLogLevel=7\nMode=true\nDataPath=/srv/a,b\nBad=x\n");
    EXPECT_EQ(ini.ReadInteger("ExeSet", "LogLevel", 5), 7);
    EXPECT_TRUE(ini.ReadBool("ExeSet", "Mode", false));
    // A value containing a comma comes back as one string.
    EXPECT_EQ(ini.ReadString("ExeSet", "DataPath", ""), "/srv/a,b");
    // A value that is not a number gives the default.
    EXPECT_EQ(ini.ReadInteger("ExeSet", "Bad", 3), 3);
}

TEST(IniFile, ABatchOfWritesReachesTheFileWhenItEnds) {
    TTempDir dir;
    const QString name = dir.File("s.ini");
    TIniFile ini(name);
    ini.WriteString("ExeSet", "Lang", "zh_CN");
    {
        // Batches nest: only the end of the outer batch writes the file, not the end of the inner
        // one.
        TIniBatch outer(ini);
        ini.WriteString("ExeSet", "Lang", "en");
        {
            TIniBatch inner(ini);
            ini.WriteInteger("Ruler0", "Width", 40);
            ini.EraseSection("Gone");
        }
        // Inside the batch the program reads its own writes; the file waits for the end.
        // (The file is looked at as bytes: settings objects of one process share their
        // unsaved values.)
        EXPECT_EQ(ini.ReadString("ExeSet", "Lang", ""), "en");
        EXPECT_EQ(ini.ReadInteger("Ruler0", "Width", 0), 40);
        const QByteArray during = ReadWholeFile(name);
        // Lang=zh_CN is the value written before the batch began.
        EXPECT_TRUE(during.contains("Lang=zh_CN")) << during.constData();
        EXPECT_FALSE(during.contains("Ruler0")) << during.constData();
    }
    const QByteArray after = ReadWholeFile(name);
    EXPECT_TRUE(after.contains("Lang=en")) << after.constData();
    EXPECT_TRUE(after.contains("Width=40")) << after.constData();
    TIniFile other(name);
    EXPECT_EQ(other.ReadString("ExeSet", "Lang", ""), "en");
    EXPECT_EQ(other.ReadInteger("Ruler0", "Width", 0), 40);
    // After the batch every write reaches the file at once again.
    ini.WriteInteger("Ruler0", "Width", 60);
    // A fresh object reads the file, so getting 60 proves the write reached it.
    EXPECT_EQ(TIniFile(name).ReadInteger("Ruler0", "Width", 0), 60);
}

TEST(IniFile, UnwritableFileDoesNotStopTheProgram) {
    TTempDir dir;
    WriteWholeFile(dir.File("plain"), "x");
    // The parent "folder" is a file, so the settings file can never be created.
    TIniFile ini(dir.File("plain/s.ini"));
    // A write that cannot reach the file throws nothing, and reads keep giving defaults.
    EXPECT_NO_THROW(ini.WriteInteger("ExeSet", "Mode", 1));
    EXPECT_EQ(ini.ReadInteger("ExeSet", "Missing", 4), 4);
}

TEST_F(AppUtilsFixture, StartUpNamesTheLogAfterTheUtcStampAndWritesTheMark) {
    Start();
    // The data path defaults to the absolute program folder plus Data/, ending in a separator.
    EXPECT_EQ(GetDataPath(), QDir(FDir.Path()).absolutePath() + "/Data/");
    ASSERT_TRUE(QFileInfo::exists(LogName()));
    EXPECT_EQ(AppLogFile()->LogLevel(), lkInfo);
    // A fresh log holds only the two-byte UTF-16 little-endian byte order mark FF FE.
    EXPECT_EQ(ReadWholeFile(LogName()), QByteArray("\xFF\xFE", 2));
}

TEST_F(AppUtilsFixture, DataPathFromSettingsWithoutTrailingSeparator) {
    const QString data = FDir.File("elsewhere");
    Start("[ExeSet]\nDataPath=" + data.toUtf8() + "\n");
    // A data path from the settings is returned as written, with no separator added, and the log
    // folder is made under it.
    EXPECT_EQ(GetDataPath(), data);
    EXPECT_TRUE(QFileInfo::exists(data + "/Log/202101/zyb190805.log"));
}

TEST_F(AppUtilsFixture, LevelFiltersTheFileButTheHookSeesEveryEntry) {
    struct TLevelCase {
        int Level;
        std::vector<int> Written;
    };
    // Level 0 writes only kind 0, level 5 writes kinds 0..5, and level 7 writes every kind: the
    // file keeps the kinds up to the level.
    const TLevelCase cases[] = {{0, {0}}, {5, {0, 1, 2, 3, 4, 5}}, {7, {0, 1, 2, 3, 4, 5, 6, 7}}};
    for (const TLevelCase& c : cases) {
        SCOPED_TRACE(c.Level);
        TTempDir dir;
        StartIn(dir, "[ExeSet]\nLogLevel=" + QByteArray::number(c.Level) + "\n");
        std::mutex lock;
        std::vector<TEntry> seen;
        SetOnAppLog([&](int id, const QString&, TLogKind kind, const QString&) {
            std::lock_guard g(lock);
            seen.push_back({id, kind});
        });
        // Eight entries, of kinds lkExcept..lkLife, with ids 0x100 + kind.
        for (int k = lkExcept; k <= lkLife; ++k)
            WriteAppLog(0x100 + k, "Test", TLogKind(k), QString("kind %1").arg(k));
        ASSERT_EQ(seen.size(), 8u);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(seen[size_t(k)].Kind, TLogKind(k));

        const QByteArray bytes = ReadWholeFile(LogName(dir));
        // The first two bytes are the byte order mark; the rest decodes as UTF-16.
        const QString text = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        QStringList written;
        for (int k : c.Written)
            written << QString::asprintf("%.4X Test kind %d", 0x100 + k, k);
        const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), qsizetype(c.Written.size()));
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].endsWith(written[i])) << qPrintable(lines[i]);
        // Each round ends the utilities before the next round starts them in a new folder.
        DoneAppUtils();
    }
}

TEST_F(AppUtilsFixture, WithoutLogFileEntriesStillReachTheHook) {
    TAppStartOptions o;
    o.ProgramDir = FDir.Path();
    o.IniName = "zyb.ini";
    o.ChangeDir = false;
    // CreateLog false starts the utilities with no log file at all.
    o.CreateLog = false;
    InitAppUtils(o);
    int calls = 0;
    SetOnAppLog([&](int, const QString&, TLogKind, const QString&) { ++calls; });
    WriteAppLog(1, "x", lkInfo, "y");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AppLogFile(), nullptr);
    // Not even the log folder is made.
    EXPECT_FALSE(QFileInfo::exists(FDir.File("Data/Log")));
}
