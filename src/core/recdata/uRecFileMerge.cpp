/*
 * Merges the .NHD recordings of a folder into one new file. It gathers the members: the open
 * document's file first, files already open are borrowed, and the rest are opened here with
 * headers only. It keeps the files the before/after range selects, checks that interval, unit
 * header and channels match, sorts by start time and moves each start onto the reference's
 * interval grid in memory. It then refuses overlaps, a destination that is also a source, and a
 * result of 2 GiB, writes fresh headers and appends each member's rows raw, with all-0xFF break
 * rows filling gaps. The grid moves stay in borrowed files' in-memory RecInfo until the destructor
 * reloads it.
 */
#include "uRecFileMerge.h"

#include "docs/uAppHost.h"
#include "units/uAppUtils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

static QString Tr(const char* aText) {
    return QCoreApplication::translate("TRecFileMerge", aText);
}

static const QString kCrLf = QStringLiteral("\r\n");

// The signed move that puts a start aSpan seconds from the reference onto the grid, rounding to
// the nearer grid point and toward the reference on a tie. With R=10 and a start 37 s after: r=7 >
// 5, so the shift is +3 (to 40 s). With a start 4 s before (aBefore): r=4 <= 5, so the shift is
// -4, negated to +4, landing on the reference.
int64_t GridShift(int64_t aSpan, int aInterval, bool aBefore) {
    if (aInterval <= 0)
        return 0;
    const int64_t r = aSpan % aInterval;
    if (r == 0)
        return 0;
    const int64_t shift = r <= aInterval / 2 ? -r : aInterval - r;
    return aBefore ? -shift : shift;
}

// Example: R=10, gap 30 s gives excess 60-30=30 and ceil(30/20)=2 break rows, matching the loop
// (30→20→10). A gap of 15 s gives excess 0 and no rows; 16 s already gives one.
int64_t BreakRowsForGap(int64_t aGap, int aInterval) {
    // while g > 1.5 R: one row, g -= R  -- counted without looping, in whole numbers.
    if (aInterval <= 0)
        return 0;
    const int64_t excess = 2 * aGap - 3 * int64_t(aInterval);
    if (excess <= 0)
        return 0;
    const int64_t step = 2 * int64_t(aInterval);
    return (excess + step - 1) / step;
}

// Adds half an interval, rounds to whole seconds and divides. With R=10: a span of 14 s gives
// 19/10=1, and 15 s gives 20/10=2.
int64_t NearestRowOf(int64_t aSpan, int aInterval) {
    if (aInterval <= 0)
        return 0;
    const auto rounded = int64_t(std::nearbyint(double(aSpan) + aInterval / 2.0));
    return rounded / aInterval;
}

// The time of a member's last row. The rows are what the merge copies, and their time
// follows from the start and the interval; the header's EndTime is only what the writer
// last put there (a recording cut short, a hand-edited or damaged header), so overlap,
// range and placement are all judged by the rows.
static QDateTime RowsEnd(const TRecFile& aFile) {
    return aFile.StartTime().addSecs(int64_t(aFile.RecInterval()) *
                                     std::max<int64_t>(int64_t(aFile.RowCount()) - 1, 0));
}

static bool HeaderEndAgrees(const TRecFile& aFile) {
    // Compared as stored, so that an impossible EndTime counts as disagreeing instead of
    // stopping the merge with a conversion error.
    const TRecTimeMark rows = DateTimeToTimeMark(RowsEnd(aFile));
    // Every byte of the mark must match, so any differing field counts as disagreeing.
    return std::memcmp(&rows, &aFile.RecInfo().EndTime, sizeof rows) == 0;
}

static bool SameFile(const QString& a, const QString& b) {
    // Absolute paths compared without case, so two spellings of one path name the same file.
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(),
                                                   Qt::CaseInsensitive) == 0;
}

TRecFileMerge::TRecFileMerge() = default;

TRecFileMerge::~TRecFileMerge() {
    // Borrowed files of open documents show their own times again; files opened here
    // are closed by their owner pointers.
    for (TMember& m : FFiles) {
        // FData is skipped because it is the reference whenever it is set, so its grid shift is
        // zero and SnapToGrid never changes it.
        if (m.Owned || m.File == FData)
            continue;
        try {
            // Only while the document still holds this very object; ReloadRecInfo drops the start
            // and end SnapToGrid assigned.
            if (GetOpened(m.File->FileName()) == m.File)
                m.File->ReloadRecInfo();
        } catch (const std::exception& e) {
            WriteAppLog(0x0230, QStringLiteral("TRecFileMerge"), lkError,
                        QStringLiteral("Restoring %1: %2").arg(m.File->FileName(), e.what()));
        }
    }
}

TRecFile* TRecFileMerge::GetOpened(const QString& aFileName) const {
    // FOnGetOpened, when set, replaces the application's lookup of open record files.
    if (FOnGetOpened)
        return FOnGetOpened(aFileName);
    return AppHost()->OpenedRecFile(aFileName);
}

void TRecFileMerge::Progress(int aPercent) {
    // FPosition keeps the last percent so that MergeSrcFiles can add its steps to it; the progress
    // object is optional.
    FPosition = aPercent;
    if (FProgress)
        FProgress->SetPosition(aPercent);
}

void TRecFileMerge::Stop(const QString& aMessage) {
    AppMessageBox(aMessage, mbOK);
}

// mrBefore keeps files that start at or before FReferTime, and mrAfter keeps files whose last row
// is at or after it; any other range keeps every file.
bool TRecFileMerge::Keeps(TRecFile& aFile) const {
    switch (FRange) {
    case mrBefore:
        return aFile.StartTime() <= FReferTime;
    case mrAfter:
        return RowsEnd(aFile) >= FReferTime;
    default:
        return true;
    }
}

bool TRecFileMerge::LoadSet(const QStringList& aNames) {
    // The document's file joins first and without the Keeps test, and a listed name for the same
    // file is skipped. This stays first only until the sort.
    if (FData)
        FFiles.push_back(TMember{FData, nullptr});
    for (const QString& name : aNames) {
        if (FData && SameFile(name, FData->FileName()))
            continue;
        TMember m;
        m.File = GetOpened(name);
        if (!m.File) {
            m.Owned = std::make_unique<TRecFile>(name);
            // Headers only: Append copies the rows straight from the file.
            m.Owned->LoadFileInfo(false);
            m.File = m.Owned.get();
        }
        if (Keeps(*m.File))
            FFiles.push_back(std::move(m));
    }
    return !FFiles.empty();
}

TRecFile* TRecFileMerge::Reference() const {
    // Without a document file this is whichever member is first, which changes with the sort. This
    // is harmless because CheckSet has made the compared fields equal.
    return FData ? FData : (FFiles.empty() ? nullptr : FFiles.front().File);
}

bool TRecFileMerge::CheckSet() {
    TRecFile* ref = Reference();
    for (const TMember& m : FFiles) {
        const QString names = kCrLf + ref->FileName() + kCrLf + m.File->FileName();
        if (m.File->RecInterval() != ref->RecInterval()) {
            Stop(Tr(QT_TRANSLATE_NOOP("TRecFileMerge",
                                      "The Record Interval is different, action is stopped!")) +
                 names);
            return false;
        }
        // Only the first 48 bytes of the unit header must match byte for byte, and for each
        // channel only the first 125 bytes. Equal channel blocks are what let Append copy raw
        // codes unconverted.
        if (std::memcmp(&m.File->UnitInfo(), &ref->UnitInfo(), 48) != 0) {
            Stop(Tr(QT_TRANSLATE_NOOP("TRecFileMerge",
                                      "The UnitInfo is different, action is stopped!")) +
                 names);
            return false;
        }
        for (int c = 0; c < ref->ColCount(); ++c) {
            const TRecChan* a = ref->GetRecChan(c);
            const TRecChan* b = m.File->GetRecChan(c);
            // A channel index the reference has but the member lacks stops the merge as well.
            if (!a || !b || std::memcmp(&a->Info(), &b->Info(), 125) != 0) {
                Stop(Tr(QT_TRANSLATE_NOOP("TRecFileMerge",
                                          "The Channel[%1] is different, action is stopped!"))
                         .arg(c) +
                     names);
                return false;
            }
        }
    }
    if (ref->RecInterval() == 0) {
        // No grid and no row addressing exist without an interval.
        Stop(Tr(QT_TRANSLATE_NOOP("TRecFileMerge",
                                  "The Record Interval is zero, action is stopped!")) +
             kCrLf + ref->FileName());
        return false;
    }
    return true;
}

// Only warns: the merge goes on and places each listed file by its row count.
void TRecFileMerge::WarnInconsistentEnds() {
    QStringList names;
    for (const TMember& m : FFiles) {
        if (HeaderEndAgrees(*m.File))
            continue;
        names << m.File->FileName();
        WriteAppLog(0x0231, QStringLiteral("TRecFileMerge"), lkWarn,
                    QStringLiteral("%1: the header ends at %2, but %3 rows from %4 every %5 s end "
                                   "at %6; the rows are placed by their count")
                        .arg(m.File->FileName(), TimeMarkToStr(m.File->RecInfo().EndTime))
                        .arg(m.File->RowCount())
                        .arg(TimeMarkToStr(m.File->RecInfo().StartTime))
                        .arg(m.File->RecInterval())
                        .arg(TimeMarkToStr(DateTimeToTimeMark(RowsEnd(*m.File)))));
    }
    if (names.isEmpty())
        return;
    AppMessageBox(
        Tr(QT_TRANSLATE_NOOP("TRecFileMerge",
                             "The end time in the file header does not match its record count, the "
                             "records are placed by their count!")) +
            kCrLf + names.join(kCrLf),
        mbOK | mbIconWarning);
}

void TRecFileMerge::SnapToGrid() {
    TRecFile* ref = Reference();
    const int r = ref->RecInterval();
    // With an interval of 0 or 1 there is no grid to move onto.
    if (r <= 1)
        return;
    const QDateTime refStart = ref->StartTime();
    for (TMember& m : FFiles) {
        const QDateTime start = m.File->StartTime();
        // The span is taken as a magnitude; the direction comes from whether the member starts
        // before the reference.
        const int64_t shift =
            GridShift(std::llabs(SpanSeconds(refStart, start)), r, start < refStart);
        if (shift == 0)
            continue;
        TRecInfo info = m.File->RecInfo();
        info.StartTime = DateTimeToTimeMark(start.addSecs(shift));
        // The end is rebuilt from the rows, so a disagreeing header end is replaced here too.
        info.EndTime = DateTimeToTimeMark(RowsEnd(*m.File).addSecs(shift));
        m.File->AssignRecInfo(info);
    }
}

bool TRecFileMerge::CheckOverlap() {
    // Runs on the sorted, snapped set, so only neighbours need comparing. A start equal to the
    // previous file's last row time passes.
    for (size_t i = 1; i < FFiles.size(); ++i) {
        TRecFile& earlier = *FFiles[i - 1].File;
        TRecFile& later = *FFiles[i].File;
        if (later.StartTime() < RowsEnd(earlier)) {
            Stop(Tr(QT_TRANSLATE_NOOP("TRecFileMerge",
                                      "The time range is overlapped, action is stopped!")) +
                 kCrLf + earlier.FileName() + kCrLf + later.FileName());
            return false;
        }
    }
    return true;
}

QDateTime TRecFileMerge::DestStart() const {
    const int r = Reference()->RecInterval();
    QDateTime start = FFiles.front().File->StartTime();
    // For mrAfter the output starts at the first row at or near FReferTime. This matches the
    // FirstRow PlanAppend picks for that file, so row 0 of the output carries that time.
    if (FRange == mrAfter && start < FReferTime)
        start = start.addSecs(NearestRowOf(SpanSeconds(start, FReferTime), r) * r);
    return start;
}

TRecFileMerge::TAppendPlan TRecFileMerge::PlanAppend(const QDateTime& aDestStart, int64_t aDestRows,
                                                     TRecFile& aSrc) const {
    const int r = Reference()->RecInterval();
    TAppendPlan plan;
    // With no rows yet this lies one interval before aDestStart. The first file then sees a gap of
    // exactly R and gets no break rows.
    const QDateTime destEnd = aDestStart.addSecs(int64_t(r) * (aDestRows - 1));
    const QDateTime srcStart = aSrc.StartTime();
    if (destEnd < srcStart)
        plan.BreakRows = BreakRowsForGap(SpanSeconds(destEnd, srcStart), r);
    if (FRange == mrAfter && srcStart < FReferTime)
        plan.FirstRow = NearestRowOf(SpanSeconds(srcStart, FReferTime), r);
    plan.LastRow = int64_t(aSrc.RowCount()) - 1;
    // For mrBefore, rows after the row at FReferTime are left out. If FirstRow ends above LastRow,
    // no row is copied.
    if (FRange == mrBefore && RowsEnd(aSrc) > FReferTime)
        plan.LastRow = NearestRowOf(SpanSeconds(srcStart, FReferTime), r);
    // A header whose times promise more rows than the file holds copies what exists.
    plan.FirstRow = std::max<int64_t>(plan.FirstRow, 0);
    plan.LastRow = std::min<int64_t>(plan.LastRow, int64_t(aSrc.RowCount()) - 1);
    return plan;
}

bool TRecFileMerge::CheckDestination(const QString& aDestFile) {
    for (const TMember& m : FFiles)
        if (SameFile(aDestFile, m.File->FileName())) {
            Stop(Tr(QT_TRANSLATE_NOOP(
                     "TRecFileMerge",
                     "The destination file is one of the source files, action is stopped!")) +
                 kCrLf + aDestFile);
            return false;
        }
    const QDateTime start = DestStart();
    int64_t rows = 0;
    // Runs the same plans Append will run, only counting, to get the final row count before
    // anything is written.
    for (const TMember& m : FFiles) {
        const TAppendPlan p = PlanAppend(start, rows, *m.File);
        rows += p.BreakRows + std::max<int64_t>(0, p.LastRow - p.FirstRow + 1);
    }
    const int n = Reference()->ColCount();
    // RowOffset of the total count is where the next row would go, that is, the size the output
    // reaches.
    if (RowOffset(n, rows) >= TAsyncFile::MaxFileSize) {
        Stop(Tr(QT_TRANSLATE_NOOP("TRecFileMerge",
                                  "The merged file would reach 2 GiB, action is stopped!")) +
             kCrLf + aDestFile);
        return false;
    }
    return true;
}

void TRecFileMerge::Append(TRecFile& aDest, TRecFile& aSrc) {
    const int r = aDest.RecInterval();
    const int n = aDest.ColCount();
    const int64_t rowBytes = 2 * int64_t(n);
    const QDateTime destStart = aDest.StartTime();
    TRecInfo info = aDest.RecInfo();
    // The plan uses the RecCount so far, so each member is placed right after what earlier members
    // wrote.
    const TAppendPlan plan = PlanAppend(destStart, info.RecCount.Get(), aSrc);

    auto setEnd = [&] {
        info.EndTime =
            DateTimeToTimeMark(destStart.addSecs(int64_t(r) * (int64_t(info.RecCount) - 1)));
        aDest.SetRecInfo(info);
    };
    if (plan.BreakRows > 0) {
        // Every code is 0xFFFF, the code whose value the channels treat as a break.
        const std::vector<uint8_t> breakRow(size_t(rowBytes), 0xFF);
        for (int64_t i = 0; i < plan.BreakRows; ++i) {
            aDest.WriteX(breakRow.data(), uint32_t(rowBytes), RowOffset(n, info.RecCount.Get()));
            info.RecCount = info.RecCount.Get() + 1;
        }
        setEnd();
    }
    // Rows are copied raw, a batch of rows per transfer.
    std::vector<uint8_t> buf;
    for (int64_t j = plan.FirstRow; j <= plan.LastRow;) {
        const int64_t count = std::min<int64_t>(plan.LastRow - j + 1, kRowsPerBlock);
        buf.resize(size_t(count * rowBytes));
        aSrc.ReadX(buf.data(), uint32_t(buf.size()), RowOffset(n, j));
        aDest.WriteX(buf.data(), uint32_t(buf.size()), RowOffset(n, info.RecCount.Get()));
        // RecCount grows in memory per batch and reaches the file only through setEnd after the
        // last batch.
        info.RecCount = uint32_t(info.RecCount.Get() + count);
        j += count;
    }
    setEnd();
    // Each member overwrites the summary, so the output keeps the last member's SumData.
    aDest.SetSumData(aSrc.SumData());
}

// The checks run in order: matching headers before the sort, snapping before the overlap and size
// checks, since both judge the moved start times.
bool TRecFileMerge::MergeSrcFiles(TMergeProgress* aProgress, TRecFile* aData,
                                  const QString& aSrcDir, const QString& aDestFile) {
    FProgress = aProgress;
    FData = aData;
    Progress(0);

    QStringList names;
    ListFiles(aSrcDir, QStringLiteral("*.NHD"), &names);
    if (names.size() < 2) {
        Stop(Tr(QT_TRANSLATE_NOOP("TRecFileMerge", "No more than one history files is found!")));
        return false;
    }
    Progress(FPosition + 5);

    if (!LoadSet(names))
        return false;
    Progress(FPosition + 5);

    if (!CheckSet())
        return false;
    WarnInconsistentEnds();
    Progress(FPosition + 5);

    // Stable, so files starting at the same moment keep their load order, with the document's file
    // first.
    std::stable_sort(FFiles.begin(), FFiles.end(), [](const TMember& a, const TMember& b) {
        return a.File->StartTime() < b.File->StartTime();
    });
    SnapToGrid();
    if (!CheckOverlap() || !CheckDestination(aDestFile))
        return false;
    Progress(FPosition + 5);

    TRecFile* ref = Reference();
    {
        // The scope closes the destination before the final 100 percent is reported.
        TRecFile dest(aDestFile);
        dest.ClearFile();
        dest.SetUnitInfo(ref->UnitInfo());
        TRecInfo info = ZeroBlock<TRecInfo>();
        info.StartTime = DateTimeToTimeMark(DestStart());
        info.EndTime = info.StartTime;
        info.RecCount = 0;
        dest.SetRecInfo(info);
        for (int c = 0; c < ref->ColCount(); ++c)
            dest.SetChanInfo(c, ref->GetRecChan(c)->Info());
        dest.SetSumData(ZeroBlock<TSumData>());

        const size_t count = FFiles.size();
        for (size_t i = 0; i < count; ++i) {
            Append(dest, *FFiles[i].File);
            // The steps before this reach 20 percent; after member i the bar shows 20 +
            // 80·i/count, so the last member ends below 100.
            Progress(20 + int(80 * i / count));
        }
    }
    Progress(100);
    return true;
}
