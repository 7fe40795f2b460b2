#pragma once

#include <QTimer>

#include "core/ports/timer.h"

namespace nalvo {

/// A QTimer behind the timer port.
class QtTimer : public Timer {
  public:
    QtTimer();

    void setCallback(std::function<void()> onTick) override;
    void start(int intervalMs, bool repeating) override;
    void stop() override;
    bool isActive() const override;
    int intervalMs() const override;

  private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};

class QtTimerFactory : public TimerFactory {
  public:
    std::unique_ptr<Timer> createTimer() override;
};

}  // namespace nalvo
