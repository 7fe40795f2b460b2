#include "core/net/irc_url.h"

#include <algorithm>
#include <cctype>

#include "core/common/server_address.h"

namespace nalvo {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string percentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

std::optional<IrcUrl> parseIrcUrl(std::string_view text) {
    IrcUrl url;
    if (startsWithNoCase(text, "ircs://")) {
        url.tls = true;
        url.port = 6697;
        text.remove_prefix(7);
    } else if (startsWithNoCase(text, "irc://")) {
        text.remove_prefix(6);
    } else {
        return std::nullopt;
    }

    const std::size_t slash = text.find('/');
    std::string_view authority = text.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? "" : text.substr(slash + 1);

    // A literal IPv6 address stands in brackets: irc://[::1]:6667/#c.
    std::string_view bracketed;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        bracketed = authority.substr(1, close - 1);
        if (!isIpv6Literal(bracketed)) return std::nullopt;
        authority.remove_prefix(close + 1);
        if (!authority.empty() && authority.front() != ':') return std::nullopt;
    }
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            return std::nullopt;
        const int number = std::stoi(std::string(port));
        if (number < 1 || number > 65535) return std::nullopt;
        url.port = static_cast<std::uint16_t>(number);
        url.portGiven = true;
        authority = authority.substr(0, colon);
    }
    if (!bracketed.empty()) {
        url.host = std::string(bracketed);
    } else {
        if (!isHostName(authority)) return std::nullopt;
        url.host = std::string(authority);
    }

    // Anything after a comma or a query is an option we do not use.
    path = path.substr(0, std::min(path.find(','), path.find('?')));
    std::string channel = percentDecode(path);
    // A channel name never holds these; taking them would let the URL inject protocol lines.
    if (channel.find_first_of(std::string_view(" ,\r\n\x07\0", 6)) != std::string::npos)
        return std::nullopt;
    if (!channel.empty() && channel.find_first_of("#&+!") != 0) channel = "#" + channel;
    url.channel = channel;
    return url;
}

std::optional<IrcUrl> parseServerAddress(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (startsWithNoCase(text, "irc://") || startsWithNoCase(text, "ircs://"))
        return parseIrcUrl(text);
    IrcUrl url;
    std::string_view host = text;
    std::string_view port;
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = text.substr(1, close - 1);
        if (!isIpv6Literal(host)) return std::nullopt;
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) return std::nullopt;
        if (!rest.empty()) port = rest.substr(1);
        if (!rest.empty() && port.empty()) return std::nullopt;
    } else {
        const std::size_t colon = text.find(':');
        if (colon != std::string_view::npos) {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
            if (port.empty()) return std::nullopt;
        }
        if (!isHostName(host)) return std::nullopt;
    }
    if (!port.empty()) {
        const std::optional<PortEntry> entry = readPortEntry(port);
        if (!entry) return std::nullopt;
        url.port = static_cast<std::uint16_t>(entry->port);
        url.tls = entry->tls;
        url.portGiven = true;
    }
    url.host = std::string(host);
    return url;
}

}  // namespace nalvo
