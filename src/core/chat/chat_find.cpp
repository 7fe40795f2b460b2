#include "core/chat/chat_find.h"

#include <algorithm>

#include "core/common/text.h"

namespace nalvo {

void ChatFind::search(const FindSource& source, std::string_view text) {
    clear();
    if (text.empty()) return;
    const std::string needle = toLowerAscii(text);
    const std::size_t lines = source.lineCount();
    std::string haystack;
    for (std::size_t line = 0; line < lines; ++line) {
        source.readLine(line, haystack);
        for (char& c : haystack)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        for (std::size_t at = haystack.find(needle); at != std::string::npos;
             at = haystack.find(needle, at + needle.size()))
            m_matches.push_back({line, at, needle.size()});
    }
    if (!m_matches.empty()) m_current = m_matches.size() - 1;
}

void ChatFind::clear() {
    m_matches.clear();
    m_current.reset();
}

const FindMatch* ChatFind::current() const {
    return m_current ? &m_matches[*m_current] : nullptr;
}

const FindMatch* ChatFind::next() {
    return step(-1);
}

const FindMatch* ChatFind::previous() {
    return step(1);
}

const FindMatch* ChatFind::step(int direction) {
    if (m_matches.empty()) return nullptr;
    const std::size_t count = m_matches.size();
    const std::size_t at = m_current.value_or(count - 1);
    m_current = direction < 0 ? (at + count - 1) % count : (at + 1) % count;
    return current();
}

std::span<const FindMatch> ChatFind::onLines(std::size_t first, std::size_t last) const {
    const auto begin = std::lower_bound(
        m_matches.begin(), m_matches.end(), first,
        [](const FindMatch& match, std::size_t line) { return match.line < line; });
    const auto end = std::upper_bound(
        begin, m_matches.end(), last,
        [](std::size_t line, const FindMatch& match) { return line < match.line; });
    return {begin, end};
}

}  // namespace nalvo
