#include "core/net/user_name.h"

namespace nalvo {

namespace {

constexpr std::size_t kMaxDots = 2;
constexpr std::string_view kLastResort = "user";

bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string_view firstWord(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    return text.substr(0, text.find_first_of(" \t"));
}

std::string reduced(std::string_view text) {
    std::string name;
    std::size_t dots = 0;
    for (const char c : text) {
        if (name.size() == kMaxUserNameLength) break;
        // Servers want a letter or digit first.
        if (isAlnum(c) || (!name.empty() && (c == '-' || c == '_'))) {
            name += c;
        } else if (name.empty()) {
            continue;
        } else if (c == '.' && dots < kMaxDots) {
            name += c;
            ++dots;
        }
    }
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    return name;
}

}  // namespace

std::string ircUserName(std::string_view email, std::string_view nick) {
    const std::string_view word = firstWord(email);
    std::string name = reduced(word.substr(0, word.find('@')));
    if (name.empty()) name = reduced(nick);
    if (name.empty()) name = kLastResort;
    return name;
}

}  // namespace nalvo
