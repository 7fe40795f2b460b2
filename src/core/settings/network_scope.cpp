#include "core/settings/network_scope.h"

#include "core/common/text.h"

namespace nalvo {

ScopedNick readScopedNick(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) return {std::string(text), {}};
    return {std::string(text.substr(0, at)), std::string(text.substr(at + 1))};
}

std::string scopedNickText(std::string_view nick, std::string_view network) {
    std::string text(nick);
    if (!network.empty()) text += "@" + std::string(network);
    return text;
}

std::string cleanNetworkName(std::string_view text) {
    std::string name;
    for (const char c : text)
        if (static_cast<unsigned char>(c) > ' ' && c != ',' && c != 0x7F) name += c;
    return name;
}

bool holdsOn(std::string_view entryNetwork, std::string_view network) {
    return entryNetwork.empty() || equalsNoCase(entryNetwork, network);
}

}  // namespace nalvo
