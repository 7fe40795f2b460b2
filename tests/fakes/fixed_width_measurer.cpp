/*
 * Width is the code-point count times the fixed width whatever the font, so "héllo" (six bytes,
 * five code points) at width 6 is 30; only width calls are counted.
 */
#include "fakes/fixed_width_measurer.h"

#include "core/chat/utf8.h"

namespace nalvo::test {

int FixedWidthMeasurer::textWidth(const FontSpec&, std::string_view text) {
    ++m_widthCalls;
    return static_cast<int>(utf8CharCount(text)) * m_charWidth;
}

int FixedWidthMeasurer::lineHeight(const FontSpec& font) {
    return font.pointSize * 2;
}

}  // namespace nalvo::test
