/*
 * Thin wrappers over Linux thread calls and the steady clock; elsewhere the thread id is a hash
 * and thread naming does nothing.
 */
#include "uPlatform.h"

#include <chrono>

#if defined(__linux__)
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

uint32_t CurrentThreadId() {
#if defined(__linux__)
    return static_cast<uint32_t>(::syscall(SYS_gettid));
#else
    return static_cast<uint32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
#endif
}

void SetCurrentThreadName(const QString& name) {
#if defined(__linux__)
    // Linux allows 15 characters plus the terminator.
    ::pthread_setname_np(::pthread_self(), name.left(15).toUtf8().constData());
#else
    (void)name;
#endif
}

uint32_t GetTickCount() {
    using namespace std::chrono;
    // Cutting to 32 bits wraps about every 49.7 days; TicksSince's unsigned subtraction still
    // spans one wrap correctly.
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
