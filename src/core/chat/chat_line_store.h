#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/chat/chunked_array.h"
#include "core/chat/tword.h"

namespace nalvo {

/// The kept lines of a chat view, stored compactly for long scrollbacks: each line's bytes
/// once in shared blocks, one small record per line, and one byte per word (its width). Words
/// themselves are cut again from a line's bytes when they are needed.
class ChatLineStore {
  public:
    /// One kept line in 16 bytes: where its bytes start, its first word and base style, and
    /// where the layout put it. A line's bytes end where the next line's start in the same
    /// block, or at the end of what its block holds.
    struct Line {
        std::uint32_t start = 0;  // block << 16 | offset within the block
        std::uint32_t wordAndBase = 0;
        std::int32_t y = 0;            // top, growing downward from 0 at the first line
        std::int32_t displayLine = 0;  // first display line, wrapped continuations counted

        std::size_t firstWord() const { return wordAndBase & kWordMask; }
        void setFirstWord(std::size_t word) {
            wordAndBase = (wordAndBase & ~kWordMask) | static_cast<std::uint32_t>(word);
        }
        TextStyle base() const { return static_cast<TextStyle>(wordAndBase >> 30); }
        std::size_t block() const { return start >> 16; }
        std::size_t offset() const { return start & 0xFFFF; }
    };

    /// Longest line kept; longer text is cut short (far beyond any line a server sends).
    static constexpr std::size_t kMaxLineBytes = (1u << 30) - 1;
    /// Most words kept, and most blocks of text (4 GiB): a store that would pass either takes
    /// no more lines (see full()).
    static constexpr std::size_t kMaxWords = std::size_t{1} << 30;
    static constexpr std::size_t kMaxBlocks = std::size_t{1} << 16;

    /// Whether a line of this many bytes and words no longer fits.
    bool full(std::size_t textBytes, std::size_t words) const;
    /// Keeps a line's bytes, the widths of its words (as cut from those bytes) and its head
    /// (a packed LineHead).
    void append(std::string_view text, TextStyle base, std::span<const tword> words,
                std::uint8_t head = 0);
    /// Replaces every line's word widths (after a look change; the word count may change).
    void beginNewWidths();
    void appendNewWidths(std::size_t line, std::span<const tword> words);
    void clear();

    std::size_t lineCount() const { return m_lines.size(); }
    std::size_t wordCount() const { return m_widths.size(); }
    bool empty() const { return m_lines.empty(); }

    const Line& line(std::size_t index) const { return m_lines[index]; }
    Line& line(std::size_t index) { return m_lines[index]; }
    std::string_view text(std::size_t index) const;
    TextStyle base(std::size_t index) const { return m_lines[index].base(); }
    std::uint8_t head(std::size_t index) const { return m_heads[index]; }
    /// Words of a line and the index after its last word.
    std::size_t wordsOf(std::size_t index) const {
        return endWord(index) - line(index).firstWord();
    }
    std::size_t endWord(std::size_t index) const {
        return index + 1 < m_lines.size() ? m_lines[index + 1].firstWord() : m_widths.size();
    }
    int width(std::size_t word) const;
    /// The line holding a word (which must exist).
    std::size_t lineOfWord(std::size_t word) const;
    /// The line holding a display line (laid out, and within the laid-out lines).
    std::size_t lineOfDisplayLine(int displayLine) const;

    /// Bytes held for the lines (blocks, records, widths), for memory figures.
    std::size_t heldBytes() const;

  private:
    static constexpr std::uint32_t kWordMask = (1u << 30) - 1;
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    static constexpr std::uint8_t kWide = 255;  // the width is kept in m_wide

    void pushWidths(std::span<const tword> words);

    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::vector<std::uint32_t> m_blockEnds;  // bytes each block holds
    std::size_t m_blockBytes = 0;
    std::size_t m_used = kBlockBytes;  // bytes used of the last normal block
    ChunkedArray<Line> m_lines;
    ChunkedArray<std::uint8_t> m_heads;
    ChunkedArray<std::uint8_t> m_widths;
    std::unordered_map<std::uint32_t, int> m_wide;
    mutable std::size_t m_hint = 0;  // the line found last, as reads mostly go in order
};

static_assert(sizeof(ChatLineStore::Line) == 16);

}  // namespace nalvo
