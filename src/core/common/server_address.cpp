#include "core/common/server_address.h"

#include <algorithm>
#include <charconv>

namespace nalvo {

namespace {

bool isAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

bool isHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return isAsciiAlnum(c) || c == '.' || c == '-' || c == '_';
    });
}

bool isIpv6Literal(std::string_view host) {
    return host.find(':') != std::string_view::npos && host.size() <= 45 &&
           std::all_of(host.begin(), host.end(),
                       [](char c) { return isHexDigit(c) || c == ':' || c == '.'; });
}

std::optional<PortEntry> readPortEntry(std::string_view entry) {
    PortEntry read;
    if (!entry.empty() && entry.front() == '+') {
        read.tls = true;
        entry.remove_prefix(1);
    }
    if (entry.empty() || entry.size() > 5) return std::nullopt;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), read.port);
    if (error != std::errc() || end != entry.data() + entry.size()) return std::nullopt;
    if (read.port < 1 || read.port > 65535) return std::nullopt;
    return read;
}

std::vector<std::string_view> portListEntries(std::string_view portList) {
    std::vector<std::string_view> entries;
    while (!portList.empty()) {
        const std::size_t comma = portList.find(',');
        const std::string_view entry = portList.substr(0, comma);
        if (!entry.empty()) entries.push_back(entry);
        if (comma == std::string_view::npos) break;
        portList.remove_prefix(comma + 1);
    }
    return entries;
}

bool isValidPortList(std::string_view portList) {
    if (portList.empty()) return false;
    char previous = ',';
    for (const char c : portList) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && c != ',' && !(c == '+' && previous == ',')) return false;
        previous = c;
    }
    return true;
}

}  // namespace nalvo
