// Joins the record files of one folder into one new record file: same instrument,
// channel set and interval; ordered by start time and snapped onto one sample grid;
// overlaps refused; gaps filled with break rows; optionally only the part before or
// after a reference time. Messages go through the host's message box, so the merge
// runs the same from the program, from zybtool and from the tests.
#pragma once

#include "uRecFile.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

enum TMergeRange : int { mrAll = 0, mrBefore = 1, mrAfter = 2 };

// The record file of an open document with that file name, or null.
using TGetOpenedRecFile = std::function<TRecFile*(const QString& aFileName)>;

// Receives the merge's progress in percent (0..100).
class TMergeProgress {
public:
    virtual ~TMergeProgress() = default;
    virtual void SetPosition(int aPercent) = 0;
};

// Seconds a member starting aSpan seconds (absolute) from the reference moves so that
// it lies on the reference's grid of aInterval seconds; aBefore: it starts earlier.
int64_t GridShift(int64_t aSpan, int aInterval, bool aBefore);
// Break rows that fill a gap of aGap seconds: one per interval while more than one and
// a half intervals remain.
int64_t BreakRowsForGap(int64_t aGap, int aInterval);
// The row nearest to aSpan seconds after a row at 0: <aSpan + R/2> div R, the rounding
// to the nearest integer with ties to even.
int64_t NearestRowOf(int64_t aSpan, int aInterval);

class TRecFileMerge {
public:
    TRecFileMerge();
    ~TRecFileMerge();
    TRecFileMerge(const TRecFileMerge&) = delete;
    TRecFileMerge& operator=(const TRecFileMerge&) = delete;

    TMergeRange Range() const { return FRange; }
    void SetRange(TMergeRange aRange) { FRange = aRange; }
    const QDateTime& ReferTime() const { return FReferTime; }
    // Taken as the wall-clock time it shows, like the times in the files.
    void SetReferTime(const QDateTime& aTime) { FReferTime = AsRecTime(aTime); }
    // Without a callback the host's OpenedRecFile answers.
    void SetOnGetOpened(TGetOpenedRecFile aFunc) { FOnGetOpened = std::move(aFunc); }

    // Runs the whole merge. Stops are reported with message boxes (the empty set stops
    // silently) before the destination is created. Members whose header end time
    // disagrees with their row count are merged by their rows, after one warning box
    // that names them. Returns true when the destination was written, false after a stop.
    bool MergeSrcFiles(TMergeProgress* aProgress, TRecFile* aData, const QString& aSrcDir,
                       const QString& aDestFile);

private:
    struct TMember {
        TRecFile* File = nullptr;
        std::unique_ptr<TRecFile> Owned; // set when the merger opened the file
    };
    // Rows the append of one member adds and copies.
    struct TAppendPlan {
        int64_t BreakRows = 0;
        int64_t FirstRow = 0;
        int64_t LastRow = -1;
    };

    TRecFile* GetOpened(const QString& aFileName) const;
    void Progress(int aPercent);
    bool LoadSet(const QStringList& aNames);
    bool Keeps(TRecFile& aFile) const;
    TRecFile* Reference() const;
    bool CheckSet();
    // One warning naming every member whose header EndTime disagrees with its rows.
    void WarnInconsistentEnds();
    void SnapToGrid();
    bool CheckOverlap();
    bool CheckDestination(const QString& aDestFile);
    QDateTime DestStart() const;
    TAppendPlan PlanAppend(const QDateTime& aDestStart, int64_t aDestRows, TRecFile& aSrc) const;
    void Append(TRecFile& aDest, TRecFile& aSrc);
    void Stop(const QString& aMessage);

    TRecFile* FData = nullptr;
    QDateTime FReferTime;
    TMergeRange FRange = mrAll;
    std::vector<TMember> FFiles;
    TGetOpenedRecFile FOnGetOpened;
    TMergeProgress* FProgress = nullptr;
    int FPosition = 0;
};
