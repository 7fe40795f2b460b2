#include "integration/weechat_peer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "integration/spin_loop.h"

namespace nalvo::test {

WeechatPeer::WeechatPeer(std::uint16_t serverPort, std::string nick) : m_nick(std::move(nick)) {
    const QString binary = QStandardPaths::findExecutable("weechat-headless");
    if (binary.isEmpty()) {
        m_unavailable = "weechat-headless is not installed";
        return;
    }
    const QString server = QString::fromLatin1(kServer);
    const QString setup =
        "/set fifo.file.enabled on;/set xfer.file.auto_accept_chats on;"
        "/set logger.file.flush_delay 0;"
        "/server add " +
        server + " 127.0.0.1/" + QString::number(serverPort) +
        " -notls;"
        "/set irc.server." +
        server + ".nicks " + QString::fromStdString(m_nick) +
        ";"
        "/connect " +
        server;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(binary, {"--dir", m_home.path(), "--stdout", "--run-command", setup});
    if (!m_process->waitForStarted(5000)) m_unavailable = "weechat-headless did not start";
}

WeechatPeer::~WeechatPeer() {
    if (!m_process) return;
    m_process->terminate();
    if (!m_process->waitForFinished(3000)) {
        m_process->kill();
        m_process->waitForFinished(2000);
    }
}

bool WeechatPeer::waitForStart() {
    if (!m_unavailable.empty()) return false;
    // The FIFO and the logger come with the plugins package, which is not always there.
    if (!spinUntil([&] { return !fifoPath().empty(); }, 5000))
        m_unavailable = "WeeChat has no FIFO (the weechat-plugins package is missing)";
    return m_unavailable.empty();
}

bool WeechatPeer::waitForLogin() {
    return waitForLog("irc.server." + std::string(kServer), "End of MOTD");
}

std::string WeechatPeer::fifoPath() const {
    const QStringList fifos = QDir(m_home.path()).entryList({"weechat_fifo_*"}, QDir::System);
    return fifos.isEmpty() ? std::string() : QDir(m_home.path()).filePath(fifos[0]).toStdString();
}

bool WeechatPeer::run(const std::string& buffer, const std::string& command) {
    const std::string path = fifoPath();
    QFile fifo(QString::fromStdString(path));
    if (path.empty() || !fifo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const std::string line = buffer + " *" + command + "\n";
    return fifo.write(line.data(), static_cast<qint64>(line.size())) ==
           static_cast<qint64>(line.size());
}

std::string WeechatPeer::log(const std::string& buffer) const {
    QFile file(
        QDir(m_home.path()).filePath("logs/" + QString::fromStdString(buffer) + ".weechatlog"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

bool WeechatPeer::waitForLog(const std::string& buffer, const std::string& text) {
    return spinUntil([&] { return log(buffer).find(text) != std::string::npos; }, 15000);
}

}  // namespace nalvo::test
