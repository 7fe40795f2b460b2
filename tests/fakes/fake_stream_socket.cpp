/*
 * Plays the far end of one connection for a test: the client calls connectTo, write, read and
 * close, while the test calls acceptConnection, feed, trickle, closeFromPeer or resetFromPeer,
 * each of which sets the state and then calls the matching handler. Inbound bytes sit in one
 * buffer with a read offset; outbound bytes pile up until taken. The factory, when given, learns
 * of construction and destruction, and the shared alive flag lets a loop notice that a handler
 * destroyed the object.
 */
#include "fakes/fake_stream_socket.h"

#include <utility>

#include "core/net/socket_errors.h"
#include "fakes/fake_socket_factory.h"

namespace nalvo::test {

FakeStreamSocket::FakeStreamSocket(FakeSocketFactory* factory) : m_factory(factory) {
    if (m_factory) m_factory->adopt(this);
}

// Clearing the flag first lets a trickle() or resetFromPeer() still on the stack see the
// destruction through its own copy of the pointer.
FakeStreamSocket::~FakeStreamSocket() {
    *m_alive = false;
    if (m_factory) m_factory->forget(this);
}

void FakeStreamSocket::connectTo(const std::string& address, std::uint16_t port,
                                 const TlsOptions& tls) {
    m_peerAddress = address;
    m_peerPort = port;
    m_tls = tls;
    m_state = State::Connecting;
}

void FakeStreamSocket::close() {
    m_closedByClient = true;
    m_state = State::Closed;
}

// Example: with "abcdef" buffered, read(4) gives "abcd" and moves the offset to 4; read(4) then
// gives "ef", the offset reaches the size and the buffer empties.
std::string FakeStreamSocket::read(std::size_t maxBytes) {
    std::string bytes = m_inbound.substr(m_readPos, maxBytes);
    m_readPos += bytes.size();
    // Dropping read bytes only once all are taken keeps big bursts linear.
    if (m_readPos == m_inbound.size()) {
        m_inbound.clear();
        m_readPos = 0;
    }
    return bytes;
}

std::size_t FakeStreamSocket::write(std::string_view bytes) {
    // Outside the Connected state nothing is stored and 0 is returned, which includes the moment
    // inside a reset's readable handler.
    if (m_state != State::Connected) return 0;
    m_outbound.append(bytes);
    return bytes.size();
}

// Each event is the last thing its function does: the handler may destroy this object.
void FakeStreamSocket::acceptConnection() {
    m_state = State::Connected;
    // The handler is copied into a local first, so it still exists if calling it destroys this
    // socket and its m_handlers.
    if (auto connected = m_handlers.connected) connected();
}

void FakeStreamSocket::failConnection(int code, std::string text) {
    m_state = State::Closed;
    SocketError error{code, text.empty() ? errnoText(code) : std::move(text)};
    if (auto failed = m_handlers.failed) failed(error);
}

void FakeStreamSocket::refuseCertificate(CertificateProblem problem) {
    m_state = State::Closed;
    SocketError error{0, "TLS certificate verification failed: " + problem.reason,
                      std::move(problem)};
    if (auto failed = m_handlers.failed) failed(error);
}

void FakeStreamSocket::feed(std::string_view bytes) {
    if (m_closedByClient) return;
    m_inbound.append(bytes);
    // Bytes sent before the connect completes wait, like a real stream's, for `connected`.
    if (m_state != State::Connected) return;
    if (auto readable = m_handlers.readable) readable();
}

void FakeStreamSocket::closeFromPeer() {
    m_state = State::Closed;
    if (auto disconnected = m_handlers.disconnected) disconnected();
}

void FakeStreamSocket::trickle(std::string_view bytes) {
    // The copied flag outlives this object, so the loop stops after the byte whose readable
    // handler destroyed the stream, without touching its members.
    const std::shared_ptr<bool> alive = m_alive;
    for (std::size_t at = 0; at < bytes.size() && *alive && !m_closedByClient; ++at)
        feed(bytes.substr(at, 1));
}

void FakeStreamSocket::resetFromPeer(std::string_view lastBytes) {
    if (m_closedByClient) return;
    if (m_state == State::Connecting) {
        failConnection(ECONNRESET);
        return;
    }
    const bool wasConnected = m_state == State::Connected;
    m_state = State::Closed;
    m_inbound.append(lastBytes);
    const std::shared_ptr<bool> alive = m_alive;
    // The readable handler runs with the state already Closed, so it can read lastBytes but its
    // writes return 0.
    if (wasConnected && !lastBytes.empty())
        if (auto readable = m_handlers.readable) readable();
    // If that handler destroyed or closed the stream nothing more happens; otherwise leftover
    // bytes are dropped before disconnected fires.
    if (!*alive || m_closedByClient) return;
    m_inbound.clear();
    m_readPos = 0;
    if (auto disconnected = m_handlers.disconnected) disconnected();
}

void FakeStreamSocket::reportWritten() {
    if (auto written = m_handlers.written) written();
}

std::string FakeStreamSocket::takeWritten() {
    return std::exchange(m_outbound, {});
}

void FakeStreamSocket::setConnected(const std::string& peerAddress, std::uint16_t peerPort) {
    m_state = State::Connected;
    m_peerAddress = peerAddress;
    m_peerPort = peerPort;
}

void FakeStreamSocket::setLocal(const std::string& address, std::uint16_t port) {
    m_localAddress = address;
    m_localPort = port;
}

}  // namespace nalvo::test
