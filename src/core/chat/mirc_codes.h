#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nalvo {

/// The mIRC text codes.
namespace mirc {
inline constexpr char kBold = '\x02';
inline constexpr char kColour = '\x03';
inline constexpr char kPlain = '\x0F';
inline constexpr char kReverse = '\x16';
inline constexpr char kUnderline = '\x1F';

constexpr bool isCode(char c) {
    return c == kBold || c == kColour || c == kPlain || c == kReverse || c == kUnderline;
}

/// The numbers that follow a colour code: one or two digits, then optionally a comma with one
/// or two digits. -1 marks a number that is absent; numbers above 15 are reported as read.
struct ColourNumbers {
    int foreground = -1;
    int background = -1;
    std::size_t length = 0;  // bytes consumed after the colour code character
};

/// Reads the numbers at the start of `afterCode` (the text right after a 0x03). A comma
/// without a digit after it is left as text.
ColourNumbers readColourNumbers(std::string_view afterCode);
}  // namespace mirc

/// Removes the text codes and the numbers of colour codes, leaving the text a reader sees.
std::string stripCodes(std::string_view text);

/// Replaces the typed escapes \\b, \\u, \\r, \\o and \\k (two backslashes and a letter) with the
/// bold, underline, reverse, plain and colour codes.
std::string expandCodeEscapes(std::string_view text);

}  // namespace nalvo
