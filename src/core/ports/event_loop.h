#pragma once

namespace nalvo {

/// The program's one event loop. Long work (a burst of server lines) lets pending events run
/// between its steps so the window stays responsive; whatever runs meanwhile may change or
/// close what the caller holds, so callers re-check their state afterwards.
class EventLoop {
  public:
    virtual ~EventLoop() = default;
    /// Runs the events that are waiting now (input, timers, other sockets), then returns.
    virtual void processPendingEvents() = 0;
};

}  // namespace nalvo
