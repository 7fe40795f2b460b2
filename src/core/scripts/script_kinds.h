#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nalvo {

/// The seven kinds a script object can be.
enum class ScriptKind { Greet, Farewell, AutoOp, AutoVoice, AutoProtect, AutoSend, OnText };

/// One key of an object file and the value a new object starts with.
struct ScriptKey {
    std::string_view name;
    std::string_view initial;
};

/// A kind as its object files spell it: the "type" text and the keys, in the order a new
/// object file lists them.
struct ScriptKindInfo {
    ScriptKind kind;
    std::string_view type;
    std::span<const ScriptKey> keys;
};

/// Every kind, in the order the editor offers them.
std::span<const ScriptKindInfo> scriptKinds();
/// The kind whose type text is `type` (exactly as written), or none.
const ScriptKindInfo* findScriptKind(std::string_view type);
const ScriptKindInfo& scriptKindInfo(ScriptKind kind);

/// The section every object and script file keeps its values in.
inline constexpr std::string_view kDataSection = "DATA";
/// What a missing key of an object file reads as when objects are built for use.
inline constexpr std::string_view kMissingValue = "x";

}  // namespace nalvo
