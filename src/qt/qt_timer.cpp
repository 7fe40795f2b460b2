#include "qt/qt_timer.h"

#include "qt/guarded_call.h"

namespace nalvo {

QtTimer::QtTimer(FaultGuard* guard) : m_guard(guard) {
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The callback may destroy this timer: keep the function alive for the call.
        std::function<void()> tick = m_onTick;
        if (tick) guardedCall(m_guard, "a timer", tick);
    });
}

void QtTimer::setCallback(std::function<void()> onTick) {
    m_onTick = std::move(onTick);
}

void QtTimer::start(int intervalMs, bool repeating) {
    m_timer.setSingleShot(!repeating);
    m_timer.start(intervalMs);
}

void QtTimer::stop() {
    m_timer.stop();
}

bool QtTimer::isActive() const {
    return m_timer.isActive();
}

int QtTimer::intervalMs() const {
    return m_timer.interval();
}

std::unique_ptr<Timer> QtTimerFactory::createTimer() {
    return std::make_unique<QtTimer>(m_guard);
}

}  // namespace nalvo
