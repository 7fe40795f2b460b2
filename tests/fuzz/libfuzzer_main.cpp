// The libFuzzer entry of one target program; NALVO_FUZZ_TARGET names the target.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_targets.h"

namespace {
const nalvo::fuzz::FuzzEntry gEntry = [] {
    const nalvo::fuzz::FuzzEntry entry = nalvo::fuzz::findFuzzTarget(NALVO_FUZZ_TARGET);
    if (!entry) {
        std::fprintf(stderr, "no fuzz target named %s\n", NALVO_FUZZ_TARGET);
        std::abort();
    }
    return entry;
}();
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gEntry(data, size);
    return 0;
}
