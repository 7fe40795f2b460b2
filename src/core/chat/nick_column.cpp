#include "core/chat/nick_column.h"

#include <algorithm>

namespace nalvo {

NickColumn::HeadWords NickColumn::count(std::span<const tword> words, HeadEnds ends) {
    HeadWords counts;
    for (const tword& word : words) {
        if (word.start >= ends.mark) break;
        // A head of hundreds of words is no time stamp and nick: the line is all text.
        if (counts.stamp == 255 || counts.mark == 255) return {};
        if (word.start < ends.stamp)
            ++counts.stamp;
        else
            ++counts.mark;
    }
    return counts;
}

void NickColumn::clear() {
    m_heads.clear();
    m_stampWidest = m_markWidest = 0;
}

bool NickColumn::add(const ChatLineStore& store, std::size_t line, HeadWords head) {
    m_heads.push_back(head);
    const std::size_t first = store.line(line).firstWord();
    int stamp = 0;
    int mark = 0;
    for (std::size_t i = first; i < first + head.stamp; ++i)
        stamp += store.width(i);
    for (std::size_t i = first + head.stamp; i < first + head.stamp + head.mark; ++i)
        mark += store.width(i);
    const bool wider = stamp > m_stampWidest || mark > m_markWidest;
    m_stampWidest = std::max(m_stampWidest, stamp);
    m_markWidest = std::max(m_markWidest, mark);
    return wider;
}

int NickColumn::textColumn(int left, int right) const {
    const int most = std::max(0, right - left) / 4;
    return left + std::min(m_stampWidest, most) + std::min(m_markWidest, most);
}

}  // namespace nalvo
