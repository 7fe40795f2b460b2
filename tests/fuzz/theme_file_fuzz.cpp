// A ".nth" file as read from disk: whatever its bytes, the theme read from it is whole (sizes
// and margins in range, margins apart), and written out and read again it stays the same.
#include <string>
#include <string_view>

#include "core/themes/theme_file.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzThemeFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Theme theme = parseTheme(text, "fuzzed");
    const ChatLook& chat = theme.chat;
    for (const ChatStyleLook& style : chat.styles)
        require(style.size >= 1 && style.size <= 200, "a style's size is in range", text);
    require(theme.nickList.fontSize >= 1 && theme.entry.fontSize >= 1, "list and entry sizes",
            text);
    require(chat.textScaleX1 >= 0 && chat.textScaleX1 < chat.textScaleX2 &&
                chat.textScaleX2 <= 1000 && chat.textScaleY1 >= 0 &&
                chat.textScaleY1 < chat.textScaleY2 && chat.textScaleY2 <= 1000,
            "margins are in range and apart", text);
    const std::string written = themeText(theme);
    require(parseTheme(written, "fuzzed") == theme, "a theme written reads back the same", written);
}

}  // namespace nalvo::fuzz
