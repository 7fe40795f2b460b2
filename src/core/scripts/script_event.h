#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// The events script objects act on.
enum class ScriptEventKind { Join, Leave, Kick, Deop, Inbound };

/// A raised event in the terms objects read: who did it (nick) and the two values the rules
/// name arg8 and arg9 (for a channel message: the text and the channel).
struct ScriptEvent {
    ScriptEventKind kind;
    std::string nick;
    std::string arg8;
    std::string arg9;
};

/// The event as objects see it, from the values its raising handler passed; none for the
/// events no object acts on.
std::optional<ScriptEvent> readScriptEvent(std::string_view eventName,
                                           const std::vector<std::string>& values);

}  // namespace nalvo
