#include "core/net/reconnect_countdown.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/chat/status_line.h"
#include "core/ports/timer.h"

namespace nalvo {

int reconnectDelaySeconds(int attempt, double jitter) {
    int base = ReconnectCountdown::kFirstDelaySeconds;
    for (int i = 0; i < attempt && base < ReconnectCountdown::kLongestDelaySeconds; ++i)
        base *= 2;
    base = std::min(base, ReconnectCountdown::kLongestDelaySeconds);
    jitter = std::clamp(jitter, 0.0, 1.0);
    return base + static_cast<int>(std::lround(jitter * base / 5.0));
}

ReconnectCountdown::ReconnectCountdown(TimerFactory& timers, StatusLine& status,
                                       std::function<void()> attempt,
                                       std::function<double()> jitter)
    : m_status(status),
      m_timer(timers.createTimer()),
      m_onAttempt(std::move(attempt)),
      m_jitter(std::move(jitter)) {
    m_timer->setCallback([this] { tick(); });
}

ReconnectCountdown::~ReconnectCountdown() = default;

void ReconnectCountdown::start(const std::string& host) {
    m_host = host;
    m_remaining = reconnectDelaySeconds(m_attempts, m_jitter ? m_jitter() : 0.0);
    m_attemptNumber = ++m_attempts;
    m_shown.clear();
    show();
    m_timer->start(1000);
}

void ReconnectCountdown::cancel() {
    m_timer->stop();
    m_remaining = 0;
    m_attempts = 0;
}

void ReconnectCountdown::show() {
    // The countdown rewrites its own notice; after any other notice it starts a new one.
    const bool own = !m_shown.empty() && m_status.current() == m_shown;
    m_shown = "Reconnecting to " + m_host + " in " + std::to_string(m_remaining) +
              (m_remaining == 1 ? " second" : " seconds") + "... (attempt " +
              std::to_string(m_attemptNumber) + ")";
    if (own)
        m_status.replaceNewest(m_shown);
    else
        m_status.add(m_shown);
}

void ReconnectCountdown::tick() {
    if (--m_remaining > 0) {
        show();
        return;
    }
    m_timer->stop();
    if (m_onAttempt) m_onAttempt();
}

}  // namespace nalvo
