/*
 * Limits away replies to one per lower-case nick per interval, measured by the steady clock, and
 * drops expired records on each query.
 */
#include "core/net/away_replies.h"

#include "core/ports/clock.h"

namespace nalvo {

bool AwayReplies::shouldAnswer(std::string_view nickLower) {
    const std::int64_t now = m_clock.steadyMillis();
    std::erase_if(m_answered,
                  [now](const auto& entry) { return now - entry.second >= kIntervalMillis; });
    // try_emplace keeps an existing time, so a nick still inside the interval gets false and its
    // first time stands.
    return m_answered.try_emplace(std::string(nickLower), now).second;
}

}  // namespace nalvo
