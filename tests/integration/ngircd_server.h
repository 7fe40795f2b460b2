#pragma once

#include <string>

#include "integration/server_process.h"

namespace nalvo::test {

/// A private ngircd for one test: generated configuration, a free loopback port, no DNS,
/// ident or PAM, the network "NalvoTest" unless named otherwise. Started in the constructor (check
/// ok()), stopped in the destructor.
class NgircdServer : public ServerProcess {
  public:
    /// "OPER " + name + " " + password makes an operator who may set any channel mode.
    static constexpr const char* kOperName = "nalvo-oper";
    static constexpr const char* kOperPassword = "oper-secret";

    /// Without a message of the day the server ends the login with 422 instead of 376.
    /// listenAddress "::1" makes an IPv6-only server.
    explicit NgircdServer(const std::string& serverName = "irc.nalvo.test", bool withMotd = true,
                          const std::string& listenAddress = "127.0.0.1",
                          const std::string& network = "NalvoTest");

    const std::string& name() const { return m_name; }

  private:
    std::string m_name;
};

}  // namespace nalvo::test
