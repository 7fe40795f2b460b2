#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/chat/chat_links.h"

namespace nalvo {

class Tchattext;

/// What clicking a link asks of the rest of the program. Unset handlers are skipped.
struct ChatLinkHandlers {
    std::function<void(const std::string& channel)> joinChannel;
    std::function<void(const std::string& address)> openWebLink;
    std::function<void(const std::string& nick, const std::string& file)> requestSound;
    std::function<void(const std::string& nick)> privateChat;
    /// Asks whether to start a DCC chat with the nick (and starts it on Yes).
    std::function<void(const std::string& nick)> dccChatQuestion;
    /// The user's own nick: clicking it does nothing.
    std::function<std::string()> currentNick;
};

/// The mouse on a chat view: link hovering and clicking, drag selection and the text it
/// copies, the corner click that clears. Positions are in view pixels. A left click on a
/// link follows it on release; pressing on a link and dragging selects its text instead.
class ChatPointer {
  public:
    enum class Button { Left, Right, Middle };
    enum class Press { Nothing, Cleared, SampleColour, FollowedLink, Selecting };

    /// Within this far from the right and bottom edges a right click clears the view.
    static constexpr int kClearCornerWidth = 28;
    static constexpr int kClearCornerHeight = 16;
    /// A left press that moves farther than this (in pixels, across and down added) before
    /// its release is a drag, not a click.
    static constexpr int kDragDistance = 4;

    explicit ChatPointer(Tchattext& view) : m_view(view) {}

    ChatLinkHandlers handlers;

    Press press(int x, int y, Button button);
    /// Pointer moved; true when the view must repaint (hovered link or selection changed).
    bool move(int x, int y);
    /// Button released: ends a selection and returns its text (empty when nothing selected);
    /// a click on a link that was not dragged follows the link instead.
    std::string release();
    /// Pointer left the view; true when a hovered link was dropped.
    bool leave();

    const ChatLink& hoveredLink() const;
    bool isHovered(int wordIndex) const;
    bool isSelecting() const { return m_selecting && current(); }
    bool isSelected(int wordIndex) const;

  private:
    bool current() const;
    void reset();
    ChatLink linkAt(int wordIndex) const;
    bool follow(const ChatLink& link, Button button);
    std::string selectedText() const;

    Tchattext& m_view;
    std::uint64_t m_generation = 0;
    ChatLink m_hovered;
    bool m_selecting = false;
    ChatLink m_pressedLink;  // a left press on a link, followed on release unless dragged
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_dragged = false;
    int m_startWord = -1;
    int m_endWord = -1;
    std::size_t m_startChar = 0;
    std::size_t m_endChar = 0;
};

}  // namespace nalvo
