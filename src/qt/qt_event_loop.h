#pragma once

#include "core/ports/event_loop.h"

namespace nalvo {

/// Lets the Qt event loop run what is waiting.
class QtEventLoop : public EventLoop {
  public:
    void processPendingEvents() override;
};

}  // namespace nalvo
