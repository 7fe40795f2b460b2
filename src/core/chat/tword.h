#pragma once

#include <cstddef>
#include <cstdint>

namespace nalvo {

/// The styles every line is appended in: the program's and the server's messages, other
/// users' text, the user's own text, and other users' notices.
enum class TextStyle : std::uint8_t { Server = 0, Other = 1, You = 2, Notice = 3 };
inline constexpr std::size_t kTextStyles = 4;

/// The attributes of a word, packed so a word stays small. Fonts and the style colours come
/// from the view's look, so a theme change reaches old words too.
struct WordStyle {
    static constexpr std::uint8_t kStyleColor = 16;  // foreground or background: the style's
    static constexpr std::uint8_t kViewBack = 17;    // foreground: the view's background
    static constexpr std::uint8_t kNoBack = 17;      // background: none (transparent)
    static constexpr std::uint8_t kHex = 18;         // the colour in hexColor or hexBack

    std::uint32_t base : 2 = 0;  // TextStyle
    std::uint32_t bold : 1 = 0;
    std::uint32_t italic : 1 = 0;
    std::uint32_t underline : 1 = 0;
    std::uint32_t strikethrough : 1 = 0;
    std::uint32_t monospace : 1 = 0;
    std::uint32_t reverse : 1 = 0;
    std::uint32_t color : 5 = kStyleColor;  // 0-15 mIRC colour, kStyleColor, kViewBack or kHex
    std::uint32_t back : 5 = kNoBack;       // 0-15 mIRC colour, kStyleColor, kNoBack or kHex
    std::int32_t hexColor = 0;              // a Colour's value (0x00BBGGRR) when color is kHex
    std::int32_t hexBack = 0;

    bool hasBack() const { return back != kNoBack; }
    bool operator==(const WordStyle&) const = default;
};

/// One word of a chat view: a piece of a line's text with its attributes and its place.
/// The characters live in the kept line (codes included); `start` and `length` index them.
struct tword {
    std::uint32_t textLine = 0;  // index of the appended line holding the characters
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    std::int32_t width = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;     // grows downward from 0 at the first line
    std::int32_t line = 0;  // display line, wrapped continuations included
    WordStyle style;
    bool linestart = false;
};

}  // namespace nalvo
