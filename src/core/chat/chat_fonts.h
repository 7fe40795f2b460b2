#pragma once

#include <array>

#include "core/chat/chat_look.h"
#include "core/chat/tword.h"
#include "core/ports/text_measurer.h"

namespace nalvo {

/// The fonts a look gives the words (per style, bold and underline) and the line height of
/// each style, built once per look so words never carry a font name.
class ChatFonts {
  public:
    void build(const ChatLook& look, TextMeasurer& measurer);

    const FontSpec& font(WordStyle style) const {
        return m_fonts[style.base * 4u + style.bold * 2u + style.underline];
    }
    int lineHeight(WordStyle style) const { return m_lineHeights[style.base]; }
    /// The style a line starts in: the style's weight, no codes in effect.
    WordStyle startStyle(TextStyle text) const;

  private:
    std::array<FontSpec, 12> m_fonts;
    std::array<int, 3> m_lineHeights{};
    std::array<bool, 3> m_bold{};
};

}  // namespace nalvo
