#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ports/socket.h"
#include "fakes/fake_listener.h"
#include "fakes/fake_stream_socket.h"

namespace nalvo::test {

/// Makes fake streams and listeners and keeps track of them, so a test reaches the socket the
/// code under test created: stream(0) is the first one made, lastStream() the newest. A
/// destroyed socket reads as nullptr.
class FakeSocketFactory : public SocketFactory {
  public:
    FakeSocketFactory() = default;
    ~FakeSocketFactory() override;
    FakeSocketFactory(const FakeSocketFactory&) = delete;
    FakeSocketFactory& operator=(const FakeSocketFactory&) = delete;

    std::unique_ptr<StreamSocket> createStream() override;
    std::unique_ptr<Listener> createListener() override;

    /// Streams in order of creation (client streams and accepted peers alike).
    std::size_t streamCount() const { return m_streams.size(); }
    FakeStreamSocket* stream(std::size_t index) const;
    FakeStreamSocket* lastStream() const;
    std::size_t listenerCount() const { return m_listeners.size(); }
    FakeListener* listener(std::size_t index) const;
    FakeListener* lastListener() const;
    /// Whether socket was made here and still exists.
    bool holds(const FakeStreamSocket* socket) const;
    /// What stream(index) wrote and the test has not taken, also once it was destroyed (a
    /// peer that answers and closes at once).
    std::string writtenBy(std::size_t index) const;
    /// Takes what socket wrote: from the socket while it exists, else what it had written and
    /// nobody took when the code under test destroyed it (a connection torn down by a QUIT).
    std::string takeWrittenBy(const FakeStreamSocket* socket);

    /// From now on, listen() on port fails with the errno code (EADDRINUSE, EACCES...).
    void refuseListen(std::uint16_t port, int code) { m_listenRefusals[port] = code; }
    int listenRefusal(std::uint16_t port) const;
    /// The port a listener asking for "any port" gets: 45000, 45001...
    std::uint16_t freePort() { return m_nextFreePort++; }

  private:
    friend class FakeStreamSocket;
    friend class FakeListener;
    void adopt(FakeStreamSocket* socket) { m_streams.push_back(socket); }
    void adopt(FakeListener* listener) { m_listeners.push_back(listener); }
    void forget(FakeStreamSocket* socket);
    void forget(FakeListener* listener);

    std::vector<FakeStreamSocket*> m_streams;  // nullptr once destroyed
    std::map<std::size_t, std::string> m_writtenByDestroyed;
    std::map<const FakeStreamSocket*, std::size_t> m_destroyedIndex;  // the latest at an address
    std::vector<FakeListener*> m_listeners;                           // nullptr once destroyed
    std::map<std::uint16_t, int> m_listenRefusals;
    std::uint16_t m_nextFreePort = 45000;
};

}  // namespace nalvo::test
