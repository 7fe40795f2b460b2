#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace nalvo {

/// Tab completion of nicks in an entry box. The word before the cursor is completed from the
/// channel's nicks (prefix, without regard to ASCII case); a word that starts the line gets
/// ": " after the nick, any other word a blank. Tab again, with the box as the last Tab left
/// it, replaces the nick with the next match, round and round.
class NickCompletion {
  public:
    struct Result {
        std::string beforeCursor;  ///< the text up to the new cursor position
    };

    /// Tab pressed with beforeCursor and afterCursor the box's text around the cursor. None
    /// when nothing matches (the box stays as it is).
    std::optional<Result> complete(const std::string& beforeCursor, const std::string& afterCursor,
                                   const std::vector<std::string>& nicks);

  private:
    std::string m_head;  // the text before the completed word
    std::vector<std::string> m_matches;
    std::size_t m_current = 0;
    std::string m_lastBefore;  // the box as the last completion left it
    std::string m_lastAfter;
};

}  // namespace nalvo
