// The libFuzzer entry of one target, chosen at build time.
#include "uFuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    static const TFuzzTarget* target = FindFuzzTarget(ZYB_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target %s\n", ZYB_FUZZ_TARGET);
        std::abort();
    }
    try {
        target->Run(aData, aSize);
    } catch (const EFuzzInvariant& e) {
        // A broken invariant is a finding like a crash: libFuzzer keeps the input.
        std::fprintf(stderr, "invariant broken in %s: %s\n", ZYB_FUZZ_TARGET, e.what());
        std::abort();
    }
    return 0;
}
