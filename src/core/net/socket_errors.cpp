#include "core/net/socket_errors.h"

#include <cstring>

namespace nalvo {

std::string errnoText(int code) {
    // glibc answers "Unknown error N" for numbers it has no text for; keep our own wording.
    std::string text = code > 0 ? std::strerror(code) : std::string();
    if (text.empty() || text.starts_with("Unknown error"))
        return "Unknown Error " + std::to_string(code);
    return text;
}

std::string socketErrorMessage(int code, const std::string& text, const std::string& operation) {
    if (code == 0) return "Error (" + text + ") " + operation;
    return "Error " + std::to_string(code) + " (" + text + ") " + operation;
}

}  // namespace nalvo
