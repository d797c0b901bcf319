#include "uFuzzTargets.h"

#include "recdata/uRecFileMerge.h"
#include "units/AsyncFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <exception>

namespace {

constexpr int64_t kHeadBytes = int64_t(sizeof(TUnitInfo) + sizeof(TRecInfo) + sizeof(TSumData));
// Members further apart than this many rows are left out: the gap between them is
// filled with break rows, one write each, up to the 2 GiB limit. A few thousand of them
// take the same paths as a million; more would only slow every run down and fill the
// memory the temporary folder lives in.
constexpr int64_t kMaxGapRows = 4096;

struct TMemberFacts {
    bool Loaded = false;
    int Chans = -1; // -1: the headers did not load
    int Rows = 0;
    QDateTime Start;
    int Interval = 0;
};

TMemberFacts Facts(const QString& aName) {
    TMemberFacts facts;
    try {
        TRecFile f(aName, faReadOnly);
        f.LoadFileInfo(false);
        facts.Chans = f.ColCount();
        facts.Rows = f.RowCount();
        facts.Interval = f.RecInterval();
        facts.Start = f.StartTime();
        facts.Loaded = f.ColCount() > 0;
    } catch (const std::exception&) {
    }
    return facts;
}

} // namespace

// Input: the range kind, the reference offset in rows, the length of the first file,
// then the first file and the second.
void FuzzMerge(const uint8_t* aData, size_t aSize) {
    const QString root = fuzzutil::Setup() + QStringLiteral("/merge");
    const QString srcDir = root + QStringLiteral("/src");
    const QString dest = root + QStringLiteral("/dest.nhd");
    QDir().mkpath(srcDir);
    QFile::remove(dest);

    fuzzutil::TReader in(aData, aSize);
    const int range = in.Byte() % 3;
    const int referRow = in.Byte();
    const size_t firstLen = std::min<size_t>(in.Word(), in.Left());
    const std::vector<uint8_t> a = in.Take(firstLen);
    const std::vector<uint8_t> b = in.Rest();
    const QString nameA = srcDir + QStringLiteral("/a.NHD"),
                  nameB = srcDir + QStringLiteral("/b.nhd");
    fuzzutil::WriteFile(nameA, a.data(), a.size());
    fuzzutil::WriteFile(nameB, b.data(), b.size());

    const TMemberFacts fa = Facts(nameA), fb = Facts(nameB);
    bool beyondLimit = false;
    if (fa.Loaded && fb.Loaded && fa.Start.isValid() && fb.Start.isValid()) {
        const int64_t span = std::abs(fa.Start.secsTo(fb.Start));
        const int64_t most = span / std::max(1, std::min(fa.Interval, fb.Interval));
        // A gap plainly beyond the size limit is tried all the same: a merge of the whole
        // of both members has to stop before it writes a byte.
        const int64_t least = span / std::max({1, fa.Interval, fb.Interval}) - fa.Rows - fb.Rows;
        beyondLimit = range == mrAll &&
                      least * 2 * std::min(fa.Chans, fb.Chans) >= 2 * TAsyncFile::MaxFileSize;
        if (most > kMaxGapRows + fa.Rows + fb.Rows && !beyondLimit)
            return;
    }

    bool merged = false;
    {
        TRecFileMerge merge;
        merge.SetOnGetOpened([](const QString&) { return nullptr; });
        merge.SetRange(TMergeRange(range));
        if (range != mrAll && fa.Start.isValid())
            merge.SetReferTime(fa.Start.addSecs(int64_t(referRow) * std::max(fa.Interval, 1)));
        try {
            merged = merge.MergeSrcFiles(nullptr, nullptr, srcDir, dest);
        } catch (const std::exception&) {
            return; // a clear error, and the members are left as they were
        }
    }
    FuzzCheck(QFile(nameA).size() == qint64(a.size()) && QFile(nameB).size() == qint64(b.size()),
              "the merge changed a member");
    FuzzCheck(!beyondLimit || (!merged && !QFile::exists(dest)),
              "a merge beyond the size limit wrote its destination");
    if (!merged)
        return;

    // The destination reads back as a record file that holds exactly its rows.
    TRecFile out(dest, faReadOnly);
    try {
        out.LoadFileInfo(true);
    } catch (const std::exception& e) {
        FuzzCheck(false, std::string("the merged file does not load: ") + e.what());
    }
    // The channels of a member: a member without channels (whose rows hold nothing) gives
    // a merged file without channels, which is what it held.
    const int cols = out.ColCount();
    FuzzCheck(cols == fa.Chans || cols == fb.Chans, "the merged file has channels of no member");
    FuzzCheck(kHeadBytes + int64_t(cols) * int64_t(sizeof(TChanInfo)) +
                      int64_t(out.RowCount()) * cols * 2 ==
                  out.FileSize(),
              "the merged file holds other rows than it counts");
    if (range == mrAll)
        FuzzCheck(out.RowCount() >= std::max(fa.Rows, fb.Rows), "a member's rows were lost");
}
