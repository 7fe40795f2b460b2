#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <string>
#include <vector>

namespace nalvo::test {

/// A loopback IRC server whose every answer is a test's script: each line the client sends
/// goes to the script, and what the script returns (whole lines with CR LF) goes back.
class ScriptedServer {
  public:
    using Script = std::function<std::string(const std::string& line)>;

    explicit ScriptedServer(Script script) : m_script(std::move(script)) {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                m_client = client;
                QObject::connect(client, &QTcpSocket::readyRead, [this] { takeLines(); });
            }
        });
    }

    std::uint16_t port() const { return m_server.serverPort(); }
    /// The client's lines so far, without CR LF.
    const std::vector<std::string>& received() const { return m_lines; }
    void say(const std::string& bytes) {
        if (m_client) m_client->write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

  private:
    void takeLines() {
        m_buffer += m_client->readAll().toStdString();
        std::size_t end;
        while ((end = m_buffer.find("\r\n")) != std::string::npos) {
            const std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 2);
            m_lines.push_back(line);
            say(m_script(line));
        }
    }

    Script m_script;
    QTcpServer m_server;
    QTcpSocket* m_client = nullptr;
    std::string m_buffer;
    std::vector<std::string> m_lines;
};

}  // namespace nalvo::test
