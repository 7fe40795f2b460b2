#pragma once

#include <deque>
#include <functional>

#include "core/ports/event_loop.h"

namespace nalvo::test {

/// Counts how often the core let events run, and runs the events a test queued for that
/// moment (one queued batch per call), to reproduce re-entry.
class FakeEventLoop : public EventLoop {
  public:
    void processPendingEvents() override {
        ++calls;
        if (pending.empty()) return;
        std::function<void()> event = std::move(pending.front());
        pending.pop_front();
        if (event) event();
    }

    int calls = 0;
    std::deque<std::function<void()>> pending;
};

}  // namespace nalvo::test
