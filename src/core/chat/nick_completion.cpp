#include "core/chat/nick_completion.h"

#include <algorithm>

#include "core/common/text.h"

namespace nalvo {

namespace {

std::string withSuffix(const std::string& head, const std::string& nick) {
    return head + nick + (head.empty() ? ": " : " ");
}

}  // namespace

std::optional<NickCompletion::Result> NickCompletion::complete(
    const std::string& beforeCursor, const std::string& afterCursor,
    const std::vector<std::string>& nicks) {
    if (!m_matches.empty() && beforeCursor == m_lastBefore && afterCursor == m_lastAfter) {
        m_current = (m_current + 1) % m_matches.size();
    } else {
        m_matches.clear();
        const std::size_t blank = beforeCursor.find_last_of(' ');
        const std::size_t start = blank == std::string::npos ? 0 : blank + 1;
        const std::string word = toLowerAscii(std::string_view(beforeCursor).substr(start));
        if (word.empty()) return std::nullopt;
        for (const std::string& nick : nicks)
            if (toLowerAscii(nick).starts_with(word)) m_matches.push_back(nick);
        if (m_matches.empty()) return std::nullopt;
        std::ranges::stable_sort(m_matches, [](const std::string& a, const std::string& b) {
            return toLowerAscii(a) < toLowerAscii(b);
        });
        m_head = beforeCursor.substr(0, start);
        m_current = 0;
    }
    m_lastBefore = withSuffix(m_head, m_matches[m_current]);
    m_lastAfter = afterCursor;
    return Result{m_lastBefore};
}

}  // namespace nalvo
