// The USER line's user name reduced from any e-mail setting and nickname.
#include <string>
#include <string_view>

#include "core/net/user_name.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzUserName(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string_view email = input.line();
    const std::string_view nick = input.rest();
    const std::string name = ircUserName(email, nick);

    const auto alnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    std::size_t dots = 0;
    for (const char c : name) {
        require(alnum(c) || c == '-' || c == '_' || c == '.',
                "a user name holds letters, digits, \"-\", \"_\" and dots only", name);
        dots += c == '.';
    }
    require(!name.empty() && name.size() <= kMaxUserNameLength && alnum(name.front()) &&
                name.back() != '.' && dots <= 2,
            "a user name is 1 to 10 characters, starts with a letter or digit and does not end "
            "in a dot",
            name);
}

}  // namespace nalvo::fuzz
