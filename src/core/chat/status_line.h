#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "core/common/signal.h"

namespace nalvo {

/// The one-line notice area at the top of the main window: the newest notice is shown, the
/// earlier ones stay in its drop-down list.
class StatusLine {
  public:
    /// Oldest notices are dropped beyond this many, so a long run cannot grow without end.
    static constexpr std::size_t kMaxNotices = 1000;

    /// Appends a notice (an empty text is a spacer line, as before each connect attempt).
    void add(const std::string& text);
    void clear();
    /// Rewrites the newest notice in place (a countdown); adds it when there is none.
    void replaceNewest(const std::string& text);

    const std::deque<std::string>& notices() const { return m_notices; }
    /// The newest notice, empty when there is none.
    std::string current() const;

    /// Fires after every add, with the notice.
    Signal<const std::string&> added;
    /// Fires after replaceNewest, with the new text.
    Signal<const std::string&> replaced;
    /// Fires after clear.
    Signal<> cleared;

  private:
    std::deque<std::string> m_notices;
};

}  // namespace nalvo
