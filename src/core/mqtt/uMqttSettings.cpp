/*
 * Loads, saves and checks the MQTT settings in one section of the settings file, and reads the
 * password from a file that only its owner may access. Load takes missing keys from a
 * default-constructed TMqttSettings and brings QueueSize into range. Check returns the first
 * problem found as a translated sentence, empty when there is none. ReadPasswordFile throws
 * EZybError with a translated reason when the file is missing, not a regular file, open to others
 * or unreadable. QT_TRANSLATE_NOOP marks the texts for extraction, and Tr translates them at run
 * time in context "TMqttSettings".
 */
#include "uMqttSettings.h"

#include "units/uExcept.h"
#include "units/uIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Tr(const char* aText) {
    return QCoreApplication::translate("TMqttSettings", aText);
}

const QString kSect = QString::fromLatin1(kMqttSect);

} // namespace

void TMqttSettings::Load(const TIniFile& aIni) {
    // A default-constructed d supplies each key's default, so absent keys keep the values a new
    // TMqttSettings has.
    const TMqttSettings d;
    Enabled = aIni.ReadBool(kSect, QStringLiteral("Enabled"), d.Enabled);
    Host = aIni.ReadString(kSect, QStringLiteral("Host"), d.Host).trimmed();
    Port = aIni.ReadInteger(kSect, QStringLiteral("Port"), d.Port);
    ClientId = aIni.ReadString(kSect, QStringLiteral("ClientId"), d.ClientId);
    Prefix = aIni.ReadString(kSect, QStringLiteral("Prefix"), d.Prefix);
    User = aIni.ReadString(kSect, QStringLiteral("User"), d.User);
    PasswordFile = aIni.ReadString(kSect, QStringLiteral("PasswordFile"), d.PasswordFile);
    UseTls = aIni.ReadBool(kSect, QStringLiteral("UseTls"), d.UseTls);
    CaFile = aIni.ReadString(kSect, QStringLiteral("CaFile"), d.CaFile);
    QueueSize = aIni.ReadInteger(kSect, QStringLiteral("QueueSize"), d.QueueSize);
    // For example, 0 becomes kDefaultQueueSize and kMaxQueueSize+1 becomes kMaxQueueSize.
    if (QueueSize <= 0)
        QueueSize = kDefaultQueueSize;
    QueueSize = std::min(QueueSize, kMaxQueueSize);
}

// Every field is written as it stands, without Check.
void TMqttSettings::Save(TIniFile& aIni) const {
    aIni.WriteBool(kSect, QStringLiteral("Enabled"), Enabled);
    aIni.WriteString(kSect, QStringLiteral("Host"), Host);
    aIni.WriteInteger(kSect, QStringLiteral("Port"), Port);
    aIni.WriteString(kSect, QStringLiteral("ClientId"), ClientId);
    aIni.WriteString(kSect, QStringLiteral("Prefix"), Prefix);
    aIni.WriteString(kSect, QStringLiteral("User"), User);
    aIni.WriteString(kSect, QStringLiteral("PasswordFile"), PasswordFile);
    aIni.WriteBool(kSect, QStringLiteral("UseTls"), UseTls);
    aIni.WriteString(kSect, QStringLiteral("CaFile"), CaFile);
    aIni.WriteInteger(kSect, QStringLiteral("QueueSize"), QueueSize);
}

// The tests run in a fixed order and the first failure is returned. For example, port 0 or 65536
// fails, and so does a host of blanks only.
QString TMqttSettings::Check() const {
    if (Host.trimmed().isEmpty())
        return Tr(QT_TRANSLATE_NOOP("TMqttSettings", "The broker host is missing."));
    if (Port < 1 || Port > 65535)
        return Tr(
            QT_TRANSLATE_NOOP("TMqttSettings", "The broker port must lie between 1 and 65535."));
    if (const QString why = CheckTopicPrefix(Prefix); !why.isEmpty())
        return why;
    // The broker refuses longer client ids of protocol 3.1 and some of 3.1.1.
    if (ClientId.toUtf8().size() > 23)
        return Tr(QT_TRANSLATE_NOOP("TMqttSettings", "The client id may have at most 23 bytes."));
    if (QueueSize < 1 || QueueSize > kMaxQueueSize)
        return Tr(QT_TRANSLATE_NOOP("TMqttSettings",
                                    "The queue size must lie between 1 and %1 rows."))
            .arg(kMaxQueueSize);
    // TLS requires a CA file name, but whether that file exists is not tested here.
    if (UseTls && CaFile.isEmpty())
        return Tr(
            QT_TRANSLATE_NOOP("TMqttSettings", "TLS needs the file of the certificate authority."));
    return QString();
}

// An empty ClientId gives "zyb-" plus the host name, cut to 23 characters.
QString TMqttSettings::EffectiveClientId() const {
    if (!ClientId.isEmpty())
        return ClientId;
    // The same each start, so that the broker's status message of this computer is one.
    char host[256] = {};
    // One byte less than the buffer is offered, so the zeroed last byte ends the string even if
    // the name is cut. On failure the name is empty and the id is just "zyb-".
    if (::gethostname(host, sizeof host - 1) != 0)
        host[0] = 0;
    return (QStringLiteral("zyb-") + QString::fromLocal8Bit(host)).left(23);
}

// "plant/line1" passes, while "plant/", "/plant", "a//b", "a/+" and a prefix over 1024 UTF-8 bytes
// each fail.
QString CheckTopicPrefix(const QString& aPrefix) {
    if (aPrefix.isEmpty())
        return Tr(QT_TRANSLATE_NOOP("TMqttSettings", "The topic prefix is missing."));
    if (aPrefix.contains(QLatin1Char('+')) || aPrefix.contains(QLatin1Char('#')))
        return Tr(QT_TRANSLATE_NOOP("TMqttSettings",
                                    "The topic prefix may not contain the wildcards + and #."));
    if (aPrefix.contains(QChar(0)))
        return Tr(QT_TRANSLATE_NOOP("TMqttSettings",
                                    "The topic prefix may not contain the character NUL."));
    if (aPrefix.startsWith(QLatin1Char('/')) || aPrefix.endsWith(QLatin1Char('/')) ||
        aPrefix.contains(QStringLiteral("//")))
        return Tr(
            QT_TRANSLATE_NOOP("TMqttSettings", "The levels of the topic prefix may not be empty."));
    if (aPrefix.toUtf8().size() > 1024)
        return Tr(QT_TRANSLATE_NOOP("TMqttSettings", "The topic prefix is too long."));
    return QString();
}

// Bits 077 are the group and other permissions, so 0600 passes while 0640 or 0604 fails. The
// result is a phrase that ReadPasswordFile fits into its sentence after "it".
QString CheckSecretFileMode(unsigned aMode, unsigned aOwner, unsigned aUser) {
    if (aOwner != aUser)
        return Tr(QT_TRANSLATE_NOOP("TMqttSettings", "belongs to another user"));
    if ((aMode & 077) != 0)
        return Tr(QT_TRANSLATE_NOOP(
            "TMqttSettings", "may be read or written by others (allow the owner only: chmod 600)"));
    return QString();
}

QString ReadPasswordFile(const QString& aFile) {
    const QString shown = QDir::toNativeSeparators(aFile);
    // stat follows symbolic links, so a link is judged by the file it points to.
    struct stat st {};
    if (::stat(QFile::encodeName(aFile).constData(), &st) != 0)
        throw EZybError(
            Tr(QT_TRANSLATE_NOOP("TMqttSettings", "The password file %1 does not exist."))
                .arg(shown));
    // Directories, devices and pipes are refused.
    if (!S_ISREG(st.st_mode))
        throw EZybError(
            Tr(QT_TRANSLATE_NOOP("TMqttSettings", "The password file %1 is not a file."))
                .arg(shown));
    // The owner must be the process's effective user.
    if (const QString why =
            CheckSecretFileMode(unsigned(st.st_mode), unsigned(st.st_uid), unsigned(::geteuid()));
        !why.isEmpty())
        throw EZybError(
            Tr(QT_TRANSLATE_NOOP("TMqttSettings", "The password file %1 is refused: it %2."))
                .arg(shown, why));
    QFile f(aFile);
    if (!f.open(QIODevice::ReadOnly))
        throw EZybError(
            Tr(QT_TRANSLATE_NOOP("TMqttSettings", "The password file %1 cannot be read."))
                .arg(shown));
    // A password is a line; a file of megabytes is no password file.
    QByteArray line = f.readLine(4096);
    // Only the first line counts. Trailing CR and LF are chopped, so CRLF files work, other blanks
    // stay, and an empty file gives an empty password.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}
