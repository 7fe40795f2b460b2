#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/chat/chat_fonts.h"
#include "core/chat/chat_line_store.h"
#include "core/chat/chat_look.h"
#include "core/chat/chat_view_options.h"
#include "core/chat/colour.h"
#include "core/chat/line_head.h"
#include "core/chat/nick_column.h"
#include "core/chat/tword.h"
#include "core/ports/text_measurer.h"

namespace nalvo {

class Tchattext;

/// The words of a view, in order, each made when it is read (cut from its kept line and
/// placed), so reading gives words by value.
class ChatWords {
  public:
    class const_iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = tword;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = tword;

        const_iterator(const Tchattext* view, std::size_t index) : m_view(view), m_index(index) {}
        tword operator*() const;
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

      private:
        const Tchattext* m_view;
        std::size_t m_index;
    };

    explicit ChatWords(const Tchattext& view) : m_view(&view) {}
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    tword operator[](std::size_t index) const;
    tword front() const { return (*this)[0]; }
    tword back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {m_view, 0}; }
    const_iterator end() const { return {m_view, size()}; }

  private:
    const Tchattext* m_view;
};

/// Text margins of a view in pixels.
struct ChatMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

/// What changed on screen since the view was last painted.
struct ChatDamage {
    bool all = false;       // repaint everything
    int scrolledBy = 0;     // pixels the text moved up
    int firstNewWord = -1;  // words from this index on were appended
};

/// The chat text of one conversation: its words, cut from lines with the mIRC codes, laid out
/// between the look's margins, and the viewport onto them (scroll position, visible words).
/// Usable without a widget; the widget renders it and forwards input.
class Tchattext {
  public:
    enum class Kind { Conversation, Preview };

    /// Width of the scroll bar, and what it takes from the text width while it is shown.
    static constexpr int kScrollBarWidth = 16;
    static constexpr int kScrollBarMargin = 12;
    /// Indent of wrapped continuation lines.
    static constexpr int kHangingIndent = 10;

    explicit Tchattext(TextMeasurer& measurer, Kind kind = Kind::Conversation);

    /// Appends one line in a style. The text may hold mIRC codes; it is shown as UTF-8 when
    /// valid, else read as Windows-1252. The head tells where its time stamp and sender's mark
    /// end, for the nick column.
    void addline(TextStyle style, std::string_view text, LineHead head = {});
    /// Drops every word; the theme preview then shows its sample lines again.
    void clear();
    /// Takes a theme's look: fonts and heights are measured again and every word laid out.
    void applyLook(const ChatLook& look);
    /// Takes the user's layout options: every line is cut and laid out again.
    void setOptions(const ChatViewOptions& options);
    const ChatViewOptions& options() const { return m_options; }
    /// With the nick column on, where the text of every line starts, the senders' marks
    /// ending just before it (the time stamps and marks are as wide as the widest kept, up
    /// to a quarter of the text width each).
    int textColumn() const { return m_column.textColumn(m_margins.left, m_margins.right); }
    /// Sets the view size in pixels (scroll bar included). A new width lays every line out
    /// again; a new height only moves the viewport.
    void setViewSize(int width, int height);

    Kind kind() const { return m_kind; }
    const ChatLook& look() const { return m_look; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Changes each time the view is cleared, so holders of word indices can drop them.
    std::uint64_t generation() const { return m_generation; }

    ChatWords words() const { return ChatWords(*this); }
    std::size_t wordCount() const { return m_store.wordCount(); }
    /// A word, cut from its line and placed (index below wordCount()).
    tword word(std::size_t index) const;
    /// The characters of a word; they stay valid until the view is cleared.
    std::string_view wordText(const tword& word) const;
    const FontSpec& wordFont(const tword& word) const { return m_fonts.font(word.style); }
    int wordHeight(const tword& word) const { return m_fonts.lineHeight(word.style); }
    /// Text colour of a word after the codes (may be a system colour).
    Colour wordColor(const tword& word) const;
    /// Background of a word; none when it is drawn over the view background.
    Colour wordBackColor(const tword& word) const;

    const ChatMargins& margins() const { return m_margins; }
    /// Visible words, -1 when none.
    int firstVisible() const { return m_firstVisible; }
    int lastVisible() const { return m_lastVisible; }
    /// Top of a word on the view.
    int screenY(const tword& word) const;

    bool scrollBarShown() const { return m_scrollBarShown; }
    bool atBottom() const { return m_atBottom; }
    /// Line number of the newest word (0 when empty).
    int lastLine() const { return m_displayLines == 0 ? 0 : m_displayLines - 1; }
    int visibleLines() const { return m_visibleLines; }
    /// The first visible line; the scroll bar runs from 0 to lastLine() - visibleLines().
    int scrollPosition() const { return m_scrollPosition; }
    void scrollTo(int position);

    /// The visible word at a point, or -1.
    int wordAt(int x, int y) const;
    /// The visible word nearest to a point (for dragging past line ends), or -1 when empty.
    int nearestWordAt(int x, int y) const;
    /// Byte offset within a word of the character boundary nearest to view position x.
    std::size_t charOffsetAt(int wordIndex, int x) const;

    /// What changed since the last call; resets the record.
    ChatDamage takeDamage();
    /// Called after every change to the words or the viewport (a widget schedules a paint).
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    /// Appended lines kept (lines that showed nothing are not kept).
    std::size_t lineCount() const { return m_store.lineCount(); }
    /// The words of a kept line are the indices from firstWordOf(line) to endWordOf(line).
    std::size_t firstWordOf(std::size_t line) const { return m_store.line(line).firstWord(); }
    std::size_t endWordOf(std::size_t line) const { return m_store.endWord(line); }
    /// How many times every line was laid out again since the view was made.
    int layoutPasses() const { return m_layoutPasses; }
    /// Bytes held for the kept lines, for memory figures.
    std::size_t heldBytes() const { return m_store.heldBytes(); }

  private:
    // Words cut from one kept line and placed, for the lines being shown and read.
    struct CutLine {
        std::size_t line = kNoLine;
        std::uint64_t layoutStamp = 0;
        std::vector<tword> words;
    };
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
    static constexpr std::size_t kCutLineSlots = 256;

    void computeMargins();
    void rebuild();
    // Cuts a line into words (the nick column's parts apart) and tells its head's words.
    NickColumn::HeadWords cut(std::size_t line, TextStyle style, std::string_view text,
                              std::uint8_t head, std::vector<tword>& words) const;
    void layoutFrom(std::size_t line);
    int displayLinesOf(std::size_t line) const;
    // Calls visit(word index, wrapped display lines before it, x) for the words of a kept
    // line, placed by their kept widths, while it returns true. Each word goes after the one
    // before it when it fits, else on a new display line, indented; with the nick column, the
    // mark ends at the text column and the text starts there.
    template <typename Visit>
    void walkLine(std::size_t line, Visit visit) const {
        const std::size_t first = m_store.line(line).firstWord();
        const std::size_t end = m_store.endWord(line);
        std::size_t markStart = end + 1;
        std::size_t textStart = end + 1;
        int markX = 0;
        int wrapX = m_margins.left + kHangingIndent;
        const int column = m_options.nickColumn ? textColumn() : 0;
        if (m_options.nickColumn) {
            const NickColumn::HeadWords head = m_column.head(line);
            markStart = first + head.stamp;
            textStart = markStart + head.mark;
            markX = column;
            for (std::size_t i = markStart; i < textStart; ++i)
                markX -= m_store.width(i);
            wrapX = column;
        }
        int sub = 0;
        int x = m_margins.left;
        for (std::size_t i = first; i < end; ++i) {
            const int width = m_store.width(i);
            if (i == markStart) x = std::max(x, markX);
            if (i == textStart) x = std::max(x, column);
            if (i > first && x + width > m_margins.right) {
                x = wrapX;
                ++sub;
            }
            if (!visit(i, sub, x)) return;
            x += width;
        }
    }
    void placeWords(std::size_t line, std::vector<tword>& words) const;
    const CutLine& cutLine(std::size_t line) const;
    std::vector<tword> cutWords(std::size_t line) const;
    void updateViewport(bool relaidOut);
    void placeAtBottom(int fromDisplayLine);
    void showFrom(int displayLine);
    int lastFittingFrom(int displayLine) const;
    int displayLineY(int displayLine) const;
    int displayLineHeight(int displayLine) const;
    int firstWordOfLine(int displayLine) const;
    int displayLineOfWord(int index) const;
    int textAreaHeight() const { return m_margins.bottom - m_margins.top; }
    bool allFit() const;
    void changed() {
        if (m_onChange) m_onChange();
    }

    TextMeasurer& m_measurer;
    Kind m_kind;
    ChatLook m_look;
    ChatFonts m_fonts;
    ChatLineStore m_store;
    ChatViewOptions m_options;
    NickColumn m_column;  // with the nick column on only
    mutable std::vector<CutLine> m_cutLines;
    std::uint64_t m_layoutStamp = 1;
    int m_layoutPasses = 0;
    int m_displayLines = 0;  // display lines of every kept line
    int m_bottomY = 0;       // bottom of the last display line
    int m_width = 0;
    int m_height = 0;
    ChatMargins m_margins;
    int m_firstVisible = -1;
    int m_lastVisible = -1;
    int m_firstY = 0;  // top of the first visible display line
    bool m_scrollBarShown = false;
    bool m_atBottom = true;
    int m_visibleLines = 0;
    int m_scrollPosition = 0;
    std::uint64_t m_generation = 0;
    ChatDamage m_damage;
    std::function<void()> m_onChange;
};

inline tword ChatWords::const_iterator::operator*() const {
    return m_view->word(m_index);
}
inline std::size_t ChatWords::size() const {
    return m_view->wordCount();
}
inline tword ChatWords::operator[](std::size_t index) const {
    return m_view->word(index);
}

}  // namespace nalvo
