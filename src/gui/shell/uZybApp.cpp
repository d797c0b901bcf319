/*
 * Catches any exception thrown while Qt delivers an event, writes it to the application log under
 * the receiver's class name, and lets the event loop carry on.
 */
#include "uZybApp.h"

#include "units/uAppUtils.h"

TZybApplication::TZybApplication(int& argc, char** argv) : QApplication(argc, argv) {}

static QString SenderClass(const QObject* receiver) {
    return receiver ? QString::fromLatin1(receiver->metaObject()->className())
                    : QStringLiteral("TZybApplication");
}

bool TZybApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (TAsyncLogFile* log = AppLogFile())
            log->AppException(SenderClass(receiver), QString::fromUtf8(e.what()));
    } catch (...) {
        if (TAsyncLogFile* log = AppLogFile())
            log->AppException(SenderClass(receiver), QStringLiteral("unknown exception"));
    }
    // This is reached only after a caught exception, and the event then counts as not handled.
    return false;
}
