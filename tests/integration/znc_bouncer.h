#pragma once

#include <cstdint>
#include <string>

#include "integration/server_process.h"

namespace nalvo::test {

/// A private ZNC for one test: one user "alpha" with one network "test" on the IRC server at
/// upstreamPort, sitting in channel, keeping its buffers after playback (so that every login
/// replays them), on a free loopback port. Started in the constructor (check ok()).
class ZncBouncer : public ServerProcess {
  public:
    ZncBouncer(std::uint16_t upstreamPort, const std::string& channel);

    /// The password a client logs in to the bouncer with.
    static constexpr const char* kLoginPassword = "alpha/test:secret";
};

}  // namespace nalvo::test
