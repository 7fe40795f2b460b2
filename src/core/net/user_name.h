#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nalvo {

/// The longest user name the common servers keep; a longer one is cut by the server, which
/// may leave it ending in a dot that the server then refuses.
inline constexpr std::size_t kMaxUserNameLength = 10;

/// The user name of the USER line, made from the e-mail setting: its first word, the part
/// before "@", reduced to what every server accepts (ASCII letters and digits, "-", "_" and
/// at most two dots, beginning with a letter or digit and not ending in a dot, at most
/// `kMaxUserNameLength` characters). When nothing is left the nickname is reduced the same
/// way, and when even that is empty a fixed name is used.
std::string ircUserName(std::string_view email, std::string_view nick);

}  // namespace nalvo
