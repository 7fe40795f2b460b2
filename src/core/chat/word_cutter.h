#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/chat/chat_fonts.h"
#include "core/chat/chat_look.h"
#include "core/chat/line_head.h"
#include "core/chat/tword.h"
#include "core/ports/text_measurer.h"

namespace nalvo {

/// Widest a single word may be; longer words are cut into pieces of at most this width.
inline constexpr int kMaxWordWidth = 80;

/// Cuts appended lines into words, applying the mIRC codes the look does not ignore.
class WordCutter {
  public:
    WordCutter(const ChatLook& look, const ChatFonts& fonts, TextMeasurer& measurer)
        : m_look(look), m_fonts(fonts), m_measurer(measurer) {}

    /// Cuts `text` (valid UTF-8) into words, appended to `words` as pieces of `text` (line
    /// `lineIndex`) between the codes. Words are measured but not placed. With `ends`, no
    /// word goes past the end of the time stamp or the sender's mark.
    void cut(TextStyle style, std::string_view text, std::uint32_t lineIndex,
             std::vector<tword>& words, const HeadEnds* ends = nullptr) const;

  private:
    // Applies the code that starts `piece`; returns how many bytes it used.
    std::size_t applyCode(std::string_view piece, WordStyle start, WordStyle& current) const;
    // Bytes of the longest prefix of whole characters within the width limit (at least one
    // character); sets `width` to its width.
    std::size_t longestFittingPrefix(const FontSpec& font, std::string_view piece,
                                     int& width) const;
    void emit(std::string_view piece, std::size_t start, WordStyle style, std::uint32_t lineIndex,
              bool& linestart, std::vector<tword>& words) const;

    const ChatLook& m_look;
    const ChatFonts& m_fonts;
    TextMeasurer& m_measurer;
};

}  // namespace nalvo
