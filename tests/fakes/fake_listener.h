#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ports/socket.h"

namespace nalvo::test {

class FakeSocketFactory;
class FakeStreamSocket;

/// A listener whose peers are made by the test with acceptPeer(). listen() fails for ports
/// the factory was told are taken.
class FakeListener : public Listener {
  public:
    explicit FakeListener(FakeSocketFactory* factory = nullptr);
    ~FakeListener() override;

    void setAcceptHandler(std::function<void(std::unique_ptr<StreamSocket>)> onAccept) override {
        m_onAccept = std::move(onAccept);
    }
    bool listen(const std::string& address, std::uint16_t port, SocketError& error) override;
    void close() override { m_listening = false; }
    bool isListening() const override { return m_listening; }
    std::uint16_t port() const override { return m_port; }

    const std::string& address() const { return m_address; }
    /// A peer connects: a connected FakeStreamSocket goes to the accept handler. Returns it
    /// (it belongs to the handler's owner), or nullptr when not listening.
    FakeStreamSocket* acceptPeer(const std::string& peerAddress = "127.0.0.1",
                                 std::uint16_t peerPort = 40000);

  private:
    friend class FakeSocketFactory;
    FakeSocketFactory* m_factory;
    std::function<void(std::unique_ptr<StreamSocket>)> m_onAccept;
    std::string m_address;
    std::uint16_t m_port = 0;
    bool m_listening = false;
};

}  // namespace nalvo::test
