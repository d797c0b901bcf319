/*
 * Keeps one running instance per user with a lock file and a local socket server that share one
 * derived name, all held in the TInstance that I() returns. The first start takes the lock and
 * listens. ServeRequest reads each connection line by line, hands "open" requests to the handler
 * through the event loop, and ends the connection on "raise". A later start fails to lock and
 * sends its request through SendToInstance.
 */
#include "uSingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <memory>

#include <unistd.h>

namespace {

struct TInstance {
    std::unique_ptr<QLockFile> Lock;
    std::unique_ptr<QLocalServer> Server;
    std::function<void(const QString&)> FileHandler;
};

// A function-local static, so the server's callbacks and the deferred file openings all reach the
// same state.
TInstance& I() {
    static TInstance i;
    return i;
}

// Request lines longer than this are not ours (a file name is at most PATH_MAX).
constexpr qint64 kMaxRequest = 8192;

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

// Lines "open FILE" (any number) and "raise CLASS", which ends the request.
void ServeRequest(QLocalSocket* socket) {
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
        while (socket->canReadLine()) {
            // canReadLine promised a newline, so a line read without one was cut at kMaxRequest +
            // 1 bytes and is too long; the connection is dropped.
            QByteArray raw = socket->readLine(kMaxRequest + 1);
            if (!raw.endsWith('\n')) {
                socket->abort();
                return;
            }
            raw.chop(1);
            const QString line = QString::fromUtf8(raw);
            if (line.startsWith(QLatin1String("open "))) {
                const QString file = line.mid(5);
                // Opened once this request is over: opening may ask the user things.
                if (I().FileHandler && QDir::isAbsolutePath(file))
                    QTimer::singleShot(0, qApp, [file] {
                        // The handler is checked again when the timer fires, since
                        // ReleaseSingleInstance may have cleared it in between.
                        if (I().FileHandler)
                            I().FileHandler(file);
                    });
            } else if (line.startsWith(QLatin1String("raise "))) {
                RaiseWindowOfClass(line.mid(6).trimmed());
                socket->disconnectFromServer();
                return;
            }
        }
        // Unread bytes past the limit with no newline can never form an allowed line.
        if (socket->bytesAvailable() > kMaxRequest)
            socket->abort();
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
    // The user id keeps different users' names apart: key "rec mgr" for uid 1000 gives
    // "zyb-rec_mgr-1000".
    return QStringLiteral("zyb-%1-%2").arg(SafeKey(key)).arg(::getuid());
}

QString InstanceLockFile(const QString& key) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(InstanceServerName(key) + QStringLiteral(".lock"));
}

void SetInstanceFileHandler(std::function<void(const QString& aFile)> aHandler) {
    I().FileHandler = std::move(aHandler);
}

bool SendToInstance(const QString& key, const QString& windowClass, const QString& aFile) {
    QLocalSocket socket;
    socket.connectToServer(InstanceServerName(key));
    if (!socket.waitForConnected(1000))
        return false;
    QByteArray request;
    // A newline in the name would split it into another request line, so such a file is not sent;
    // the raise line always comes last because it ends the request.
    if (!aFile.isEmpty() && !aFile.contains(QLatin1Char('\n')))
        request += "open " + aFile.toUtf8() + '\n';
    request += "raise " + windowClass.toUtf8() + '\n';
    socket.write(request);
    if (!socket.waitForBytesWritten(1000))
        return false;
    // The running instance ends the connection once it has taken the request.
    return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(2000);
}

bool CheckSingleInstance(const QString& key, const QString& windowClass, const QString& aFile) {
    TInstance& inst = I();
    // This process already holds the key, so it is not another instance.
    if (inst.Lock)
        return false;
    auto lock = std::make_unique<QLockFile>(InstanceLockFile(key));
    // A lock left by a process that died is taken over (the lock file names its owner).
    if (lock->tryLock(0)) {
        inst.Lock = std::move(lock);
        const QString name = InstanceServerName(key);
        // Clears a socket name that a dead instance may have left, which would make listen fail.
        QLocalServer::removeServer(name);
        inst.Server = std::make_unique<QLocalServer>();
        // Only the same user may connect.
        inst.Server->setSocketOptions(QLocalServer::UserAccessOption);
        if (inst.Server->listen(name)) {
            QObject::connect(inst.Server.get(), &QLocalServer::newConnection, [] {
                while (QLocalSocket* s = I().Server->nextPendingConnection())
                    ServeRequest(s);
            });
        }
        return false;
    }
    // Any error other than a lock held elsewhere, such as a folder that cannot be written, lets
    // this process run.
    if (lock->error() != QLockFile::LockFailedError)
        return false; // no place for a lock file: better two instances than none
    if (!windowClass.isEmpty())
        SendToInstance(key, windowClass, aFile);
    return true;
}

void ReleaseSingleInstance() {
    TInstance& inst = I();
    // The server goes before the lock, so the name stops being served before another start can
    // take the key.
    inst.Server.reset();
    inst.Lock.reset();
    inst.FileHandler = nullptr;
}
