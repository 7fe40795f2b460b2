/*
 * Finds where a shown line's time stamp and sender mark end, and packs that into one byte. The low
 * seven bits count the stamp's blank-separated parts, and the top bit says a sender mark follows.
 */
#include "core/chat/line_head.h"

#include <algorithm>

namespace nalvo {
namespace {

constexpr std::uint8_t kMarkBit = 0x80;
constexpr std::uint8_t kMostStampBlanks = 0x7F;

// Just past the blank that ends the `count`th blank-separated part from `from`, or the end.
std::size_t pastBlanks(std::string_view text, std::size_t from, std::size_t count) {
    // Each step skips one part. If the text runs out first, the result is text.size(), so a count
    // larger than the number of parts gives the end.
    for (; count > 0 && from < text.size(); --count) {
        const std::size_t blank = text.find(' ', from);
        if (blank == std::string_view::npos) return text.size();
        from = blank + 1;
    }
    return from;
}

}  // namespace

HeadEnds headEnds(std::string_view text, LineHead head) {
    HeadEnds ends;
    ends.stamp = pastBlanks(text, 0, head.stampBlanks);
    ends.mark = head.senderMark ? pastBlanks(text, ends.stamp, 1) : ends.stamp;
    return ends;
}

bool startsWithSenderMark(std::string_view text) {
    const std::string_view first = text.substr(0, text.find(' '));
    if (first.size() == text.size()) return false;  // a mark says who says what follows
    if (first == "*" || first == "***") return true;
    const auto enclosed = [first](char open, char close) {
        return first.size() >= 3 && first.front() == open && first.back() == close;
    };
    return enclosed('<', '>') || enclosed('-', '-');
}

std::uint8_t packHead(LineHead head) {
    // Counts above 127 are capped so they cannot spill into the mark bit; for example, 3 blanks
    // with a mark pack to 0x83.
    return static_cast<std::uint8_t>(std::min(head.stampBlanks, kMostStampBlanks) |
                                     (head.senderMark ? kMarkBit : 0));
}

LineHead unpackHead(std::uint8_t packed) {
    return {static_cast<std::uint8_t>(packed & kMostStampBlanks), (packed & kMarkBit) != 0};
}

}  // namespace nalvo
