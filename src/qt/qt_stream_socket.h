#pragma once

#include <QList>
#include <QPointer>
#include <QTcpSocket>
#include <memory>
#include <optional>
#include <vector>

#include "core/ports/socket.h"

class QSslError;
class QSslSocket;

namespace nalvo {

class FaultGuard;

/// A QTcpSocket, or a QSslSocket when TLS is asked for, behind the stream port. With TLS,
/// `connected` comes only after the handshake, and the server certificate must verify against
/// the system's trust store for the given name; anything else is `failed`, naming the reason.
/// Outcomes that Qt reports from inside connectTo() are delivered later, from the event loop.
class QtStreamSocket : public StreamSocket {
  public:
    /// Its handlers run through the guard, when given one.
    explicit QtStreamSocket(FaultGuard* guard = nullptr);
    /// Wraps a peer accepted by a server and takes ownership of it.
    explicit QtStreamSocket(QTcpSocket* accepted, FaultGuard* guard = nullptr);
    ~QtStreamSocket() override;
    QtStreamSocket(const QtStreamSocket&) = delete;
    QtStreamSocket& operator=(const QtStreamSocket&) = delete;

    void setHandlers(StreamHandlers handlers) override { m_handlers = std::move(handlers); }
    void setProxy(const ProxyOptions& proxy) override { m_proxy = proxy; }
    void connectTo(const std::string& address, std::uint16_t port,
                   const TlsOptions& tls = {}) override;
    void close() override;
    bool isConnected() const override { return m_connected; }
    std::size_t bytesAvailable() const override;
    std::string read(std::size_t maxBytes) override;
    std::size_t readInto(char* buffer, std::size_t maxBytes) override;
    std::size_t write(std::string_view bytes) override;
    std::size_t pendingWrite() const override;
    std::string localAddress() const override;
    std::uint16_t localPort() const override;
    std::string peerAddress() const override;
    std::uint16_t peerPort() const override;

  private:
    void attach(QTcpSocket* socket, bool tls);
    /// Stops listening to the Qt socket and lets it finish sending and delete itself later;
    /// deleting it at once could happen inside its own signal.
    void detach();
    /// Runs the handling of a Qt signal now, or from the event loop when the signal came from
    /// inside connectTo().
    void runOrDefer(std::function<void()> handle);
    /// Runs what a Qt signal of the socket asks for through the guard.
    template <typename Handler>
    void guarded(Handler&& handler);
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onError(QAbstractSocket::SocketError error, const QString& qtText);
    void onSslErrors(const QList<QSslError>& errors);
    void fail(const SocketError& error);
    /// Sets the TLS rules of the attempt: TLS 1.2 or later, the client certificate. False
    /// (and the attempt fails) when the certificate file cannot be used.
    bool configureTls(QSslSocket& ssl);
    /// The peer certificate's SHA-256 fingerprint as lower-case hex.
    std::string peerFingerprint() const;

    FaultGuard* m_guard;
    QPointer<QTcpSocket> m_socket;
    std::vector<QMetaObject::Connection> m_connections;
    StreamHandlers m_handlers;
    bool m_attempting = false;
    bool m_connected = false;
    bool m_inConnectTo = false;
    std::string m_tlsProblem;
    TlsOptions m_tls;
    ProxyOptions m_proxy;
    std::optional<CertificateProblem> m_certificateProblem;
    // Cleared on destruction: a handler may destroy this object while its signal runs.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nalvo
