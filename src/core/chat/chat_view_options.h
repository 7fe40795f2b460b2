#pragma once

namespace nalvo {

/// How the user wants every chat view laid out, whatever theme it wears.
struct ChatViewOptions {
    /// Senders' nicks right-aligned in a column after the time stamps, the text in a column
    /// beside them (wrapped lines too).
    bool nickColumn = false;
    /// Every style's text in the monospace face instead of the theme's.
    bool monospace = false;

    bool operator==(const ChatViewOptions&) const = default;
};

}  // namespace nalvo
