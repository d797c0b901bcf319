// The input rules of the port and recorder dialogs, as plain functions.
#pragma once

#include <QString>
#include <optional>

class TRecNode;
class TRecPort;
class TRecDevice;

constexpr int kMinTimeout = 100;
constexpr int kMaxTimeout = 25500;
constexpr int kMaxDelay = 65535;
// The recorder dialog's address box; the driver sends the address as one byte.
constexpr int kMaxDevAddr = 255;
// The port dialogs' TCP port box.
constexpr int kMaxTcpPort = 65535;
// A save interval becomes the record file's 16-bit interval; 0 would give rows without
// a time step.
constexpr int kMaxDevInterval = 65535;
// The last of the five break actions the recorder dialog offers.
constexpr int kMaxBreakAct = 4;
// Parity 0 none, 1 odd, 2 even; stop bits 0 one, 1 one and a half, 2 two.
constexpr int kMaxParity = 2;
constexpr int kMaxStopBit = 2;

// A serial port name of the form "COMn": "COM" followed by a positive decimal number of
// at most nine digits, nothing else (the caller has upper-cased and trimmed it).
bool IsComPortName(const QString& aName);
// A serial port name as stored: COM names in capitals, a device path as typed (trimmed).
QString NormalizePortName(const QString& aName);
// A name that stands for a device path ("/dev/ttyUSB0") rather than a COM name.
bool IsDevicePathName(const QString& aName);
// The period text (locale decimal separator) in tenths of a second, rounded half to
// even; nothing when the text is no number.
std::optional<int> PeriodTenths(const QString& aText);
// True when 1..255 tenths, that is 0.1 to 25.5 seconds.
bool PeriodTenthsInRange(int aTenths);

// Whether a node other than aSelf under aParent carries aName.
bool IsNameUsedBy(const TRecNode* aParent, const TRecNode* aSelf, const QString& aName);
// Whether a port of aTree other than aSelf has this serial name (exact comparison) or
// this host and TCP port, whatever transport that port uses.
bool IsComNameUsedIn(const TRecNode* aTree, const TRecPort* aSelf, const QString& aComName);
bool IsIpPortUsedIn(const TRecNode* aTree, const TRecPort* aSelf, const QString& aHost, int aPort);
// Whether a recorder of aPort other than aSelf has this address.
bool IsAddrUsedIn(const TRecNode* aPort, const TRecDevice* aSelf, int aAddr);
