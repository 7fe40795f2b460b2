#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nalvo {

/// Field limits of the identity panel, in characters.
struct IdentityFieldLimits {
    static constexpr std::size_t kNick = 30;
    static constexpr std::size_t kRealName = 50;
    static constexpr std::size_t kEmail = 100;
    static constexpr std::size_t kIdentd = 20;
};

// The rules of the editors. Each gives the reason a value is refused ("longer than 30
// characters"), or an empty text when the value is taken. The server editor, the identity panel
// and the import all check with these, so that what one of them takes the others take too.

/// A node text of the server list made safe for its one-node-per-line file: control characters
/// become blanks (a tab or line break would change the tree when it is read back), a leading
/// "%" or "$" is dropped (it would make the node a server's data child) and "HOST: " loses its
/// blank (it would make the parent an old-style server on the next load). Empty when nothing
/// usable is left.
std::string cleanNodeText(std::string_view typed);

/// More than limit characters (UTF-8 characters, not bytes).
std::string lengthProblem(std::string_view text, std::size_t limit);
/// A nickname of the identity's list: no blank, comma or control character, at most
/// IdentityFieldLimits::kNick characters.
std::string nicknameProblem(std::string_view nick);
/// A server's address: a host name or an IPv6 address, at most ServerFieldLimits::kAddress
/// characters.
std::string serverAddressProblem(std::string_view address);
/// A server's port list: ports from 1 to 65535 separated by commas, "+" before a TLS port, at
/// most ServerFieldLimits::kPorts characters.
std::string portListProblem(std::string_view ports);

}  // namespace nalvo
