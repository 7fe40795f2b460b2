#pragma once

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/ports/socket.h"

namespace nalvo::test {

class FakeSocketFactory;

/// A stream whose far end is the test: it completes or refuses the connect, feeds bytes,
/// reads back what the client wrote and closes from the far side. Every event is delivered
/// synchronously from the call that causes it. Safe to destroy from inside any handler.
class FakeStreamSocket : public StreamSocket {
  public:
    explicit FakeStreamSocket(FakeSocketFactory* factory = nullptr);
    ~FakeStreamSocket() override;

    void setHandlers(StreamHandlers handlers) override { m_handlers = std::move(handlers); }
    void setProxy(const ProxyOptions& proxy) override { m_proxy = proxy; }
    void connectTo(const std::string& address, std::uint16_t port,
                   const TlsOptions& tls = {}) override;
    void close() override;
    bool isConnected() const override { return m_state == State::Connected; }
    std::size_t bytesAvailable() const override { return m_inbound.size() - m_readPos; }
    std::string read(std::size_t maxBytes) override;
    std::size_t write(std::string_view bytes) override;
    std::size_t pendingWrite() const override { return 0; }
    std::string localAddress() const override { return m_localAddress; }
    std::uint16_t localPort() const override { return m_localPort; }
    std::string peerAddress() const override { return m_peerAddress; }
    std::uint16_t peerPort() const override { return m_peerPort; }

    // What the client asked for.
    bool isConnecting() const { return m_state == State::Connecting; }
    /// True once the client called close() (not set by the far end closing).
    bool closedByClient() const { return m_closedByClient; }
    const TlsOptions& tls() const { return m_tls; }
    const ProxyOptions& proxy() const { return m_proxy; }

    // The far end.
    /// Completes a pending connect: `connected`.
    void acceptConnection();
    /// Fails a pending connect: `failed` with code and its errno text unless text is given.
    void failConnection(int code = ECONNREFUSED, std::string text = {});
    /// Fails a pending TLS connect because the certificate was refused.
    void refuseCertificate(CertificateProblem problem);
    /// The peer sends bytes: they become readable and, once connected, `readable` fires once.
    void feed(std::string_view bytes);
    /// The peer closes: `disconnected`. Unread bytes stay readable.
    void closeFromPeer();
    /// The peer's bytes arrive one per read, as over a slow link; the rest is dropped once
    /// the client closed or destroyed the stream.
    void trickle(std::string_view bytes);
    /// The connection breaks (a reset) with lastBytes on the way: they are readable, but the
    /// stream takes no more writes; then `disconnected`, and what was left unread is lost.
    /// A pending connect fails instead (`failed`, ECONNRESET).
    void resetFromPeer(std::string_view lastBytes = {});
    /// Reports queued bytes as sent: `written`.
    void reportWritten();
    /// Everything the client wrote so far, then forgets it.
    std::string takeWritten();
    const std::string& written() const { return m_outbound; }
    /// Puts the stream in the connected state without an event (an accepted peer).
    void setConnected(const std::string& peerAddress, std::uint16_t peerPort);
    void setLocal(const std::string& address, std::uint16_t port);

  private:
    friend class FakeSocketFactory;
    enum class State { Idle, Connecting, Connected, Closed };

    FakeSocketFactory* m_factory;
    StreamHandlers m_handlers;
    State m_state = State::Idle;
    bool m_closedByClient = false;
    TlsOptions m_tls;
    ProxyOptions m_proxy;
    std::string m_inbound;
    std::size_t m_readPos = 0;  // bytes of m_inbound already read
    std::string m_outbound;
    std::string m_localAddress = "127.0.0.1";
    std::uint16_t m_localPort = 50000;
    std::string m_peerAddress;
    std::uint16_t m_peerPort = 0;
    // Cleared on destruction: a handler may destroy the stream in the middle of a delivery.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nalvo::test
