// irc:// and ircs:// addresses: what is read can be connected to and joined without smuggling
// anything into a protocol line, and writing it out again reads the same.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/net/irc_url.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

std::string percentEncoded(std::string_view text) {
    std::string out;
    for (const char c : text) {
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
        out += escaped;
    }
    return out;
}

}  // namespace

void fuzzIrcUrl(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<IrcUrl> url = parseIrcUrl(text);
    if (!url) return;
    require(!url->host.empty() && url->host.find_first_of("[]/@ \r\n") == std::string::npos,
            "a host is a name without separators", text);
    // Only an IPv6 literal holds colons; it is written back in brackets.
    const bool ipv6 = url->host.find(':') != std::string::npos;
    require(url->port >= 1, "a port is 1 to 65535", text);
    require(url->channel.find_first_of(std::string_view(" ,\r\n\x07\0", 6)) == std::string::npos,
            "a channel from an address holds no separator or line break", text);
    require(url->channel.empty() ||
                std::string_view("#&+!").find(url->channel[0]) != std::string_view::npos,
            "a channel from an address starts with its prefix", text);

    const std::string host = ipv6 ? "[" + url->host + "]" : url->host;
    const std::string again = std::string(url->tls ? "ircs://" : "irc://") + host + ":" +
                              std::to_string(url->port) + "/" + percentEncoded(url->channel);
    const std::optional<IrcUrl> reread = parseIrcUrl(again);
    require(reread && reread->host == url->host && reread->port == url->port &&
                reread->tls == url->tls && reread->channel == url->channel,
            "an address written out reads the same", text);
}

}  // namespace nalvo::fuzz
