/*
 * Keeps the table of fuzz targets, which is looked up by name, along with the helpers the targets
 * share. Setup runs once per process: it makes a core application if none exists, installs a host
 * that answers message boxes without showing them, and picks a temporary folder. WriteFile and
 * TReader turn the raw input into files and fields, and WriteFile raises EFuzzInvariant when a
 * write fails.
 */
#include "uFuzzTargets.h"

#include "docs/uAppHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

void FuzzCheck(bool aOk, std::string_view aWhat) {
    if (!aOk)
        throw EFuzzInvariant{std::string(aWhat)};
}

const std::vector<TFuzzTarget>& FuzzTargets() {
    // A function-local static is built on the first call, so the returned reference and every
    // pointer FindFuzzTarget hands out stay valid for the whole process.
    static const std::vector<TFuzzTarget> targets{
        {"recfile", FuzzRecFile},   {"devtree", FuzzDevTree},     {"answers", FuzzAnswers},
        {"rtuframe", FuzzRtuFrame}, {"mbapframe", FuzzMbapFrame}, {"merge", FuzzMerge},
    };
    return targets;
}

const TFuzzTarget* FindFuzzTarget(std::string_view aName) {
    // Exact-name linear search; an unknown name gives nullptr.
    for (const TFuzzTarget& t : FuzzTargets())
        if (aName == t.Name)
            return &t;
    return nullptr;
}

namespace fuzzutil {

namespace {

// Message boxes of a stop or a warning are part of what is fuzzed: answered, not shown.
class TQuietHost : public TAppHost {
public:
    int MessageBox(const QString&, int flags) override {
        // The low four bits of flags choose the buttons: any question offering Yes gets Yes, so
        // the code past the question runs, and everything else gets OK.
        const int kind = flags & 0x0F;
        return kind == mbYesNo || kind == mbYesNoCancel ? idYes : idOK;
    }
    void Notify(const QString&) override {}
};

} // namespace

const QString& Setup() {
    static const QString dir = [] {
        // An application object that already exists is reused; argc and argv are static because
        // QCoreApplication keeps references to them while it lives.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "zybfuzz";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
        // Static, so the pointer handed to SetAppHost stays valid after the lambda returns.
        static TQuietHost host;
        SetAppHost(&host);
        const QString shm = QStringLiteral("/dev/shm");
        // Static, so the folder lasts until the process ends, when QTemporaryDir removes it;
        // /dev/shm is used only if it exists and is writable.
        static QTemporaryDir tmp(QDir(shm).exists() && QFileInfo(shm).isWritable()
                                     ? shm + QStringLiteral("/zybfuzz-XXXXXX")
                                     : QDir::tempPath() + QStringLiteral("/zybfuzz-XXXXXX"));
        return tmp.path();
    }();
    return dir;
}

void WriteFile(const QString& aFileName, const uint8_t* aData, size_t aSize) {
    QFile f(aFileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFuzzInvariant{"cannot write " + aFileName.toStdString()};
    // An empty input still leaves an empty file because the open truncates, and a short write
    // counts as a failure.
    if (aSize > 0 && f.write(reinterpret_cast<const char*>(aData), qint64(aSize)) != qint64(aSize))
        throw EFuzzInvariant{"cannot write " + aFileName.toStdString()};
}

std::vector<uint8_t> TReader::Take(size_t aCount) {
    // Clamped to what is left, so FPos never passes FSize and Take never reads past the end.
    const size_t n = std::min(aCount, Left());
    std::vector<uint8_t> out(FData + FPos, FData + FPos + n);
    FPos += n;
    return out;
}

} // namespace fuzzutil
