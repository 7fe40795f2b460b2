// The whole client on fakes: server bytes, the user's typing and clicks, answers to prompts,
// time passing and events running in between, interleaved as the input says (one operation
// per line, see runClientOperation); then the program closes.
#include "fuzz/client_rig.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzClient(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    ClientRig rig;
    while (!input.empty()) {
        runClientOperation(rig, input.line());
        rig.check();
    }
    rig.shutDown();
}

}  // namespace nalvo::fuzz
