#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <string>
#include <string_view>

#include "integration/spin_loop.h"

namespace nalvo::test {

/// An IRC server on loopback that logs one client in, echoes its JOINs, and then says
/// whatever a test makes it say: a stand-in for a hostile or broken server. It keeps what
/// the client sent, and writes big streams in slices so that neither side holds them whole.
class HostileServer {
  public:
    HostileServer() {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                m_client = client;
                QObject::connect(client, &QTcpSocket::readyRead, [this] { takeLines(); });
            }
        });
    }

    std::uint16_t port() const { return m_server.serverPort(); }
    const std::string& nick() const { return m_nick; }
    void setNick(std::string nick) { m_nick = std::move(nick); }
    bool loggedIn() const { return m_welcomed; }
    bool connected() const {
        return m_client && m_client->state() == QAbstractSocket::ConnectedState;
    }
    /// Everything the client has sent so far.
    const std::string& received() const { return m_received; }
    /// Drops the client as a network failure would; the next client is logged in afresh.
    void dropClient() {
        if (m_client) m_client->abort();
        m_welcomed = false;
        m_scanned = m_received.size();
    }
    /// A server that stalls after 001: the login never completes.
    void setStallAfterWelcome(bool stall) { m_stall = stall; }

    /// Writes bytes as they are, in slices of at most 1 MiB, letting the client read between
    /// them.
    void say(std::string_view bytes) {
        constexpr std::size_t kSlice = 1 << 20;
        for (std::size_t at = 0; at < bytes.size() && connected(); at += kSlice) {
            const std::string_view slice = bytes.substr(at, kSlice);
            m_client->write(slice.data(), static_cast<qint64>(slice.size()));
            drain();
        }
    }
    /// Writes the same bytes count times, as say() does.
    void sayRepeated(std::string_view bytes, std::size_t count) {
        std::string slice;
        while (count > 0 && connected()) {
            slice.clear();
            for (; count > 0 && slice.size() < (1u << 20); --count)
                slice += bytes;
            say(slice);
        }
    }
    /// Waits until the client has read what was written (or has gone).
    void drain() {
        spinUntil([this] { return !connected() || m_client->bytesToWrite() < (1 << 16); }, 60000);
    }

    /// A PING after whatever came before; true once the client has answered it. A line the
    /// client may still be discarding is ended first.
    bool pingAnswered(const std::string& token) {
        say("\r\nPING :" + token + "\r\n");
        return spinUntil(
            [&] {
                return m_received.find("PONG " + token) != std::string::npos ||
                       m_received.find("PONG :" + token) != std::string::npos;
            },
            60000);
    }

  private:
    void takeLines() {
        m_received += m_client->readAll().toStdString();
        std::size_t end;
        while ((end = m_received.find("\r\n", m_scanned)) != std::string::npos) {
            answer(m_received.substr(m_scanned, end - m_scanned));
            m_scanned = end + 2;
        }
    }
    void answer(const std::string& line) {
        if (line.starts_with("NICK ") && !m_welcomed) m_nick = line.substr(5);
        if (line.starts_with("USER ") && !m_welcomed) {
            m_welcomed = true;
            std::string welcome = ":hostile.test 001 " + m_nick + " :Welcome\r\n";
            if (!m_stall) welcome += ":hostile.test 376 " + m_nick + " :End of MOTD\r\n";
            m_client->write(welcome.data(), static_cast<qint64>(welcome.size()));
        }
        if (line.starts_with("JOIN ")) {
            const std::string echo = ":" + m_nick + "!u@h JOIN :" + line.substr(5) + "\r\n";
            m_client->write(echo.data(), static_cast<qint64>(echo.size()));
        }
    }

    QTcpServer m_server;
    QTcpSocket* m_client = nullptr;
    std::string m_received;
    std::size_t m_scanned = 0;
    std::string m_nick = "alpha";
    bool m_welcomed = false;
    bool m_stall = false;
};

}  // namespace nalvo::test
