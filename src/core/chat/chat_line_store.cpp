#include "core/chat/chat_line_store.h"

#include <algorithm>
#include <cstring>

namespace nalvo {

void ChatLineStore::append(std::string_view text, TextStyle base, std::span<const tword> words) {
    if (text.size() > kMaxLineBytes) text = text.substr(0, kMaxLineBytes);
    if (m_used + text.size() > kBlockBytes) {
        // A line never spans two blocks; one longer than a block gets a block of its own.
        const std::size_t size = std::max(kBlockBytes, text.size());
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_blockBytes += size;
        m_used = 0;
    }
    Line line;
    line.block = static_cast<std::uint32_t>(m_blocks.size() - 1);
    line.offset = static_cast<std::uint32_t>(m_used);
    line.length = static_cast<std::uint32_t>(text.size());
    line.base = static_cast<std::uint32_t>(base);
    line.firstWord = static_cast<std::uint32_t>(m_widths.size());
    if (!text.empty()) std::memcpy(m_blocks.back().get() + m_used, text.data(), text.size());
    m_used += text.size();
    if (text.size() >= kBlockBytes) m_used = kBlockBytes;
    m_lines.push_back(line);
    pushWidths(words);
}

void ChatLineStore::beginNewWidths() {
    std::deque<std::uint8_t>().swap(m_widths);
    m_wide.clear();
}

void ChatLineStore::appendNewWidths(std::size_t line, std::span<const tword> words) {
    m_lines[line].firstWord = static_cast<std::uint32_t>(m_widths.size());
    pushWidths(words);
}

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
    std::vector<std::unique_ptr<char[]>>().swap(m_blocks);
    m_blockBytes = 0;
    m_used = kBlockBytes;
    std::deque<Line>().swap(m_lines);
    beginNewWidths();
    m_hint = 0;
}

std::string_view ChatLineStore::text(std::size_t index) const {
    const Line& line = m_lines[index];
    return {m_blocks[line.block].get() + line.offset, line.length};
}

int ChatLineStore::width(std::size_t word) const {
    const std::uint8_t width = m_widths[word];
    if (width != kWide) return width;
    return m_wide.at(static_cast<std::uint32_t>(word));
}

std::size_t ChatLineStore::lineOfWord(std::size_t word) const {
    // Reads mostly walk forward from the line read last.
    for (std::size_t probe = m_hint; probe < m_hint + 2 && probe < m_lines.size(); ++probe) {
        if (m_lines[probe].firstWord <= word && word < endWord(probe)) return m_hint = probe;
    }
    const auto found =
        std::upper_bound(m_lines.begin(), m_lines.end(), word,
                         [](std::size_t w, const Line& line) { return w < line.firstWord; });
    // Lines without words do not exist, so the line before the first one past is it.
    m_hint = static_cast<std::size_t>(found - m_lines.begin()) - 1;
    return m_hint;
}

std::size_t ChatLineStore::lineOfDisplayLine(int displayLine) const {
    // The viewport asks about the lines near the one found last.
    for (std::size_t probe = m_hint; probe < m_hint + 2 && probe < m_lines.size(); ++probe) {
        if (m_lines[probe].displayLine <= displayLine &&
            (probe + 1 == m_lines.size() || displayLine < m_lines[probe + 1].displayLine))
            return m_hint = probe;
    }
    const auto found =
        std::upper_bound(m_lines.begin(), m_lines.end(), displayLine,
                         [](int d, const Line& line) { return d < line.displayLine; });
    m_hint = found == m_lines.begin() ? 0 : static_cast<std::size_t>(found - m_lines.begin()) - 1;
    return m_hint;
}

std::size_t ChatLineStore::heldBytes() const {
    return m_blockBytes + m_lines.size() * sizeof(Line) + m_widths.size() +
           m_wide.size() * (sizeof(std::uint32_t) + sizeof(int) + 2 * sizeof(void*));
}

}  // namespace nalvo
