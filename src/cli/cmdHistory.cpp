// zybtool history: lists a recorder's history files and downloads chosen ones into
// record files, as the program's history dialog does.
#include "uCliCommand.h"
#include "uCliLink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {

// Listing and downloading take this long at most without the recorder moving on (or
// four answer timeouts, when those are longer): the driver ends a download whose
// requests go unanswered by itself, and this ends one that goes on without progress.
constexpr int kListWaitMs = 30000;

// Splits on commas, drops empty parts and trims each one, so "3, 0,,3" gives {3, 0, 3}: order and
// duplicates are kept. An input made only of commas has no parts and ends up in the "at least one
// index" error below.
std::vector<int> ParseIndexes(const QString& aText) {
    std::vector<int> out;
    for (const QString& part : aText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int i = part.trimmed().toInt(&ok);
        if (!ok || i < 0)
            throw ECliUsage(QStringLiteral("--download takes 0-based indexes, not '%1'").arg(part));
        out.push_back(i);
    }
    if (out.empty())
        throw ECliUsage(QStringLiteral("--download needs at least one index"));
    return out;
}

// Shared by the progress callback, which sets these fields, and by the waits in RunHistory, which
// poll them.
struct TRunState {
    bool ListDone = false;
    bool Ended = false;    // the recorder's download ended (notice 73)
    bool FileDone = false; // the current file is complete (notice 72)
    // Starts at -1 so that the first progress value, even 0, is printed.
    int LastPos = -1;
    QElapsedTimer Moved; // since the last notice of progress
};

// Waits until aDone, or until the recorder has made no progress for aIdleMs.
bool WaitWhileMoving(TRunState& aState, const std::function<bool()>& aDone, int aIdleMs) {
    // Restarting here means idle time from before this wait does not count against it.
    aState.Moved.start();
    for (;;) {
        // Waits in 100 ms slices so that the idle clock is checked between them.
        if (CliWaitFor(aDone, 100))
            return true;
        // The progress callback restarts Moved on each notice except 2, so this only fires after
        // aIdleMs with no such notice.
        if (aState.Moved.elapsed() >= aIdleMs)
            return false;
    }
}

int RunHistory(const QStringList& args) {
    QStringList values = CliLinkValueOptions();
    values << QStringLiteral("download") << QStringLiteral("dir") << QStringLiteral("from")
           << QStringLiteral("to") << QStringLiteral("name");
    // Takes no positional arguments; --list and --force are bare flags, and the other options take
    // values.
    const TCliArgs a =
        ParseCliArgs(args, values, {QStringLiteral("list"), QStringLiteral("force")}, 0, 0);
    const bool list = a.Flags.contains(QStringLiteral("list"));
    const bool download = a.Values.contains(QStringLiteral("download"));
    // Both options or neither is a usage error.
    if (list == download)
        throw ECliUsage(QStringLiteral("give either --list or --download I[,J...]"));
    std::vector<int> indexes;
    QString dir;
    if (download) {
        indexes = ParseIndexes(a.Values.value(QStringLiteral("download")));
        if (!a.Values.contains(QStringLiteral("dir")))
            throw ECliUsage(QStringLiteral("--download needs --dir DIR"));
        // Made absolute once, so each target path is built from the same folder.
        dir = QFileInfo(a.Values.value(QStringLiteral("dir"))).absoluteFilePath();
    }
    // Each bound is checked with isValid below, so only a bound that was given narrows a file's
    // read range.
    const QDateTime from = a.Time(QStringLiteral("from"));
    const QDateTime to = a.Time(QStringLiteral("to"));
    const bool force = a.Flags.contains(QStringLiteral("force"));

    TCliHost host;
    TRunState st;
    TCliProgress progress([&st](int aMsg, int aVal, const QString&) {
        // Every notice except 2 counts as the recorder moving on and resets the idle clock.
        if (aMsg != 2)
            st.Moved.start();
        switch (aMsg) {
        case 1:
            // Prints only changes: the values 5, 5, 6 print "progress 5%" and "progress 6%".
            if (aVal != st.LastPos) {
                st.LastPos = aVal;
                std::fprintf(stderr, "progress %d%%\n", aVal);
            }
            break;
        case 4:
            st.ListDone = true;
            break;
        case 72:
            st.FileDone = true;
            break;
        case 73:
            st.Ended = true;
            break;
        default:
            break;
        }
    });
    // The link goes before the receiver of its notices: closing it sends the last ones.
    TCliLink link(a);
    TZybDevice* dev = link.Device();
    // State, history mode and the progress receiver are all set before Open, so notices sent while
    // the link opens already reach the callback.
    dev->ResetStates();
    dev->SetHistMode(true);
    dev->SetProgress(&progress);
    link.Open();
    // A negative linker timeout counts as 0. With a 10000 ms timeout: max(30000, 40000) = 40000
    // ms; with 5000 ms the 30000 ms floor applies.
    const int idleMs = std::max(kListWaitMs, 4 * std::max(dev->Linker()->Timeout(), 0));
    dev->RequestFileList();
    // The wait also ends when the download ends, but only a finished list counts; an end without a
    // list is reported as no list.
    if (!WaitWhileMoving(
            st, [&] { return st.ListDone || st.Ended; }, idleMs) ||
        !st.ListDone)
        throw EZybError(QStringLiteral("the recorder sent no history file list"));

    // A copy: the selections made below reach the device only through SetFiles.
    std::vector<TDevFileInfo> files = dev->Files();
    if (list) {
        // The printed index is the 0-based index that --download takes.
        for (size_t i = 0; i < files.size(); ++i)
            std::printf("%zu %s %s\n", i, qPrintable(FormatRecTime(files[i].FileBegin)),
                        qPrintable(FormatRecTime(files[i].FileEnd)));
        // Closed before the receiver is cleared, so the last notices still reach the callback.
        link.Close();
        dev->SetProgress(nullptr);
        return 0;
    }

    // Indexes are checked against the count the recorder listed. A duplicate only sets the same
    // file again.
    for (int i : indexes) {
        if (i >= int(files.size()))
            throw ECliUsage(QStringLiteral("no history file %1 (the recorder holds %2)")
                                .arg(i)
                                .arg(files.size()));
        TDevFileInfo& f = files[size_t(i)];
        f.Checked = true;
        // LimitToFile keeps each bound inside the file's own range.
        if (from.isValid())
            f.ReadBegin = LimitToFile(f, from);
        if (to.isValid())
            f.ReadEnd = LimitToFile(f, to);
        if (a.Values.contains(QStringLiteral("name"))) {
            const QString prefix = CleanHistoryName(a.Values.value(QStringLiteral("name")));
            if (prefix.isEmpty())
                throw ECliUsage(QStringLiteral("--name leaves no file name"));
            // "--name site" with index 3 gives "site3.NHD"; without --name the file keeps the
            // SaveFile from the list.
            f.SaveFile = QStringLiteral("%1%2.NHD").arg(prefix).arg(i);
        }
    }
    dev->SetFiles(files);
    dev->SetFid(-1);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dir))
        throw EZybError(QStringLiteral("cannot create the folder %1").arg(dir));

    int rc = 0;
    TDevFileInfo next;
    while (dev->NextFileInfo(next)) {
        const QString target = HistoryTargetPath(dir, next.SaveFile);
        // An existing target stops the whole run, not just this file; files already downloaded
        // stay on disk.
        if (QFileInfo::exists(target) && !force) {
            std::fprintf(stderr, "%s\nFile is exist, overwrite it? (use --force)\n",
                         qPrintable(target));
            rc = 1;
            break;
        }
        std::fprintf(stderr, "downloading %d to %s\n", dev->Fid(), qPrintable(target));
        // Reset for each file, so the previous file's completion cannot end this wait and the
        // first progress value is printed again.
        st.FileDone = false;
        st.LastPos = -1;
        dev->StartDownload(target);
        if (!WaitWhileMoving(
                st, [&] { return st.FileDone || st.Ended; }, idleMs)) {
            // The recorder is told to end the history download before the loop stops.
            dev->ExecCmd(zeHisEnd);
            std::fprintf(stderr, "the recorder made no progress for %d s: download of %s ended\n",
                         idleMs / 1000, qPrintable(target));
            rc = 1;
            break;
        }
        // The download ended without a file-complete notice for this file.
        if (!st.FileDone) {
            std::fprintf(stderr, "download of %s ended before it was complete\n",
                         qPrintable(target));
            rc = 1;
            break;
        }
        // Stdout carries one result line per file, the id and the path; all messages go to stderr.
        std::printf("%d %s\n", dev->Fid(), qPrintable(target));
    }
    // A file that ended short holds fewer rows than were asked for.
    if (dev->RunReport().ShortFiles > 0)
        rc = 1;
    link.Close();
    dev->SetProgress(nullptr);
    if (rc == 0)
        std::fprintf(stderr, "Download is finished\n");
    return rc;
}

} // namespace

ZYB_CLI_COMMAND(
    QStringLiteral("history"), QStringLiteral("list or download a recorder's history files"),
    QStringLiteral("usage: zybtool history (--tcp HOST:PORT | --serial DEVICE ...) --addr A "
                   "--list\n"
                   "       zybtool history (--tcp ... | --serial ...) --addr A --download "
                   "I[,J...] --dir DIR\n"
                   "                       [--from TIME --to TIME] [--name PREFIX] [--force]\n") +
        CliLinkUsage() +
        QStringLiteral("  --list            one line per history file: index, begin and end\n"
                       "  --download I,J    the 0-based indexes to download (default names "
                       "HistData<I>.NHD)\n"
                       "  --dir DIR         the folder the files are written to\n"
                       "  --from/--to TIME  \"yyyy-mm-dd hh:nn:ss\", limited to each file's range\n"
                       "  --name PREFIX     files are named PREFIX<I>.NHD\n"
                       "  --force           overwrite existing files"),
    RunHistory);
