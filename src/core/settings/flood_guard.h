#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include "core/common/network_id.h"
#include "core/common/wiring.h"
#include "core/ports/clock.h"
#include "core/settings/ignore_list.h"
#include "core/settings/settings.h"

namespace nalvo {

/// Lines counted from one address since its first line of the last few seconds.
struct Tflooditem {
    std::string nick;
    std::string address;       ///< the key, compared exactly
    int count = 0;             ///< lines after the first
    std::int64_t started = 0;  ///< steady milliseconds of the first line
};

/// Flood protection: counts the messages and notices of each sender and puts a sender who
/// sends more than the flood line count within five seconds on the ignore list. A private
/// flood also moves the user to the next nickname, away from the flooder's target.
class FloodGuard {
  public:
    struct Parts {
        Clock& clock;
        const Settings::Ignore& stored;
        IgnoreList& ignore;
        std::function<void(const std::string& text)> statusline;
        std::function<void(const std::string& event, const std::string& nick,
                           const std::string& address)>
            raiseEvent;
        // The user's nickname on a network, the next one to move to, and the move.
        std::function<std::string(NetworkId)> currentNickname;
        std::function<std::string(NetworkId, const std::string& nick)> nextNickname;
        std::function<void(NetworkId, const std::string& nick)> changeNickname;
        /// Whether a target names a channel on the network's server; "#" names one when not
        /// given.
        std::function<bool(NetworkId, const std::string& target)> isChannel = {};
    };

    /// A counter older than this many seconds is swept away.
    static constexpr std::int64_t kWindowSeconds = 5;

    explicit FloodGuard(Parts parts) : m_parts(std::move(parts)) {
        requireWired("FloodGuard", {{"statusline", bool(m_parts.statusline)},
                                    {"raiseEvent", bool(m_parts.raiseEvent)},
                                    {"currentNickname", bool(m_parts.currentNickname)},
                                    {"nextNickname", bool(m_parts.nextNickname)},
                                    {"changeNickname", bool(m_parts.changeNickname)}});
    }

    /// Counts one line from nick at address sent to target on the network; true when it is
    /// flood (the line is dropped and the sender ignored). Senders are counted by address
    /// across networks; a private flood moves the user's nickname on the network it came by.
    bool floodcheck(NetworkId network, const std::string& target, const std::string& nick,
                    const std::string& address);
    /// The flood line count changed: counting starts afresh.
    void discardCounters() { m_counters.clear(); }
    std::size_t counterCount() const { return m_counters.size(); }

  private:
    std::int64_t ageSeconds(const Tflooditem& item, std::int64_t now) const;

    Parts m_parts;
    std::list<Tflooditem> m_counters;  // newest at the front
    std::int64_t m_lastSweep = -1;
};

}  // namespace nalvo
