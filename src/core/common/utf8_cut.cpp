#include "core/common/utf8_cut.h"

#include <algorithm>

namespace nalvo {

namespace {
bool continuesSequence(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::size_t utf8Characters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !continuesSequence(c); }));
}

std::string_view utf8Prefix(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t counted = 0; end < text.size(); ++end)
        if (!continuesSequence(text[end]) && ++counted > characters) break;
    return text.substr(0, end);
}

}  // namespace nalvo
