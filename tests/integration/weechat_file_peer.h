#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

namespace nalvo::test {

/// WeeChat (the headless build) as another user on the test server: a home of its own, files
/// accepted without asking into downloads() under their offered names, and the commands given
/// run after the login, in the server's buffer (driven from its command line).
class WeechatFilePeer {
  public:
    WeechatFilePeer(std::uint16_t serverPort, const std::string& nick, const std::string& channel,
                    const std::string& laterCommand = {}) {
        m_binary = QStandardPaths::findExecutable("weechat-headless");
        if (m_binary.isEmpty()) return;
        QDir(m_home.path()).mkpath("downloads");
        QString commands = QStringLiteral(
                               "/set xfer.file.auto_accept_files on;"
                               "/set xfer.file.use_nick_in_filename off;"
                               "/set xfer.file.download_path %1;"
                               "/set xfer.network.own_ip 127.0.0.1;"
                               "/server add nalvo 127.0.0.1/%2;"
                               "/set irc.server.nalvo.nicks %3;"
                               "/set irc.server.nalvo.autojoin %4;"
                               "/connect nalvo")
                               .arg(downloads(), QString::number(serverPort),
                                    QString::fromStdString(nick), QString::fromStdString(channel));
        // The login takes well under a second on the loopback; the wait only orders things.
        if (!laterCommand.empty())
            commands += ";/wait 3 /command -buffer irc.server.nalvo irc " +
                        QString::fromStdString(laterCommand);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(m_binary,
                        {"--dir", m_home.path(), "--no-script", "--run-command", commands});
        m_started = m_process.waitForStarted(5000);
    }
    ~WeechatFilePeer() {
        if (!m_started) return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    WeechatFilePeer(const WeechatFilePeer&) = delete;
    WeechatFilePeer& operator=(const WeechatFilePeer&) = delete;

    bool installed() const { return !m_binary.isEmpty(); }
    bool started() const { return m_started; }
    QString downloads() const { return m_home.filePath("downloads"); }
    /// WeeChat's log of the server buffer, for failure messages.
    std::string serverLog() const {
        QFile log(m_home.filePath("logs/irc.server.nalvo.weechatlog"));
        return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
    }

  private:
    QString m_binary;
    QTemporaryDir m_home;
    QProcess m_process;
    bool m_started = false;
};

}  // namespace nalvo::test
