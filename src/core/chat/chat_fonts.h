#pragma once

#include <array>

#include "core/chat/chat_look.h"
#include "core/chat/tword.h"
#include "core/ports/text_measurer.h"

namespace nalvo {

/// The fonts a look gives the words (per style and each mix of bold, italic, underline,
/// strikethrough and monospace) and the line height of each style, built once per look so
/// words never carry a font name.
class ChatFonts {
  public:
    /// The face monospace text is drawn in, whatever the style's face.
    static constexpr const char* kMonospaceFace = "monospace";

    /// With `monospace`, every style is drawn in the monospace face at the look's size.
    void build(const ChatLook& look, TextMeasurer& measurer, bool monospace = false);

    const FontSpec& font(WordStyle style) const { return m_fonts[indexOf(style)]; }
    int lineHeight(WordStyle style) const { return m_lineHeights[style.base]; }
    /// The style a line starts in: the style's weight and slant, no codes in effect.
    WordStyle startStyle(TextStyle text) const;

  private:
    static constexpr std::size_t kVariants = 32;  // the five switches of a font
    static constexpr std::size_t indexOf(WordStyle style) {
        return style.base * kVariants + style.bold * 16u + style.italic * 8u +
               style.underline * 4u + style.strikethrough * 2u + style.monospace;
    }

    std::array<FontSpec, kTextStyles * kVariants> m_fonts;
    std::array<int, kTextStyles> m_lineHeights{};
    std::array<bool, kTextStyles> m_bold{};
    std::array<bool, kTextStyles> m_italic{};
};

}  // namespace nalvo
