#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "core/themes/theme.h"

namespace nalvo {

/// The field of a theme that one key of a ".nth" file holds.
using ThemeField = std::variant<std::string*, Colour*, int*, bool*>;

/// One key of a ".nth" file: where it lives, the text read when it is missing, the values a
/// number may take, and the field it fills.
struct ThemeKey {
    std::string_view section;
    std::string_view key;
    std::string_view fallback;
    ThemeField (*field)(Theme& theme);
    int minimum = 0;  // numbers only: values outside are unreadable
    int maximum = 0;
    /// A key of the same section whose text stands in when this one is missing (a key newer
    /// than the themes written before it).
    std::string_view missingAs = {};
};

/// Every key of a theme file, in the order a theme is saved.
std::span<const ThemeKey> themeKeys();

}  // namespace nalvo
