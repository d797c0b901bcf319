/*
 * Runs TRecFileMerge end to end on small record files in a temporary folder and checks the merged
 * file row by row. The MergeTest fixture installs TCaptureHost as the application host in SetUp
 * and removes it in TearDown, so every message the merge raises lands in Messages and every
 * open-document lookup is logged in Asked. Source writes members into the src subfolder with
 * sample values that encode source id, row and channel. Merge runs one merge into out.NHD, and
 * Origins reads the result back as source tags with -1 for break rows, which Seq, Breaks and Cat
 * build the expected lists for. Standalone tests pin down the grid, gap and nearest-row arithmetic
 * the merge relies on.
 */
#include "RecFixture.h"
#include "docs/uAppHost.h"
#include "recdata/uRecFileMerge.h"
#include "uLogCatcher.h"
#include "uTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace recfix;

namespace {

// Every member start and every expected time below is an offset in seconds from this moment.
const QDateTime T0 = MakeRecTime(2021, 1, 19, 8, 0, 0);

// Keeps the messages instead of showing them, and answers the open-document lookup.
class TCaptureHost : public TAppHost {
public:
    // Answers idOK without showing anything; the text is kept so tests can compare exact wording,
    // including the file names joined with \r\n.
    int MessageBox(const QString& text, int) override {
        Messages << text;
        return idOK;
    }
    // Matches by bare file name, ignoring folder and letter case, so a document opened under
    // another path spelling still counts as open; every name asked about is logged in Asked.
    TRecFile* OpenedRecFile(const QString& aFileName) override {
        Asked << QFileInfo(aFileName).fileName();
        for (TRecFile* f : Open)
            if (QFileInfo(f->FileName())
                    .fileName()
                    .compare(QFileInfo(aFileName).fileName(), Qt::CaseInsensitive) == 0)
                return f;
        return nullptr;
    }
    QStringList Messages;
    QStringList Asked;
    // Documents the test registers as open; the host does not own them.
    std::vector<TRecFile*> Open;
};

class TProgress : public TMergeProgress {
public:
    // Records each reported percentage in order, so tests can check it starts at 0, ends at 100
    // and never goes back.
    void SetPosition(int aPercent) override { Seen.push_back(aPercent); }
    std::vector<int> Seen;
};

class MergeTest : public ::testing::Test {
protected:
    // The merge reads every member from the src subfolder, while the destination and any reference
    // file sit one level up, outside it.
    void SetUp() override {
        SetAppHost(&FHost);
        QDir(FDir.Path()).mkdir("src");
    }
    // Clearing the host keeps later tests from reaching this fixture's members after it is
    // destroyed.
    void TearDown() override { SetAppHost(nullptr); }

    QString Src(const QString& aName) const { return FDir.File("src/" + aName); }
    QString Dest() const { return FDir.File("out.NHD"); }

    // A source file: aRows rows every aInterval s from aStart; sample c of row r is
    // aId * 1000 + r * 4 + c, so every copied row can be traced to its source.
    QString Source(const QString& aName, int aId, const QDateTime& aStart, int aRows,
                   int aInterval = 10, std::vector<TChanInfo> aChans = {}) {
        // The default two channels are the same for every member, so members differ only in timing
        // and sample values unless a test passes its own channels.
        if (aChans.empty())
            aChans = {Chan("a", 0, 0, 1000, 1), Chan("b", 0, 0, 1000, 1)};
        const int n = int(aChans.size());
        std::vector<std::vector<uint16_t>> rows;
        // With ids a thousand apart and rows four apart, a member of up to 250 rows and four
        // channels never reaches another id's values; for example id 2, row 3, channel 1 stores
        // 2013.
        for (int r = 0; r < aRows; ++r) {
            rows.emplace_back();
            for (int c = 0; c < n; ++c)
                rows.back().push_back(uint16_t(aId * 1000 + r * 4 + c));
        }
        // The header's end time is derived from the rows (start plus interval times rows minus
        // one), so the header agrees with the data unless a test rewrites it.
        QByteArray bytes = FileBytes(
            Unit(n, aInterval, 1),
            Rec(aStart, aStart.addSecs(int64_t(aInterval) * (aRows - 1)), uint32_t(aRows)), aChans,
            rows);
        bytes[int(SumDataOffset(n)) + 6] = char(aId); // SumNum tells whose block it is
        // A name containing a slash is taken as a full path, which lets a test place a file such
        // as the reference outside the source folder.
        const QString name = aName.contains('/') ? aName : Src(aName);
        WriteWholeFile(name, bytes);
        return name;
    }

    // An empty reference time and no reference document are the defaults for a plain merge of
    // everything.
    bool Merge(TMergeRange aRange = mrAll, const QDateTime& aRefer = {},
               TRecFile* aData = nullptr) {
        TRecFileMerge m;
        m.SetRange(aRange);
        m.SetReferTime(aRefer);
        return m.MergeSrcFiles(&FProgress, aData, FDir.File("src"), Dest());
    }

    // The merged file, loaded; and the source (id, row) of each row, -1 for a break row.
    std::unique_ptr<TRecFile> Result() {
        // LoadFileInfo(false) reads the headers only; the row values come from the raw bytes in
        // Origins.
        auto f = std::make_unique<TRecFile>(Dest());
        f->LoadFileInfo(false);
        return f;
    }
    std::vector<int> Origins() {
        const QByteArray d = ReadWholeFile(Dest());
        auto f = Result();
        std::vector<int> out;
        for (int r = 0; r < f->RowCount(); ++r) {
            // Column 0 carries the source tag and column 1 must be the tag plus one, or 0xFFFF in
            // both for a break row, which catches rows copied out of place or only half filled.
            const uint16_t v = RawAt(d, f->ColCount(), r, 0);
            EXPECT_EQ(RawAt(d, f->ColCount(), r, 1), v == 0xFFFF ? 0xFFFF : v + 1);
            out.push_back(v == 0xFFFF ? -1 : v);
        }
        return out;
    }
    // Builds the column-0 tags that Origins reports for rows aFirst..aLast of source aId; for
    // example Seq(2, 0, 1) is {2000, 2004}.
    static std::vector<int> Seq(int aId, int aFirst, int aLast) {
        std::vector<int> v;
        for (int r = aFirst; r <= aLast; ++r)
            v.push_back(aId * 1000 + r * 4);
        return v;
    }
    static std::vector<int> Breaks(int aCount) { return std::vector<int>(size_t(aCount), -1); }
    static std::vector<int> Cat(std::initializer_list<std::vector<int>> aParts) {
        std::vector<int> v;
        for (const auto& p : aParts)
            v.insert(v.end(), p.begin(), p.end());
        return v;
    }

    TTempDir FDir;
    TCaptureHost FHost;
    TProgress FProgress;
};

} // namespace

// GridShift returns the seconds to move a start that lies the given offset from the reference so
// it lands on the nearest multiple of the interval; the flag marks an offset measured before the
// reference, which flips the sign.
TEST(MergeArithmetic, GridShift) {
    EXPECT_EQ(GridShift(37, 10, false), 3);  // 37 s after: on to 40
    EXPECT_EQ(GridShift(35, 10, false), -5); // exactly half: toward the reference, 30
    EXPECT_EQ(GridShift(37, 10, true), -3);  // 37 s before: to 40 s before
    EXPECT_EQ(GridShift(35, 10, true), 5);   // 35 s before: to 30 s before
    EXPECT_EQ(GridShift(40, 10, false), 0);
    EXPECT_EQ(GridShift(4, 9, false), -4); // 9 div 2 = 4
    EXPECT_EQ(GridShift(5, 9, false), 4);
}

TEST(MergeArithmetic, BreakRowsMatchTheFillingLoop) {
    // This loop counts one break row for each interval taken off while more than one and a half
    // intervals remain; BreakRowsForGap must give the same count for every gap up to forty
    // intervals.
    for (int r : {1, 2, 3, 10, 60})
        for (int64_t g = 0; g < 40 * r; ++g) {
            int64_t loop = 0;
            for (double left = double(g); left > 1.5 * r; left -= r)
                ++loop;
            ASSERT_EQ(BreakRowsForGap(g, r), loop) << g << " " << r;
        }
    // 40 s at 10 s: 40, 30 and 20 exceed 15 but 10 does not, giving 3; a 15 s gap adds none and a
    // 16 s gap adds one.
    EXPECT_EQ(BreakRowsForGap(40, 10), 3);
    EXPECT_EQ(BreakRowsForGap(15, 10), 0);
    EXPECT_EQ(BreakRowsForGap(16, 10), 1);
}

TEST(MergeArithmetic, NearestRow) {
    // NearestRowOf divides the offset by the interval and rounds: 3.7 and 3.5 go to row 4, and 3.4
    // goes to row 3.
    EXPECT_EQ(NearestRowOf(37, 10), 4);
    EXPECT_EQ(NearestRowOf(35, 10), 4);
    EXPECT_EQ(NearestRowOf(34, 10), 3);
    EXPECT_EQ(NearestRowOf(2, 5), 0); // <4.5> is 4 (ties to even)
    EXPECT_EQ(NearestRowOf(3, 5), 1);
}

// A single member is refused with a message, and no destination file is created.
TEST_F(MergeTest, OneFileIsNotEnough) {
    Source("a.NHD", 1, T0, 10);
    EXPECT_FALSE(Merge());
    EXPECT_EQ(FHost.Messages, QStringList{"No more than one history files is found!"});
    EXPECT_FALSE(QFile::exists(Dest()));
}

TEST_F(MergeTest, GapBecomesBreakRowsAndTheFilesFollowInTimeOrder) {
    // b is written first, yet a leads because members follow start time; a ends at 90 s and b
    // starts at 130 s, a 40 s gap that gives 3 break rows and 18 rows in all.
    Source("b.nhd", 2, T0.addSecs(130), 5); // lower-case extension is found too
    Source("a.NHD", 1, T0, 10);             // rows at 0..90 s
    ASSERT_TRUE(Merge()) << qPrintable(FHost.Messages.join("|"));
    EXPECT_TRUE(FHost.Messages.isEmpty());
    EXPECT_EQ(Origins(), Cat({Seq(1, 0, 9), Breaks(3), Seq(2, 0, 4)}));
    auto f = Result();
    EXPECT_EQ(f->StartTime(), T0);
    EXPECT_EQ(f->EndTime(), T0.addSecs(10 * (f->RowCount() - 1)));
    EXPECT_EQ(f->SumData().SumNum, 2); // the last member's accumulation block
    // The file ends exactly after the 18th row of two channels, so nothing trails the data.
    EXPECT_EQ(f->FileSize(), RowOffset(2, 18));
    EXPECT_EQ(f->GetRecChan(1)->ChName(), "b");
    // Progress must run from 0 to 100 without going back.
    EXPECT_EQ(FProgress.Seen.front(), 0);
    EXPECT_EQ(FProgress.Seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(FProgress.Seen.begin(), FProgress.Seen.end()));
    EXPECT_NE(std::find(FProgress.Seen.begin(), FProgress.Seen.end(), 20), FProgress.Seen.end());
}

TEST_F(MergeTest, GapOfOneIntervalAddsNothing) {
    // a ends at 100 s and b starts at 110 s; a 10 s gap is a single interval, below the 15 s
    // threshold, so the rows join directly.
    Source("a.NHD", 1, T0, 11); // ends at 100 s
    Source("b.NHD", 2, T0.addSecs(110), 3);
    ASSERT_TRUE(Merge());
    EXPECT_EQ(Origins(), Cat({Seq(1, 0, 10), Seq(2, 0, 2)}));
}

TEST_F(MergeTest, MembersSnapOntoTheReferenceGrid) {
    Source("a.NHD", 1, T0, 10);
    Source("b.NHD", 2, T0.addSecs(137), 2); // to 140 s: gap 90 -> 140 gives 4 break rows
    ASSERT_TRUE(Merge());
    EXPECT_EQ(Origins(), Cat({Seq(1, 0, 9), Breaks(4), Seq(2, 0, 1)}));
    // The end is b's snapped start of 140 s plus one interval for its second row.
    EXPECT_EQ(Result()->EndTime(), T0.addSecs(150));

    QFile::remove(Dest());
    Source("b.NHD", 2, T0.addSecs(135), 2); // half an interval: back to 130 s, 3 rows
    ASSERT_TRUE(Merge());
    EXPECT_EQ(Origins(), Cat({Seq(1, 0, 9), Breaks(3), Seq(2, 0, 1)}));
}

TEST_F(MergeTest, ReferenceFileLeadsWhereverItLies) {
    Source("a.NHD", 1, T0.addSecs(63), 4); // 37 s before the reference: to 60 s
    Source("c.NHD", 3, T0.addSecs(300), 1);
    const QString refName = Source(FDir.File("ref.NHD"), 9, T0.addSecs(100), 3);
    TRecFile ref(refName);
    ref.LoadFileInfo(true);
    ASSERT_TRUE(Merge(mrAll, {}, &ref));
    // With a reference document, the grid follows its start at 100 s rather than the earliest
    // member: a moves from 63 s to 60 s and its rows end at 90 s, one interval before the
    // reference, so no break rows come between them; from the reference's last row at 120 s to c
    // at 300 s, the 180 s gap yields 17 break rows.
    EXPECT_EQ(Origins(), Cat({Seq(1, 0, 3), Seq(9, 0, 2), Breaks(17), Seq(3, 0, 0)}));
    EXPECT_EQ(Result()->StartTime(), T0.addSecs(60));
    EXPECT_EQ(ref.StartTime(), T0.addSecs(100)); // the reference is left as it was
}

TEST_F(MergeTest, OverlapStopsNamingBothFiles) {
    // a runs to 90 s and b starts at 80 s; the message lists the earlier file first, each file on
    // its own line.
    const QString a = Source("a.NHD", 1, T0, 10);
    const QString b = Source("b.NHD", 2, T0.addSecs(80), 10);
    EXPECT_FALSE(Merge());
    EXPECT_EQ(FHost.Messages,
              QStringList{"The time range is overlapped, action is stopped!\r\n" + a + "\r\n" + b});
    EXPECT_FALSE(QFile::exists(Dest()));
}

TEST_F(MergeTest, EqualEndAndStartPass) {
    // b starts at the very second a ends; equal times are not an overlap, and the zero gap adds no
    // break rows.
    Source("a.NHD", 1, T0, 10);
    Source("b.NHD", 2, T0.addSecs(90), 2);
    ASSERT_TRUE(Merge());
    EXPECT_EQ(Origins(), Cat({Seq(1, 0, 9), Seq(2, 0, 1)}));
}

TEST_F(MergeTest, DifferentInstrumentsStop) {
    struct TCase {
        const char* What;
        int Interval;
        std::vector<TChanInfo> Chans;
        QString Message;
    };
    TChanInfo axis = Chan("b", 0, 0, 1000, 1);
    axis.Axis = 3; // Axis and Reserved are not compared
    axis.Reserved[0] = 1;
    // Each case changes one property of b against a and expects the named message followed by the
    // file names; the axis case differs only in fields the check ignores, so it must merge.
    const TCase cases[] = {
        {"interval", 5, {}, "The Record Interval is different, action is stopped!"},
        {"channels",
         10,
         {Chan("a", 0, 0, 1000, 1)},
         "The UnitInfo is different, action is stopped!"},
        {"name",
         10,
         {Chan("x", 0, 0, 1000, 1), Chan("b", 0, 0, 1000, 1)},
         "The Channel[0] is different, action is stopped!"},
        {"range",
         10,
         {Chan("a", 0, 0, 1000, 1), Chan("b", 0, 0, 1001, 1)},
         "The Channel[1] is different, action is stopped!"},
        {"axis", 10, {Chan("a", 0, 0, 1000, 1), axis}, ""},
    };
    // Source overwrites a.NHD and b.NHD on each pass, and the old destination is removed so a
    // failed case cannot inherit a file from an earlier one.
    for (const TCase& k : cases) {
        FHost.Messages.clear();
        QFile::remove(Dest());
        const QString a = Source("a.NHD", 1, T0, 10);
        const QString b = Source("b.NHD", 2, T0.addSecs(200), 3, k.Interval, k.Chans);
        const bool ok = Merge();
        if (k.Message.isEmpty()) {
            EXPECT_TRUE(ok) << k.What;
            EXPECT_TRUE(FHost.Messages.isEmpty()) << k.What;
            continue;
        }
        EXPECT_FALSE(ok) << k.What;
        EXPECT_FALSE(QFile::exists(Dest())) << k.What;
        ASSERT_EQ(FHost.Messages.size(), 1) << k.What;
        // The reference is the first member in folder order; either way both are named.
        const QString& msg = FHost.Messages[0];
        EXPECT_TRUE(msg.startsWith(k.Message + "\r\n")) << qPrintable(msg);
        EXPECT_TRUE(msg.contains(a) && msg.contains(b)) << qPrintable(msg);
    }
}

TEST_F(MergeTest, BeforeKeepsUpToTheRowNearestTheReferenceTime) {
    Source("a.NHD", 1, T0, 10);
    Source("b.NHD", 2, T0.addSecs(200), 10);
    Source("c.NHD", 3, T0.addSecs(400), 10);
    // 243 s falls 43 s into b, whose nearest row is 4 at 240 s, so b is cut after that row and c,
    // which starts later, is dropped; a ends at 90 s and b begins at 200 s, a 110 s gap giving 10
    // break rows.
    ASSERT_TRUE(Merge(mrBefore, T0.addSecs(243)));
    EXPECT_EQ(Origins(), Cat({Seq(1, 0, 9), Breaks(10), Seq(2, 0, 4)}));
    EXPECT_EQ(Result()->EndTime(), T0.addSecs(240));
}

TEST_F(MergeTest, AfterStartsAtTheRowNearestTheReferenceTime) {
    Source("a.NHD", 1, T0, 10);
    Source("b.NHD", 2, T0.addSecs(200), 10);
    // 43 s falls in a, whose nearest row is 4 at 40 s, so a starts there; the 110 s gap to b again
    // gives 10 break rows, and b is kept whole up to 290 s.
    ASSERT_TRUE(Merge(mrAfter, T0.addSecs(43)));
    EXPECT_EQ(Origins(), Cat({Seq(1, 4, 9), Breaks(10), Seq(2, 0, 9)}));
    auto f = Result();
    EXPECT_EQ(f->StartTime(), T0.addSecs(40));
    EXPECT_EQ(f->EndTime(), T0.addSecs(290));

    QFile::remove(Dest());
    ASSERT_TRUE(Merge(mrAfter, T0.addSecs(150))); // a ends before: left out
    EXPECT_EQ(Origins(), Seq(2, 0, 9));
}

TEST_F(MergeTest, ReferenceTimeIsTheWallClockTimeItShows) {
    Source("a.NHD", 1, T0, 10);
    Source("b.NHD", 2, T0.addSecs(200), 10);
    // A date field in UTC+8 showing 08:00:43 means 08:00:43 in the files.
    const QDateTime shown(QDate(2021, 1, 19), QTime(8, 0, 43), QTimeZone("Asia/Shanghai"));
    // A merged start of 40 s shows that the zoned time was read by its clock fields, not converted
    // to another zone.
    ASSERT_TRUE(Merge(mrAfter, shown));
    EXPECT_EQ(Result()->StartTime(), T0.addSecs(40));
}

TEST_F(MergeTest, NothingInRangeStopsSilently) {
    // Both members start after the reference time, so a Before merge has nothing to keep and
    // returns false without a message.
    Source("a.NHD", 1, T0.addSecs(100), 10);
    Source("b.NHD", 2, T0.addSecs(200), 10);
    EXPECT_FALSE(Merge(mrBefore, T0));
    EXPECT_TRUE(FHost.Messages.isEmpty());
    EXPECT_FALSE(QFile::exists(Dest()));
}

TEST_F(MergeTest, OpenDocumentsAreBorrowedAndRestored) {
    Source("a.NHD", 1, T0, 10);
    const QString b = Source("b.NHD", 2, T0.addSecs(137), 2);
    const QByteArray onDisk = ReadWholeFile(b);
    TRecFile doc(b);
    doc.LoadFileInfo(true);
    // What the document holds in memory is what the merge sees.
    TRecInfo moved = doc.RecInfo();
    moved.StartTime = DateTimeToTimeMark(T0.addSecs(300));
    moved.EndTime = DateTimeToTimeMark(T0.addSecs(310));
    doc.AssignRecInfo(moved);
    // Registered as open, so the merge asks the host for b and uses this document's moved times of
    // 300 to 310 s instead of the file's; the 210 s gap after a then yields 20 break rows.
    FHost.Open.push_back(&doc);
    ASSERT_TRUE(Merge());
    EXPECT_TRUE(FHost.Asked.contains("b.NHD"));
    EXPECT_EQ(Origins(), Cat({Seq(1, 0, 9), Breaks(20), Seq(2, 0, 1)}));
    // After the merger is gone the document shows the times of its file again.
    EXPECT_EQ(doc.StartTime(), T0.addSecs(137));
    EXPECT_EQ(doc.RowCount(), 2);
    // The file on disk is byte for byte what it was; only the document's in-memory header was
    // used.
    EXPECT_EQ(ReadWholeFile(b), onDisk);
}

TEST_F(MergeTest, SnappedMembersOfOpenDocumentsAreRestored) {
    Source("a.NHD", 1, T0, 10);
    const QString b = Source("b.NHD", 2, T0.addSecs(137), 2);
    TRecFile doc(b);
    doc.LoadFileInfo(true);
    auto m = std::make_unique<TRecFileMerge>();
    // This lookup compares the full path as written, unlike the host's case-blind name match.
    m->SetOnGetOpened([&](const QString& n) { return n == b ? &doc : nullptr; });
    // No progress sink and no reference document: both are passed as null here.
    ASSERT_TRUE(m->MergeSrcFiles(nullptr, nullptr, FDir.File("src"), Dest()));
    EXPECT_EQ(doc.StartTime(), T0.addSecs(140)); // snapped while the merger lives
    EXPECT_TRUE(FHost.Asked.isEmpty());          // the callback replaces the host's lookup
    // Destroying the merger is what puts the document's own start time back.
    m.reset();
    EXPECT_EQ(doc.StartTime(), T0.addSecs(137));
}

TEST_F(MergeTest, DestinationIsFreshAndNeverASource) {
    Source("a.NHD", 1, T0, 10);
    Source("b.NHD", 2, T0.addSecs(100), 2);
    WriteWholeFile(Dest(), QByteArray(100000, 'x')); // stale bytes do not survive
    ASSERT_TRUE(Merge());
    // 12 rows of two channels, a's 10 plus b's 2, with a one-interval gap and no break rows; none
    // of the 100000 old bytes remain beyond them.
    EXPECT_EQ(QFileInfo(Dest()).size(), RowOffset(2, 12));

    const QByteArray a = ReadWholeFile(Src("a.NHD"));
    TRecFileMerge m;
    // A.nhd differs from a.NHD only in letter case and is still taken as that source; the test
    // then checks that a.NHD is unchanged.
    EXPECT_FALSE(m.MergeSrcFiles(nullptr, nullptr, FDir.File("src"), Src("A.nhd")));
    EXPECT_TRUE(FHost.Messages.last().startsWith(
        "The destination file is one of the source files, action is stopped!"));
    EXPECT_EQ(ReadWholeFile(Src("a.NHD")), a);
}

TEST_F(MergeTest, HugeGapsAreRefusedBeforeWriting) {
    // Sixteen channels at a 1 s interval with a three-year gap need about 94 million break rows of
    // 32 bytes each, roughly 3e9 bytes, which is past the 2 GiB limit, so the merge refuses before
    // creating the destination.
    std::vector<TChanInfo> chans(16, Chan("a", 0, 0, 1000, 1));
    Source("a.NHD", 1, T0, 2, 1, chans);
    Source("b.NHD", 2, T0.addYears(3), 2, 1, chans);
    EXPECT_FALSE(Merge());
    EXPECT_TRUE(FHost.Messages.last().startsWith("The merged file would reach 2 GiB"))
        << qPrintable(FHost.Messages.join("|"));
    EXPECT_FALSE(QFile::exists(Dest()));
}

TEST_F(MergeTest, ZeroIntervalStops) {
    // Both members have a zero interval, which leaves the grid and gap arithmetic nothing to
    // divide by; the merge stops with a message.
    Source("a.NHD", 1, T0, 2, 0);
    Source("b.NHD", 2, T0.addSecs(100), 2, 0);
    EXPECT_FALSE(Merge());
    EXPECT_TRUE(FHost.Messages.last().startsWith("The Record Interval is zero"))
        << qPrintable(FHost.Messages.join("|"));
    EXPECT_FALSE(QFile::exists(Dest()));
}

// A member whose header end time disagrees with its rows: the rows decide whether it
// overlaps, whether it lies in the kept range and where it lands, and one warning names
// it before anything else is said.
TEST_F(MergeTest, RowsNotTheHeaderEndDecideAndTheUserIsWarned) {
    const auto mark = [](int aSecs) { return DateTimeToTimeMark(T0.addSecs(aSecs)); };
    const TRecTimeMark impossible{21, 13, 40, 25, 61, 61};
    struct TCase {
        const char* What;
        int BRows;               // b starts at 100 s with this many rows in the file
        TRecTimeMark BHeaderEnd; // what b's header claims
        uint32_t BHeaderCount;   // RecCount in b's header; 0: BRows
        TMergeRange Range;
        int Refer;
        std::vector<int> Expect; // empty: the overlap of b and c stops the merge
        int DestStart;
    };
    // a: rows at 0..90 s; c: one row at 200 s, ending where it starts; both headers agree
    // with their rows, so the warning names b alone.
    const TCase cases[] = {
        {"end too early hides an overlap", 12, mark(110), 0, mrAll, 0, {}, 0},
        {"end too late invents an overlap", 3, mark(250), 0, mrAll, 0,
         Cat({Seq(1, 0, 9), Seq(2, 0, 2), Breaks(7), Seq(3, 0, 0)}), 0},
        {"header promises rows the file lacks", 3, mark(290), 20, mrAll, 0,
         Cat({Seq(1, 0, 9), Seq(2, 0, 2), Breaks(7), Seq(3, 0, 0)}), 0},
        {"impossible end time", 3, impossible, 0, mrAll, 0,
         Cat({Seq(1, 0, 9), Seq(2, 0, 2), Breaks(7), Seq(3, 0, 0)}), 0},
        {"before: early end would copy rows past the reference time", 10, mark(130), 0, mrBefore,
         143, Cat({Seq(1, 0, 9), Seq(2, 0, 4)}), 0},
        {"after: early end would drop rows past the reference time", 10, mark(120), 0, mrAfter, 163,
         Cat({Seq(2, 6, 9), Seq(3, 0, 0)}), 160},
    };
    // Worked cases: b's 12 rows run to 210 s, past c's start at 200 s, so the merge must stop;
    // with 3 rows b ends at 120 s, and the 80 s gap to c gives 7 break rows; Before at 143 s keeps
    // b up to row 4 at 140 s, although the header says b ends at 130 s; After at 163 s starts b at
    // row 6 (160 s), although the header says b ends at 120 s, and a is dropped.
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.What);
        FHost.Messages.clear();
        QFile::remove(Dest());
        // Catches log records so the test can check that the header warning is logged once for b.
        TLogCatcher log;
        Source("a.NHD", 1, T0, 10);
        const QString b = Source("b.NHD", 2, T0.addSecs(100), k.BRows);
        const QString c = Source("c.NHD", 3, T0.addSecs(200), 1);
        QByteArray bytes = ReadWholeFile(b);
        // Rebuilds b's header with the case's end time and record count and writes it over the
        // original at kRecInfoOffset, leaving b's rows as they are; the T0 end passed to Rec is
        // replaced at once.
        TRecInfo info =
            Rec(T0.addSecs(100), T0, k.BHeaderCount ? k.BHeaderCount : uint32_t(k.BRows));
        info.EndTime = k.BHeaderEnd;
        bytes.replace(int(kRecInfoOffset), int(sizeof info),
                      QByteArray(reinterpret_cast<const char*>(&info), sizeof info));
        WriteWholeFile(b, bytes);

        const bool ok = Merge(k.Range, T0.addSecs(k.Refer));
        // The warning must come before any other message, including the overlap message in the
        // failing case.
        ASSERT_FALSE(FHost.Messages.isEmpty());
        EXPECT_EQ(FHost.Messages[0],
                  "The end time in the file header does not match its record count, the "
                  "records are placed by their count!\r\n" +
                      b);
        EXPECT_EQ(log.Count(0x0231, b), 1);
        if (k.Expect.empty()) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(FHost.Messages.mid(1),
                      QStringList{"The time range is overlapped, action is stopped!\r\n" + b +
                                  "\r\n" + c});
            EXPECT_FALSE(QFile::exists(Dest()));
            continue;
        }
        ASSERT_TRUE(ok) << qPrintable(FHost.Messages.join("|"));
        EXPECT_EQ(FHost.Messages.size(), 1);
        EXPECT_EQ(Origins(), k.Expect);
        auto f = Result();
        EXPECT_EQ(f->StartTime(), T0.addSecs(k.DestStart));
        // The end time follows from the row count, so it matches the rows even where b's header
        // disagreed.
        EXPECT_EQ(f->EndTime(), T0.addSecs(k.DestStart + 10 * (f->RowCount() - 1)));
    }
}
