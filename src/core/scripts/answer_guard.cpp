#include "core/scripts/answer_guard.h"

#include "core/ports/clock.h"

namespace nalvo {

bool AnswerGuard::mayAnswer(const std::string& object, const std::string& who) {
    const std::int64_t now = m_clock.steadyMillis();
    std::erase_if(m_lastAnswer,
                  [now](const auto& entry) { return now - entry.second >= kIntervalMillis; });
    std::deque<std::int64_t>& recent = m_recent[object];
    while (!recent.empty() && now - recent.front() >= kIntervalMillis)
        recent.pop_front();
    if (recent.size() >= kBurst) return false;
    if (!m_lastAnswer.try_emplace({object, who}, now).second) return false;
    recent.push_back(now);
    return true;
}

}  // namespace nalvo
