/*
 * Keeps up to 99 sent lines, oldest first; Enter stores a line and points the index at it, so Up
 * walks back from the newest and Down walks forward again.
 */
#include "core/chat/entry_history.h"

#include "core/chat/mirc_codes.h"

namespace nalvo {

std::optional<std::string> EntryHistory::enter(const std::string& text) {
    if (text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    if (m_lines.size() >= kLimit) m_lines.pop_front();
    m_lines.push_back(text);
    m_index = static_cast<int>(m_lines.size()) - 1;
    return expandCodeEscapes(text);
}

std::optional<std::string> EntryHistory::up() {
    if (m_index < 0) return std::nullopt;
    // Returns the line at the index, then steps back; once index 0 has been shown, the next Up
    // gives nothing.
    return m_lines[static_cast<std::size_t>(m_index--)];
}

std::string EntryHistory::down() {
    const int last = static_cast<int>(m_lines.size()) - 1;
    if (m_index >= last) return {};
    return m_lines[static_cast<std::size_t>(++m_index)];
}

}  // namespace nalvo
