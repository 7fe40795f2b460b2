/*
 * Counts lines per sender address in a list of counters, sweeping counters older than the window
 * before each lookup. When a counter reaches the flood line count, the sender is reported and
 * ignored through IgnoreList, and for a line not sent to a channel the user's nickname on that
 * network is moved.
 */
#include "core/settings/flood_guard.h"

#include <algorithm>

namespace nalvo {

std::int64_t FloodGuard::ageSeconds(const Tflooditem& item, std::int64_t now) const {
    // Rounds to the nearest second (2,499 ms is 2, 2,500 ms is 3), so a counter is past the
    // 5-second window once 5,500 ms have gone by.
    return (now - item.started + 500) / 1000;
}

bool FloodGuard::floodcheck(NetworkId network, const std::string& target, const std::string& nick,
                            const std::string& address) {
    const std::int64_t now = m_parts.clock.steadyMillis();
    // The stored count is clamped to 1–100, so a setting of 0 or less still trips on the second
    // line.
    const int limit = std::clamp(m_parts.stored.floodLines, 1, 100);
    // Repeated calls within the same millisecond skip the sweep.
    if (m_lastSweep < now) {
        m_counters.remove_if(
            [&](const Tflooditem& item) { return ageSeconds(item, now) > kWindowSeconds; });
        m_lastSweep = now;
    }
    const auto found =
        std::find_if(m_counters.begin(), m_counters.end(),
                     [&](const Tflooditem& item) { return item.address == address; });
    if (found == m_counters.end()) {
        // A new sender starts at count 0, so its first line is never flood.
        m_counters.push_front({nick, address, 0, now});
        return false;
    }
    ++found->count;
    found->nick = nick;
    // With a limit of 3, the fourth line from an address is flood; a counter already past the
    // window is not.
    if (found->count < limit || ageSeconds(*found, now) > kWindowSeconds) return false;

    m_parts.statusline("WARNING!  " + nick + " is Flooding you and has been placed on the " +
                       "Ignore List.");
    // Dropping the counter means a later line from this address starts a new count.
    m_counters.erase(found);
    m_parts.ignore.ignoreadd(nick, address, IgnoreList::kDefaultDuration);
    m_parts.raiseEvent("You are being Flooded", nick, address);
    const bool toChannel =
        m_parts.isChannel ? m_parts.isChannel(network, target) : target.starts_with('#');
    if (!toChannel) {
        const std::string current = m_parts.currentNickname(network);
        const std::string next = m_parts.nextNickname(network, current);
        if (next != current) {
            m_parts.statusline("WARNING!  Due to Flooding, your Nickname is being changed to " +
                               next + ".");
            m_parts.changeNickname(network, next);
        }
    }
    return true;
}

}  // namespace nalvo
