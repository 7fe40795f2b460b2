#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// The lines a search runs over: a count and each line's text as a reader sees it. A search
/// asks for the lines in order, so a source may keep its place between calls.
class FindSource {
  public:
    virtual ~FindSource() = default;
    virtual std::size_t lineCount() const = 0;
    /// Puts the text of a line into `out`, replacing what it held (its storage is reused).
    virtual void readLine(std::size_t line, std::string& out) const = 0;
};

/// One place the searched text was found: a line and a byte range of its text.
struct FindMatch {
    std::size_t line = 0;
    std::size_t start = 0;
    std::size_t length = 0;

    bool operator==(const FindMatch&) const = default;
};

/// The find bar's search in one conversation: every match of the text in order, and the
/// current one. The search starts at the newest line; "next" goes back through the
/// scrollback (older lines), "previous" forward again, both going round at the ends.
class ChatFind {
  public:
    /// Finds every occurrence of `text` without regard to ASCII case. The newest match
    /// becomes current; an empty text finds nothing.
    void search(const FindSource& source, std::string_view text);
    void clear();

    const std::vector<FindMatch>& matches() const { return m_matches; }
    /// The current match, or none.
    const FindMatch* current() const;
    /// The number of the current match counted from the oldest (1-based), 0 when none.
    std::size_t currentNumber() const { return m_current ? *m_current + 1 : 0; }
    /// Moves to the next older match (Enter) and returns it, or none when nothing matched.
    const FindMatch* next();
    /// Moves to the next newer match (Shift+Enter).
    const FindMatch* previous();
    /// The matches on lines first to last, both included (what a view shows).
    std::span<const FindMatch> onLines(std::size_t first, std::size_t last) const;

  private:
    const FindMatch* step(int direction);

    std::vector<FindMatch> m_matches;
    std::optional<std::size_t> m_current;
};

}  // namespace nalvo
