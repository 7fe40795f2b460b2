#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "core/chat/chat_fonts.h"
#include "core/chat/chat_look.h"
#include "core/chat/colour.h"
#include "core/chat/tword.h"
#include "core/ports/text_measurer.h"

namespace nalvo {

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
    /// valid, else read as Windows-1252.
    void addline(TextStyle style, std::string_view text);
    /// Drops every word; the theme preview then shows its sample lines again.
    void clear();
    /// Takes a theme's look: fonts and heights are measured again and every word laid out.
    void applyLook(const ChatLook& look);
    /// Sets the view size in pixels (scroll bar included); lays out every word again.
    void setViewSize(int width, int height);

    Kind kind() const { return m_kind; }
    const ChatLook& look() const { return m_look; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Changes each time the view is cleared, so holders of word indices can drop them.
    std::uint64_t generation() const { return m_generation; }

    const ChatWords& words() const { return m_words; }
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
    int lastLine() const { return m_words.empty() ? 0 : m_words.back().line; }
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

  private:
    void computeMargins();
    void layoutFrom(std::size_t index);
    void updateViewport(bool relaidOut);
    void placeAtBottom(int fromFirst);
    int lastFittingFrom(int first) const;
    int lineStartOf(int index) const;
    int firstWordOfLine(int line) const;
    int textAreaHeight() const { return m_margins.bottom - m_margins.top; }
    bool allFit() const;
    void changed() {
        if (m_onChange) m_onChange();
    }

    TextMeasurer& m_measurer;
    Kind m_kind;
    ChatLook m_look;
    ChatFonts m_fonts;
    ChatWords m_words;
    std::deque<std::string> m_lines;
    int m_width = 0;
    int m_height = 0;
    ChatMargins m_margins;
    int m_firstVisible = -1;
    int m_lastVisible = -1;
    bool m_scrollBarShown = false;
    bool m_atBottom = true;
    int m_visibleLines = 0;
    int m_scrollPosition = 0;
    std::uint64_t m_generation = 0;
    ChatDamage m_damage;
    std::function<void()> m_onChange;
};

}  // namespace nalvo
