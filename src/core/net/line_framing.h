#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// One line as it goes to the server: the bytes on the wire (CR LF included) and the text the
/// raw console shows for it.
struct OutgoingFrame {
    std::string wire;
    std::string shown;
};

/// The longest line the server takes, CR LF not counted.
inline constexpr std::size_t kMaxLineBytes = 510;
/// The most message text one PRIVMSG line carries; longer text goes out in several lines.
inline constexpr std::size_t kPrivmsgPieceBytes = 210;

/// Turns one line of the client into the lines sent for it. CR, LF and NUL inside the line
/// become blanks, so no text can smuggle a second command in. A line starting "PRIVMSG" is
/// split at its first colon into a head and its text, and the text is sent in pieces of
/// kPrivmsgPieceBytes, each with the same head (no colon: nothing is sent). Every line is cut
/// to kMaxLineBytes. No cut falls inside a UTF-8 character.
std::vector<OutgoingFrame> frameLine(std::string_view line);

/// The largest length not above max at which text can be cut without splitting a UTF-8
/// character (text that is not UTF-8 is cut at max).
std::size_t utf8CutPoint(std::string_view text, std::size_t max);

}  // namespace nalvo
