/*
 * Keeps chat lines compactly: text bytes are copied into 64 KiB blocks that are never reallocated,
 * each line gets a 16-byte record packing its block and offset, base style and first word index,
 * and each word keeps one width byte, with wider or negative widths moved to a side map. A line's
 * text and word range both end where the next record begins, so lines must be appended in order
 * and re-given in order after beginNewWidths(). Lookups by word or display line try the last line
 * found and the one after it, then binary search.
 */
#include "core/chat/chat_line_store.h"

#include <algorithm>
#include <cstring>

namespace nalvo {

// Mirrors append(): a line that does not fit the current block needs a new one, and the block
// count is capped so the index fits the 16 bits above the offset in Line::start. For example, with
// 60000 bytes used, an 8000-byte line needs a new block.
bool ChatLineStore::full(std::size_t textBytes, std::size_t words) const {
    const bool newBlock = m_used + std::min(textBytes, kMaxLineBytes) > kBlockBytes;
    return (newBlock && m_blocks.size() >= kMaxBlocks) || m_widths.size() + words > kMaxWords;
}

void ChatLineStore::append(std::string_view text, TextStyle base, std::span<const tword> words,
                           std::uint8_t head) {
    if (text.size() > kMaxLineBytes) text = text.substr(0, kMaxLineBytes);
    // m_used starts at kBlockBytes and is reset to it by clear(), so the first line always opens a
    // block.
    if (m_used + text.size() > kBlockBytes || m_used >= kBlockBytes) {
        // A line never spans two blocks; one longer than a block gets a block of its own.
        const std::size_t size = std::max(kBlockBytes, text.size());
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_blockEnds.push_back(0);
        m_blockBytes += size;
        m_used = 0;
    }
    Line line;
    // m_used is below kBlockBytes here, so the offset fits in 16 bits; the base style takes the
    // top two bits of wordAndBase and the first word the low thirty.
    line.start = static_cast<std::uint32_t>((m_blocks.size() - 1) << 16 | m_used);
    line.wordAndBase = static_cast<std::uint32_t>(static_cast<std::uint32_t>(base) << 30);
    line.setFirstWord(m_widths.size());
    if (!text.empty()) std::memcpy(m_blocks.back().get() + m_used, text.data(), text.size());
    m_used += text.size();
    m_blockEnds.back() = static_cast<std::uint32_t>(m_used);
    // An oversized line fills its block, so the next line opens a fresh one instead of writing
    // past it.
    if (text.size() >= kBlockBytes) m_used = kBlockBytes;
    m_lines.push_back(line);
    m_heads.push_back(head);
    pushWidths(words);
}

void ChatLineStore::beginNewWidths() {
    m_widths.clear();
    m_wide.clear();
}

// The first word is the current width count, so lines must be re-given in index order for
// endWord() to keep working.
void ChatLineStore::appendNewWidths(std::size_t line, std::span<const tword> words) {
    m_lines[line].setFirstWord(m_widths.size());
    pushWidths(words);
}

// Widths 0 to 254 take one byte; a width of 300 or -1 stores 255 and puts the real value in m_wide
// under the word's index.
void ChatLineStore::pushWidths(std::span<const tword> words) {
    for (const tword& word : words) {
        const int width = word.width;
        if (width >= 0 && width < kWide) {
            m_widths.push_back(static_cast<std::uint8_t>(width));
        } else {
            m_wide[static_cast<std::uint32_t>(m_widths.size())] = width;
            m_widths.push_back(kWide);
        }
    }
}

void ChatLineStore::clear() {
    // Swapping with empty vectors releases their memory, which clear() alone would keep.
    std::vector<std::unique_ptr<char[]>>().swap(m_blocks);
    std::vector<std::uint32_t>().swap(m_blockEnds);
    m_blockBytes = 0;
    // Marks the last block as full so the next append opens a new block.
    m_used = kBlockBytes;
    m_lines.clear();
    m_heads.clear();
    beginNewWidths();
    m_hint = 0;
}

// A line's bytes end at the next line's start if that line is in the same block, otherwise at what
// the block holds.
std::string_view ChatLineStore::text(std::size_t index) const {
    const Line& line = m_lines[index];
    const std::size_t block = line.block();
    const bool nextHere = index + 1 < m_lines.size() && m_lines[index + 1].block() == block;
    const std::size_t end = nextHere ? m_lines[index + 1].offset() : m_blockEnds[block];
    return {m_blocks[block].get() + line.offset(), end - line.offset()};
}

int ChatLineStore::width(std::size_t word) const {
    const std::uint8_t width = m_widths[word];
    if (width != kWide) return width;
    return m_wide.at(static_cast<std::uint32_t>(word));
}

// For first words 0, 3, 7 and word 5, neither probe of a stale hint matches, upperBound gives 2
// and the line is 1.
std::size_t ChatLineStore::lineOfWord(std::size_t word) const {
    // Reads mostly walk forward from the line read last.
    for (std::size_t probe = m_hint; probe < m_hint + 2 && probe < m_lines.size(); ++probe) {
        if (m_lines[probe].firstWord() <= word && word < endWord(probe)) return m_hint = probe;
    }
    const std::size_t found = m_lines.upperBound(
        word, [](std::size_t w, const Line& line) { return w < line.firstWord(); });
    // Lines without words do not exist, so the line before the first one past is it.
    m_hint = found - 1;
    return m_hint;
}

std::size_t ChatLineStore::lineOfDisplayLine(int displayLine) const {
    // The viewport asks about the lines near the one found last.
    for (std::size_t probe = m_hint; probe < m_hint + 2 && probe < m_lines.size(); ++probe) {
        if (m_lines[probe].displayLine <= displayLine &&
            (probe + 1 == m_lines.size() || displayLine < m_lines[probe + 1].displayLine))
            return m_hint = probe;
    }
    const std::size_t found = m_lines.upperBound(
        displayLine, [](int d, const Line& line) { return d < line.displayLine; });
    m_hint = found == 0 ? 0 : found - 1;
    return m_hint;
}

std::size_t ChatLineStore::heldBytes() const {
    // Each map entry is counted as its key and value plus two pointers of node overhead, an
    // estimate rather than the allocator's exact figure.
    return m_blockBytes + m_blockEnds.size() * sizeof(std::uint32_t) +
           m_lines.size() * sizeof(Line) + m_heads.size() + m_widths.size() +
           m_wide.size() * (sizeof(std::uint32_t) + sizeof(int) + 2 * sizeof(void*));
}

}  // namespace nalvo
