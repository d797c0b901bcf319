/*
 * Exercises in-place editing of a recording. ReplaceCells overwrites the cells of one channel
 * lying strictly above a value, or strictly below it with Lo, within a row or time range; it
 * returns the count and an undo record that UndoReplace writes back. WriteFileInfo rewrites the
 * device name and channel descriptions. Each test writes a file with editfix, opens it, edits it,
 * and checks the object, a fresh read-only load (ExpectMemoryIsDisk) and the raw bytes. Refusals
 * throw EEditRefused with erReadOnly for a read-only open or erChanged when the bytes differ from
 * what was loaded or replaced, and the file stays untouched.
 */
#include "EditFixture.h"
#include "tools/uRecEdit.h"

#include <QByteArray>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using TCells = std::map<std::pair<int, int>, double>;

// Channel 1 of rows 2..4 reads 90, 100 and 120; row 6 reads 150 outside most ranges.
const TCells kReplaceCells = {{{2, 1}, 90.0}, {{3, 1}, 100.0}, {{4, 1}, 120.0}, {{6, 1}, 150.0}};

// Every row's value of one channel, read through GetCell.
std::vector<double> Column(const TRecFile& f, int aChan) {
    std::vector<double> v;
    for (int r = 0; r < f.RowCount(); ++r)
        v.push_back(f.GetCell(r, aChan));
    return v;
}

// Memory agrees with the disk: a fresh load reads the same values.
void ExpectMemoryIsDisk(const TRecFile& f) {
    // A second, read-only object on the same file, so its values come from disk rather than from
    // the edited object.
    auto fresh = editfix::Open(f.FileName(), faReadOnly);
    for (int c = 0; c < f.ColCount(); ++c)
        EXPECT_EQ(Column(f, c), Column(*fresh, c)) << "channel " << c;
}

struct TReplaceCase {
    const char* Name;
    int RowLo, RowHi;
    double Value;
    // true replaces cells below Value instead of above it.
    bool Lo;
    // Expected replaced count, which the undo record must match cell for cell.
    int Count;
    std::vector<int> Changed; // rows of channel 1 that now read the replacement
};

class RecReplace : public testing::TestWithParam<TReplaceCase> {};

TEST_P(RecReplace, ReplacesOnlyTheCellsBeyondTheValueOnDiskAndInMemory) {
    const TReplaceCase& c = GetParam();
    TTempDir dir;
    const QString name = editfix::WriteFile(dir, 10, 3, kReplaceCells);
    const QByteArray before = ReadWholeFile(name);
    auto f = editfix::Open(name);
    const std::vector<double> old1 = Column(*f, 1);
    const TReplaceResult r = ReplaceCells(*f, 1, c.RowLo, c.RowHi, c.Value, c.Lo);
    EXPECT_EQ(r.Count, c.Count);
    // The undo record holds one entry per replaced cell.
    ASSERT_EQ(int(r.Undo.Cells.size()), c.Count);
    for (int row = 0; row < 10; ++row) {
        const bool changed = std::find(c.Changed.begin(), c.Changed.end(), row) != c.Changed.end();
        if (changed)
            EXPECT_NEAR(f->GetCell(row, 1), c.Value, 1e-9) << "row " << row;
        else
            EXPECT_EQ(f->GetCell(row, 1), old1[size_t(row)]) << "row " << row;
    }
    ExpectMemoryIsDisk(*f);
    // Only the replaced cells' bytes differ, header included.
    const QByteArray after = ReadWholeFile(name);
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    // Compared two bytes at a time, one cell each; exactly Count differing pairs means no header
    // byte changed.
    for (qsizetype i = 0; i < after.size(); i += 2)
        differing += after.mid(i, 2) != before.mid(i, 2);
    EXPECT_EQ(differing, c.Count);
}

// Comparisons are strict: at 100, the cell reading 100 stays in both directions. Low at 95 over
// the whole file takes the six cells at 51 plus the 90 in row 2. Rows −5..99 are cut to 0..9,
// where only 150 exceeds 130. Each case is named by its Name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecReplace,
    testing::Values(TReplaceCase{"HighOver90_100_120", 2, 4, 100.0, false, 1, {4}},
                    TReplaceCase{"LowOver90_100_120", 2, 4, 100.0, true, 1, {2}},
                    // Rows 0, 1, 5, 7.. read 51: above 100 only 120 and 150.
                    TReplaceCase{"HighOverTheWholeFile", 0, 9, 100.0, false, 2, {4, 6}},
                    TReplaceCase{"LowOverTheWholeFile", 0, 9, 95.0, true, 7, {0, 1, 2, 5, 7, 8, 9}},
                    TReplaceCase{"RowsCutToTheFile", -5, 99, 130.0, false, 1, {6}},
                    TReplaceCase{"EmptyRange", 5, 4, 0.0, false, 0, {}},
                    TReplaceCase{"NothingAbove", 0, 9, 500.0, false, 0, {}}),
    [](const testing::TestParamInfo<TReplaceCase>& i) { return std::string(i.param.Name); });

TEST(RecReplaceTimes, TakesTheRowsOfBothMomentsIncluded) {
    TTempDir dir;
    auto f = editfix::Open(editfix::WriteFile(dir, 10, 3, kReplaceCells));
    const QDateTime t0 = editfix::Start();
    // Moments three and six seconds after the start select rows 3..6 here, both included; above
    // 100 are row 4 (120) and row 6 (150), so 2.
    EXPECT_EQ(ReplaceCells(*f, 1, t0.addSecs(3), t0.addSecs(6), 100.0, false).Count, 2);
    EXPECT_NEAR(f->GetCell(6, 1), 100.0, 1e-9);
}

TEST(RecReplaceClamp, AValueOutsideTheRangeIsStoredAsARowWriteStoresIt) {
    TTempDir dir;
    // Version 0 clamps to the ends of the range; version 1 turns too high into a break.
    for (const int version : {0, 1}) {
        auto f = editfix::Open(
            editfix::WriteFile(dir, 4, 1, {}, version, QStringLiteral("v%1.NHD").arg(version)));
        // The engineering value the break code stands for in this channel.
        const double breakEU = f->RawToEU(0, kBreakCode);
        // 1e6 lies above every cell, so with Lo both rows qualify; the stored value is the top of
        // the range in version 0 and the break in version 1.
        ASSERT_EQ(ReplaceCells(*f, 0, 0, 1, 1e6, true).Count, 2);
        EXPECT_EQ(f->GetCell(0, 0), version == 0 ? f->RawToEU(0, 65535) : breakEU);
        // −20 lies below every cell, so both rows qualify and read 0.0 afterwards.
        ASSERT_EQ(ReplaceCells(*f, 0, 2, 3, -20.0, false).Count, 2);
        EXPECT_EQ(f->GetCell(2, 0), 0.0);
        ExpectMemoryIsDisk(*f);
        // The same replace again finds nothing: the cells hold what it would store.
        EXPECT_EQ(ReplaceCells(*f, 0, 2, 3, -20.0, false).Count, 0);
    }
}

TEST(RecReplaceUndo, PutsTheFileBackByteForByteInAnyNumberOfSteps) {
    TTempDir dir;
    const QString name = editfix::WriteFile(dir, 3000, 3, kReplaceCells);
    const QByteArray original = ReadWholeFile(name);
    auto f = editfix::Open(name);
    const std::vector<double> col1 = Column(*f, 1);
    // Every cell below 60 is replaced: 3000 rows minus the four cells at 90 and above.
    const TReplaceResult first = ReplaceCells(*f, 1, 0, 2999, 60.0, true); // every row
    const QByteArray middle = ReadWholeFile(name);
    const TReplaceResult second = ReplaceCells(*f, 1, 2, 2500, 75.0, false);
    ASSERT_EQ(first.Count, 2996); // all but the four cells at 90 and above
    ASSERT_GT(second.Count, 0);
    // Undoing in reverse order brings back first the file as it was after the first replace, then
    // the original bytes.
    UndoReplace(*f, second.Undo);
    EXPECT_EQ(ReadWholeFile(name), middle);
    UndoReplace(*f, first.Undo);
    EXPECT_EQ(ReadWholeFile(name), original);
    EXPECT_EQ(Column(*f, 1), col1);
    ExpectMemoryIsDisk(*f);
}

TEST(RecReplaceRefusal, AReadOnlyFileIsRefusedAndKeepsItsBytes) {
    TTempDir dir;
    const QString name = editfix::WriteFile(dir, 10, 3, kReplaceCells);
    const QByteArray before = ReadWholeFile(name);
    auto f = editfix::Open(name, faReadOnly);
    // A read-only open refuses with erReadOnly; the header edit is refused too, and neither the
    // file nor the loaded value at row 4 changes.
    try {
        ReplaceCells(*f, 1, 0, 9, 0.0, false);
        FAIL() << "no refusal";
    } catch (const EEditRefused& e) {
        EXPECT_EQ(e.Reason(), erReadOnly);
    }
    EXPECT_THROW(WriteFileInfo(*f, QStringLiteral("X"), {}), EEditRefused);
    EXPECT_EQ(ReadWholeFile(name), before);
    EXPECT_EQ(f->GetCell(4, 1), 120.0);
}

// Another program writes the file after it was opened: a header byte or a cell.
struct TChangeCase {
    const char* Name;
    qsizetype Offset;
    bool Header; // a header byte: the header edit is refused too
};

class RecEditChanged : public testing::TestWithParam<TChangeCase> {};

TEST_P(RecEditChanged, IsRefusedWithNothingWritten) {
    TTempDir dir;
    const QString name = editfix::WriteFile(dir, 10, 3, kReplaceCells);
    auto f = editfix::Open(name);
    QByteArray changed = ReadWholeFile(name);
    // Flipping the lowest bit makes the byte differ whatever it held.
    changed[GetParam().Offset] = char(changed[GetParam().Offset] ^ 0x01);
    WriteWholeFile(name, changed);
    const auto expectChanged = [](const auto& aCall) {
        try {
            aCall();
            ADD_FAILURE() << "no refusal";
        } catch (const EEditRefused& e) {
            EXPECT_EQ(e.Reason(), erChanged);
        }
    };
    expectChanged([&] { ReplaceCells(*f, 1, 0, 9, 0.0, false); });
    std::vector<TChanInfo> chans;
    for (int c = 0; c < 3; ++c)
        chans.push_back(f->GetRecChan(c)->Info());
    // A changed cell is checked only against ReplaceCells; a changed header byte must refuse the
    // header edit as well.
    if (GetParam().Header)
        expectChanged([&] { WriteFileInfo(*f, QStringLiteral("X"), chans); });
    // Neither refusal wrote anything: the file still holds the outside change.
    EXPECT_EQ(ReadWholeFile(name), changed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecEditChanged,
    testing::Values(TChangeCase{"UnitName", 16, true}, TChangeCase{"EndTime", 128 + 11, true},
                    TChangeCase{"ChannelTwoRange", 256 + 160 + 72, true},
                    TChangeCase{"ACellOfTheRange", qsizetype(RowOffset(3, 4) + 2), false}),
    [](const testing::TestParamInfo<TChangeCase>& i) { return std::string(i.param.Name); });

TEST(RecReplaceUndoRefusal, AFileChangedSinceTheReplaceIsNotTouched) {
    TTempDir dir;
    const QString name = editfix::WriteFile(dir, 10, 3, kReplaceCells);
    auto f = editfix::Open(name);
    // Above 100 in rows 0..9 are rows 4 and 6.
    const TReplaceResult r = ReplaceCells(*f, 1, 0, 9, 100.0, false);
    ASSERT_EQ(r.Count, 2);
    QByteArray changed = ReadWholeFile(name);
    changed[qsizetype(RowOffset(3, 6) + 2)] = 0; // the second replaced cell
    WriteWholeFile(name, changed);
    // The file no longer holds what the replace wrote, so the undo is refused and leaves it as it
    // is.
    EXPECT_THROW(UndoReplace(*f, r.Undo), EEditRefused);
    EXPECT_EQ(ReadWholeFile(name), changed);
}

TEST(FileInfoEdit, WritesTheEditedBlocksAndKeepsEveryOtherByte) {
    TTempDir dir;
    const QString name = editfix::WriteFile(dir, 10, 3, kReplaceCells);
    auto f = editfix::Open(name);
    const QByteArray before = ReadWholeFile(name);
    std::vector<TChanInfo> chans;
    for (int c = 0; c < 3; ++c)
        chans.push_back(f->GetRecChan(c)->Info());
    chans[1].LineX = 3;
    // 1 + 20 x 2 bytes in code page 936: cut to 31, a whole character short of 33.
    const QString longTag = QStringLiteral("A") + QString(20, QChar(0x6E29));
    // ApplyChanEdit gives the channel a new name, unit, colour, width (−1 keeps the stored one),
    // visibility and axis.
    chans[1] =
        ApplyChanEdit(chans[1], TChanEdit{longTag, QStringLiteral("℃"), 0x00336699u, -1, false, 3});
    chans[2] = ApplyChanEdit(
        chans[2], TChanEdit{QStringLiteral("P2"), QStringLiteral("MPa"), 0x000000FFu, 8, true, 7});
    WriteFileInfo(*f, QStringLiteral("记录仪ABCDEFGHIJKLMNOP"), chans);

    auto fresh = editfix::Open(name, faReadOnly);
    // Both the edited object and a fresh load from disk must show the edits, with long text cut to
    // the bytes the file holds.
    for (const TRecFile* g : {f.get(), fresh.get()}) {
        EXPECT_EQ(g->DeviceName(), QStringLiteral("记录仪ABCDEFGHIJ")); // 6 + 10 bytes
        const TRecChan* c1 = g->GetRecChan(1);
        EXPECT_EQ(c1->ChName(), QStringLiteral("A") + QString(15, QChar(0x6E29)));
        EXPECT_EQ(c1->ChUnit(), QStringLiteral("℃"));
        EXPECT_EQ(uint32_t(c1->Info().LineColor), 0x00336699u);
        EXPECT_EQ(c1->Info().LineX, 3); // no width chosen keeps the stored one
        EXPECT_FALSE(c1->Visible());
        EXPECT_EQ(c1->Axis(), 3);
        const TRecChan* c2 = g->GetRecChan(2);
        EXPECT_EQ(c2->ChName(), QStringLiteral("P2"));
        EXPECT_EQ(c2->Info().LineX, 8);
        EXPECT_EQ(c2->Axis(), 0); // an axis that does not exist stores the main one
    }
    // Product, type, ranges, alarms, rows and the other headers keep their bytes.
    const QByteArray after = ReadWholeFile(name);
    ASSERT_EQ(after.size(), before.size());
    // Spans outside the edited fields keep their bytes, including channel 0's whole block, the
    // untouched parts of channels 1 and 2, and all data from SumDataOffset(3) on.
    EXPECT_EQ(after.left(16), before.left(16));
    EXPECT_EQ(after.mid(32, 224), before.mid(32, 224));
    for (int c = 1; c < 3; ++c) {
        const qsizetype at = 256 + 160 * c;
        EXPECT_EQ(after.mid(at + 64, 55), before.mid(at + 64, 55)) << "channel " << c;
        EXPECT_EQ(after.mid(at + 125, 34), before.mid(at + 125, 34)) << "channel " << c;
    }
    EXPECT_EQ(after.mid(256, 160), before.mid(256, 160));
    EXPECT_EQ(after.mid(qsizetype(SumDataOffset(3))), before.mid(qsizetype(SumDataOffset(3))));
}

} // namespace
