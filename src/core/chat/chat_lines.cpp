#include "core/chat/chat_lines.h"

#include <algorithm>

#include "core/chat/tchattext.h"

namespace nalvo {

std::size_t lineCount(const Tchattext& view) {
    const ChatWords& words = view.words();
    return words.empty() ? 0 : words.back().textLine + std::size_t{1};
}

int firstWordOfLine(const Tchattext& view, std::size_t line) {
    const ChatWords& words = view.words();
    const auto found = std::lower_bound(
        words.begin(), words.end(), line,
        [](const tword& word, std::size_t wanted) { return word.textLine < wanted; });
    if (found == words.end()) return -1;
    return static_cast<int>(found - words.begin());
}

std::string lineText(const Tchattext& view, std::size_t line) {
    std::string text;
    const int first = firstWordOfLine(view, line);
    if (first < 0) return text;
    const ChatWords& words = view.words();
    for (auto i = static_cast<std::size_t>(first); i < words.size() && words[i].textLine == line;
         ++i)
        text += view.wordText(words[i]);
    return text;
}

void ChatViewLines::readLine(std::size_t line, std::string& out) const {
    out.clear();
    const ChatWords& words = m_view.words();
    // Lines are read in order: the next one starts where the last one ended.
    if (m_nextWord >= words.size() || words[m_nextWord].textLine != line) {
        const int first = firstWordOfLine(m_view, line);
        if (first < 0) return;
        m_nextWord = static_cast<std::size_t>(first);
    }
    for (; m_nextWord < words.size() && words[m_nextWord].textLine == line; ++m_nextWord)
        out += m_view.wordText(words[m_nextWord]);
}

void scrollToLine(Tchattext& view, std::size_t line) {
    const int first = firstWordOfLine(view, line);
    if (first < 0) return;
    const int displayLine = view.words()[static_cast<std::size_t>(first)].line;
    view.scrollTo(std::max(0, displayLine - view.visibleLines() / 2));
}

}  // namespace nalvo
