#include "core/net/receive_buffer.h"

namespace nalvo {

void ReceiveBuffer::append(std::string_view bytes) {
    if (m_discarding) {
        const std::size_t lf = bytes.find('\n');
        if (lf == std::string_view::npos) return;
        bytes.remove_prefix(lf + 1);
        m_discarding = false;
    }
    // Taken bytes are dropped once they are most of the buffer, not on every append: a backlog
    // of unhandled lines would otherwise be moved on each small read.
    if (m_start >= m_bytes.size() / 2) compact();
    m_bytes.append(bytes);
    dropOverlongPartial();
}

void ReceiveBuffer::dropOverlongPartial() {
    // An overlong partial line is dropped; the bytes up to its LF are dropped as they come.
    const std::size_t lastLf = m_bytes.rfind('\n');
    const std::size_t partialStart = lastLf == std::string::npos ? m_start : lastLf + 1;
    if (m_bytes.size() - partialStart > kMaxLine) {
        m_bytes.resize(partialStart);
        m_discarding = true;
    }
}

void ReceiveBuffer::appendOwned(std::string&& bytes) {
    if (!empty() || m_discarding) {
        append(std::string_view(bytes));
        return;
    }
    m_bytes = std::move(bytes);
    m_start = 0;
    dropOverlongPartial();
}

std::optional<std::string> ReceiveBuffer::takeLine() {
    const std::size_t lf = m_bytes.find('\n', m_start);
    if (lf == std::string::npos) return std::nullopt;
    std::size_t end = lf;
    if (end > m_start && m_bytes[end - 1] == '\r') --end;
    std::string line = m_bytes.substr(m_start, end - m_start);
    m_start = lf + 1;
    if (m_start == m_bytes.size()) clear();
    return line;
}

void ReceiveBuffer::clear() {
    // A buffer that grew under a burst gives its memory back once it is drained.
    if (m_bytes.capacity() > kKeptCapacity)
        std::string().swap(m_bytes);
    else
        m_bytes.clear();
    m_start = 0;
    m_discarding = false;
}

void ReceiveBuffer::compact() {
    if (m_start == 0) return;
    m_bytes.erase(0, m_start);
    m_start = 0;
}

}  // namespace nalvo
