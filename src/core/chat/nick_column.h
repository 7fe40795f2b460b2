#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/chat/chat_line_store.h"
#include "core/chat/chunked_array.h"
#include "core/chat/line_head.h"
#include "core/chat/tword.h"

namespace nalvo {

/// The nick column of a chat view: how many of each kept line's words are its time stamp and
/// its sender's mark, and how wide the widest of them are, so that every mark ends, and every
/// line's text starts, at one column.
class NickColumn {
  public:
    struct HeadWords {
        std::uint8_t stamp = 0;
        std::uint8_t mark = 0;
    };

    /// The head words among a line's words as cut at its head's ends (see WordCutter).
    static HeadWords count(std::span<const tword> words, HeadEnds ends);

    void clear();
    /// Takes the head of the next kept line (whose widths the store holds); true when its time
    /// stamp or mark is the widest yet, which moves the column.
    bool add(const ChatLineStore& store, std::size_t line, HeadWords head);
    HeadWords head(std::size_t line) const { return m_heads[line]; }
    /// Where the text starts between these margins: after the widest stamp and mark, each up
    /// to a quarter of the width.
    int textColumn(int left, int right) const;

  private:
    ChunkedArray<HeadWords> m_heads;
    int m_stampWidest = 0;
    int m_markWidest = 0;
};

}  // namespace nalvo
