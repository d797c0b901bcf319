/*
 * An eventfd counter serves as the flag: Raise adds one, a read sets it back to zero, and Wait
 * polls it together with an optional second descriptor.
 */
#include "uLinkSignal.h"

#include "units/uExcept.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

TLinkSignal::TLinkSignal() {
    FFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (FFd < 0)
        RaiseLastOSError(QStringLiteral("eventfd"));
}

TLinkSignal::~TLinkSignal() {
    if (FFd >= 0)
        ::close(FFd);
}

void TLinkSignal::Raise() {
    const uint64_t one = 1;
    // A full counter already wakes the waiter; nothing else can fail here.
    [[maybe_unused]] ssize_t n = ::write(FFd, &one, sizeof one);
}

void TLinkSignal::Clear() {
    uint64_t value;
    [[maybe_unused]] ssize_t n = ::read(FFd, &value, sizeof value);
}

int TLinkSignal::Wait(int aFd, int aTimeoutUs) {
    pollfd fds[2] = {{FFd, POLLIN, 0}, {aFd, POLLIN, 0}};
    const nfds_t count = aFd >= 0 ? 2 : 1;
    // 1500000 µs becomes 1 s and 500000000 ns.
    timespec ts{aTimeoutUs / 1000000, long(aTimeoutUs % 1000000) * 1000};
    int n = ::ppoll(fds, count, &ts, nullptr);
    // A timeout and a failed ppoll, such as an interrupted one, both report 0.
    if (n <= 0)
        return 0;
    int result = 0;
    if (fds[0].revents & POLLIN) {
        // One read empties the counter, so several Raise calls before a wait end only that one
        // wait.
        Clear();
        result |= 1;
    }
    if (count == 2 && fds[1].revents != 0)
        result |= 2;
    return result;
}
