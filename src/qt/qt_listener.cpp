#include "qt/qt_listener.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <cerrno>

#include "core/net/socket_errors.h"
#include "qt/guarded_call.h"
#include "qt/qt_socket_error.h"
#include "qt/qt_stream_socket.h"

namespace nalvo {

QtListener::QtListener(FaultGuard* guard) : m_guard(guard), m_server(new QTcpServer) {
    QObject::connect(m_server.data(), &QTcpServer::newConnection, m_server.data(),
                     [this] { guardedCall(m_guard, "a connection", [this] { acceptPending(); }); });
}

QtListener::~QtListener() {
    *m_alive = false;
    if (m_server) {
        m_server->disconnect();
        m_server->close();
        m_server->deleteLater();
    }
}

bool QtListener::listen(const std::string& address, std::uint16_t port, SocketError& error) {
    m_server->close();
    QHostAddress ip;
    if (!ip.setAddress(QString::fromStdString(address)) ||
        ip.protocol() != QAbstractSocket::IPv4Protocol) {
        error = {EADDRNOTAVAIL, errnoText(EADDRNOTAVAIL)};
        return false;
    }
    if (m_server->listen(ip, port)) return true;
    error = toSocketError(m_server->serverError(), m_server->errorString());
    return false;
}

void QtListener::close() {
    m_server->close();
}

bool QtListener::isListening() const {
    return m_server->isListening();
}

std::uint16_t QtListener::port() const {
    return m_server->isListening() ? m_server->serverPort() : 0;
}

void QtListener::acceptPending() {
    auto alive = m_alive;
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* accepted = m_server->nextPendingConnection();
        // The peer must outlive this server, which would otherwise delete it as a child.
        accepted->setParent(nullptr);
        auto peer = std::make_unique<QtStreamSocket>(accepted, m_guard);
        auto onAccept = m_onAccept;
        if (!onAccept) continue;  // nobody wants it: the peer is closed right away
        onAccept(std::move(peer));
        if (!*alive) return;
    }
}

}  // namespace nalvo
