#include "core/chat/word_cutter.h"

#include <algorithm>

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

// Where `count` characters after `pos` end, or the text's end.
std::size_t advanceCharacters(std::string_view text, std::size_t pos, std::size_t count) {
    for (; count > 0 && pos < text.size(); --count)
        pos += utf8CharLength(text, pos);
    return std::min(pos, text.size());
}

// Pieces longer than this are never measured whole: each cut would measure the rest of the
// word again, and a word of many thousand characters would cost its length squared.
constexpr std::size_t kMeasuredWhole = 256;

// 0xRRGGBB as written after a hex colour code.
Colour hexToColour(std::int32_t rgb) {
    return Colour::rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

std::size_t WordCutter::longestFittingPrefix(const FontSpec& font, std::string_view piece,
                                             int& width) const {
    // Prefix widths grow with the prefix. Doubling the characters taken until the limit is
    // passed, then halving the gap, measures a few times what is kept and never the rest of a
    // long word, so cutting a word costs about its length. The first character is kept even
    // when it alone is too wide.
    std::size_t kept = utf8CharLength(piece, 0);
    width = m_measurer.textWidth(font, piece.substr(0, kept));
    if (width > kMaxWordWidth) return kept;
    std::size_t tooWide = piece.size() + 1;
    for (std::size_t step = 1; kept < piece.size(); step *= 2) {
        const std::size_t candidate = advanceCharacters(piece, kept, step);
        const int candidateWidth = m_measurer.textWidth(font, piece.substr(0, candidate));
        if (candidateWidth > kMaxWordWidth) {
            tooWide = candidate;
            break;
        }
        kept = candidate;
        width = candidateWidth;
    }
    if (tooWide > piece.size()) return kept;
    std::vector<std::size_t> ends;  // the character ends between kept and tooWide
    for (std::size_t pos = kept + utf8CharLength(piece, kept); pos < tooWide;
         pos += utf8CharLength(piece, pos))
        ends.push_back(pos);
    std::size_t low = 0;  // ends before low fit, ends from high on do not
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const int middleWidth = m_measurer.textWidth(font, piece.substr(0, ends[middle]));
        if (middleWidth <= kMaxWordWidth) {
            kept = ends[middle];
            width = middleWidth;
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return kept;
}

void WordCutter::cut(TextStyle style, std::string_view text, std::uint32_t lineIndex,
                     std::vector<tword>& words, const HeadEnds* ends) const {
    const WordStyle start = m_fonts.startStyle(style);
    WordStyle current = start;
    bool linestart = true;
    // A code at the very end would only make an empty word.
    if (!text.empty() && mirc::isCode(text.back())) text.remove_suffix(1);
    std::string_view rest = text;
    while (!rest.empty()) {
        std::string_view piece = rest.substr(0, pieceEnd(rest));
        if (ends) {
            // Ends fall just past a blank, never inside a code.
            const std::size_t at = static_cast<std::size_t>(rest.data() - text.data());
            for (const std::size_t end : {ends->stamp, ends->mark})
                if (end > at && end < at + piece.size()) piece = piece.substr(0, end - at);
        }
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
        case mirc::kItalic:
            current.italic = current.italic ? 0 : 1;
            return 1;
        case mirc::kStrikethrough:
            current.strikethrough = current.strikethrough ? 0 : 1;
            return 1;
        case mirc::kMonospace:
            current.monospace = current.monospace ? 0 : 1;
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
                current.color = static_cast<std::uint32_t>(numbers.foreground);
            }
            if (numbers.background >= 0 && numbers.background < kMircColourCount &&
                !m_look.ignoreMircBackColor) {
                current.back = static_cast<std::uint32_t>(numbers.background);
            }
            return 1 + numbers.length;
        }
        case mirc::kHexColour: {
            // The same rules as the numbered colours, with any colour a number can't name.
            const mirc::HexColours colours = mirc::readHexColours(piece.substr(1));
            current.back = WordStyle::kNoBack;
            if (colours.foreground < 0) {
                current.color = WordStyle::kStyleColor;
            } else if (!m_look.ignoreMircTextColor) {
                current.color = WordStyle::kHex;
                current.hexColor = hexToColour(colours.foreground).value;
            }
            if (colours.background >= 0 && !m_look.ignoreMircBackColor) {
                current.back = WordStyle::kHex;
                current.hexBack = hexToColour(colours.background).value;
            }
            return 1 + colours.length;
        }
        default:  // a control byte without a meaning here: dropped, never drawn
            return 1;
    }
}

void WordCutter::emit(std::string_view piece, std::size_t start, WordStyle style,
                      std::uint32_t lineIndex, bool& linestart, std::vector<tword>& words) const {
    const FontSpec& font = m_fonts.font(style);
    do {
        std::size_t length = piece.size();
        int width =
            piece.size() <= kMeasuredWhole ? m_measurer.textWidth(font, piece) : kMaxWordWidth + 1;
        if (width > kMaxWordWidth) length = longestFittingPrefix(font, piece, width);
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
