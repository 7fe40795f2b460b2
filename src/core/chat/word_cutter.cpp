#include "core/chat/word_cutter.h"

#include "core/chat/mirc_codes.h"
#include "core/chat/utf8.h"

namespace nalvo {
namespace {

// End of the piece that starts at the front of `rest`: its first character, then up to the
// next code (exclusive) or the next space (inclusive).
std::size_t pieceEnd(std::string_view rest) {
    std::size_t end = utf8CharLength(rest, 0);
    while (end < rest.size()) {
        const char c = rest[end];
        if (mirc::isCode(c)) break;
        ++end;
        if (c == ' ') break;
    }
    return end;
}

}  // namespace

std::size_t WordCutter::longestFittingPrefix(const FontSpec& font, std::string_view piece,
                                             int& width) const {
    // Prefix widths grow with the prefix, so search the character boundaries by halves;
    // the first character is kept even when it alone is too wide.
    std::vector<std::size_t> ends;
    for (std::size_t pos = 0; pos < piece.size();) {
        pos += utf8CharLength(piece, pos);
        ends.push_back(pos);
    }
    std::size_t low = 0;                 // index into ends known to be kept
    std::size_t high = ends.size() - 1;  // the whole piece is known to be too wide
    width = m_measurer.textWidth(font, piece.substr(0, ends[0]));
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        const int middleWidth = m_measurer.textWidth(font, piece.substr(0, ends[middle]));
        if (middleWidth <= kMaxWordWidth) {
            low = middle;
            width = middleWidth;
        } else {
            high = middle;
        }
    }
    return ends[low];
}

void WordCutter::cut(TextStyle style, std::string_view text, std::uint32_t lineIndex,
                     std::vector<tword>& words) const {
    const WordStyle start = m_fonts.startStyle(style);
    WordStyle current = start;
    bool linestart = true;
    // A code at the very end would only make an empty word.
    if (!text.empty() && mirc::isCode(text.back())) text.remove_suffix(1);
    std::string_view rest = text;
    while (!rest.empty()) {
        std::string_view piece = rest.substr(0, pieceEnd(rest));
        rest.remove_prefix(piece.size());
        if (mirc::isCode(piece.front())) piece.remove_prefix(applyCode(piece, start, current));
        // A code followed by another code leaves nothing to show.
        if (!piece.empty()) {
            emit(piece, static_cast<std::size_t>(piece.data() - text.data()), current, lineIndex,
                 linestart, words);
        }
    }
    // A line of codes only still takes its place as an empty line.
    if (linestart && !text.empty()) {
        emit({}, text.size(), current, lineIndex, linestart, words);
    }
}

std::size_t WordCutter::applyCode(std::string_view piece, WordStyle start,
                                  WordStyle& current) const {
    switch (piece.front()) {
        case mirc::kBold:
            if (!m_look.ignoreMircBold) current.bold = current.bold ? 0 : 1;
            return 1;
        case mirc::kUnderline:
            if (!m_look.ignoreMircUnderline) current.underline = current.underline ? 0 : 1;
            return 1;
        case mirc::kReverse:
            if (m_look.ignoreMircReverse) return 1;
            current.reverse = current.reverse ? 0 : 1;
            current.color = current.reverse ? WordStyle::kViewBack : WordStyle::kStyleColor;
            current.back = current.reverse ? WordStyle::kStyleColor : WordStyle::kNoBack;
            return 1;
        case mirc::kPlain:
            current = start;
            return 1;
        case mirc::kColour: {
            const mirc::ColourNumbers numbers = mirc::readColourNumbers(piece.substr(1));
            current.back = WordStyle::kNoBack;
            if (numbers.foreground < 0) {
                current.color = WordStyle::kStyleColor;
            } else if (numbers.foreground < kMircColourCount && !m_look.ignoreMircTextColor) {
                current.color = static_cast<std::uint16_t>(numbers.foreground);
            }
            if (numbers.background >= 0 && numbers.background < kMircColourCount &&
                !m_look.ignoreMircBackColor) {
                current.back = static_cast<std::uint16_t>(numbers.background);
            }
            return 1 + numbers.length;
        }
        default:
            return 0;
    }
}

void WordCutter::emit(std::string_view piece, std::size_t start, WordStyle style,
                      std::uint32_t lineIndex, bool& linestart, std::vector<tword>& words) const {
    const FontSpec& font = m_fonts.font(style);
    do {
        std::size_t length = piece.size();
        int width = m_measurer.textWidth(font, piece);
        if (width > kMaxWordWidth) {
            length = longestFittingPrefix(font, piece, width);
        }
        tword word;
        word.textLine = lineIndex;
        word.start = static_cast<std::uint32_t>(start);
        word.length = static_cast<std::uint32_t>(length);
        word.width = width;
        word.style = style;
        word.linestart = linestart;
        linestart = false;
        words.push_back(word);
        start += length;
        piece.remove_prefix(length);
    } while (!piece.empty());
}

}  // namespace nalvo
