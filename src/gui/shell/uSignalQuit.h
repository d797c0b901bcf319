// Termination signals (SIGINT, SIGTERM) end the program through its normal shut-down
// instead of killing it in the middle of a write.
#pragma once

#include <functional>

// `onSignal` runs in the main thread's event loop after a signal arrived.
void InstallQuitSignals(std::function<void()> onSignal);
