#include "core/scripts/script_event.h"

#include "core/common/text.h"

namespace nalvo {

namespace {

std::string valueAt(const std::vector<std::string>& values, std::size_t index) {
    return index < values.size() ? values[index] : std::string();
}

}  // namespace

// The handlers pass each event's values in their own order; this is the one place that knows
// it. A private message passes only the sender and its address, which are no channel text.
std::optional<ScriptEvent> readScriptEvent(std::string_view eventName,
                                           const std::vector<std::string>& values) {
    const std::string nick = valueAt(values, 0);
    if (equalsNoCase(eventName, "a user is joining channel"))
        return ScriptEvent{ScriptEventKind::Join, nick, valueAt(values, 1), valueAt(values, 2)};
    if (equalsNoCase(eventName, "a user is leaving channel"))
        return ScriptEvent{ScriptEventKind::Leave, nick, {}, valueAt(values, 1)};
    if (equalsNoCase(eventName, "a user is kicked from channel"))
        return ScriptEvent{ScriptEventKind::Kick, nick, valueAt(values, 1), valueAt(values, 2)};
    if (equalsNoCase(eventName, "A User is No longer Channel Operator"))
        return ScriptEvent{ScriptEventKind::Deop, nick, valueAt(values, 2), valueAt(values, 1)};
    if (equalsNoCase(eventName, "Inbound Message")) {
        if (values.size() < 3) return ScriptEvent{ScriptEventKind::Inbound, nick, {}, {}};
        return ScriptEvent{ScriptEventKind::Inbound, nick, values[1], values[2]};
    }
    return std::nullopt;
}

}  // namespace nalvo
