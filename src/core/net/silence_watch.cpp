#include "core/net/silence_watch.h"

#include <algorithm>
#include <utility>

#include "core/ports/clock.h"
#include "core/ports/timer.h"

namespace nalvo {

SilenceWatch::SilenceWatch(TimerFactory& timers, Clock& clock, Actions actions)
    : m_clock(clock), m_timer(timers.createTimer()), m_actions(std::move(actions)) {
    m_timer->setCallback([this] { check(); });
}

SilenceWatch::~SilenceWatch() = default;

void SilenceWatch::start(int timeoutSeconds) {
    m_timeoutSeconds = std::max(timeoutSeconds, kShortestTimeoutSeconds);
    heard();
    m_timer->start(kCheckEveryMs);
}

void SilenceWatch::stop() {
    m_timer->stop();
}

bool SilenceWatch::isWatching() const {
    return m_timer->isActive();
}

void SilenceWatch::heard() {
    m_lastHeard = m_clock.steadyMillis();
    m_probeSent = false;
}

void SilenceWatch::check() {
    const std::int64_t silentMs = m_clock.steadyMillis() - m_lastHeard;
    if (silentMs >= static_cast<std::int64_t>(m_timeoutSeconds) * 1000) {
        m_timer->stop();
        if (m_actions.dead) m_actions.dead(m_timeoutSeconds);
        return;
    }
    // At the default of 240 seconds the question goes out after the lag timer's minute.
    if (!m_probeSent && silentMs >= static_cast<std::int64_t>(m_timeoutSeconds) * 250) {
        m_probeSent = true;
        if (m_actions.sendProbe) m_actions.sendProbe();
    }
}

}  // namespace nalvo
