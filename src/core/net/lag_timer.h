#pragma once

#include <functional>
#include <memory>

namespace nalvo {

class Timer;
class TimerFactory;

/// `lagisontimer`: runs from the login's completion to the teardown, ticks every 60 seconds
/// and does its chores on every second tick. It measures no lag.
class LagTimer {
  public:
    /// The work of every second tick, in this order. Any may be empty.
    struct Chores {
        /// The notify list's ISON query (also sent once when the timer starts); where the server
        /// offers MONITOR, the turn at the start hands it the list and later turns do nothing.
        std::function<void()> isonquery;
        /// Drops the user's questions that were never answered.
        std::function<void()> expirerequests;
        /// Drops DCC chat offers that were never taken up.
        std::function<void()> sweeppendingchats;
        /// Drops resume offers older than 240 seconds.
        std::function<void()> sweeppendingresumes;
    };

    static constexpr int kIntervalMs = 60000;

    LagTimer(TimerFactory& timers, Chores chores);
    ~LagTimer();
    LagTimer(const LagTimer&) = delete;
    LagTimer& operator=(const LagTimer&) = delete;

    /// The login is complete: the counter restarts, the ISON query goes out at once and the
    /// timer runs.
    void start();
    void stop();
    bool isRunning() const;

  private:
    void OnLagTimerTick();
    static void run(const std::function<void()>& chore) {
        if (chore) chore();
    }

    std::unique_ptr<Timer> m_timer;
    Chores m_chores;
    int m_counter = 0;
};

}  // namespace nalvo
