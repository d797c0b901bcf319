/*
 * Turns SIGINT and SIGTERM into a call on the main thread: the handler only writes a byte into one
 * end of a socket pair, and a notifier on the other end, parented to the application object, reads
 * it back in the event loop and runs the callback.
 */
#include "uSignalQuit.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int GSignalFds[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe wakes the event loop.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(GSignalFds[0], &byte, 1);
}

} // namespace

void InstallQuitSignals(std::function<void()> onSignal) {
    if (GSignalFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, GSignalFds) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(GSignalFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [onSignal = std::move(onSignal)] {
                         char byte;
                         [[maybe_unused]] const ssize_t n = ::read(GSignalFds[1], &byte, 1);
                         onSignal();
                     });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // With SA_RESTART, system calls that the signal interrupts resume rather than fail.
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
}
