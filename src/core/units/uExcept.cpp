#include "uExcept.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

void RaiseOSError(int code, const QString& call) {
    char buf[256];
    // GNU strerror_r may return a static string instead of filling buf.
    const char* text = strerror_r(code, buf, sizeof buf);
    throw EOSError(code,
                   QCoreApplication::translate("EOSError", "System Error.  Code: %1.\n%2 (%3)")
                       .arg(code)
                       .arg(QString::fromLocal8Bit(text), call));
}

void RaiseLastOSError(const QString& call) {
    RaiseOSError(errno, call);
}
