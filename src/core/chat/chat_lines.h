#pragma once

#include <cstddef>
#include <string>

#include "core/chat/chat_find.h"

namespace nalvo {

class Tchattext;

// The appended lines of a chat view, read through its public words: what the find bar and
// the marker line need, kept apart from how the view stores its text.

/// The number of lines appended since the view was last cleared.
std::size_t lineCount(const Tchattext& view);
/// The index of the first word of a line, or -1 when the line is past the end.
int firstWordOfLine(const Tchattext& view, std::size_t line);
/// The text a reader sees on a line (codes removed).
std::string lineText(const Tchattext& view, std::size_t line);
/// Scrolls so that a line stands in the middle of the view (or as near as the ends allow).
void scrollToLine(Tchattext& view, std::size_t line);

/// A chat view's lines as the find bar searches them.
class ChatViewLines final : public FindSource {
  public:
    explicit ChatViewLines(const Tchattext& view) : m_view(view) {}
    std::size_t lineCount() const override { return nalvo::lineCount(m_view); }
    void readLine(std::size_t line, std::string& out) const override;

  private:
    const Tchattext& m_view;
};

}  // namespace nalvo
