#include "core/net/port_selection.h"

#include <charconv>

namespace nalvo {

namespace {

PortChoice readEntry(std::string_view entry) {
    PortChoice choice;
    if (!entry.empty() && entry.front() == '+') {
        choice.tls = true;
        entry.remove_prefix(1);
    }
    if (entry.empty() || entry.size() > 5) return choice;
    int port = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), port);
    if (error != std::errc() || end != entry.data() + entry.size()) return choice;
    if (port < 1 || port > 65535) return choice;
    choice.port = port;
    choice.valid = true;
    return choice;
}

}  // namespace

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

PortChoice choosePort(std::string_view portList, std::string_view host,
                      std::string_view previousHost, int storedPort, bool storedTls) {
    if (!isValidPortList(portList)) return {};
    const std::vector<std::string_view> entries = portListEntries(portList);
    if (entries.empty()) return {};
    if (entries.size() == 1 || host != previousHost) return readEntry(entries.front());
    if (storedPort > kLoggedInPortMarker) {
        PortChoice worked = readEntry(std::to_string(storedPort - kLoggedInPortMarker));
        worked.tls = storedTls;
        return worked;
    }
    // Whole entries are compared: the port 667 is not found inside "6667".
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        const PortChoice tried = readEntry(entries[i]);
        if (tried.valid && tried.port == storedPort) return readEntry(entries[i + 1]);
    }
    // The last entry, or a port the list does not hold: start over.
    return readEntry(entries.front());
}

}  // namespace nalvo
