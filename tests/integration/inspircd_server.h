#pragma once

#include "integration/server_process.h"

namespace nalvo::test {

/// A private InspIRCd for one test, with its IRCv3 modules (CAP, server-time, echo-message,
/// batch, the notify capabilities, multi-prefix and userhost-in-names) unless told to run
/// without CAP at all. Generated configuration, a free loopback port, no host lookups.
/// Started in the constructor (check ok()), stopped in the destructor.
class InspircdServer : public ServerProcess {
  public:
    explicit InspircdServer(bool withCap = true);
};

}  // namespace nalvo::test
