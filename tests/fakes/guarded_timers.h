#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/ports/timer.h"

namespace nalvo::test {

/// Timers of another factory whose every tick runs through `guard`, as the platform's timers
/// pass every tick through its one guard: a test counts or marks the events that way.
class GuardedTimers : public TimerFactory {
  public:
    using Guard = std::function<void(const std::function<void()>& tick)>;

    GuardedTimers(TimerFactory& timers, Guard guard)
        : m_timers(timers), m_guard(std::make_shared<Guard>(std::move(guard))) {}

    std::unique_ptr<Timer> createTimer() override {
        return std::make_unique<GuardedTimer>(m_timers.createTimer(), m_guard);
    }

  private:
    class GuardedTimer : public Timer {
      public:
        GuardedTimer(std::unique_ptr<Timer> timer, std::shared_ptr<Guard> guard)
            : m_timer(std::move(timer)), m_guard(std::move(guard)) {}
        void setCallback(std::function<void()> onTick) override {
            m_timer->setCallback(
                [guard = m_guard, onTick = std::move(onTick)] { (*guard)(onTick); });
        }
        void start(int intervalMs, bool repeating) override {
            m_timer->start(intervalMs, repeating);
        }
        void stop() override { m_timer->stop(); }
        bool isActive() const override { return m_timer->isActive(); }
        int intervalMs() const override { return m_timer->intervalMs(); }

      private:
        std::unique_ptr<Timer> m_timer;
        std::shared_ptr<Guard> m_guard;
    };

    TimerFactory& m_timers;
    std::shared_ptr<Guard> m_guard;
};

}  // namespace nalvo::test
