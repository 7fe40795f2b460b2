/*
 * Reads a chat view's appended lines by joining the text of each line's words, from its first word
 * up to the next line's first, and scrolls to a line through the display line of its first word.
 */
#include "core/chat/chat_lines.h"

#include <algorithm>

#include "core/chat/tchattext.h"

namespace nalvo {

std::size_t lineCount(const Tchattext& view) {
    return view.lineCount();
}

int firstWordOfLine(const Tchattext& view, std::size_t line) {
    if (line >= view.lineCount()) return -1;
    return static_cast<int>(view.firstWordOf(line));
}

std::string lineText(const Tchattext& view, std::size_t line) {
    std::string text;
    if (line >= view.lineCount()) return text;
    for (std::size_t i = view.firstWordOf(line); i < view.endWordOf(line); ++i)
        text += view.wordText(view.word(i));
    return text;
}

void ChatViewLines::readLine(std::size_t line, std::string& out) const {
    out.clear();
    if (line >= m_view.lineCount()) return;
    for (std::size_t i = m_view.firstWordOf(line); i < m_view.endWordOf(line); ++i)
        out += m_view.wordText(m_view.word(i));
}

void scrollToLine(Tchattext& view, std::size_t line) {
    const int first = firstWordOfLine(view, line);
    if (first < 0) return;
    const int displayLine = view.words()[static_cast<std::size_t>(first)].line;
    view.scrollTo(std::max(0, displayLine - view.visibleLines() / 2));
}

}  // namespace nalvo
