#pragma once

#include <string>
#include <string_view>

namespace nalvo {

/// A font as the chat views and themes name it. Faces are resolved by the platform.
struct FontSpec {
    std::string family;
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontSpec&) const = default;
};

/// Measures text as it will be drawn. Text is IRC bytes; the measurer decodes it the same
/// way the screen does (UTF-8 when valid, else Windows-1252).
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;

    /// Width in pixels of the text drawn in the font.
    virtual int textWidth(const FontSpec& font, std::string_view text) = 0;
    /// Height in pixels of one line of text in the font.
    virtual int lineHeight(const FontSpec& font) = 0;
    /// The face the platform draws when asked for this one; a face it stands in for on
    /// purpose (the Windows faces) counts as obtained. Used to tell the user that a theme's
    /// font is missing.
    virtual std::string obtainedFace(std::string_view face) { return std::string(face); }
};

}  // namespace nalvo
