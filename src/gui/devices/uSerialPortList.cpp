#include "uSerialPortList.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif

QStringList SystemSerialPorts() {
    QStringList ports;
#ifdef Q_OS_LINUX
    // Every tty backed by a device driver; virtual consoles and pseudo-terminals have none.
    const QDir sys(QStringLiteral("/sys/class/tty"));
    for (const QString& name : sys.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        if (!QFileInfo::exists(sys.filePath(name + QStringLiteral("/device"))) ||
            !SerialHardwarePresent(sys.filePath(name)))
            continue;
        const QString path = QStringLiteral("/dev/") + name;
        if (IsSerialDevice(path))
            ports << path;
    }
#endif
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(ports.begin(), ports.end(), collator);
    return ports;
}

bool SerialHardwarePresent(const QString& aSysTtyDir) {
    // Only standard UARTs have a type; USB adapters and modems are there when listed.
    QFile type(aSysTtyDir + QStringLiteral("/type"));
    if (!type.open(QIODevice::ReadOnly))
        return true;
    bool ok = false;
    const int t = type.readAll().trimmed().toInt(&ok);
    return !ok || t != 0;
}

bool IsSerialDevice(const QString& aPath) {
    struct stat st {};
    if (aPath.isEmpty() || ::stat(QFile::encodeName(aPath).constData(), &st) != 0 ||
        !S_ISCHR(st.st_mode))
        return false;
#ifdef Q_OS_LINUX
    const unsigned maj = major(st.st_rdev);
    const unsigned min = minor(st.st_rdev);
    if (maj >= 136 && maj <= 143) // pseudo-terminal slaves, not listed in sysfs
        return true;
    if (maj == 5 || (maj == 4 && min < 64)) // the controlling tty, consoles, ptmx
        return false;
    // Any other tty-class device: 8250 lines, USB adapters, ACM modems, SoC UARTs.
    const QString subsystem =
        QFileInfo(QStringLiteral("/sys/dev/char/%1:%2/subsystem").arg(maj).arg(min))
            .symLinkTarget();
    return subsystem.endsWith(QStringLiteral("/tty"));
#else
    return true;
#endif
}
