#include "core/chat/tchattext.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/chat/chat_preview.h"
#include "core/chat/utf8.h"
#include "core/chat/word_cutter.h"

namespace nalvo {
namespace {

int perMille(int value, int extent) {
    return static_cast<int>(std::lround(value / 1000.0 * extent));
}

Colour resolve(std::uint16_t code, Colour styleColor, Colour viewBack) {
    if (code < kMircColourCount) return mircColour(code);
    return code == WordStyle::kStyleColor ? styleColor : viewBack;
}

}  // namespace

Tchattext::Tchattext(TextMeasurer& measurer, Kind kind) : m_measurer(measurer), m_kind(kind) {
    m_fonts.build(m_look, m_measurer);
    computeMargins();
    if (m_kind == Kind::Preview) appendPreviewText(*this);
}

void Tchattext::addline(TextStyle style, std::string_view text) {
    const std::string display = toDisplayUtf8(text);
    const std::size_t firstNew = m_words.size();
    std::string lineText;
    lineText.reserve(display.size());
    WordCutter(m_look, m_fonts, m_measurer)
        .cut(style, display, static_cast<std::uint32_t>(m_lines.size()), lineText, m_words);
    if (m_words.size() == firstNew) return;
    m_lines.push_back(std::move(lineText));

    const int oldFirstY = m_firstVisible >= 0 ? m_words[m_firstVisible].y : 0;
    layoutFrom(firstNew);
    if (m_damage.firstNewWord < 0) m_damage.firstNewWord = static_cast<int>(firstNew);
    updateViewport(false);
    if (m_firstVisible >= 0) m_damage.scrolledBy += m_words[m_firstVisible].y - oldFirstY;
    changed();
}

void Tchattext::clear() {
    ChatWords().swap(m_words);
    std::deque<std::string>().swap(m_lines);
    m_firstVisible = -1;
    m_lastVisible = -1;
    m_scrollBarShown = false;
    m_atBottom = true;
    m_visibleLines = 0;
    m_scrollPosition = 0;
    ++m_generation;
    computeMargins();
    m_damage = ChatDamage{true, 0, -1};
    if (m_kind == Kind::Preview) appendPreviewText(*this);
    changed();
}

void Tchattext::applyLook(const ChatLook& look) {
    std::array<bool, 3> weightChanged{};
    for (std::size_t base = 0; base < weightChanged.size(); ++base)
        weightChanged[base] = m_look.styles[base].bold != look.styles[base].bold;
    m_look = look;
    m_fonts.build(m_look, m_measurer);
    // Words take their fonts from the look, so a new look means new widths. A line starts in
    // its style's weight and codes toggle it from there, so a new weight flips the words.
    for (tword& word : m_words) {
        if (weightChanged[word.style.base]) word.style.bold = word.style.bold ? 0 : 1;
        word.width = m_measurer.textWidth(m_fonts.font(word.style), wordText(word));
    }
    computeMargins();
    layoutFrom(0);
    updateViewport(true);
    m_damage.all = true;
    changed();
}

void Tchattext::setViewSize(int width, int height) {
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    computeMargins();
    layoutFrom(0);
    updateViewport(true);
    m_damage.all = true;
    changed();
}

std::string_view Tchattext::wordText(const tword& word) const {
    return std::string_view(m_lines[word.textLine]).substr(word.start, word.length);
}

Colour Tchattext::wordColor(const tword& word) const {
    return resolve(word.style.color, m_look.styles[word.style.base].color, m_look.backColor);
}

Colour Tchattext::wordBackColor(const tword& word) const {
    if (!word.style.hasBack()) return Colour::noColour();
    return resolve(word.style.back, m_look.styles[word.style.base].color, m_look.backColor);
}

int Tchattext::screenY(const tword& word) const {
    const int firstY = m_firstVisible >= 0 ? m_words[m_firstVisible].y : 0;
    return word.y - firstY + m_margins.top;
}

void Tchattext::scrollTo(int position) {
    if (!m_scrollBarShown || m_words.empty()) return;
    m_atBottom = lastLine() <= position + m_visibleLines;
    if (m_atBottom) {
        placeAtBottom(-1);
    } else {
        position = std::clamp(position, 0, std::max(0, lastLine() - m_visibleLines));
        m_firstVisible = firstWordOfLine(position);
        m_lastVisible = lastFittingFrom(m_firstVisible);
        m_visibleLines = m_words[m_lastVisible].line - m_words[m_firstVisible].line;
        m_scrollPosition = position;
    }
    m_damage.all = true;
    changed();
}

int Tchattext::wordAt(int x, int y) const {
    if (m_firstVisible < 0) return -1;
    for (int i = m_firstVisible; i <= m_lastVisible; ++i) {
        const tword& word = m_words[i];
        const int top = screenY(word);
        if (y >= top && y < top + wordHeight(word) && x >= word.x && x < word.x + word.width) {
            return i;
        }
    }
    return -1;
}

int Tchattext::nearestWordAt(int x, int y) const {
    if (m_firstVisible < 0) return -1;
    // The display line under y, or the nearest one above or below the text.
    int lineStart = m_firstVisible;
    for (int i = m_firstVisible; i <= m_lastVisible; ++i) {
        if (i > m_firstVisible && m_words[i].line != m_words[i - 1].line) {
            if (screenY(m_words[i]) > y) break;
            lineStart = i;
        }
    }
    int chosen = lineStart;
    for (int i = lineStart; i <= m_lastVisible && m_words[i].line == m_words[lineStart].line; ++i) {
        chosen = i;
        if (x < m_words[i].x + m_words[i].width) break;
    }
    return chosen;
}

std::size_t Tchattext::charOffsetAt(int wordIndex, int x) const {
    const tword& word = m_words[wordIndex];
    const std::string_view text = wordText(word);
    const FontSpec& font = wordFont(word);
    const int dx = x - word.x;
    std::size_t best = 0;
    int bestDistance = std::abs(dx);
    for (std::size_t pos = 0; pos < text.size();) {
        pos += utf8CharLength(text, pos);
        const int distance = std::abs(m_measurer.textWidth(font, text.substr(0, pos)) - dx);
        if (distance < bestDistance) {
            best = pos;
            bestDistance = distance;
        }
    }
    return best;
}

ChatDamage Tchattext::takeDamage() {
    const ChatDamage damage = m_damage;
    m_damage = ChatDamage{};
    return damage;
}

void Tchattext::computeMargins() {
    const int textWidth = std::max(0, m_width - (m_scrollBarShown ? kScrollBarMargin : 0));
    m_margins.left = perMille(m_look.textScaleX1, textWidth);
    m_margins.right = perMille(m_look.textScaleX2, textWidth);
    m_margins.top = perMille(m_look.textScaleY1, m_height);
    m_margins.bottom = perMille(m_look.textScaleY2, m_height);
}

void Tchattext::layoutFrom(std::size_t index) {
    if (index >= m_words.size()) return;
    auto it = m_words.begin() + static_cast<std::ptrdiff_t>(index);
    if (index == 0) {
        it->x = m_margins.left;
        it->y = 0;
        it->line = 0;
        ++it;
    }
    // Walked with iterators: indexing the blocks of words costs more than stepping through.
    for (auto previousIt = std::prev(it); it != m_words.end(); previousIt = it++) {
        tword& word = *it;
        const tword& previous = *previousIt;
        const int after = previous.x + previous.width;
        if (!word.linestart && after + word.width <= m_margins.right) {
            word.x = after;
            word.y = previous.y;
            word.line = previous.line;
        } else {
            word.x = m_margins.left + (word.linestart ? 0 : kHangingIndent);
            word.y = previous.y + wordHeight(previous);
            word.line = previous.line + 1;
        }
    }
}

bool Tchattext::allFit() const {
    const tword& last = m_words.back();
    return last.line == 0 || last.y + wordHeight(last) <= textAreaHeight();
}

void Tchattext::updateViewport(bool relaidOut) {
    if (m_words.empty()) {
        m_firstVisible = m_lastVisible = -1;
        m_visibleLines = m_scrollPosition = 0;
        m_atBottom = true;
        if (m_scrollBarShown) {
            m_scrollBarShown = false;
            computeMargins();
        }
        return;
    }
    // Showing the scroll bar narrows the text and only adds lines, hiding it only removes
    // them, so this settles at once; the bound is a guard.
    for (int pass = 0; pass < 3; ++pass) {
        const bool needed = !allFit();
        if (needed == m_scrollBarShown) break;
        m_scrollBarShown = needed;
        computeMargins();
        layoutFrom(0);
        relaidOut = true;
        m_damage.all = true;
    }
    const int last = static_cast<int>(m_words.size()) - 1;
    if (!m_scrollBarShown) {
        m_firstVisible = 0;
        m_lastVisible = last;
        m_visibleLines = lastLine();
        m_scrollPosition = 0;
        m_atBottom = true;
        return;
    }
    if (m_atBottom) {
        placeAtBottom(relaidOut ? -1 : m_firstVisible);
        return;
    }
    if (!relaidOut) return;  // scrolled up: only the scroll range grows
    // Keep the word that was at the top; once the end is in view, stick to the bottom.
    const int first = lineStartOf(std::clamp(m_firstVisible, 0, last));
    m_firstVisible = first;
    m_lastVisible = lastFittingFrom(first);
    m_visibleLines = m_words[m_lastVisible].line - m_words[first].line;
    m_scrollPosition = m_words[first].line;
    if (m_lastVisible == last) placeAtBottom(-1);
}

void Tchattext::placeAtBottom(int fromFirst) {
    const int last = static_cast<int>(m_words.size()) - 1;
    const int bottom = m_words[last].y + wordHeight(m_words[last]);
    const int space = textAreaHeight();
    int first;
    if (fromFirst >= 0) {
        // Appends only push the bottom down, so the first line can only move forward.
        first = fromFirst;
        while (m_words[first].line < m_words[last].line && bottom - m_words[first].y > space) {
            const int line = m_words[first].line;
            while (m_words[first].line == line)
                ++first;
        }
    } else {
        first = lineStartOf(last);
        while (first > 0) {
            const int candidate = lineStartOf(first - 1);
            if (bottom - m_words[candidate].y > space) break;
            first = candidate;
        }
    }
    m_firstVisible = first;
    m_lastVisible = last;
    m_visibleLines = m_words[last].line - m_words[first].line;
    m_scrollPosition = m_words[first].line;
    m_atBottom = true;
}

int Tchattext::lastFittingFrom(int first) const {
    const int top = m_words[first].y;
    const int firstLine = m_words[first].line;
    const int space = textAreaHeight();
    int last = first;
    for (int i = first; i < static_cast<int>(m_words.size()); ++i) {
        const tword& word = m_words[i];
        if (word.line != firstLine && word.y + wordHeight(word) - top > space) break;
        last = i;
    }
    return last;
}

int Tchattext::lineStartOf(int index) const {
    while (index > 0 && m_words[index - 1].line == m_words[index].line)
        --index;
    return index;
}

int Tchattext::firstWordOfLine(int line) const {
    const auto found = std::lower_bound(m_words.begin(), m_words.end(), line,
                                        [](const tword& word, int l) { return word.line < l; });
    if (found == m_words.end()) return static_cast<int>(m_words.size()) - 1;
    return static_cast<int>(found - m_words.begin());
}

}  // namespace nalvo
