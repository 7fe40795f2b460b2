/*
 * Acts as a SOCKS5 proxy on a loopback port for tests. Each accepted client gets a Session that
 * reads the handshake in stages from a buffer, connects to the requested target and then copies
 * bytes both ways. A stage consumes its message from the front of the buffer only once the message
 * is complete, so a message split across reads waits for more data, and several pipelined messages
 * can be handled in one read. The proxy owns every session until it is destroyed.
 */
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace nalvo::test {

/// A minimal SOCKS5 proxy on loopback for one test: it takes the no-authentication method, or
/// only user name and password when a user is given, serves CONNECT to IPv4, IPv6 and name
/// addresses, and relays bytes both ways. It records what each client asked for.
class Socks5Proxy {
  public:
    explicit Socks5Proxy(std::string user = {}, std::string password = {})
        : m_user(std::move(user)), m_password(std::move(password)) {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // Drains every pending connection, since one signal can stand for several.
            while (QTcpSocket* client = m_server.nextPendingConnection())
                m_sessions.push_back(std::make_unique<Session>(*this, client));
        });
        // Port 0 lets the system pick one; ok() reports whether listening succeeded.
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool ok() const { return m_server.isListening(); }
    std::uint16_t port() const { return m_server.serverPort(); }
    /// "host:port" of every CONNECT that was relayed.
    const std::vector<std::string>& targets() const { return m_targets; }
    /// The user names that logged in.
    const std::vector<std::string>& users() const { return m_users; }

  private:
    class Session {
      public:
        Session(Socks5Proxy& proxy, QTcpSocket* client) : m_proxy(proxy), m_client(client) {
            QObject::connect(client, &QTcpSocket::readyRead, client, [this] { onClient(); });
        }
        // Each session owns both of its sockets. Sessions live until the proxy goes, so closed
        // sockets stay allocated until then.
        ~Session() {
            delete m_client;
            delete m_target;
        }

      private:
        enum class Stage { Greeting, Login, Request, Relay, Closed };

        void onClient() {
            m_buffer += m_client->readAll();
            // The greeting is a version byte, a method count and that many method bytes. Both
            // length checks wait until the whole list has arrived.
            if (m_stage == Stage::Greeting && m_buffer.size() >= 2 &&
                m_buffer.size() >= 2 + static_cast<unsigned char>(m_buffer[1])) {
                const QByteArray methods = m_buffer.mid(2, static_cast<unsigned char>(m_buffer[1]));
                m_buffer.remove(0, 2 + methods.size());
                // In SOCKS5, method 0 is no authentication and method 2 is user name and password.
                // Only the one matching the proxy's setup is accepted.
                const char wanted = m_proxy.m_user.empty() ? 0 : 2;
                if (!methods.contains(wanted)) return refuse("\x05\xff");
                m_client->write(QByteArray("\x05", 1) + QByteArray(1, wanted));
                m_stage = wanted == 2 ? Stage::Login : Stage::Request;
            }
            if (m_stage == Stage::Login && m_buffer.size() >= 2) {
                const int userLength = static_cast<unsigned char>(m_buffer[1]);
                // Example: user "ab" and password "xyz" arrive as a version byte, then 2, 'a',
                // 'b', then 3, 'x', 'y', 'z'. The password length sits at 2 + 2 = 4, so five bytes
                // are needed to read it and eight for the whole message.
                if (m_buffer.size() < 3 + userLength) return;
                const int passwordLength = static_cast<unsigned char>(m_buffer[2 + userLength]);
                if (m_buffer.size() < 3 + userLength + passwordLength) return;
                const std::string user = m_buffer.mid(2, userLength).toStdString();
                const std::string password =
                    m_buffer.mid(3 + userLength, passwordLength).toStdString();
                m_buffer.remove(0, 3 + userLength + passwordLength);
                if (user != m_proxy.m_user || password != m_proxy.m_password)
                    return refuse(QByteArray("\x01\x01", 2));
                m_proxy.m_users.push_back(user);
                m_client->write(QByteArray("\x01\x00", 2));
                m_stage = Stage::Request;
            }
            if (m_stage == Stage::Request) takeRequest();
            if (m_stage == Stage::Relay && m_target && !m_buffer.isEmpty()) {
                m_target->write(m_buffer);
                m_buffer.clear();
            }
        }

        void takeRequest() {
            // A request is version, command, a reserved byte, the address type, the address, then
            // a two-byte big-endian port. at ends as the offset of the port.
            if (m_buffer.size() < 5) return;
            QString host;
            int at = 4;
            switch (m_buffer[3]) {
                case 1:
                    // IPv4: four address bytes at 4 to 7, the port at 8, ten bytes in all.
                    if (m_buffer.size() < 10) return;
                    host =
                        QHostAddress(qFromBigEndian<quint32>(m_buffer.constData() + 4)).toString();
                    at = 8;
                    break;
                case 4: {
                    // IPv6: sixteen address bytes at 4 to 19, the port at 20, 22 bytes in all.
                    if (m_buffer.size() < 22) return;
                    Q_IPV6ADDR raw;
                    std::memcpy(&raw, m_buffer.constData() + 4, 16);
                    host = QHostAddress(raw).toString();
                    at = 20;
                    break;
                }
                case 3: {
                    const int length = static_cast<unsigned char>(m_buffer[4]);
                    // A name: its length at 4, the name from 5, then the port. For "irc" that is
                    // three name bytes, the port at 8, and ten bytes in all.
                    if (m_buffer.size() < 7 + length) return;
                    host = QString::fromLatin1(m_buffer.mid(5, length));
                    at = 5 + length;
                    break;
                }
                default:
                    return refuse(QByteArray("\x05\x08\x00\x01\0\0\0\0\0\0", 10));
            }
            const quint16 port = qFromBigEndian<quint16>(m_buffer.constData() + at);
            m_buffer.remove(0, at + 2);
            // Recorded when the request is parsed, before the target has answered.
            m_proxy.m_targets.push_back(host.toStdString() + ":" + std::to_string(port));
            m_target = new QTcpSocket;
            QObject::connect(m_target, &QTcpSocket::connected, m_target, [this] {
                m_client->write(QByteArray("\x05\x00\x00\x01\x7f\x00\x00\x01\x00\x00", 10));
                m_stage = Stage::Relay;
                // Bytes the client sent while the target was connecting are passed on now.
                if (!m_buffer.isEmpty()) m_target->write(m_buffer);
                m_buffer.clear();
            });
            QObject::connect(m_target, &QTcpSocket::readyRead, m_target,
                             [this] { m_client->write(m_target->readAll()); });
            QObject::connect(m_target, &QTcpSocket::disconnected, m_target,
                             [this] { m_client->disconnectFromHost(); });
            QObject::connect(m_client, &QTcpSocket::disconnected, m_client, [this] {
                if (m_target) m_target->disconnectFromHost();
            });
            m_target->connectToHost(host, port);
            // No stage in onClient matches Closed, so client bytes that arrive meanwhile just
            // collect in m_buffer.
            m_stage = Stage::Closed;  // until the target answers
        }

        void refuse(const QByteArray& answer) {
            m_client->write(answer);
            m_client->disconnectFromHost();
            m_stage = Stage::Closed;
        }

        Socks5Proxy& m_proxy;
        QTcpSocket* m_client;
        QTcpSocket* m_target = nullptr;
        QByteArray m_buffer;
        Stage m_stage = Stage::Greeting;
    };

    std::string m_user;
    std::string m_password;
    QTcpServer m_server;
    std::vector<std::unique_ptr<Session>> m_sessions;
    std::vector<std::string> m_targets;
    std::vector<std::string> m_users;
};

}  // namespace nalvo::test
