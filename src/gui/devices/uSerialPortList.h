// The serial ports this machine really has, and whether a path names one.
#pragma once

#include <QStringList>

// Device paths of the serial ports the system reports (/dev/ttyS0, /dev/ttyUSB0, ...),
// sorted; empty where the system offers no list.
QStringList SystemSerialPorts();
// True when aPath names an existing character device (a serial line or a pseudo-terminal).
bool IsSerialDevice(const QString& aPath);
