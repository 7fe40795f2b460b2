#pragma once

#include "core/ports/text_measurer.h"

namespace nalvo::test {

/// Every character (UTF-8 code point) is `charWidth` pixels wide whatever the font; a line is
/// twice the point size high. Counts its calls so tests can see what was measured.
class FixedWidthMeasurer : public TextMeasurer {
  public:
    explicit FixedWidthMeasurer(int charWidth = 6) : m_charWidth(charWidth) {}

    int textWidth(const FontSpec& font, std::string_view text) override;
    int lineHeight(const FontSpec& font) override;

    int charWidth() const { return m_charWidth; }
    long widthCalls() const { return m_widthCalls; }

  private:
    int m_charWidth;
    long m_widthCalls = 0;
};

}  // namespace nalvo::test
