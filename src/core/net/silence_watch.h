#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace nalvo {

class Clock;
class Timer;
class TimerFactory;

/// Notices a connection that died without a word (a laptop that slept, a network that
/// changed, a half-open TCP connection): after a quarter of the time-out without anything
/// from the server (a minute of the default 240 seconds) it asks with a PING of its own, and
/// once the server has been silent for the whole time-out it declares the connection dead.
class SilenceWatch {
  public:
    static constexpr int kShortestTimeoutSeconds = 30;
    /// How often the silence is measured.
    static constexpr int kCheckEveryMs = 5000;

    struct Actions {
        std::function<void()> sendProbe;
        /// The server said nothing for the whole time-out, seconds given.
        std::function<void(int seconds)> dead;
    };

    SilenceWatch(TimerFactory& timers, Clock& clock, Actions actions);
    ~SilenceWatch();
    SilenceWatch(const SilenceWatch&) = delete;
    SilenceWatch& operator=(const SilenceWatch&) = delete;

    /// Starts watching a new connection; timeoutSeconds of silence end it.
    void start(int timeoutSeconds);
    void stop();
    /// Something arrived from the server.
    void heard();
    bool isWatching() const;

  private:
    void check();

    Clock& m_clock;
    std::unique_ptr<Timer> m_timer;
    Actions m_actions;
    int m_timeoutSeconds = 240;
    std::int64_t m_lastHeard = 0;
    bool m_probeSent = false;
};

}  // namespace nalvo
