#include "core/common/command_text.h"

#include "core/common/delimiters.h"

namespace nalvo {

bool isInertInCommand(std::string_view value) {
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
    if (value.find(kCommandSeparator) != std::string_view::npos || value.ends_with('\\'))
        return false;
    return !value.starts_with('/') && value.find(" /") == std::string_view::npos;
}

}  // namespace nalvo
