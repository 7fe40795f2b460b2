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

void WordCutter::cut(TextStyle style, std::string_view text, std::uint32_t lineIndex,
                     std::string& lineText, std::vector<tword>& words) const {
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
        if (!piece.empty()) emit(piece, current, lineIndex, linestart, lineText, words);
    }
    // A line of codes only still takes its place as an empty line.
    if (linestart && !text.empty()) {
        emit({}, current, lineIndex, linestart, lineText, words);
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

void WordCutter::emit(std::string_view piece, WordStyle style, std::uint32_t lineIndex,
                      bool& linestart, std::string& lineText, std::vector<tword>& words) const {
    const FontSpec& font = m_fonts.font(style);
    do {
        std::size_t length = piece.size();
        int width = m_measurer.textWidth(font, piece);
        if (width > kMaxWordWidth) {
            // Longest prefix of whole characters that fits, at least one character.
            std::size_t fits = utf8CharLength(piece, 0);
            int fitsWidth = m_measurer.textWidth(font, piece.substr(0, fits));
            std::size_t next = fits + utf8CharLength(piece, fits);
            while (next < piece.size()) {
                const int nextWidth = m_measurer.textWidth(font, piece.substr(0, next));
                if (nextWidth > kMaxWordWidth) break;
                fits = next;
                fitsWidth = nextWidth;
                next += utf8CharLength(piece, next);
            }
            length = fits;
            width = fitsWidth;
        }
        tword word;
        word.textLine = lineIndex;
        word.start = static_cast<std::uint32_t>(lineText.size());
        word.length = static_cast<std::uint32_t>(length);
        word.width = width;
        word.style = style;
        word.linestart = linestart;
        linestart = false;
        lineText.append(piece.substr(0, length));
        words.push_back(word);
        piece.remove_prefix(length);
    } while (!piece.empty());
}

}  // namespace nalvo
