#include "core/common/batch_loop.h"

#include <cstdint>
#include <utility>

#include "core/ports/clock.h"
#include "core/ports/timer.h"

namespace nalvo {

BatchLoop::BatchLoop(TimerFactory& timers, const Clock& clock, std::function<bool()> step,
                     BatchLimits limits)
    : m_clock(clock),
      m_next(timers.createTimer()),
      m_step(std::make_shared<const std::function<bool()>>(std::move(step))),
      m_limits(limits) {
    m_next->setCallback([this] { turn(); });
}

BatchLoop::~BatchLoop() = default;

void BatchLoop::run() {
    if (m_next->isActive()) return;
    if (m_inTurn) {
        // A cancelled turn ends after its step: the new work waits for a turn of its own.
        if (m_cancelled) m_next->start(0, false);
        return;
    }
    turn();
}

void BatchLoop::cancel() {
    m_next->stop();
    if (m_inTurn) m_cancelled = true;
}

bool BatchLoop::busy() const {
    return (m_inTurn && !m_cancelled) || m_next->isActive();
}

void BatchLoop::turn() {
    const std::shared_ptr<const std::function<bool()>> step = m_step;
    const std::weak_ptr<bool> life = m_life;
    m_inTurn = true;
    m_cancelled = false;
    const std::int64_t started = m_clock.steadyMillis();
    for (int taken = 1;; ++taken) {
        const bool found = (*step)();
        if (life.expired()) return;
        if (!found || m_cancelled) break;
        if (taken >= m_limits.steps || m_clock.steadyMillis() - started >= m_limits.millis) {
            m_next->start(0, false);
            break;
        }
    }
    m_inTurn = false;
}

}  // namespace nalvo
