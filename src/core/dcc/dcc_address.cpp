#include "core/dcc/dcc_address.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace nalvo {

namespace {

// Clients on IPv6 put the textual address where the number would stand ("2001:db8::7").
bool isIpv6Text(std::string_view text) {
    return text.find(':') != std::string_view::npos && text.size() <= 45 &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
                      c == ':' || c == '.';
           });
}

}  // namespace

std::string numbertodotted(std::string_view number) {
    if (isIpv6Text(number)) {
        // The unspecified address is refused like the number 0.
        if (number.find_first_not_of(":0") == std::string_view::npos) return "0.0.0.0";
        return std::string(number);
    }
    std::uint64_t value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (number.empty() || error != std::errc() || stop != end || value > 0xFFFFFFFFu) return "-1";
    return std::to_string(value >> 24) + "." + std::to_string((value >> 16) & 0xFF) + "." +
           std::to_string((value >> 8) & 0xFF) + "." + std::to_string(value & 0xFF);
}

std::optional<std::string> dottedtonumber(std::string_view dotted) {
    std::array<std::uint32_t, 4> parts{};
    const char* at = dotted.data();
    const char* end = dotted.data() + dotted.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (at == end || *at != '.') return std::nullopt;
            ++at;
        }
        const auto [stop, error] = std::from_chars(at, end, parts[i]);
        if (error != std::errc() || stop == at || parts[i] > 255) return std::nullopt;
        at = stop;
    }
    if (at != end) return std::nullopt;
    const std::uint64_t number =
        (std::uint64_t{parts[0]} << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3];
    return std::to_string(number);
}

int pickdccport(const std::vector<int>& usedPorts) {
    // 1059 always counts as taken, so the first offer listens on 1060.
    int candidate = 1060;
    while (std::find(usedPorts.begin(), usedPorts.end(), candidate) != usedPorts.end())
        ++candidate;
    return candidate;
}

}  // namespace nalvo
