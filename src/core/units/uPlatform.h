// The few operating-system services the core needs besides files and channels.
#pragma once

#include <QString>
#include <cstdint>

// The system id of the calling thread (what debuggers and `top -H` show).
uint32_t CurrentThreadId();
// Names the calling thread for debuggers; longer names are cut to the system limit.
void SetCurrentThreadName(const QString& name);
// Milliseconds from a steady clock, wrapping like a 32-bit tick counter.
uint32_t GetTickCount();
// Milliseconds since aTick on the wrapping 32-bit tick counter.
inline uint32_t TicksSince(uint32_t aTick) {
    return GetTickCount() - aTick;
}
