#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nalvo {

/// What went wrong in a socket operation: the system error number (errno) where there is
/// one, and its text (for example 111, "Connection refused"). Code 0 with a text for
/// failures that have no system number (for example a TLS certificate that did not verify).
/// Why a server's TLS certificate was refused.
struct CertificateProblem {
    /// What is wrong, in words ("The certificate is self-signed, and untrusted").
    std::string reason;
    /// The certificate's SHA-256 fingerprint as lower-case hex, 64 characters.
    std::string fingerprint;
    /// A certificate was expected by fingerprint and this one is another.
    bool changed = false;
};

struct SocketError {
    int code = 0;
    std::string text;
    /// Set when the attempt failed because the server's certificate was refused.
    std::optional<CertificateProblem> certificate = std::nullopt;
};

/// How a client connection is secured. Without TLS the stream is plain TCP. At least TLS 1.2.
struct TlsOptions {
    bool enabled = false;
    /// The name the server certificate must be valid for (the host the user typed).
    std::string verifyName;
    /// When set, the server's certificate must have this SHA-256 fingerprint (hex) and is
    /// then taken whether or not it verifies; any other certificate is refused as changed.
    std::string expectedFingerprint = {};
    /// A PEM file with the client's certificate and private key, presented to the server.
    std::string clientCertificate = {};
};

/// A SOCKS5 proxy that client connections go through; an empty host means none.
struct ProxyOptions {
    std::string host;
    std::uint16_t port = 1080;
    std::string user;
    std::string password;
};

/// The events of one TCP stream, delivered one at a time on the event-loop thread.
/// Any handler may be empty. A handler may close or destroy the socket it is called for.
struct StreamHandlers {
    /// The connection is established (after the TLS handshake when TLS is on).
    std::function<void()> connected;
    /// Bytes are waiting to be read.
    std::function<void()> readable;
    /// Queued bytes have been handed to the network (all of them, or some: check pendingWrite).
    std::function<void()> written;
    /// The peer closed the connection or it broke after being established.
    std::function<void()> disconnected;
    /// A connection attempt failed (refused, unreachable, TLS verification): never followed by
    /// `connected`.
    std::function<void(const SocketError&)> failed;
};

/// One TCP stream: a client connection made with connectTo, or a peer accepted by a
/// Listener. Addresses are dotted IPv4 or textual IPv6.
class StreamSocket {
  public:
    virtual ~StreamSocket() = default;

    virtual void setHandlers(StreamHandlers handlers) = 0;
    /// The proxy for the next connectTo (none by default).
    virtual void setProxy(const ProxyOptions& proxy) { (void)proxy; }
    /// Starts connecting and returns at once; the outcome arrives as `connected` or `failed`.
    virtual void connectTo(const std::string& address, std::uint16_t port,
                           const TlsOptions& tls = {}) = 0;
    /// Closes the stream at once (queued bytes are still sent). No event follows.
    virtual void close() = 0;
    /// True from `connected` (or acceptance) until it is closed or disconnected.
    virtual bool isConnected() const = 0;

    virtual std::size_t bytesAvailable() const = 0;
    /// Takes up to maxBytes of the readable bytes, unchanged (NUL included).
    virtual std::string read(std::size_t maxBytes) = 0;
    /// Takes up to maxBytes of the readable bytes into buffer and returns the count: the same
    /// as read() without a string of its own, for bulk data (a file transfer).
    virtual std::size_t readInto(char* buffer, std::size_t maxBytes) {
        const std::string bytes = read(maxBytes);
        bytes.copy(buffer, bytes.size());
        return bytes.size();
    }
    /// Queues all bytes for sending; returns the count queued (0 when not connected).
    virtual std::size_t write(std::string_view bytes) = 0;
    /// Bytes queued and not yet handed to the network.
    virtual std::size_t pendingWrite() const = 0;

    virtual std::string localAddress() const = 0;
    virtual std::uint16_t localPort() const = 0;
    virtual std::string peerAddress() const = 0;
    virtual std::uint16_t peerPort() const = 0;
};

/// A listening TCP socket. Each accepted peer is handed over as a connected StreamSocket.
class Listener {
  public:
    virtual ~Listener() = default;

    virtual void setAcceptHandler(std::function<void(std::unique_ptr<StreamSocket>)> onAccept) = 0;
    /// Binds and listens; port 0 picks a free port. Returns false and fills error on failure
    /// (for example EACCES for port 113 without privileges, EADDRINUSE).
    virtual bool listen(const std::string& address, std::uint16_t port, SocketError& error) = 0;
    virtual void close() = 0;
    virtual bool isListening() const = 0;
    virtual std::uint16_t port() const = 0;
};

/// Makes sockets. The composition root hands one to the subsystems that use the network.
class SocketFactory {
  public:
    virtual ~SocketFactory() = default;
    virtual std::unique_ptr<StreamSocket> createStream() = 0;
    virtual std::unique_ptr<Listener> createListener() = 0;
};

}  // namespace nalvo
