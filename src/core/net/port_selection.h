#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
/// A list without a comma is the port itself. Repeated attempts on the same host walk through the
/// list and wrap around; a host whose last attempt logged in (storedPort above the marker) is
/// retried on the port that worked; a different host starts at the first entry. Invalid lists
/// (anything but digits, commas and a "+" before an entry, or a port outside 1..65535) give an
/// invalid choice.
PortChoice choosePort(std::string_view portList, std::string_view host,
                      std::string_view previousHost, int storedPort, bool storedTls = false);

/// True when the list holds only digits, commas and "+" marks at the start of entries.
bool isValidPortList(std::string_view portList);

}  // namespace nalvo
