#pragma once

#include <functional>
#include <memory>

namespace nalvo {

/// A timer raised on the event-loop thread. A repeating timer fires every interval until
/// stopped; a single-shot timer fires once. Starting a running timer restarts its interval.
/// Destroying a timer stops it.
class Timer {
  public:
    virtual ~Timer() = default;

    /// Sets what runs on each tick. The callback may stop, restart or destroy the timer.
    virtual void setCallback(std::function<void()> onTick) = 0;
    virtual void start(int intervalMs, bool repeating = true) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int intervalMs() const = 0;
};

/// Makes timers. The composition root hands one factory to every subsystem that needs time.
class TimerFactory {
  public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

}  // namespace nalvo
