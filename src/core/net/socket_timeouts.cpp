#include "core/net/socket_timeouts.h"

#include <algorithm>

namespace nalvo {

namespace {
constexpr int kTickMs = 1000;
}

SocketTimeouts::SocketTimeouts(TimerFactory& timers) : m_timer(timers.createTimer()) {
    m_timer->setCallback([this] { tick(); });
}

SocketTimeouts::~SocketTimeouts() = default;

void SocketTimeouts::start(Key key, int seconds, std::function<void()> onTimeOut) {
    stop(key);
    if (seconds <= 0) return;
    m_entries.push_back({key, seconds, std::move(onTimeOut)});
    if (!m_timer->isActive()) m_timer->start(kTickMs, true);
}

void SocketTimeouts::stop(Key key) {
    std::erase_if(m_entries, [key](const Entry& e) { return e.key == key; });
    stopTickWhenIdle();
}

bool SocketTimeouts::isRegistered(Key key) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [key](const Entry& e) { return e.key == key; });
}

void SocketTimeouts::tick() {
    for (Entry& entry : m_entries)
        --entry.remaining;
    // A callback may stop or destroy other sockets, so take one expired entry at a time and
    // look again after each callback instead of walking a list that may have changed.
    for (;;) {
        auto expired = std::find_if(m_entries.begin(), m_entries.end(),
                                    [](const Entry& e) { return e.remaining <= 0; });
        if (expired == m_entries.end()) break;
        std::function<void()> onTimeOut = std::move(expired->onTimeOut);
        m_entries.erase(expired);
        stopTickWhenIdle();
        if (onTimeOut) onTimeOut();
    }
}

void SocketTimeouts::stopTickWhenIdle() {
    if (m_entries.empty()) m_timer->stop();
}

}  // namespace nalvo
