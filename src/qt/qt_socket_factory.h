#pragma once

#include "core/ports/socket.h"

namespace nalvo {

class FaultGuard;

/// Makes QtStreamSocket and QtListener objects.
class QtSocketFactory : public SocketFactory {
  public:
    /// The sockets' handlers run through the guard, when given one.
    explicit QtSocketFactory(FaultGuard* guard = nullptr) : m_guard(guard) {}
    std::unique_ptr<StreamSocket> createStream() override;
    std::unique_ptr<Listener> createListener() override;

  private:
    FaultGuard* m_guard;
};

}  // namespace nalvo
