// A wake-up flag that a thread can wait for together with a socket, so that a short
// sleep ends at once when there is something to do.
#pragma once

class TLinkSignal {
public:
    TLinkSignal();
    ~TLinkSignal();
    TLinkSignal(const TLinkSignal&) = delete;
    TLinkSignal& operator=(const TLinkSignal&) = delete;

    // Wakes the waiter (now, or at its next wait). Any thread.
    void Raise();
    // Waits at most aTimeoutUs microseconds for the flag, or for aFd to become readable
    // or to report an error (aFd < 0: the flag only). Clears the flag. Returns what
    // ended the wait: 0 the time, 1 the flag, 2 the descriptor, 3 both.
    int Wait(int aFd, int aTimeoutUs);
    // Clears the flag without waiting.
    void Clear();
    // The descriptor that is readable while the flag is raised.
    int Fd() const { return FFd; }

private:
    int FFd = -1;
};
