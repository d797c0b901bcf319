// One running instance per user. The first start takes a lock file named after the
// instance key and listens on a local socket of the same name; a later start finds
// the lock taken, hands the file it was asked to open (if any) to the first instance
// through that socket, asks it to bring its main window forward, and ends.
#pragma once

#include <QString>
#include <functional>

// True when another instance runs (it has been asked to raise its window of the
// given class). False when this process is the only one; it then keeps the key for
// the rest of its life.
bool CheckSingleInstance(const QString& key, const QString& windowClass,
                         const QString& aFile = QString());
// What the running instance does with a file a later start hands over (main thread,
// after the request has been taken); without it the file is ignored.
void SetInstanceFileHandler(std::function<void(const QString& aFile)> aHandler);
// The request a later start makes: aFile (an absolute name, or empty) opened and the
// window of windowClass raised. True when the running instance took it. Any thread.
bool SendToInstance(const QString& key, const QString& windowClass, const QString& aFile);
// Gives the key up (end of the process; also lets tests start over).
void ReleaseSingleInstance();
// The lock file and socket name derived from a key, for this user.
QString InstanceLockFile(const QString& key);
QString InstanceServerName(const QString& key);
