#pragma once

#include <cstdint>

namespace nalvo {

/// A colour as themes store it: 0x00BBGGRR for red, green and blue, or a platform system
/// colour when negative (kept unchanged so it round-trips). `none` marks "no colour".
struct Colour {
    std::int32_t value = 0;
    bool none = false;

    static constexpr Colour rgb(int red, int green, int blue) {
        return Colour{(blue << 16) | (green << 8) | red, false};
    }
    static constexpr Colour fromThemeValue(std::int32_t themeValue) {
        return Colour{themeValue, false};
    }
    static constexpr Colour noColour() { return Colour{0, true}; }

    constexpr bool isSystem() const { return !none && value < 0; }
    constexpr int red() const { return value & 0xFF; }
    constexpr int green() const { return (value >> 8) & 0xFF; }
    constexpr int blue() const { return (value >> 16) & 0xFF; }

    constexpr bool operator==(const Colour&) const = default;
};

/// Number of colours the mIRC colour code can select.
inline constexpr int kMircColourCount = 16;

/// The colour of mIRC colour number `number` (0 to 15).
constexpr Colour mircColour(int number) {
    constexpr Colour kPalette[kMircColourCount] = {
        Colour::rgb(255, 255, 255), Colour::rgb(0, 0, 0),       Colour::rgb(0, 0, 128),
        Colour::rgb(0, 128, 0),     Colour::rgb(255, 0, 0),     Colour::rgb(141, 84, 7),
        Colour::rgb(128, 0, 128),   Colour::rgb(255, 117, 5),   Colour::rgb(255, 255, 0),
        Colour::rgb(0, 255, 0),     Colour::rgb(0, 128, 128),   Colour::rgb(0, 255, 255),
        Colour::rgb(0, 0, 255),     Colour::rgb(243, 177, 202), Colour::rgb(128, 128, 128),
        Colour::rgb(192, 192, 192)};
    return kPalette[number];
}

}  // namespace nalvo
