#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace nalvo {

class Clock;

/// Keeps automatic answers from turning into floods or loops: each script object answers a
/// given nick at most once per interval, and sends at most a few answers per interval in all.
/// An object is known by its name, so one listed many times in a script answers as one.
/// Two clients whose objects answer each other stop after one exchange, and a flood of
/// triggering lines gets a handful of answers, not one per line.
class AnswerGuard {
  public:
    static constexpr std::int64_t kIntervalMillis = 10 * 1000;
    static constexpr std::size_t kBurst = 5;

    explicit AnswerGuard(const Clock& clock) : m_clock(clock) {}

    /// True, and noted, when object may answer about `who` (a lower-case nick or pair) now.
    bool mayAnswer(const std::string& object, const std::string& who);

  private:
    const Clock& m_clock;
    std::map<std::pair<std::string, std::string>, std::int64_t> m_lastAnswer;
    std::map<std::string, std::deque<std::int64_t>> m_recent;
};

}  // namespace nalvo
