#pragma once

#include <functional>
#include <memory>
#include <string>

namespace nalvo {

class StatusLine;
class Timer;
class TimerFactory;

/// The seconds to wait before reconnect attempt `attempt` (0 for the first after a drop):
/// 5 seconds doubling up to 5 minutes, plus up to a fifth more taken from jitter (0 to 1), so
/// that many clients dropped by one server do not all return in the same second.
int reconnectDelaySeconds(int attempt, double jitter);

/// The wait between a connection that dropped and the next attempt, counted down on the
/// status line second by second ("Reconnecting to irc.example.net in 5 seconds...").
class ReconnectCountdown {
  public:
    static constexpr int kFirstDelaySeconds = 5;
    static constexpr int kLongestDelaySeconds = 300;

    /// attempt runs when the wait is over; jitter gives a number from 0 to 1 for each wait.
    ReconnectCountdown(TimerFactory& timers, StatusLine& status, std::function<void()> attempt,
                       std::function<double()> jitter);
    ~ReconnectCountdown();
    ReconnectCountdown(const ReconnectCountdown&) = delete;
    ReconnectCountdown& operator=(const ReconnectCountdown&) = delete;

    /// Starts the wait before the next attempt on host; each call waits longer.
    void start(const std::string& host);
    /// Ends a wait without an attempt and forgets the attempts made.
    void cancel();
    /// A login completed: the next drop starts again at the shortest wait.
    void succeeded() { m_attempts = 0; }
    bool isWaiting() const { return m_remaining > 0; }
    int secondsLeft() const { return m_remaining; }

  private:
    void tick();
    void show();

    StatusLine& m_status;
    std::unique_ptr<Timer> m_timer;
    std::function<void()> m_onAttempt;
    std::function<double()> m_jitter;
    std::string m_host;
    int m_attemptNumber = 0;
    int m_attempts = 0;
    std::string m_shown;
    int m_remaining = 0;
};

}  // namespace nalvo
