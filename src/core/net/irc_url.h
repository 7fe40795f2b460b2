#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nalvo {

/// A server address given as irc://host[:port][/channel] or ircs://host[:port][/channel]; a
/// literal IPv6 host stands in brackets (irc://[::1]:6667/#c) and is kept without them.
struct IrcUrl {
    std::string host;
    std::uint16_t port = 6667;
    bool tls = false;
    bool portGiven = false;  ///< the address named its port (else the scheme's default)
    std::string channel;     ///< with its prefix ("#chan"), empty when none was given
};

/// Reads an irc:// or ircs:// address; nothing when it is not one. The default port is 6667,
/// or 6697 for ircs. A channel without a prefix gets "#"; "%23" is read as "#".
std::optional<IrcUrl> parseIrcUrl(std::string_view text);

/// Reads a server as the user types it after "/server" or "/connect": an irc:// or ircs://
/// address, or "host", "host:port" or "host:+port" (TLS), an IPv6 address in brackets.
std::optional<IrcUrl> parseServerAddress(std::string_view text);

}  // namespace nalvo
