/*
 * Plain checks behind the port and recorder dialogs: name forms, the period conversion, and
 * uniqueness searches over the device tree. The searches scan only the direct children of the node
 * given, pick out ports or recorders by dynamic_cast, and exclude the entry being edited, so an
 * unchanged entry never clashes with itself.
 */
#include "uPortCheck.h"

#include "uDevTree.h"
#include "uDevTreeXml.h"

#include <cmath>

bool IsComPortName(const QString& aName) {
    if (!aName.startsWith(QLatin1String("COM")))
        return false;
    const QString digits = aName.mid(3);
    // Nine digits at most keep the value below 10^9, so the int cannot overflow; "COM0" and "COM"
    // fail, while "COM007" passes as 7.
    if (digits.isEmpty() || digits.size() > 9)
        return false;
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    return value > 0;
}

bool IsDevicePathName(const QString& aName) {
    return aName.startsWith(QLatin1Char('/'));
}

std::optional<int> PeriodTenths(const QString& aText) {
    const auto value = ParseLocaleFloat(aText);
    if (!value)
        return std::nullopt;
    // Rounding follows the current floating-point rounding mode, which is nearest-even by default:
    // "0.25" gives 2 and "25.5" gives 255.
    const double tenths = std::nearbyint(*value * 10.0); // ties to even
    // Huge values are clamped to -1 or 1000000000, both outside PeriodTenthsInRange, before the
    // int conversion.
    if (tenths < -1e9 || tenths > 1e9)
        return tenths < 0 ? -1 : 1000000000;
    return int(tenths);
}

bool PeriodTenthsInRange(int aTenths) {
    return aTenths > 0 && aTenths < 256;
}

bool IsNameUsedBy(const TRecNode* aParent, const TRecNode* aSelf, const QString& aName) {
    if (!aParent)
        return false;
    for (int i = 0; i < aParent->Count(); ++i) {
        const TRecNode* node = aParent->getItem(i);
        if (node != aSelf && node->Name() == aName)
            return true;
    }
    return false;
}

bool IsComNameUsedIn(const TRecNode* aTree, const TRecPort* aSelf, const QString& aComName) {
    if (!aTree)
        return false;
    for (int i = 0; i < aTree->Count(); ++i) {
        const auto* port = dynamic_cast<const TRecPort*>(aTree->getItem(i));
        if (port && port != aSelf && port->ComName() == aComName)
            return true;
    }
    return false;
}

bool IsIpPortUsedIn(const TRecNode* aTree, const TRecPort* aSelf, const QString& aHost, int aPort) {
    if (!aTree)
        return false;
    for (int i = 0; i < aTree->Count(); ++i) {
        const auto* port = dynamic_cast<const TRecPort*>(aTree->getItem(i));
        if (port && port != aSelf && port->DevHost == aHost && port->DevPort == aPort)
            return true;
    }
    return false;
}

bool IsAddrUsedIn(const TRecNode* aPort, const TRecDevice* aSelf, int aAddr) {
    if (!aPort)
        return false;
    for (int i = 0; i < aPort->Count(); ++i) {
        const auto* dev = dynamic_cast<const TRecDevice*>(aPort->getItem(i));
        if (dev && dev != aSelf && dev->Addr() == aAddr)
            return true;
    }
    return false;
}

// " com3 " becomes "COM3", which IsComPortName then accepts; "/dev/ttyUSB0" keeps its case.
QString NormalizePortName(const QString& aName) {
    const QString name = aName.trimmed();
    return IsDevicePathName(name) ? name : name.toUpper();
}
