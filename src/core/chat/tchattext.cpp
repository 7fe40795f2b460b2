/*
 * Keeps a chat view's lines, cuts each into styled words, wraps those into display lines and
 * tracks which of them the viewport shows. Line text, each line's y and its first display-line
 * number live in the line store. Cut and placed words are cached in a ring of slots indexed by
 * line modulo kCutLineSlots. A slot's positions are trusted only while its layout stamp equals
 * m_layoutStamp. Each change runs cut, then layoutFrom, then updateViewport, which settles the
 * scroll bar and the first and last visible words. It then records damage for takeDamage and fires
 * changed.
 */
#include "core/chat/tchattext.h"

#include <algorithm>
#include <cmath>

#include "core/chat/chat_preview.h"
#include "core/chat/utf8.h"
#include "core/chat/word_cutter.h"

namespace nalvo {
namespace {

// Margins are given in thousandths of the extent: 50 of a width of 800 gives 40.
int perMille(int value, int extent) {
    return static_cast<int>(std::lround(value / 1000.0 * extent));
}

// Codes below kMircColourCount are palette numbers. kHex takes the given theme value, kStyleColor
// takes the colour of the line's style, and every other code takes the view background.
Colour resolve(std::uint32_t code, std::int32_t hex, Colour styleColor, Colour viewBack) {
    if (code < kMircColourCount) return mircColour(static_cast<int>(code));
    if (code == WordStyle::kHex) return Colour::fromThemeValue(hex);
    return code == WordStyle::kStyleColor ? styleColor : viewBack;
}

// Line heights go by the style a line is in.
WordStyle startStyleOf(TextStyle style) {
    WordStyle word;
    word.base = static_cast<std::uint32_t>(style);
    return word;
}

}  // namespace

// Fonts are built before any line is cut. A preview view fills itself with its sample text
// straight away.
Tchattext::Tchattext(TextMeasurer& measurer, Kind kind) : m_measurer(measurer), m_kind(kind) {
    m_fonts.build(m_look, m_measurer);
    computeMargins();
    if (m_kind == Kind::Preview) appendPreviewText(*this);
}

void Tchattext::addline(TextStyle style, std::string_view text, LineHead head) {
    const std::string display = toDisplayUtf8(text);
    const std::size_t line = m_store.lineCount();
    const std::uint8_t packed = packHead(head);
    // The newest line is the one shown next: its words are cut straight into the cache.
    if (m_cutLines.empty()) m_cutLines.resize(kCutLineSlots);
    CutLine& slot = m_cutLines[line % kCutLineSlots];
    // The slot is marked empty until the line is stored, so the early returns below leave no stale
    // words under this line's index.
    slot.line = kNoLine;
    slot.words.clear();
    const NickColumn::HeadWords headWords = cut(line, style, display, packed, slot.words);
    // A line that yields no words is not stored and does not count as a line.
    if (slot.words.empty()) return;
    if (m_store.full(display.size(), slot.words.size())) {
        // Gigabytes of text in one view: it starts again with this line (the log keeps all).
        clear();
        // After clear the store is empty, so the second call stores this line at index 0.
        return addline(style, text, head);
    }
    const std::size_t firstNew = m_store.wordCount();
    m_store.append(display, style, slot.words, packed);
    slot.line = line;
    slot.layoutStamp = 0;
    // A wider time stamp or nick moves the text column of every line.
    const bool widened = m_options.nickColumn && m_column.add(m_store, line, headWords);

    const int oldFirstY = m_firstY;
    // Only the new line is laid out, starting at the old bottom. When the head column widened,
    // every line is laid out again.
    layoutFrom(widened ? 0 : line);
    if (widened) m_damage.all = true;
    // A value already set is kept, so several appends between two paints report the earliest new
    // word.
    if (m_damage.firstNewWord < 0) m_damage.firstNewWord = static_cast<int>(firstNew);
    updateViewport(widened);
    // scrolledBy adds up how far the viewport top moved since the last takeDamage.
    if (m_firstVisible >= 0) m_damage.scrolledBy += m_firstY - oldFirstY;
    changed();
}

void Tchattext::clear() {
    m_store.clear();
    m_column.clear();
    // Swapping with an empty vector frees the slot memory; the ring is made again on the next
    // lookup.
    std::vector<CutLine>().swap(m_cutLines);
    m_displayLines = 0;
    m_bottomY = 0;
    m_firstVisible = -1;
    m_lastVisible = -1;
    m_firstY = 0;
    m_scrollBarShown = false;
    m_atBottom = true;
    m_visibleLines = 0;
    m_scrollPosition = 0;
    ++m_generation;
    computeMargins();
    // Damage starts over as a full repaint.
    m_damage = ChatDamage{true, 0, -1};
    if (m_kind == Kind::Preview) appendPreviewText(*this);
    changed();
}

void Tchattext::applyLook(const ChatLook& look) {
    m_look = look;
    rebuild();
}

void Tchattext::setOptions(const ChatViewOptions& options) {
    // Equal options skip the rebuild, which cuts and measures every line again.
    if (options == m_options) return;
    m_options = options;
    rebuild();
}

void Tchattext::rebuild() {
    // The theme's preview shows the theme as it is.
    m_fonts.build(m_look, m_measurer, m_options.monospace && m_kind == Kind::Conversation);
    // Words take their fonts and codes from the look, so every line is cut and measured again.
    std::vector<CutLine>().swap(m_cutLines);
    m_store.beginNewWidths();
    m_column.clear();
    std::vector<tword> words;
    // Lines are cut in order into an emptied head column, so each line's head words are counted
    // once.
    for (std::size_t line = 0; line < m_store.lineCount(); ++line) {
        words.clear();
        const NickColumn::HeadWords head =
            cut(line, m_store.base(line), m_store.text(line), m_store.head(line), words);
        m_store.appendNewWidths(line, words);
        if (m_options.nickColumn) m_column.add(m_store, line, head);
    }
    computeMargins();
    layoutFrom(0);
    // Passing true tells updateViewport that every word moved, so the viewport is worked out again
    // even when scrolled up.
    updateViewport(true);
    m_damage.all = true;
    changed();
}

void Tchattext::setViewSize(int width, int height) {
    if (width == m_width && height == m_height) return;
    const ChatMargins old = m_margins;
    m_width = width;
    m_height = height;
    computeMargins();
    // Words flow between the side margins only; the height just moves the viewport.
    if (old.left != m_margins.left || old.right != m_margins.right) layoutFrom(0);
    updateViewport(true);
    m_damage.all = true;
    changed();
}

tword Tchattext::word(std::size_t index) const {
    const std::size_t line = m_store.lineOfWord(index);
    // A line's cached words are indexed from its first word: in a line whose words start at 40,
    // word 43 is its fourth.
    return cutLine(line).words[index - m_store.line(line).firstWord()];
}

std::string_view Tchattext::wordText(const tword& word) const {
    return m_store.text(word.textLine).substr(word.start, word.length);
}

Colour Tchattext::wordColor(const tword& word) const {
    return resolve(word.style.color, word.style.hexColor, m_look.styles[word.style.base].color,
                   m_look.backColor);
}

Colour Tchattext::wordBackColor(const tword& word) const {
    // A word with no background of its own gets noColour, not the view background.
    if (!word.style.hasBack()) return Colour::noColour();
    return resolve(word.style.back, word.style.hexBack, m_look.styles[word.style.base].color,
                   m_look.backColor);
}

int Tchattext::screenY(const tword& word) const {
    // Turns content y into widget y: a word at 500, with the view top at 480 and a top margin of
    // 10, is drawn at 30.
    return word.y - m_firstY + m_margins.top;
}

void Tchattext::scrollTo(int position) {
    // Without a scroll bar everything is already shown, so positions are ignored.
    if (!m_scrollBarShown || m_store.empty()) return;
    // Reaching the last display line sticks the view to the bottom. With a last line of 100 and 20
    // visible lines, any position of 80 or more does so.
    m_atBottom = lastLine() <= position + m_visibleLines;
    if (m_atBottom) {
        placeAtBottom(-1);
    } else {
        showFrom(std::clamp(position, 0, std::max(0, lastLine() - m_visibleLines)));
    }
    m_damage.all = true;
    changed();
}

int Tchattext::wordAt(int x, int y) const {
    if (m_firstVisible < 0) return -1;
    // Scans the visible words only. A point in a gap between words, or outside the text, gives -1.
    for (int i = m_firstVisible; i <= m_lastVisible; ++i) {
        const tword w = word(static_cast<std::size_t>(i));
        const int top = screenY(w);
        if (y >= top && y < top + wordHeight(w) && x >= w.x && x < w.x + w.width) return i;
    }
    return -1;
}

int Tchattext::nearestWordAt(int x, int y) const {
    if (m_firstVisible < 0) return -1;
    // The display line under y, or the nearest one above or below the text.
    const int lastShown = displayLineOfWord(m_lastVisible);
    int line = m_scrollPosition;
    // Steps down while the next display line starts at or above y, stopping at the last shown
    // line. A point below the text takes that line, and a point above it takes the top line.
    while (line < lastShown && displayLineY(line + 1) - m_firstY + m_margins.top <= y)
        ++line;
    const int end = line < lastShown ? firstWordOfLine(line + 1) : m_lastVisible + 1;
    int chosen = firstWordOfLine(line);
    for (int i = chosen; i < end; ++i) {
        chosen = i;
        const tword w = word(static_cast<std::size_t>(i));
        // The first word whose right edge lies past x wins. Past every word, the line's last word
        // is chosen.
        if (x < w.x + w.width) break;
    }
    return chosen;
}

std::size_t Tchattext::charOffsetAt(int wordIndex, int x) const {
    const tword w = word(static_cast<std::size_t>(wordIndex));
    const std::string_view text = wordText(w);
    const FontSpec& font = wordFont(w);
    const int dx = x - w.x;
    std::size_t best = 0;
    int bestDistance = std::abs(dx);
    // Prefixes grow by whole UTF-8 characters and each is measured. The byte offset whose end lies
    // nearest x wins, the earlier one on a tie. With prefix widths 8 and 16 and x at 11 past the
    // word, the offset after the first character wins (3 against 5).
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
    // Taking the damage resets it, so each change is reported once.
    m_damage = ChatDamage{};
    return damage;
}

void Tchattext::computeMargins() {
    // The scroll bar's width comes off the horizontal extent only. Showing it therefore changes
    // the side margins and, with them, the wrapping.
    const int textWidth = std::max(0, m_width - (m_scrollBarShown ? kScrollBarMargin : 0));
    m_margins.left = perMille(m_look.textScaleX1, textWidth);
    m_margins.right = perMille(m_look.textScaleX2, textWidth);
    m_margins.top = perMille(m_look.textScaleY1, m_height);
    m_margins.bottom = perMille(m_look.textScaleY2, m_height);
}

std::vector<tword> Tchattext::cutWords(std::size_t line) const {
    std::vector<tword> words;
    cut(line, m_store.base(line), m_store.text(line), m_store.head(line), words);
    return words;
}

NickColumn::HeadWords Tchattext::cut(std::size_t line, TextStyle style, std::string_view text,
                                     std::uint8_t head, std::vector<tword>& words) const {
    const WordCutter cutter(m_look, m_fonts, m_measurer);
    const auto index = static_cast<std::uint32_t>(line);
    if (!m_options.nickColumn) {
        cutter.cut(style, text, index, words);
        return {};
    }
    const HeadEnds ends = headEnds(text, unpackHead(head));
    // Words may already hold earlier entries, so head words are counted only among those added
    // here.
    const std::size_t first = words.size();
    cutter.cut(style, text, index, words, &ends);
    return NickColumn::count(std::span<const tword>(words).subspan(first), ends);
}

// Display lines a kept line takes: each word goes after the one before it when it fits,
// else on a new display line with a hanging indent.
int Tchattext::displayLinesOf(std::size_t line) const {
    int lines = 0;
    // The result ends as the last display line's index within the line, plus one.
    walkLine(line, [&](std::size_t, int sub, int) {
        lines = sub + 1;
        return true;
    });
    return lines;
}

void Tchattext::placeWords(std::size_t line, std::vector<tword>& words) const {
    const ChatLineStore::Line& kept = m_store.line(line);
    const int height = m_fonts.lineHeight(startStyleOf(m_store.base(line)));
    const std::size_t first = kept.firstWord();
    walkLine(line, [&](std::size_t index, int sub, int x) {
        tword& word = words[index - first];
        word.x = x;
        // Every display line of a kept line is as tall as its base style's line, so sub 2 lies two
        // such heights below the line's y.
        word.y = kept.y + sub * height;
        word.line = kept.displayLine + sub;
        return true;
    });
}

const Tchattext::CutLine& Tchattext::cutLine(std::size_t line) const {
    // The ring is made on first use; the method is const but fills this cache.
    if (m_cutLines.empty()) m_cutLines.resize(kCutLineSlots);
    CutLine& slot = m_cutLines[line % kCutLineSlots];
    // Another line sharing the slot is evicted. The returned reference changes when a line
    // kCutLineSlots away is looked up, so it must not be held across such a lookup.
    if (slot.line != line) {
        slot.line = line;
        slot.layoutStamp = 0;
        slot.words = cutWords(line);
    }
    // Positions are placed again only after a full layout pass has moved the stamp on.
    if (slot.layoutStamp != m_layoutStamp) {
        placeWords(line, slot.words);
        slot.layoutStamp = m_layoutStamp;
    }
    return slot;
}

void Tchattext::layoutFrom(std::size_t line) {
    if (line >= m_store.lineCount()) return;
    // Earlier lines keep their places when a line is appended; a full pass moves them all.
    if (line == 0) {
        // A new stamp makes every cached slot place its words again on its next lookup.
        ++m_layoutPasses;
        ++m_layoutStamp;
    }
    int y = 0;
    int display = 0;
    // An appended last line starts at the running bottom. Any other line starts just below the
    // line before it, whose display lines are counted again.
    if (line > 0 && line + 1 == m_store.lineCount()) {
        // An appended line goes below everything laid out so far.
        y = m_bottomY;
        display = m_displayLines;
    } else if (line > 0) {
        const ChatLineStore::Line& previous = m_store.line(line - 1);
        const int lines = displayLinesOf(line - 1);
        y = previous.y + lines * m_fonts.lineHeight(startStyleOf(m_store.base(line - 1)));
        display = previous.displayLine + lines;
    }
    for (; line < m_store.lineCount(); ++line) {
        ChatLineStore::Line& kept = m_store.line(line);
        kept.y = y;
        kept.displayLine = display;
        const int lines = displayLinesOf(line);
        y += lines * m_fonts.lineHeight(startStyleOf(m_store.base(line)));
        display += lines;
    }
    // These are totals for the whole view, used for the scroll range and as the start of the next
    // append.
    m_displayLines = display;
    m_bottomY = y;
}

int Tchattext::displayLineY(int displayLine) const {
    const std::size_t line = m_store.lineOfDisplayLine(displayLine);
    const ChatLineStore::Line& kept = m_store.line(line);
    return kept.y +
           (displayLine - kept.displayLine) * m_fonts.lineHeight(startStyleOf(m_store.base(line)));
}

int Tchattext::displayLineHeight(int displayLine) const {
    return m_fonts.lineHeight(startStyleOf(m_store.base(m_store.lineOfDisplayLine(displayLine))));
}

int Tchattext::firstWordOfLine(int displayLine) const {
    const std::size_t line = m_store.lineOfDisplayLine(displayLine);
    const ChatLineStore::Line& kept = m_store.line(line);
    const int wrapped = displayLine - kept.displayLine;
    std::size_t word = kept.firstWord();
    if (wrapped > 0)
        walkLine(line, [&](std::size_t index, int sub, int) {
            // The walk stops at the first word on the wanted display line, and that word is the
            // answer.
            word = index;
            return sub < wrapped;
        });
    return static_cast<int>(word);
}

int Tchattext::displayLineOfWord(int index) const {
    const std::size_t line = m_store.lineOfWord(static_cast<std::size_t>(index));
    int wrapped = 0;
    walkLine(line, [&](std::size_t word, int sub, int) {
        wrapped = sub;
        // The walk stops once the word itself is reached, which leaves its display line in
        // wrapped.
        return word < static_cast<std::size_t>(index);
    });
    return m_store.line(line).displayLine + wrapped;
}

bool Tchattext::allFit() const {
    // Fits when the laid-out height is within the text area.
    return lastLine() == 0 || m_bottomY <= textAreaHeight();
}

void Tchattext::updateViewport(bool relaidOut) {
    if (m_store.empty()) {
        m_firstVisible = m_lastVisible = -1;
        m_visibleLines = m_scrollPosition = 0;
        m_firstY = 0;
        m_atBottom = true;
        // Hiding the scroll bar widens the text, so the margins are worked out again.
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
    const int last = static_cast<int>(m_store.wordCount()) - 1;
    if (!m_scrollBarShown) {
        // With no scroll bar, every word is visible from the top.
        m_firstVisible = 0;
        m_lastVisible = last;
        m_firstY = 0;
        m_visibleLines = lastLine();
        m_scrollPosition = 0;
        m_atBottom = true;
        return;
    }
    if (m_atBottom) {
        // After a relayout the bottom is searched for from the end. After an append, the old first
        // line is a valid start and the search runs forward from it.
        placeAtBottom(relaidOut ? -1 : m_scrollPosition);
        return;
    }
    if (!relaidOut) return;  // scrolled up: only the scroll range grows
    // Keep the word that was at the top; once the end is in view, stick to the bottom.
    showFrom(displayLineOfWord(std::clamp(m_firstVisible, 0, last)));
    if (m_lastVisible == last) placeAtBottom(-1);
}

void Tchattext::showFrom(int displayLine) {
    const int lastShown = lastFittingFrom(displayLine);
    m_scrollPosition = displayLine;
    m_firstY = displayLineY(displayLine);
    m_firstVisible = firstWordOfLine(displayLine);
    // The last visible word is the one before the first word of the next, unshown display line, or
    // else the very last word.
    m_lastVisible = lastShown < lastLine() ? firstWordOfLine(lastShown + 1) - 1
                                           : static_cast<int>(m_store.wordCount()) - 1;
    m_visibleLines = lastShown - displayLine;
}

void Tchattext::placeAtBottom(int fromDisplayLine) {
    const int last = lastLine();
    const int space = textAreaHeight();
    int first;
    if (fromDisplayLine >= 0) {
        // Appends only push the bottom down, so the first line can only move forward.
        first = fromDisplayLine;
        // Moves down while the text from this line to the bottom is taller than the area.
        while (first < last && m_bottomY - displayLineY(first) > space)
            ++first;
    } else {
        first = last;
        while (first > 0 && m_bottomY - displayLineY(first - 1) <= space)
            --first;
    }
    m_scrollPosition = first;
    m_firstY = displayLineY(first);
    m_firstVisible = firstWordOfLine(first);
    m_lastVisible = static_cast<int>(m_store.wordCount()) - 1;
    m_visibleLines = last - first;
    m_atBottom = true;
}

int Tchattext::lastFittingFrom(int displayLine) const {
    const int top = displayLineY(displayLine);
    const int space = textAreaHeight();
    int last = displayLine;
    for (int line = displayLine + 1; line <= lastLine(); ++line) {
        // Stops at the first line whose bottom passes the area. The starting line counts even when
        // it is taller than the area.
        if (displayLineY(line) + displayLineHeight(line) - top > space) break;
        last = line;
    }
    return last;
}

}  // namespace nalvo
