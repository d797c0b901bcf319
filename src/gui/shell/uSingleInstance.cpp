#include "uSingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>
#include <memory>

#include <unistd.h>

namespace {

struct TInstance {
    std::unique_ptr<QLockFile> Lock;
    std::unique_ptr<QLocalServer> Server;
};

TInstance& I() {
    static TInstance i;
    return i;
}

// Requests longer than this are not ours.
constexpr qint64 kMaxRequest = 256;

void RaiseWindowOfClass(const QString& windowClass) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (QString::fromLatin1(w->metaObject()->className()) != windowClass)
            continue;
        if (w->isMinimized())
            w->showNormal();
        w->show();
        w->raise();
        w->activateWindow();
        return;
    }
}

void ServeRequest(QLocalSocket* socket) {
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > kMaxRequest)
                socket->abort();
            return;
        }
        const QString line = QString::fromUtf8(socket->readLine(kMaxRequest)).trimmed();
        if (line.startsWith(QLatin1String("raise ")))
            RaiseWindowOfClass(line.mid(6));
        socket->disconnectFromServer();
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

QString SafeKey(const QString& key) {
    QString safe;
    for (QChar c : key)
        safe += c.isLetterOrNumber() ? c : QLatin1Char('_');
    return safe;
}

} // namespace

QString InstanceServerName(const QString& key) {
    return QStringLiteral("zyb-%1-%2").arg(SafeKey(key)).arg(::getuid());
}

QString InstanceLockFile(const QString& key) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(InstanceServerName(key) + QStringLiteral(".lock"));
}

bool CheckSingleInstance(const QString& key, const QString& windowClass) {
    TInstance& inst = I();
    if (inst.Lock)
        return false;
    auto lock = std::make_unique<QLockFile>(InstanceLockFile(key));
    // A lock left by a process that died is taken over (the lock file names its owner).
    if (lock->tryLock(0)) {
        inst.Lock = std::move(lock);
        const QString name = InstanceServerName(key);
        QLocalServer::removeServer(name);
        inst.Server = std::make_unique<QLocalServer>();
        inst.Server->setSocketOptions(QLocalServer::UserAccessOption);
        if (inst.Server->listen(name)) {
            QObject::connect(inst.Server.get(), &QLocalServer::newConnection, [] {
                while (QLocalSocket* s = I().Server->nextPendingConnection())
                    ServeRequest(s);
            });
        }
        return false;
    }
    if (lock->error() != QLockFile::LockFailedError)
        return false; // no place for a lock file: better two instances than none
    if (!windowClass.isEmpty()) {
        QLocalSocket socket;
        socket.connectToServer(InstanceServerName(key));
        if (socket.waitForConnected(1000)) {
            socket.write(QStringLiteral("raise %1\n").arg(windowClass).toUtf8());
            socket.waitForBytesWritten(1000);
            socket.waitForDisconnected(1000);
        }
    }
    return true;
}

void ReleaseSingleInstance() {
    TInstance& inst = I();
    inst.Server.reset();
    inst.Lock.reset();
}
