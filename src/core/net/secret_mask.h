#pragma once

#include <string>
#include <string_view>

namespace nalvo {

/// What the raw console and the raw log show for a line the client sends: passwords and
/// SASL payloads become "****" (PASS, OPER, AUTHENTICATE, NickServ's IDENTIFY); any other
/// line as it is.
std::string maskSecrets(std::string_view line);

}  // namespace nalvo
