#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nalvo {

/// The text a person reads in a numeric reply's rest: the words after its " :" when its
/// parameters come first ("1 1 :Current local users: 1, Max: 1" reads "Current local users:
/// 1, Max: 1"), the rest without its leading colon when it is all text, the rest as it is when
/// it has no text part.
std::string readableReplyText(std::string_view rest);

/// A reply the client has no use for, shown when it carries text for people: its parameters
/// and that text ("host :is now your displayed host" reads "host is now your displayed
/// host"). Nothing when there is no such text.
std::optional<std::string> unknownReplyText(std::string_view rest);

}  // namespace nalvo
