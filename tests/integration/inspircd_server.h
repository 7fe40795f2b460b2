#pragma once

#include <QProcess>
#include <cstdint>
#include <memory>
#include <string>

#include "support/temp_folder.h"

namespace nalvo::test {

/// A private InspIRCd for one test, with its IRCv3 modules (CAP, server-time, echo-message,
/// batch, the notify capabilities, multi-prefix and userhost-in-names) unless told to run
/// without CAP at all. Generated configuration, a free loopback port, no host lookups.
/// Started in the constructor (check ok()), stopped in the destructor.
class InspircdServer {
  public:
    explicit InspircdServer(bool withCap = true);
    ~InspircdServer();
    InspircdServer(const InspircdServer&) = delete;
    InspircdServer& operator=(const InspircdServer&) = delete;

    bool ok() const { return m_ok; }
    /// What went wrong when ok() is false, with the server's own output.
    std::string error() const { return m_error; }
    std::uint16_t port() const { return m_port; }

  private:
    bool waitUntilListening();

    TempFolder m_dir;
    std::unique_ptr<QProcess> m_process;
    std::uint16_t m_port = 0;
    bool m_ok = false;
    std::string m_error;
};

}  // namespace nalvo::test
