// zybtool merge: join the record files of a folder into one new record file.
#include "uCliArgs.h"
#include "uCliCommand.h"

#include "docs/uAppHost.h"
#include "recdata/uRecFileMerge.h"

#include <QFileInfo>
#include <cstdio>

namespace {

// The merger's messages become one line each on stderr: the text, then the files it
// names (the message box shows them on lines of their own). A warning does not stop the
// merge, so it is marked as one: the run can still end well.
class TMergeCliHost : public TAppHost {
public:
    int MessageBox(const QString& text, int flags) override {
        QStringList parts = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QString line = parts.isEmpty() ? QString() : parts.takeFirst();
        if (!parts.isEmpty())
            line += QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
        if ((flags & 0xF0) == mbIconWarning)
            line.prepend(QStringLiteral("warning: "));
        std::fprintf(stderr, "zybtool merge: %s\n", line.toUtf8().constData());
        return idOK;
    }
};

// Installs the host for the life of the command.
class THostScope {
public:
    explicit THostScope(TAppHost* aHost) : FOld(AppHost()) { SetAppHost(aHost); }
    ~THostScope() { SetAppHost(FOld); }

private:
    TAppHost* FOld;
};

} // namespace

static int RunMerge(const QStringList& args) {
    const TCliArgs a = ParseCliArgs(args, {"before", "after", "ref"}, {}, 2, 2);
    const QString srcDir = a.Positional[0];
    const QString dest = a.Positional[1];
    if (a.Has(QStringLiteral("before")) && a.Has(QStringLiteral("after")))
        throw ECliUsage(QStringLiteral("--before and --after exclude each other"));
    if (!QFileInfo(srcDir).isDir())
        throw EZybError(QStringLiteral("%1: no such folder").arg(srcDir));
    // A merge never writes over an existing file.
    if (QFileInfo::exists(dest))
        throw EZybError(QStringLiteral("%1 already exists; choose another destination").arg(dest));

    TMergeCliHost host;
    const THostScope scope(&host);
    TRecFileMerge merge;
    if (a.Has(QStringLiteral("before"))) {
        merge.SetRange(mrBefore);
        merge.SetReferTime(a.Time(QStringLiteral("before")));
    } else if (a.Has(QStringLiteral("after"))) {
        merge.SetRange(mrAfter);
        merge.SetReferTime(a.Time(QStringLiteral("after")));
    }
    std::unique_ptr<TRecFile> ref;
    if (a.Has(QStringLiteral("ref")))
        ref = OpenRecording(a.Values.value(QStringLiteral("ref")), false);

    if (!merge.MergeSrcFiles(nullptr, ref.get(), srcDir, dest)) {
        // The merger has already said why, except when no file lies in the range.
        if (!QFileInfo::exists(dest) && merge.Range() != mrAll)
            std::fprintf(stderr, "zybtool merge: nothing to merge in the chosen time range\n");
        return 1;
    }
    return 0;
}

ZYB_CLI_COMMAND(
    QStringLiteral("merge"), QStringLiteral("join the record files of a folder into one"),
    QStringLiteral(
        "usage: zybtool merge SRCDIR DEST [--before TIME | --after TIME] [--ref FILE]\n"
        "Joins every *.NHD file of SRCDIR into the new file DEST: the files must come from\n"
        "the same instrument with the same channels and interval; they are ordered by start\n"
        "time, snapped onto one sample grid, and gaps are filled with break rows.\n"
        "  --before TIME  keep only what lies up to TIME\n"
        "  --after TIME   keep only what lies from TIME on\n"
        "  --ref FILE     the reference file (first member, sets the grid)\n"
        "TIME is 'yyyy-MM-dd hh:mm:ss' or 'yyyy-MM-ddThh:mm:ss'. DEST must not exist.\n"
        "A stop is reported on stderr with a non-zero exit. A file whose header end time\n"
        "disagrees with its row count is merged by its rows, with a warning on stderr."),
    RunMerge);
