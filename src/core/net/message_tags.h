#pragma once

#include <string>
#include <string_view>

namespace nalvo {

/// One tag of a line ("time=2026-12-13T10:00:00.000Z"): the key with its vendor prefix and
/// client-only "+" kept, the value with its escapes undone (empty when none was given).
struct MessageTag {
    std::string key;
    std::string value;
};

/// Undoes the escapes of a tag value: "\:" ";", "\s" blank, "\\" "\", "\r" CR, "\n" LF; any
/// other escaped character stands for itself and a lone trailing "\" is dropped.
std::string unescapeTagValue(std::string_view value);

}  // namespace nalvo
