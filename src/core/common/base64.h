#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nalvo {

/// Standard Base64 with "=" padding, as SASL payloads are carried.
std::string encodeBase64(std::string_view bytes);
/// Nothing for text that is not padded Base64 of the standard alphabet, or whose unused bits
/// before the padding are not zero.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace nalvo
