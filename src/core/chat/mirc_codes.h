#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nalvo {

/// The mIRC text codes, and those that later clients added.
namespace mirc {
inline constexpr char kBold = '\x02';
inline constexpr char kColour = '\x03';
inline constexpr char kHexColour = '\x04';
inline constexpr char kPlain = '\x0F';
inline constexpr char kMonospace = '\x11';
inline constexpr char kReverse = '\x16';
inline constexpr char kItalic = '\x1D';
inline constexpr char kStrikethrough = '\x1E';
inline constexpr char kUnderline = '\x1F';

/// A text code, or any other control byte: none is ever shown as a character. The ones
/// without a meaning here are dropped like an ignored code.
constexpr bool isCode(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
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

/// The colours that follow a hex colour code: six hex digits (RRGGBB), then optionally a
/// comma with six more for the background. -1 marks a colour that is absent; the others are
/// 0xRRGGBB.
struct HexColours {
    std::int32_t foreground = -1;
    std::int32_t background = -1;
    std::size_t length = 0;  // bytes consumed after the code character
};

/// Reads the colours at the start of `afterCode` (the text right after a 0x04). A comma
/// without six hex digits after it is left as text.
HexColours readHexColours(std::string_view afterCode);

/// Bytes of colour numbers that follow the code at the start of `text` (0 for other codes).
std::size_t codeArguments(std::string_view text);
}  // namespace mirc

/// Removes the text codes (every control byte) and the numbers of colour codes, leaving the
/// text a reader sees.
std::string stripCodes(std::string_view text);

/// Replaces the typed escapes \\b, \\u, \\r, \\o and \\k (two backslashes and a letter) with the
/// bold, underline, reverse, plain and colour codes.
std::string expandCodeEscapes(std::string_view text);

}  // namespace nalvo
