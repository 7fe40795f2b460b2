#include "qt/qt_stream_socket.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cerrno>

#include "core/net/socket_errors.h"
#include "qt/guarded_call.h"
#include "qt/qt_socket_error.h"

namespace nalvo {

namespace {
// A closed socket whose peer never lets the last bytes go is dropped after this long.
constexpr int kLingerMs = 30000;
}  // namespace

QtStreamSocket::QtStreamSocket(FaultGuard* guard) : m_guard(guard) {}

QtStreamSocket::QtStreamSocket(QTcpSocket* accepted, FaultGuard* guard) : m_guard(guard) {
    attach(accepted, false);
    m_connected = accepted->state() == QAbstractSocket::ConnectedState;
}

QtStreamSocket::~QtStreamSocket() {
    *m_alive = false;
    detach();
}

void QtStreamSocket::connectTo(const std::string& address, std::uint16_t port,
                               const TlsOptions& tls) {
    detach();
    const QString host = QString::fromStdString(address);
    QHostAddress ip;
    const bool usable = ip.setAddress(host) && (ip.protocol() == QAbstractSocket::IPv4Protocol ||
                                                ip.protocol() == QAbstractSocket::IPv6Protocol);
    m_tls = tls;
    m_certificateProblem.reset();
    attach(tls.enabled ? new QSslSocket : new QTcpSocket, tls.enabled);
    if (m_proxy.host.empty()) {
        m_socket->setProxy(QNetworkProxy::NoProxy);
    } else {
        m_socket->setProxy(QNetworkProxy(
            QNetworkProxy::Socks5Proxy, QString::fromStdString(m_proxy.host), m_proxy.port,
            QString::fromStdString(m_proxy.user), QString::fromStdString(m_proxy.password)));
    }
    m_attempting = true;
    m_inConnectTo = true;
    if (!usable) {
        runOrDefer([this] { fail({EADDRNOTAVAIL, errnoText(EADDRNOTAVAIL)}); });
    } else if (tls.enabled) {
        auto* ssl = static_cast<QSslSocket*>(m_socket.data());
        if (configureTls(*ssl)) {
            const QString name =
                tls.verifyName.empty() ? host : QString::fromStdString(tls.verifyName);
            ssl->connectToHostEncrypted(host, port, name, QIODevice::ReadWrite,
                                        QAbstractSocket::AnyIPProtocol);
        } else {
            const std::string text =
                "The client certificate " + tls.clientCertificate + " could not be read";
            runOrDefer([this, text] { fail({0, text}); });
        }
    } else {
        m_socket->connectToHost(ip, port);
    }
    m_inConnectTo = false;
}

void QtStreamSocket::close() {
    detach();
}

std::size_t QtStreamSocket::bytesAvailable() const {
    QTcpSocket* s = m_socket.data();
    return s ? static_cast<std::size_t>(s->bytesAvailable()) : 0;
}

std::string QtStreamSocket::read(std::size_t maxBytes) {
    QTcpSocket* s = m_socket.data();
    if (!s) return {};
    // Straight into the string: a file transfer moves every byte through here.
    std::string bytes(std::min(maxBytes, static_cast<std::size_t>(s->bytesAvailable())), '\0');
    const qint64 got = s->read(bytes.data(), static_cast<qint64>(bytes.size()));
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

std::size_t QtStreamSocket::readInto(char* buffer, std::size_t maxBytes) {
    QTcpSocket* s = m_socket.data();
    if (!s) return 0;
    const qint64 got = s->read(buffer, static_cast<qint64>(maxBytes));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::size_t QtStreamSocket::write(std::string_view bytes) {
    QTcpSocket* s = m_socket.data();
    if (!m_connected || !s) return 0;
    const qint64 written = s->write(bytes.data(), static_cast<qint64>(bytes.size()));
    return written < 0 ? 0 : static_cast<std::size_t>(written);
}

std::size_t QtStreamSocket::pendingWrite() const {
    QTcpSocket* s = m_socket.data();
    return s ? static_cast<std::size_t>(s->bytesToWrite()) : 0;
}

std::string QtStreamSocket::localAddress() const {
    QTcpSocket* s = m_socket.data();
    return s ? s->localAddress().toString().toStdString() : std::string();
}

std::uint16_t QtStreamSocket::localPort() const {
    QTcpSocket* s = m_socket.data();
    return s ? s->localPort() : 0;
}

std::string QtStreamSocket::peerAddress() const {
    QTcpSocket* s = m_socket.data();
    return s ? s->peerAddress().toString().toStdString() : std::string();
}

std::uint16_t QtStreamSocket::peerPort() const {
    QTcpSocket* s = m_socket.data();
    return s ? s->peerPort() : 0;
}

template <typename Handler>
void QtStreamSocket::guarded(Handler&& handler) {
    // The handler may destroy this socket: the guard is read before it runs.
    guardedCall(m_guard, "a connection", std::forward<Handler>(handler));
}

void QtStreamSocket::attach(QTcpSocket* socket, bool tls) {
    m_socket = socket;
    m_tlsProblem.clear();
    QTcpSocket* s = socket;
    if (tls) {
        auto* ssl = static_cast<QSslSocket*>(socket);
        m_connections.push_back(QObject::connect(ssl, &QSslSocket::encrypted, s,
                                                 [this] { guarded([this] { onConnected(); }); }));
        m_connections.push_back(QObject::connect(
            ssl, &QSslSocket::sslErrors, s,
            [this](const QList<QSslError>& e) { guarded([&] { onSslErrors(e); }); }));
    } else {
        m_connections.push_back(QObject::connect(s, &QTcpSocket::connected, s,
                                                 [this] { guarded([this] { onConnected(); }); }));
    }
    m_connections.push_back(QObject::connect(s, &QTcpSocket::readyRead, s,
                                             [this] { guarded([this] { onReadyRead(); }); }));
    m_connections.push_back(QObject::connect(s, &QTcpSocket::bytesWritten, s, [this] {
        if (auto written = m_handlers.written) guarded(written);
    }));
    m_connections.push_back(QObject::connect(s, &QTcpSocket::disconnected, s,
                                             [this] { guarded([this] { onDisconnected(); }); }));
    m_connections.push_back(QObject::connect(s, &QTcpSocket::errorOccurred, s,
                                             [this, s](QAbstractSocket::SocketError e) {
                                                 guarded([&] { onError(e, s->errorString()); });
                                             }));
}

void QtStreamSocket::detach() {
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    const bool established = m_connected;
    m_attempting = false;
    m_connected = false;
    QTcpSocket* s = m_socket.data();
    m_socket = nullptr;
    if (!s) return;
    if (!established) {
        // An unfinished attempt has nothing to deliver; Qt would otherwise finish it first.
        s->abort();
    } else if (s->state() != QAbstractSocket::UnconnectedState) {
        // Queued bytes still go out; the object goes once the socket is closed. Handing them
        // to the system first lets a short last line (QUIT) leave even if no event loop runs
        // again, as at program exit.
        QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
        s->flush();
        s->disconnectFromHost();
    }
    if (s->state() == QAbstractSocket::UnconnectedState) {
        s->deleteLater();
    } else {
        QTimer::singleShot(kLingerMs, s, [s] {
            s->abort();
            s->deleteLater();
        });
    }
}

void QtStreamSocket::runOrDefer(std::function<void()> handle) {
    if (!m_inConnectTo) {
        handle();
        return;
    }
    // The core expects connectTo() to return before any outcome; this socket may be closed
    // or destroyed before the deferred call runs, hence the checks.
    QTcpSocket* target = m_socket.data();
    QMetaObject::invokeMethod(
        target,
        [this, alive = m_alive, target, handle = std::move(handle)] {
            if (*alive && m_socket.data() == target) guarded(handle);
        },
        Qt::QueuedConnection);
}

bool QtStreamSocket::configureTls(QSslSocket& ssl) {
    QSslConfiguration config = ssl.sslConfiguration();
    config.setProtocol(QSsl::TlsV1_2OrLater);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_tls.clientCertificate.empty()) {
        QFile file(QString::fromStdString(m_tls.clientCertificate));
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QByteArray pem = file.readAll();
        const QList<QSslCertificate> chain = QSslCertificate::fromData(pem, QSsl::Pem);
        QSslKey key;
        for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
            key = QSslKey(pem, algorithm, QSsl::Pem);
            if (!key.isNull()) break;
        }
        if (chain.isEmpty() || key.isNull()) return false;
        config.setLocalCertificateChain(chain);
        config.setPrivateKey(key);
    }
    ssl.setSslConfiguration(config);
    return true;
}

std::string QtStreamSocket::peerFingerprint() const {
    auto* ssl = qobject_cast<QSslSocket*>(m_socket.data());
    if (!ssl) return {};
    return ssl->peerCertificate().digest(QCryptographicHash::Sha256).toHex().toStdString();
}

void QtStreamSocket::onConnected() {
    // A certificate that verified must still be the one expected, when one is.
    if (m_tls.enabled && !m_tls.expectedFingerprint.empty()) {
        const std::string fingerprint = peerFingerprint();
        if (fingerprint != m_tls.expectedFingerprint) {
            const CertificateProblem problem{
                "The certificate is not the one trusted for "
                "this server",
                fingerprint, true};
            runOrDefer([this, problem] { fail({0, problem.reason, problem}); });
            return;
        }
    }
    runOrDefer([this] {
        if (!m_attempting) return;
        m_attempting = false;
        m_connected = true;
        if (auto connected = m_handlers.connected) connected();
    });
}

void QtStreamSocket::onReadyRead() {
    // Bytes that come with the TLS handshake are read once `connected` has been reported.
    if (!m_connected) return;
    if (auto readable = m_handlers.readable) readable();
}

void QtStreamSocket::onDisconnected() {
    runOrDefer([this] {
        if (m_attempting) {
            fail({ECONNRESET, errnoText(ECONNRESET)});
            return;
        }
        if (!m_connected) return;
        m_connected = false;
        if (auto disconnected = m_handlers.disconnected) disconnected();
    });
}

void QtStreamSocket::onError(QAbstractSocket::SocketError error, const QString& qtText) {
    runOrDefer([this, error, qtText] {
        if (!m_attempting) return;  // errors of an open stream end in `disconnected`
        if (error == QAbstractSocket::SslHandshakeFailedError) {
            fail({0,
                  m_tlsProblem.empty() ? "TLS handshake failed: " + qtText.toStdString()
                                       : m_tlsProblem,
                  m_certificateProblem});
            return;
        }
        fail(toSocketError(error, qtText));
    });
}

void QtStreamSocket::onSslErrors(const QList<QSslError>& errors) {
    // A certificate the user accepted by its fingerprint is taken as it is.
    const std::string fingerprint = peerFingerprint();
    if (!m_tls.expectedFingerprint.empty() && fingerprint == m_tls.expectedFingerprint) {
        if (auto* ssl = qobject_cast<QSslSocket*>(m_socket.data())) ssl->ignoreSslErrors();
        return;
    }
    // Not ignored, so Qt ends the handshake next; remember why for the failure report.
    QStringList reasons;
    for (const QSslError& e : errors)
        reasons << e.errorString();
    const std::string reason = reasons.join("; ").toStdString();
    m_tlsProblem = "TLS certificate verification failed: " + reason;
    m_certificateProblem =
        CertificateProblem{reason, fingerprint, !m_tls.expectedFingerprint.empty()};
}

void QtStreamSocket::fail(const SocketError& error) {
    if (!m_attempting) return;
    detach();
    if (auto failed = m_handlers.failed) failed(error);
}

}  // namespace nalvo
