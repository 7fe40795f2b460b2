#pragma once

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

namespace nalvo {

/// The reason of the last failed stream operation, which the library leaves in errno, or
/// fallback when it left none. Clear errno before the operation so that an old reason is not
/// taken for a new one.
inline std::string lastIoErrorText(std::string_view fallback) {
    const int code = errno;
    if (code == 0) return std::string(fallback);
    return std::error_code(code, std::generic_category()).message();
}

}  // namespace nalvo
