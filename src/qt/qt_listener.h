#pragma once

#include <QPointer>
#include <QTcpServer>
#include <memory>

#include "core/ports/socket.h"

namespace nalvo {

class FaultGuard;

/// A QTcpServer behind the listener port; every accepted peer is handed over as a
/// QtStreamSocket.
class QtListener : public Listener {
  public:
    /// The accept handler runs through the guard, when given one.
    explicit QtListener(FaultGuard* guard = nullptr);
    ~QtListener() override;
    QtListener(const QtListener&) = delete;
    QtListener& operator=(const QtListener&) = delete;

    void setAcceptHandler(std::function<void(std::unique_ptr<StreamSocket>)> onAccept) override {
        m_onAccept = std::move(onAccept);
    }
    bool listen(const std::string& address, std::uint16_t port, SocketError& error) override;
    void close() override;
    bool isListening() const override;
    std::uint16_t port() const override;

  private:
    void acceptPending();

    // Deleted later rather than with this object: the accept handler may destroy the
    // listener while the server's signal is running.
    FaultGuard* m_guard;
    QPointer<QTcpServer> m_server;
    std::function<void(std::unique_ptr<StreamSocket>)> m_onAccept;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nalvo
