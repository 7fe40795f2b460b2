#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/ports/timer.h"

namespace nalvo {

/// The one-second tick shared by every client socket with a connect time-out. A registered
/// socket counts down one per tick; when its count reaches 0 it is unregistered and its
/// callback runs. The tick runs only while some socket is registered, so a time-out of N
/// seconds fires between N-1 and N seconds after registration. It must outlive the sockets
/// that use it.
class SocketTimeouts {
  public:
    using Key = const void*;

    explicit SocketTimeouts(TimerFactory& timers);
    ~SocketTimeouts();
    SocketTimeouts(const SocketTimeouts&) = delete;
    SocketTimeouts& operator=(const SocketTimeouts&) = delete;

    /// Registers key with a countdown of seconds (replacing an earlier registration). A
    /// countdown of 0 or less registers nothing.
    void start(Key key, int seconds, std::function<void()> onTimeOut);
    /// Unregisters key; nothing happens when it is not registered.
    void stop(Key key);
    bool isRegistered(Key key) const;

  private:
    struct Entry {
        Key key;
        int remaining;
        std::function<void()> onTimeOut;
    };

    void tick();
    void stopTickWhenIdle();

    std::unique_ptr<Timer> m_timer;
    std::vector<Entry> m_entries;
};

}  // namespace nalvo
