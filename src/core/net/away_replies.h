#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nalvo {

class Clock;

/// Whom the away text went to and when. Each nick gets it at most once per interval: two
/// clients that are both away would otherwise answer each other's answers without end.
class AwayReplies {
  public:
    static constexpr std::int64_t kIntervalMillis = 10 * 60 * 1000;

    explicit AwayReplies(const Clock& clock) : m_clock(clock) {}

    /// True, and noted, when nickLower has had no away text within the interval.
    bool shouldAnswer(std::string_view nickLower);

  private:
    const Clock& m_clock;
    // Steady time of the last answer, by lower-case nick; entries past the interval are
    // dropped as new ones come, so many passing nicks do not pile up.
    std::unordered_map<std::string, std::int64_t> m_answered;
};

}  // namespace nalvo
