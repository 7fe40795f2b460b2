#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/server_address.h"

namespace nalvo {

/// A port taken from a server's port list. A leading "+" on an entry asks for TLS.
struct PortChoice {
    bool valid = false;
    int port = 0;
    bool tls = false;
};

/// The marker added to the stored port once a login on it completed.
inline constexpr int kLoggedInPortMarker = 1000000;

/// Chooses the port for a connect attempt from a port list such as "6667,6668,+6697".
/// Empty entries do not count. A list of one entry is the port itself. Repeated attempts on
/// the same host walk through the list entry by entry (the entry after the first one whose port
/// was tried last) and wrap around; a host whose last attempt logged in (storedPort
/// above the marker) is retried on the port that worked; a different host starts at the first
/// entry. Invalid lists (anything but digits, commas and a "+" before an entry, no entry at
/// all, or a port outside 1..65535) give an invalid choice.
PortChoice choosePort(std::string_view portList, std::string_view host,
                      std::string_view previousHost, int storedPort, bool storedTls = false);

}  // namespace nalvo
