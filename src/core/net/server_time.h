#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nalvo {

/// Milliseconds since the Unix epoch of a server's "time" tag in UTC,
/// "YYYY-MM-DDThh:mm:ss[.sss]Z"; nothing for anything else, a time before 1970 included.
std::optional<std::int64_t> parseServerTime(std::string_view text);

}  // namespace nalvo
