// One running instance per user. The first start takes a lock file named after the
// instance key and listens on a local socket of the same name; a later start finds
// the lock taken, asks the first instance through that socket to bring its main
// window forward, and ends.
#pragma once

#include <QString>

// True when another instance runs (it has been asked to raise its window of the
// given class). False when this process is the only one; it then keeps the key for
// the rest of its life.
bool CheckSingleInstance(const QString& key, const QString& windowClass);
// Gives the key up (end of the process; also lets tests start over).
void ReleaseSingleInstance();
// The lock file and socket name derived from a key, for this user.
QString InstanceLockFile(const QString& key);
QString InstanceServerName(const QString& key);
