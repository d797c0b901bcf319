// The serial ports this machine really has, and whether a path names one.
#pragma once

#include <QStringList>

// Device paths of the serial ports the system reports (/dev/ttyS0, /dev/ttyUSB0, ...),
// sorted; lines without hardware left out; empty where the system offers no list.
QStringList SystemSerialPorts();
// True when aPath names an existing character device (a serial line or a pseudo-terminal).
bool IsSerialDevice(const QString& aPath);
// False for a serial line that its driver reserves without hardware behind it (a
// standard UART of type 0, "unknown"), given the line's folder under /sys/class/tty.
bool SerialHardwarePresent(const QString& aSysTtyDir);
