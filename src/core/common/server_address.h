#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace nalvo {

/// A host name as servers are named: ASCII letters, digits, ".", "-" and "_", nothing else.
bool isHostName(std::string_view host);
/// A literal IPv6 address (without brackets): hex digits, ":" and "." for an embedded IPv4.
bool isIpv6Literal(std::string_view host);

/// One entry of a port list: a port, "+" in front asking for TLS.
struct PortEntry {
    int port = 0;
    bool tls = false;
};

/// Reads "6667" or "+6697"; nothing unless the entry is such a number from 1 to 65535.
std::optional<PortEntry> readPortEntry(std::string_view entry);

/// The entries of a port list in order, without the empty ones ("6667,,7000," has two).
std::vector<std::string_view> portListEntries(std::string_view portList);

/// True when the list holds only digits, commas and "+" marks at the start of entries.
bool isValidPortList(std::string_view portList);

}  // namespace nalvo
