/*
 * A fake listening socket for tests. It registers with its factory, which can refuse ports and
 * pick free ones. A test makes incoming peers with acceptPeer(), which hands each new connected
 * socket to the accept handler.
 */
#include "fakes/fake_listener.h"

#include "core/net/socket_errors.h"
#include "fakes/fake_socket_factory.h"
#include "fakes/fake_stream_socket.h"

namespace nalvo::test {

FakeListener::FakeListener(FakeSocketFactory* factory) : m_factory(factory) {
    if (m_factory) m_factory->adopt(this);
}

FakeListener::~FakeListener() {
    if (m_factory) m_factory->forget(this);
}

bool FakeListener::listen(const std::string& address, std::uint16_t port, SocketError& error) {
    const int refusal = m_factory ? m_factory->listenRefusal(port) : 0;
    // A refused port sets error from its errno text and leaves the listener closed.
    if (refusal != 0) {
        error = {refusal, errnoText(refusal)};
        return false;
    }
    m_address = address;
    // Port 0 means any port: the factory picks a free one, and without a factory 45000 is used.
    m_port = port != 0 ? port : (m_factory ? m_factory->freePort() : 45000);
    m_listening = true;
    return true;
}

FakeStreamSocket* FakeListener::acceptPeer(const std::string& peerAddress, std::uint16_t peerPort) {
    if (!m_listening) return nullptr;
    auto peer = std::make_unique<FakeStreamSocket>(m_factory);
    peer->setConnected(peerAddress, peerPort);
    peer->setLocal(m_address.empty() ? "127.0.0.1" : m_address, m_port);
    FakeStreamSocket* raw = peer.get();
    // The handler may destroy this listener or drop the peer: keep what is needed locally.
    FakeSocketFactory* factory = m_factory;
    // The handler is copied first because it may destroy this listener and with it m_onAccept.
    if (auto onAccept = m_onAccept) onAccept(std::move(peer));
    // If the handler dropped the peer, the factory no longer holds it, and nullptr is returned
    // instead of a dead pointer.
    if (factory && !factory->holds(raw)) return nullptr;
    return raw;
}

}  // namespace nalvo::test
