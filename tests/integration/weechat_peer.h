#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <string>

namespace nalvo::test {

/// WeeChat (the headless client) as another user, for trying the program against a client of
/// another make. It logs in to the given server, takes DCC chats without asking, logs every
/// buffer to a file at once, and runs the commands written to its FIFO.
class WeechatPeer {
  public:
    WeechatPeer(std::uint16_t serverPort, std::string nick);
    ~WeechatPeer();
    WeechatPeer(const WeechatPeer&) = delete;
    WeechatPeer& operator=(const WeechatPeer&) = delete;

    /// Waits until WeeChat runs with its FIFO; false when it cannot run here (see unavailable).
    bool waitForStart();
    /// Why WeeChat cannot run here (not installed, no FIFO plugin).
    std::string unavailable() const { return m_unavailable; }
    /// Waits until it has logged in to the server.
    bool waitForLogin();

    /// Runs a WeeChat command in a buffer ("irc.server.t", "xfer.irc_dcc.t.alpha").
    bool run(const std::string& buffer, const std::string& command);
    /// What WeeChat logged for a buffer so far (lines "date<TAB>prefix<TAB>text").
    std::string log(const std::string& buffer) const;
    /// Waits until the buffer's log holds text.
    bool waitForLog(const std::string& buffer, const std::string& text);

    /// Name of the server in WeeChat: its buffers are "irc.server.<name>" and
    /// "xfer.irc_dcc.<name>.<nick>".
    static constexpr const char* kServer = "t";

  private:
    std::string fifoPath() const;

    std::string m_nick;
    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_process;
    std::string m_unavailable;
};

}  // namespace nalvo::test
