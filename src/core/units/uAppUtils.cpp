/*
 * Keeps the process-wide state in one lazily built record: the program folder, the settings file,
 * this run's log file and the log hook. InitAppUtils fills them in a fixed order: folder, then
 * settings, then a log whose folder comes from the settings and whose name comes from one UTC
 * stamp. ProgramDir and AppIni also fill themselves when used before start-up. WriteAppLog gives
 * each entry to the log file, which filters by level, and to the hook, which gets every entry.
 * DoneAppUtils drops the hook, then the log, then the settings.
 */
#include "uAppUtils.h"

#include "uExcept.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>
#include <mutex>

namespace {

// The hook is replaced as a whole under HookLock, never changed in place, so a reader that copied
// the pointer keeps a valid function while another thread swaps it.
struct TAppGlobals {
    QString ProgramDir;
    std::unique_ptr<TIniFile> Ini;
    std::unique_ptr<TAsyncLogFile> LogFile;
    std::mutex HookLock;
    std::shared_ptr<const TAppLogHook> Hook;
};

// A function-local static is built on first use, so code in other files can call these helpers
// during their own static set-up; C++ makes this first construction thread-safe.
TAppGlobals& G() {
    static TAppGlobals g;
    return g;
}

// Without a QCoreApplication the path is read from the Linux /proc link of the running process.
QString ExecutablePath() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

// The executable's folder when it is writable; otherwise, or when it is installed (its
// shared files in ../share/zyb, where even a writable bin/ is no place for user data),
// the per-user data folder stands in for it.
QString DefaultProgramDir() {
    const QString exeDir = QFileInfo(ExecutablePath()).absolutePath();
    // Example: an executable in /usr/bin with /usr/share/zyb present counts as installed and uses
    // the per-user folder, even when bin/ is writable.
    const bool installed = QFileInfo(exeDir + QStringLiteral("/../share/zyb")).isDir();
    if (QFileInfo(exeDir).isWritable() && !installed)
        return exeDir;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share");
    return dir + QStringLiteral("/zyb");
}

} // namespace

// An empty folder stays empty rather than becoming "/", so a name joined to it stays relative;
// "a/b" becomes "a/b/", and "a/b/" is returned unchanged.
QString IncludeTrailingSep(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

void InitAppUtils(const TAppStartOptions& options) {
    TAppGlobals& g = G();
    // The stamp is taken once, so the log folder and the file name describe the same moment even
    // when the clock crosses a minute or month between the two calls.
    const QDateTime utc =
        options.UtcStamp.isValid() ? options.UtcStamp : QDateTime::currentDateTimeUtc();
    g.ProgramDir = IncludeTrailingSep(
        QDir(options.ProgramDir.isEmpty() ? DefaultProgramDir() : options.ProgramDir)
            .absolutePath());
    // The folder must exist before the settings file in it can be written.
    QDir().mkpath(g.ProgramDir);
    if (options.ChangeDir)
        QDir::setCurrent(g.ProgramDir);

    const QString iniName = options.IniName.isEmpty()
                                ? QFileInfo(ExecutablePath()).completeBaseName() + ".ini"
                                : options.IniName;
    // Replaces any settings object AppIni made on its own before start-up.
    g.Ini = std::make_unique<TIniFile>(g.ProgramDir + iniName);

    // The log folder depends on ExeSet/DataPath and the level on ExeSet/LogLevel, so this step
    // must come after the settings are open.
    if (options.CreateLog) {
        const QString folder = LogFolderFor(utc);
        QDir().mkpath(folder);
        auto log =
            std::make_unique<TAsyncLogFile>(folder + QLatin1Char('/') + LogFileNameFor(utc), 1024);
        // The default 5 is lkInfo. The number is cut to a byte, so only 0 to 255 keep their value.
        log->SetLogLevel(TLogKind(uint8_t(g.Ini->ReadInteger("ExeSet", "LogLevel", 5))));
        // The log is published into the globals only after StartFile has written the mark and
        // placed the write position, so WriteAppLog never writes through a half-started log. If
        // the constructor or StartFile raises, the unique_ptr frees it and g.LogFile keeps its
        // earlier value.
        log->StartFile();
        g.LogFile = std::move(log);
    }
}

void DoneAppUtils() {
    TAppGlobals& g = G();
    // The hook goes first, so no entry reaches a sink while the log and the settings are being
    // torn down.
    SetOnAppLog(nullptr);
    g.LogFile.reset();
    g.Ini.reset();
}

QString ProgramDir() {
    TAppGlobals& g = G();
    if (g.ProgramDir.isEmpty())
        g.ProgramDir = IncludeTrailingSep(DefaultProgramDir());
    return g.ProgramDir;
}

TIniFile& AppIni() {
    TAppGlobals& g = G();
    if (!g.Ini)
        g.Ini = std::make_unique<TIniFile>(ProgramDir() +
                                           QFileInfo(ExecutablePath()).completeBaseName() + ".ini");
    return *g.Ini;
}

TAsyncLogFile* AppLogFile() {
    return G().LogFile.get();
}

QString GetDataPath() {
    return AppIni().ReadString("ExeSet", "DataPath", ProgramDir() + QStringLiteral("Data/"));
}

QString LogFolderFor(const QDateTime& utc) {
    const QDate d = utc.date();
    // The month is padded to two digits, so the folders sort by time, for example "Log/" followed
    // by the year and "03".
    return IncludeTrailingSep(GetDataPath()) + QString::asprintf("Log/%d%.2d", d.year(), d.month());
}

QString LogFileNameFor(const QDateTime& utc) {
    // Day, hour and minute are UTC and padded to two digits, so two runs started in the same
    // minute get the same name and share the file.
    return QString::asprintf("zyb%.2d%.2d%.2d.log", utc.date().day(), utc.time().hour(),
                             utc.time().minute());
}

void WriteAppLog(int aId, const QString& aIdent, TLogKind aKind, const QString& aMsg) {
    TAppGlobals& g = G();
    if (g.LogFile)
        g.LogFile->Log(aId, aIdent, aMsg, aKind);
    // The hook is copied under the lock and called outside it. A hook that logs or calls
    // SetOnAppLog therefore does not lock the non-recursive mutex a second time.
    std::shared_ptr<const TAppLogHook> hook;
    {
        std::lock_guard guard(g.HookLock);
        hook = g.Hook;
    }
    if (hook && *hook)
        (*hook)(aId, aIdent, aKind, aMsg);
}

bool AppLogWanted(TLogKind aKind) {
    TAppGlobals& g = G();
    // A smaller kind is more important: with the level at lkInfo (5), lkWarn (3) passes and
    // lkDebug (6) does not.
    if (g.LogFile && uint8_t(aKind) <= uint8_t(g.LogFile->LogLevel()))
        return true;
    std::lock_guard guard(g.HookLock);
    return g.Hook && *g.Hook;
}

void SetOnAppLog(TAppLogHook hook) {
    TAppGlobals& g = G();
    // An empty function is stored as null, so readers need only one test. The allocation is done
    // before the lock is taken.
    auto next = hook ? std::make_shared<const TAppLogHook>(std::move(hook)) : nullptr;
    std::lock_guard guard(g.HookLock);
    g.Hook = std::move(next);
}

void ListFiles(const QString& folder, const QString& mask, QStringList* list) {
    if (!list)
        return;
    QDir dir(folder);
    dir.setNameFilters({mask});
    // Without QDir::CaseSensitive the mask matches any letter case ("*.NHD" finds ".nhd").
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Unsorted);
    const QString prefix = IncludeTrailingSep(folder);
    for (const QString& name : dir.entryList())
        list->append(prefix + name);
}

// The early return comes before the reserve, because count * 3 - 1 would wrap around for zero.
// Example: {0x1F, 0xA0} gives "1F A0", which is 5 characters, or 2 * 3 - 1.
QString BytesToHex(const uint8_t* bytes, size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    if (count == 0)
        return out;
    out.reserve(qsizetype(count * 3 - 1));
    for (size_t i = 0; i < count; ++i) {
        if (i)
            out += QLatin1Char(' ');
        out += QLatin1Char(digits[bytes[i] >> 4]);
        out += QLatin1Char(digits[bytes[i] & 0x0F]);
    }
    return out;
}

// Each byte is XORed into the low end of the register. Eight shifts to the right follow, and
// 0xA001 is XORed in whenever the bit shifted out is 1. Empty input returns 0xFFFF.
uint16_t ModbusCrc16(const uint8_t* data, size_t count) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < count; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}
