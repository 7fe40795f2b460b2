#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nalvo {

enum class VisitorVerb { None, Quit, Dir, Ls, Cd, CdUp, Get };

/// A line a visitor typed in a file-server chat, as the server understands it.
struct VisitorCommand {
    VisitorVerb verb = VisitorVerb::None;
    std::string name;  ///< what "cd" and "get" name: trimmed and lower-cased
};

/// Longer lines are not commands: no real name is that long, and answering would echo it back.
inline constexpr std::size_t kMaxVisitorLine = 512;

/// Reads a visitor's line. The verbs are compared without regard to case; a trailing CR (a
/// client ending its lines with CR LF) is not part of the line.
VisitorCommand parseVisitorCommand(std::string_view line);

}  // namespace nalvo
