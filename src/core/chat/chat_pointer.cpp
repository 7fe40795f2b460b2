/*
 * Turns mouse events on a chat view into link hovering, link following, drag selection and the
 * corner click that clears the view. Each state change is tied to the view's generation: when the
 * view reports a different one, every method first drops the stored hover, selection and press. A
 * left press records the pressed link and starting word and character, move() extends the
 * selection or updates the hover, and release() either follows the pressed link or returns the
 * selected text.
 */
#include "core/chat/chat_pointer.h"

#include <algorithm>
#include <cstdlib>

#include "core/chat/tchattext.h"

namespace nalvo {
namespace {

// Only ASCII A to Z are folded, so nicks differing only in those letters' case compare equal.
bool sameNick(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// A lasting empty link so hoveredLink() can return a reference when the stored hover is stale.
const ChatLink kNoLink;

}  // namespace

ChatPointer::Press ChatPointer::press(int x, int y, Button button) {
    if (!current()) reset();
    // The corner test comes before any word lookup: in a 400 by 300 view a right click at x 372 or
    // more and y 284 or more clears it.
    if (button == Button::Right && x >= m_view.width() - kClearCornerWidth &&
        y >= m_view.height() - kClearCornerHeight) {
        m_view.clear();
        reset();
        return Press::Cleared;
    }
    const bool preview = m_view.kind() == Tchattext::Kind::Preview;
    if (preview && button == Button::Right) return Press::SampleColour;
    const int word = m_view.wordAt(x, y);
    if (word < 0) return Press::Nothing;
    ChatLink link = preview ? ChatLink{} : linkAt(word);
    // Right and middle clicks act at once, since only a left press waits for release to tell a
    // click from a drag.
    if (button != Button::Left) return follow(link, button) ? Press::FollowedLink : Press::Nothing;
    m_pressedLink = std::move(link);
    m_pressX = x;
    m_pressY = y;
    m_dragged = false;
    m_selecting = true;
    m_startWord = m_endWord = word;
    m_startChar = m_endChar = m_view.charOffsetAt(word, x);
    m_hovered = {};
    return Press::Selecting;
}

bool ChatPointer::move(int x, int y) {
    if (!current()) reset();
    if (m_selecting) {
        // Distance is across plus down: moving 3 across and 2 down gives 5, above 4, so the press
        // becomes a drag.
        if (std::abs(x - m_pressX) + std::abs(y - m_pressY) > kDragDistance) m_dragged = true;
        const int word = m_view.nearestWordAt(x, y);
        if (word < 0) return false;
        // The selection only extends forward; a pointer before the start word pins the end at the
        // start word and character.
        const int endWord = std::max(word, m_startWord);
        const std::size_t endChar = word < m_startWord ? m_startChar : m_view.charOffsetAt(word, x);
        // Only a change of end word reports a repaint; a change of end character within the same
        // word returns false.
        const bool changed = endWord != m_endWord;
        m_endWord = endWord;
        m_endChar = endChar;
        return changed;
    }
    ChatLink link;
    // Links hover only in conversation views; elsewhere the empty link clears any hover.
    if (m_view.kind() == Tchattext::Kind::Conversation) link = linkAt(m_view.wordAt(x, y));
    if (link == m_hovered) return false;
    m_hovered = std::move(link);
    return true;
}

std::string ChatPointer::release() {
    if (!current() || !m_selecting) {
        reset();
        return {};
    }
    // A link pressed and not dragged is followed instead of copying text.
    if (m_pressedLink.type != LinkType::None && !m_dragged) {
        const ChatLink link = std::move(m_pressedLink);
        reset();
        follow(link, Button::Left);  // last: the handler may change the view
        return {};
    }
    std::string text = selectedText();
    m_selecting = false;
    m_pressedLink = {};
    // The end word is cleared while the start character and end character are left as they were.
    m_startWord = m_endWord = -1;
    return text;
}

bool ChatPointer::leave() {
    if (m_hovered.type == LinkType::None) return false;
    m_hovered = {};
    return true;
}

const ChatLink& ChatPointer::hoveredLink() const {
    return current() ? m_hovered : kNoLink;
}

bool ChatPointer::isHovered(int wordIndex) const {
    const ChatLink& link = hoveredLink();
    return link.type != LinkType::None && wordIndex >= link.firstWord && wordIndex <= link.lastWord;
}

bool ChatPointer::isSelected(int wordIndex) const {
    return isSelecting() && wordIndex >= m_startWord && wordIndex <= m_endWord;
}

bool ChatPointer::current() const {
    return m_generation == m_view.generation();
}

void ChatPointer::reset() {
    m_generation = m_view.generation();
    m_hovered = {};
    m_selecting = false;
    m_pressedLink = {};
    m_dragged = false;
    m_startWord = m_endWord = -1;
    m_startChar = m_endChar = 0;
}

ChatLink ChatPointer::linkAt(int wordIndex) const {
    ChatLink link = linkAtWord(m_view, wordIndex);
    // The user's own nick offers nothing to click.
    if (link.type == LinkType::Nick && handlers.currentNick &&
        sameNick(link.target, handlers.currentNick())) {
        return {};
    }
    return link;
}

bool ChatPointer::follow(const ChatLink& link, Button button) {
    const auto call = [](const auto& handler, const auto&... args) {
        if (handler) handler(args...);
    };
    switch (link.type) {
        case LinkType::None:
            return false;
        case LinkType::Channel:
            call(handlers.joinChannel, link.target);
            return true;
        case LinkType::Web:
            call(handlers.openWebLink, link.target);
            return true;
        case LinkType::Wav: {
            // The target holds nick, 0x01 and file; the parts either side of the separator go to
            // requestSound.
            const std::size_t split = link.target.find('\x01');
            call(handlers.requestSound, link.target.substr(0, split),
                 link.target.substr(split + 1));
            return true;
        }
        case LinkType::Nick:
            // A left click opens a private chat; right and middle clicks ask about a DCC chat.
            call(button == Button::Left ? handlers.privateChat : handlers.dccChatQuestion,
                 link.target);
            return true;
    }
    return false;
}

std::string ChatPointer::selectedText() const {
    const auto& words = m_view.words();
    const auto text = [&](int index) { return m_view.wordText(words[index]); };
    if (m_startWord == m_endWord) {
        // Within one word the two offsets may be in either order, so the smaller starts the copy.
        const auto [from, to] = std::minmax(m_startChar, m_endChar);
        return std::string(text(m_startWord).substr(from, to - from));
    }
    std::string out(text(m_startWord).substr(m_startChar));
    for (int i = m_startWord + 1; i <= m_endWord; ++i) {
        // Words that begin a line get a CRLF in front, so copied text keeps its lines.
        if (words[i].linestart) out += "\r\n";
        out += i == m_endWord ? text(i).substr(0, m_endChar) : text(i);
    }
    return out;
}

}  // namespace nalvo
