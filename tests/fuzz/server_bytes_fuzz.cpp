// Bytes from a server, as they come, through the line reader and every handler of the whole
// client; then time passes and the program closes.
#include "fuzz/client_rig.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzServerBytes(const std::uint8_t* data, std::size_t size) {
    ClientRig rig;
    rig.serverSends(std::string_view(reinterpret_cast<const char*>(data), size));
    rig.check();
    rig.fakes().time.advance(300000);
    rig.check();
    rig.shutDown();
}

}  // namespace nalvo::fuzz
