#pragma once

#include <string>

#include "core/chat/line_head.h"

namespace nalvo {

/// One line on its way into a conversation, as the decorations left it.
struct DecoratedLine {
    std::string shown;      ///< what the chat view shows (time stamp, nick colours, highlight)
    std::string logged;     ///< what the log keeps
    std::string text;       ///< the line as it was given
    std::string sender;     ///< the other user who wrote it; empty for notices and own lines
    bool mention = false;   ///< it mentions the user's nick or a highlight word
    bool directed = false;  ///< another user's line in a private or DCC chat
    bool replayed = false;  ///< history a bouncer or server replays, read (or missed) before
    LineHead head;          ///< where the shown line's time stamp and sender's mark end

    /// The user should read it: it counts on the picker row and may notify.
    bool wantsAttention() const { return !replayed && (mention || directed); }
};

}  // namespace nalvo
