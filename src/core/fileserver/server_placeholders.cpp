#include "core/fileserver/server_placeholders.h"

namespace nalvo {

std::string expandserverplaceholders(std::string text,
                                     const std::vector<ServerPlaceholder>& values) {
    for (int pass = 0; pass < kMaxPlaceholderPasses; ++pass) {
        bool replaced = false;
        for (const auto& [name, value] : values) {
            const std::size_t at = text.find(name);
            if (at == std::string::npos) continue;
            text.replace(at, name.size(), value);
            replaced = true;
        }
        if (!replaced || text.size() > kMaxPlaceholderText) break;
    }
    return text;
}

}  // namespace nalvo
