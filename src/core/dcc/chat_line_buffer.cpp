#include "core/dcc/chat_line_buffer.h"

#include <algorithm>

namespace nalvo {

void ChatLineBuffer::append(std::string_view bytes) {
    // Drop what was taken before growing, so a long chat does not keep its history here.
    if (m_start > 0) {
        m_bytes.erase(0, m_start);
        m_start = 0;
    }
    m_bytes.append(bytes);
}

std::optional<std::string> ChatLineBuffer::takeLine() {
    const std::size_t end = m_bytes.find('\n', m_start);
    if (end == std::string::npos) {
        if (m_bytes.size() - m_start < kMaxLine) return std::nullopt;
        std::string line = m_bytes.substr(m_start, kMaxLine);
        m_start += kMaxLine;
        return line;
    }
    // Peers such as WeeChat end lines with CR LF: that one CR belongs to the line end.
    const std::size_t lineEnd = end > m_start && m_bytes[end - 1] == '\r' ? end - 1 : end;
    const std::size_t length = std::min(lineEnd - m_start, kMaxLine);
    std::string line = m_bytes.substr(m_start, length);
    m_start += length;
    if (m_start == lineEnd) m_start = end + 1;  // the line end itself
    return line;
}

std::string ChatLineBuffer::takeRest() {
    std::string rest = m_bytes.substr(m_start);
    m_bytes.clear();
    m_start = 0;
    return rest;
}

}  // namespace nalvo
