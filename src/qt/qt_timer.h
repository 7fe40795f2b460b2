#pragma once

#include <QTimer>

#include "core/ports/timer.h"

namespace nalvo {

class FaultGuard;

/// A QTimer behind the timer port; its callback runs through the guard, when given one.
class QtTimer : public Timer {
  public:
    explicit QtTimer(FaultGuard* guard = nullptr);

    void setCallback(std::function<void()> onTick) override;
    void start(int intervalMs, bool repeating) override;
    void stop() override;
    bool isActive() const override;
    int intervalMs() const override;

  private:
    QTimer m_timer;
    std::function<void()> m_onTick;
    FaultGuard* m_guard;
};

class QtTimerFactory : public TimerFactory {
  public:
    explicit QtTimerFactory(FaultGuard* guard = nullptr) : m_guard(guard) {}
    std::unique_ptr<Timer> createTimer() override;

  private:
    FaultGuard* m_guard;
};

}  // namespace nalvo
