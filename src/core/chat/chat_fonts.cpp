#include "core/chat/chat_fonts.h"

namespace nalvo {

void ChatFonts::build(const ChatLook& look, TextMeasurer& measurer, bool monospace) {
    static_assert(std::tuple_size_v<decltype(look.styles)> == kTextStyles);
    for (std::size_t base = 0; base < kTextStyles; ++base) {
        const ChatStyleLook& style = look.styles[base];
        const std::string face = monospace ? std::string(kMonospaceFace) : style.fontName;
        for (std::size_t variant = 0; variant < kVariants; ++variant) {
            FontSpec& font = m_fonts[base * kVariants + variant];
            font.family = (variant & 1) != 0 ? kMonospaceFace : face;
            font.pointSize = style.size;
            font.bold = (variant & 16) != 0;
            font.italic = (variant & 8) != 0;
            font.underline = (variant & 4) != 0;
            font.strikeOut = (variant & 2) != 0;
        }
        // Line height comes from the face and size only, so bold words keep the line even.
        FontSpec plain;
        plain.family = face;
        plain.pointSize = style.size;
        m_lineHeights[base] = measurer.lineHeight(plain);
        m_bold[base] = style.bold;
        m_italic[base] = style.italic;
    }
}

WordStyle ChatFonts::startStyle(TextStyle text) const {
    WordStyle style;
    style.base = static_cast<std::uint32_t>(text);
    style.bold = m_bold[static_cast<std::size_t>(text)] ? 1 : 0;
    style.italic = m_italic[static_cast<std::size_t>(text)] ? 1 : 0;
    return style;
}

}  // namespace nalvo
