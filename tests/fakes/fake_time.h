#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ports/clock.h"
#include "core/ports/timer.h"

namespace nalvo::test {

/// A clock and timer factory that only move when the test says so. advance() fires every
/// timer that falls due, in order of due time (timers due at the same moment fire in the
/// order they were started), and lets a callback stop, restart or destroy any timer.
class FakeTime : public Clock, public TimerFactory {
  public:
    FakeTime();
    ~FakeTime() override;

    /// Moves time forward by ms, firing due timers along the way.
    void advance(std::int64_t ms);
    void advanceSeconds(std::int64_t seconds) { advance(seconds * 1000); }
    /// Sets the local calendar time reported by localNow() (it advances with the clock).
    void setLocal(const LocalDateTime& when);
    /// Number of timers currently running.
    int activeTimers() const;

    std::int64_t steadyMillis() const override { return m_now; }
    std::int64_t unixSeconds() const override;
    LocalDateTime localNow() const override;
    /// Formats as "12/31/2026" so expected texts are stable.
    std::string shortDate(const LocalDateTime& when) const override;
    /// Formats as "18:05:09".
    std::string longTime(const LocalDateTime& when) const override;

    std::unique_ptr<Timer> createTimer() override;

    class FakeTimer;

  private:
    friend class FakeTimer;
    std::int64_t m_now = 0;
    std::int64_t m_localBaseSeconds = 0;  // unix seconds of local time at m_now == 0
    std::uint64_t m_sequence = 0;
    std::vector<FakeTimer*> m_timers;
};

}  // namespace nalvo::test
