#include "core/net/send_queue.h"

#include <algorithm>
#include <utility>

#include "core/ports/clock.h"
#include "core/ports/timer.h"

namespace nalvo {

SendQueue::SendQueue(TimerFactory& timers, Clock& clock,
                     std::function<void(const OutgoingFrame&)> write)
    : m_clock(clock), m_timer(timers.createTimer()), m_write(std::move(write)) {
    m_timer->setCallback([this] { drain(); });
    reset();
}

SendQueue::~SendQueue() = default;

void SendQueue::setPace(Pace pace) {
    m_pace.burst = std::max(1, pace.burst);
    m_pace.intervalMs = std::max(0, pace.intervalMs);
    reset();
}

void SendQueue::reset() {
    m_timer->stop();
    const bool hadWaiting = !m_waiting.empty();
    m_waiting.clear();
    m_credit = static_cast<std::int64_t>(m_pace.burst) * m_pace.intervalMs;
    m_lastRefill = m_clock.steadyMillis();
    if (hadWaiting) changed();
}

std::size_t SendQueue::cancelWaiting() {
    const std::size_t count = m_waiting.size();
    m_waiting.clear();
    m_timer->stop();
    if (count > 0) changed();
    return count;
}

std::size_t SendQueue::dropAnswers(const std::function<bool(const Asker&)>& ignored) {
    const std::size_t count = std::erase_if(
        m_waiting, [&](const Waiting& w) { return w.asker.has_value() && ignored(*w.asker); });
    if (count == 0) return 0;
    armTimer();
    changed();
    return count;
}

void SendQueue::refill() {
    const std::int64_t now = m_clock.steadyMillis();
    const std::int64_t full = static_cast<std::int64_t>(m_pace.burst) * m_pace.intervalMs;
    m_credit = std::min(full, m_credit + (now - m_lastRefill));
    m_lastRefill = now;
}

void SendQueue::send(OutgoingFrame frame, std::optional<Asker> asker) {
    if (m_pace.intervalMs == 0) {
        m_write(frame);
        return;
    }
    refill();
    if (m_waiting.empty() && m_credit >= m_pace.intervalMs) {
        m_credit -= m_pace.intervalMs;
        m_write(frame);
        return;
    }
    m_waiting.push_back({std::move(frame), std::move(asker)});
    armTimer();
    changed();
}

void SendQueue::sendAtOnce(const OutgoingFrame& frame) {
    m_write(frame);
}

void SendQueue::drain() {
    refill();
    const std::size_t before = m_waiting.size();
    while (!m_waiting.empty() && m_credit >= m_pace.intervalMs) {
        m_credit -= m_pace.intervalMs;
        const OutgoingFrame frame = std::move(m_waiting.front().frame);
        m_waiting.pop_front();
        // The write may reset this queue (a teardown): nothing more is sent then.
        m_write(frame);
    }
    armTimer();
    if (m_waiting.size() != before) changed();
}

void SendQueue::armTimer() {
    if (m_waiting.empty()) {
        m_timer->stop();
        return;
    }
    const std::int64_t wait = std::max<std::int64_t>(1, m_pace.intervalMs - m_credit);
    m_timer->start(static_cast<int>(wait), false);
}

}  // namespace nalvo
