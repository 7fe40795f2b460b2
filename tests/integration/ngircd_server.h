#pragma once

#include <QProcess>
#include <cstdint>
#include <memory>
#include <string>

#include "support/temp_folder.h"

namespace nalvo::test {

/// A private ngircd for one test: generated configuration, a free loopback port, no DNS,
/// ident or PAM, the network "NalvoTest". Started in the constructor (check ok()), stopped in
/// the destructor.
class NgircdServer {
  public:
    /// "OPER " + name + " " + password makes an operator who may set any channel mode.
    static constexpr const char* kOperName = "nalvo-oper";
    static constexpr const char* kOperPassword = "oper-secret";

    /// Without a message of the day the server ends the login with 422 instead of 376.
    /// listenAddress "::1" makes an IPv6-only server.
    explicit NgircdServer(const std::string& serverName = "irc.nalvo.test", bool withMotd = true,
                          const std::string& listenAddress = "127.0.0.1");
    ~NgircdServer();
    NgircdServer(const NgircdServer&) = delete;
    NgircdServer& operator=(const NgircdServer&) = delete;

    bool ok() const { return m_ok; }
    /// What went wrong when ok() is false, with the server's own output.
    std::string error() const { return m_error; }
    std::uint16_t port() const { return m_port; }
    /// Ends the server process: every connection to it breaks.
    void stop();
    /// Starts the server again on the same port and configuration; false when it did not.
    bool restart();
    const std::string& name() const { return m_name; }

  private:
    bool waitUntilListening();
    bool launch();

    std::string m_name;
    std::string m_listen;
    QString m_binary;
    QString m_configPath;
    TempFolder m_dir;
    std::unique_ptr<QProcess> m_process;
    std::uint16_t m_port = 0;
    bool m_ok = false;
    std::string m_error;
};

}  // namespace nalvo::test
