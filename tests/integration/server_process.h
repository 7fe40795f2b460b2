#pragma once

#include <QHostAddress>
#include <QProcess>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "support/temp_folder.h"

namespace nalvo::test {

/// A private server program for one test: its configuration written into a folder of its own
/// for a free port on one address, started in the constructor of the derived server (check
/// ok()), stopped in the destructor.
class ServerProcess {
  public:
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool ok() const { return m_ok; }
    /// What went wrong when ok() is false, with the server's own output.
    std::string error() const { return m_error; }
    std::uint16_t port() const { return m_port; }
    /// Ends the server process: every connection to it breaks.
    void stop();
    /// Starts the server again on the same port and configuration; false when it did not.
    bool restart();

  protected:
    /// The configuration's text for the port the server is to listen on.
    using ConfigText = std::function<QString(std::uint16_t port)>;

    explicit ServerProcess(QHostAddress address) : m_address(std::move(address)) {}

    /// Finds program in the system's folders, writes config's text into configFile in the
    /// folder and starts the program with arguments (the configuration's path among them).
    /// Another process may take the port between probing and binding: a few ports are tried.
    void start(const char* program, const QString& configFile, const ConfigText& config,
               const QStringList& arguments);
    /// A path in the server's own folder.
    QString inFolder(const char* name) const;
    /// The server cannot start: why, for error().
    void fail(std::string why) { m_error = std::move(why); }

  private:
    bool launch();

    QHostAddress m_address;
    QString m_programName;
    QString m_binary;
    QStringList m_arguments;
    TempFolder m_dir;
    std::unique_ptr<QProcess> m_process;
    std::uint16_t m_port = 0;
    bool m_ok = false;
    std::string m_error;
};

}  // namespace nalvo::test
