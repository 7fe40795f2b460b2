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

std::string_view firstEntry(std::string_view list) {
    return list.substr(0, list.find(','));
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

PortChoice choosePort(std::string_view portList, std::string_view host,
                      std::string_view previousHost, int storedPort, bool storedTls) {
    if (!isValidPortList(portList)) return {};
    if (portList.find(',') == std::string_view::npos) return readEntry(portList);
    if (host != previousHost) return readEntry(firstEntry(portList));
    if (storedPort > kLoggedInPortMarker) {
        PortChoice worked = readEntry(std::to_string(storedPort - kLoggedInPortMarker));
        worked.tls = storedTls;
        return worked;
    }
    const std::string stored = std::to_string(storedPort);
    const std::size_t found = portList.find(stored);
    if (found == std::string_view::npos) return readEntry(firstEntry(portList));
    const std::size_t lastComma = portList.rfind(',');
    if (found >= lastComma) return readEntry(firstEntry(portList));
    const std::size_t comma = portList.find(',', found);
    std::string_view next = portList.substr(comma + 1);
    return readEntry(firstEntry(next));
}

}  // namespace nalvo
