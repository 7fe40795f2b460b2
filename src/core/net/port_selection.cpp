#include "core/net/port_selection.h"

#include <optional>

namespace nalvo {

namespace {

PortChoice readEntry(std::string_view entry) {
    const std::optional<PortEntry> read = readPortEntry(entry);
    if (!read) return {};
    return {true, read->port, read->tls};
}

}  // namespace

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
