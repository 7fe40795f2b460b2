#pragma once

#include <cstdint>
#include <string>

#include "core/chat/decorated_line.h"
#include "core/common/signal.h"
#include "core/ports/desktop_notifier.h"

namespace nalvo {

class Attention;
class ConversationRegistry;
class Tpickeritem;
struct DesktopSettings;

/// Decides which lines and offers reach the desktop as notices: mentions of the user,
/// private and DCC chat lines of other users, and DCC offers, while the window is not looked
/// at, unless notices are switched off or the conversation is muted. The user's own lines
/// never notify.
class DesktopAlerts {
  public:
    struct Parts {
        ConversationRegistry& registry;
        Attention& attention;
        const DesktopSettings& settings;
    };

    explicit DesktopAlerts(Parts parts);
    DesktopAlerts(const DesktopAlerts&) = delete;
    DesktopAlerts& operator=(const DesktopAlerts&) = delete;

    /// Where notices go; none drops them.
    void setNotifier(DesktopNotifier* notifier) { m_notifier = notifier; }

    /// Whether this line, just added to the conversation, calls for a notice.
    bool wantsNotice(const Tpickeritem& record, const DecoratedLine& line) const;
    /// Another user offers a DCC chat or a file (`what` says which).
    void dccOffered(const std::string& nick, const std::string& what);
    /// A nick of the notify list arrived or left, told in `text`.
    void watchedNickSeen(const std::string& nick, const std::string& text);
    /// The user clicked a notice: its conversation is shown and the window comes up.
    void noticeActivated(std::uint64_t conversation);

    /// The window should come up (a notice was clicked).
    Signal<std::uint64_t> raiseRequested;

  private:
    void lineAdded(Tpickeritem& record, const DecoratedLine& line);
    bool muted(const std::string& name) const;
    bool enabled() const;

    Parts m_parts;
    DesktopNotifier* m_notifier = nullptr;
    Signal<Tpickeritem&, const DecoratedLine&>::Connection m_lineAdded;
};

}  // namespace nalvo
