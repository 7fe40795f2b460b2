#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace nalvo {

/// The model of a conversation's text entry box: Enter and the history of sent lines walked
/// with the Up and Down arrows. The widget shows what these calls return.
class EntryHistory {
  public:
    static constexpr std::size_t kLimit = 99;

    /// Enter: for text that is not blank, stores it in the history and returns it with the code
    /// escapes expanded, ready to send; the widget then empties the box. Nothing for blank text
    /// (only spaces): the key is swallowed and the box stays as it is.
    std::optional<std::string> enter(const std::string& text);
    /// Up: the line to show, or nothing when the box stays as it is.
    std::optional<std::string> up();
    /// Down: the line to show; an empty text (empty the box) past the newest line.
    std::string down();

    const std::deque<std::string>& lines() const { return m_lines; }
    /// The line Up shows next; -1 when none.
    int index() const { return m_index; }

  private:
    std::deque<std::string> m_lines;
    int m_index = -1;
};

}  // namespace nalvo
