#pragma once

#include "core/ports/socket.h"

namespace nalvo {

/// Makes QtStreamSocket and QtListener objects.
class QtSocketFactory : public SocketFactory {
  public:
    std::unique_ptr<StreamSocket> createStream() override;
    std::unique_ptr<Listener> createListener() override;
};

}  // namespace nalvo
