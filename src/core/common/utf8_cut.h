#pragma once

#include <cstddef>
#include <string_view>

namespace nalvo {

/// The number of characters of UTF-8 text (bytes that do not continue a sequence).
std::size_t utf8Characters(std::string_view text);
/// The text cut after at most `characters` characters, never inside a UTF-8 sequence.
std::string_view utf8Prefix(std::string_view text, std::size_t characters);

}  // namespace nalvo
