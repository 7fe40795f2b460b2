#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/chat/decorated_line.h"
#include "core/chat/highlight_match.h"
#include "core/chat/tword.h"
#include "core/common/wiring.h"
#include "core/ports/clock.h"

namespace nalvo {

class Tpickeritem;
struct DesktopSettings;

/// Shapes each line on its way into a conversation: a time stamp in front, the sender's nick
/// in a colour of its own, a line that mentions the user in the theme's highlight colour.
/// The changes are text codes, so the chat view shows them like any other line.
class LineDecorator {
  public:
    struct Parts {
        const DesktopSettings& settings;
        const Clock& clock;
        /// The user's nickname on the network of a conversation.
        std::function<std::string(const Tpickeritem&)> currentNick;
    };

    explicit LineDecorator(Parts parts) : m_parts(std::move(parts)) {
        requireWired("LineDecorator", {{"currentNick", bool(m_parts.currentNick)}});
    }

    DecoratedLine decorate(const Tpickeritem& record, std::string_view text, TextStyle style) const;

    /// The time of the lines added from now on (a server's own time of a line); none takes
    /// the clock's time again.
    void setLineTime(std::optional<LocalDateTime> when) { m_lineTime = when; }
    /// The lines added from now on are replayed history: never a mention, always stamped.
    void setLineReplayed(bool replayed) { m_replayed = replayed; }
    /// How nicks compare; plain ASCII lower case until the server names its mapping.
    void setCaseFold(CaseFold fold) { m_fold = std::move(fold); }

    /// The nick of another user's line: "<nick> text", the action form "*nick text" or the
    /// notice form "-nick- text".
    static std::string_view senderOf(std::string_view text);

  private:
    Parts m_parts;
    std::optional<LocalDateTime> m_lineTime;
    bool m_replayed = false;
    CaseFold m_fold;
};

}  // namespace nalvo
