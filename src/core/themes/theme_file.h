#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/themes/theme.h"

namespace nalvo {

/// The largest ".nth" file read: a real theme is a few kilobytes.
inline constexpr std::uintmax_t kMaxThemeFileSize = 64 * 1024;

/// A theme read from its text. Every key missing or unreadable takes the default of the key
/// table; booleans are false only when exactly "false".
Theme parseTheme(std::string_view text, std::string name);
/// The file text of a theme: every key, in the saved order.
std::string themeText(const Theme& theme);

/// A theme file as read from disk. `refusal` says why the file was not used (too large, not
/// text, unreadable); the theme is then the built-in one under the name asked for.
struct ThemeFileRead {
    Theme theme;
    std::string refusal;
    bool found = false;
};
ThemeFileRead readThemeFile(const std::filesystem::path& file, std::string name);
/// Replaces the file with the theme atomically.
Result writeThemeFile(const std::filesystem::path& file, const Theme& theme);

}  // namespace nalvo
