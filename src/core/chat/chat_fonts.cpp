#include "core/chat/chat_fonts.h"

namespace nalvo {

void ChatFonts::build(const ChatLook& look, TextMeasurer& measurer) {
    for (std::size_t base = 0; base < 3; ++base) {
        const ChatStyleLook& style = look.styles[base];
        for (int variant = 0; variant < 4; ++variant) {
            FontSpec& font = m_fonts[base * 4 + static_cast<std::size_t>(variant)];
            font.family = style.fontName;
            font.pointSize = style.size;
            font.bold = (variant & 2) != 0;
            font.italic = style.italic;
            font.underline = (variant & 1) != 0;
        }
        // Line height comes from the face and size only, so bold words keep the line even.
        FontSpec plain;
        plain.family = style.fontName;
        plain.pointSize = style.size;
        m_lineHeights[base] = measurer.lineHeight(plain);
        m_bold[base] = style.bold;
    }
}

WordStyle ChatFonts::startStyle(TextStyle text) const {
    WordStyle style;
    style.base = static_cast<std::uint16_t>(text);
    style.bold = m_bold[static_cast<std::size_t>(text)] ? 1 : 0;
    return style;
}

}  // namespace nalvo
