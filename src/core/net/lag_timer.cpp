#include "core/net/lag_timer.h"
#include "core/common/wiring.h"

#include <utility>

#include "core/ports/timer.h"

namespace nalvo {

LagTimer::LagTimer(TimerFactory& timers, Chores chores)
    : m_timer(timers.createTimer()), m_chores(std::move(chores)) {
    requireWired("LagTimer", {{"isonquery", bool(m_chores.isonquery)},
                              {"expirerequests", bool(m_chores.expirerequests)},
                              {"sweeppendingchats", bool(m_chores.sweeppendingchats)},
                              {"sweeppendingresumes", bool(m_chores.sweeppendingresumes)}});
    m_timer->setCallback([this] { OnLagTimerTick(); });
}

LagTimer::~LagTimer() = default;

void LagTimer::start() {
    m_counter = 0;
    run(m_chores.isonquery);
    m_timer->start(kIntervalMs);
}

void LagTimer::stop() {
    m_timer->stop();
}

bool LagTimer::isRunning() const {
    return m_timer->isActive();
}

void LagTimer::OnLagTimerTick() {
    if (++m_counter < 2) return;
    run(m_chores.isonquery);
    run(m_chores.expirerequests);
    run(m_chores.sweeppendingchats);
    m_counter = 0;
    run(m_chores.sweeppendingresumes);
}

}  // namespace nalvo
