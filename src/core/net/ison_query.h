#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nalvo {

/// The ISON line asking which notify nicknames are online, made from the notify list as the
/// settings store it (nicknames joined with ","); nothing for an empty list.
std::optional<std::string> isonLine(std::string_view notifies);

}  // namespace nalvo
