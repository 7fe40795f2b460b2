#include "core/net/reply_text.h"

namespace nalvo {

namespace {

// Where the text part starts (after " :" or a leading ":"), npos when there is none.
std::size_t textStart(std::string_view rest) {
    if (rest.starts_with(':')) return 1;
    const std::size_t colon = rest.find(" :");
    return colon == std::string_view::npos ? colon : colon + 2;
}

}  // namespace

std::string readableReplyText(std::string_view rest) {
    const std::size_t start = textStart(rest);
    return std::string(start == std::string_view::npos ? rest : rest.substr(start));
}

std::optional<std::string> unknownReplyText(std::string_view rest) {
    const std::size_t start = textStart(rest);
    if (start == std::string_view::npos || start >= rest.size()) return std::nullopt;
    const std::string_view text = rest.substr(start);
    if (start <= 1) return std::string(text);
    return std::string(rest.substr(0, start - 2)) + " " + std::string(text);
}

}  // namespace nalvo
