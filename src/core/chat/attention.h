#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/chat/decorated_line.h"
#include "core/common/signal.h"

namespace nalvo {

class ConversationRegistry;
class Tpickeritem;
struct DesktopSettings;

/// What the user has not read yet: per conversation the lines that wanted attention (mentions,
/// private messages) since it was last looked at, and the line where the user stopped
/// reading. A conversation is looked at while it is displayed and the window is active.
class Attention {
  public:
    Attention(ConversationRegistry& registry, const DesktopSettings& settings);
    Attention(const Attention&) = delete;
    Attention& operator=(const Attention&) = delete;

    /// The window gained or lost the keyboard focus (or was hidden).
    void setWindowActive(bool active);
    bool windowActive() const { return m_windowActive; }

    /// Lines that wanted attention and were not seen yet.
    int unread(std::uint64_t id) const;
    /// The sum over every conversation (the tray shows it).
    int totalUnread() const;
    /// The picker row's caption: the name, with the unread count when there is one ("#chan (3)").
    std::string rowCaption(const Tpickeritem& record) const;
    /// The line where the user stopped reading: the number of lines the chat view held when
    /// the user last looked away. None when no line came after it or the switch is off.
    std::optional<std::size_t> marker(const Tpickeritem& record) const;

    /// Counts or markers changed: the picker and the tray repaint.
    Signal<> changed;

  private:
    struct State {
        int unread = 0;
        bool lookedAt = false;
        std::optional<std::size_t> marker;
        std::uint64_t generation = 0;  // the chat view's, when the marker was set
    };

    void lineAdded(Tpickeritem& record, const DecoratedLine& line);
    void refresh();
    bool lookedAt(const Tpickeritem& record) const;

    ConversationRegistry& m_registry;
    const DesktopSettings& m_settings;
    bool m_windowActive = true;
    std::map<std::uint64_t, State> m_states;
    Signal<Tpickeritem&, const DecoratedLine&>::Connection m_lineAdded;
    Signal<>::Connection m_displayChanged;
    Signal<std::uint64_t>::Connection m_removed;
};

}  // namespace nalvo
