#pragma once

#include <string_view>

namespace nalvo {

/// The CTCP delimiter: the byte that frames a CTCP request or reply inside PRIVMSG and
/// NOTICE text.
inline constexpr char kCtcp = '\x01';

/// Separates the commands of a stored command list (a server's connect commands, a favourite
/// channel's join commands).
inline constexpr std::string_view kCommandSeparator = "\\\\\\";

}  // namespace nalvo
