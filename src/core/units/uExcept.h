// Exception types of the program. Every error is a C++ exception derived from
// std::exception; the message is kept as UTF-8 so what() shows Chinese texts too.
#pragma once

#include <QString>
#include <stdexcept>

// Base of every error the program raises itself.
class EZybError : public std::runtime_error {
public:
    explicit EZybError(const QString& msg) : std::runtime_error(msg.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// Internal consistency check failed; carries fixed texts such as "Assertion failure".
class EAssertionFailed : public EZybError {
public:
    explicit EAssertionFailed(const QString& msg = QStringLiteral("Assertion failure"))
        : EZybError(msg) {}
};

// A system call failed; carries the call and the system's own reason.
class EOSError : public EZybError {
public:
    EOSError(int code, const QString& msg) : EZybError(msg), FCode(code) {}
    int Code() const { return FCode; }

private:
    int FCode;
};

// Raises EOSError for errno after the named call failed.
[[noreturn]] void RaiseLastOSError(const QString& call);
// Same for an explicit error code.
[[noreturn]] void RaiseOSError(int code, const QString& call);
