#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nalvo {

/// What a chat line starts with, for the nick column: its time stamp, counted in the blanks it
/// takes (the one after it included), and whether the sender's mark follows ("<nick>",
/// "-nick-", "*" of an action, "***" of an event).
struct LineHead {
    std::uint8_t stampBlanks = 0;
    bool senderMark = false;

    bool operator==(const LineHead&) const = default;
};

/// Where the time stamp and the sender's mark of a line end (just past the blank after each),
/// as byte offsets into its text; the mark ends where the stamp does when there is none.
struct HeadEnds {
    std::size_t stamp = 0;
    std::size_t mark = 0;
};
HeadEnds headEnds(std::string_view text, LineHead head);

/// Whether a line (without its time stamp) starts with a sender's mark.
bool startsWithSenderMark(std::string_view text);

/// A line head in one byte, as a chat view keeps it per line.
std::uint8_t packHead(LineHead head);
LineHead unpackHead(std::uint8_t packed);

}  // namespace nalvo
