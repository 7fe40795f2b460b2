// HexChat keeps its networks in "servlist.conf": a block per network starting with "N=name",
// one letter and "=" per line ("S=host/port", "J=channels", "I=nick"...), and its other
// settings in "hexchat.conf" as "name = value" lines.
#include <algorithm>

#include "core/common/text.h"
#include "core/settings/import_readers.h"

namespace nalvo {

namespace {

bool isChannelStart(char c) {
    return c == '#' || c == '&' || c == '+' || c == '!';
}

// "host/port", "host/+port" (TLS) or "host" alone (ports left empty).
void readHostAndPort(std::string_view value, ImportedServer& server) {
    const std::size_t slash = value.rfind('/');
    server.host = trimmed(value.substr(0, slash));
    server.ports = slash == std::string_view::npos ? "" : trimmed(value.substr(slash + 1));
}

}  // namespace

std::vector<std::string> channelsWithKeys(std::string_view value) {
    value = trimBlanks(value);
    const std::size_t blank = value.find(' ');
    const std::string_view names = value.substr(0, blank);
    std::string_view keys = blank == std::string_view::npos ? "" : value.substr(blank + 1);
    std::vector<std::string> channels;
    std::string_view rest = names;
    while (!rest.empty()) {
        const std::size_t comma = std::min(rest.find(','), rest.size());
        const std::string_view name = trimBlanks(rest.substr(0, comma));
        rest.remove_prefix(std::min(comma + 1, rest.size()));
        if (name.empty()) continue;
        // "J=#channel,key": a word that is no channel is the key of the one before it.
        if (!isChannelStart(name.front())) {
            if (!channels.empty() && channels.back().find(' ') == std::string::npos)
                channels.back() += " " + std::string(name);
            continue;
        }
        std::string channel(name);
        const std::size_t keyEnd = std::min(keys.find(','), keys.size());
        const std::string_view key = trimBlanks(keys.substr(0, keyEnd));
        keys.remove_prefix(std::min(keyEnd + 1, keys.size()));
        if (!key.empty()) channel += " " + std::string(key);
        channels.push_back(channel);
    }
    return channels;
}

namespace {

// A network's flags ("F="): bit 4 asks for TLS on every server of the network.
constexpr unsigned kUseTlsFlag = 4;
// Login types ("L="): 0 (or none) and 7 send the password with PASS, 6 is a SASL PLAIN login;
// the others (NickServ, challenges) are nothing this client does at connect.
constexpr int kLoginDefault = 0;
constexpr int kLoginSasl = 6;
constexpr int kLoginPass = 7;

// A network block as read so far; kept once the block ends, if it named a server.
struct Network {
    ImportedServer server;
    bool named = false;  // an "N=" line started it
    bool tls = false;
    int login = kLoginDefault;
    std::string user;
    std::string password;
};

int number(std::string_view value) {
    int out = 0;
    for (const char c : value) {
        if (c < '0' || c > '9' || out > 100000) return -1;
        out = out * 10 + (c - '0');
    }
    return value.empty() ? -1 : out;
}

void finishNetwork(Network& network, ImportedSettings& out) {
    if (!network.named) return;
    ImportedServer& server = network.server;
    if (server.host.empty()) {
        out.skipped.add("network", "no server", server.name);
        network = Network{};
        return;
    }
    if (server.ports.empty()) server.ports = network.tls ? "6697" : "6667";
    if (network.tls && !server.ports.starts_with('+')) server.ports.insert(0, "+");
    if (!network.password.empty()) {
        if (network.login == kLoginSasl) {
            server.sasl.mechanism = "PLAIN";
            server.sasl.account = network.user.empty() ? out.ident : network.user;
            server.sasl.password = network.password;
        } else if (network.login == kLoginDefault || network.login == kLoginPass) {
            server.password = network.password;
        } else {
            out.skipped.add("password", "a login this client does not have", server.name);
        }
    }
    keepServer(out, std::move(server));
    network = Network{};
}

}  // namespace

void readHexchatServlist(std::string_view text, ImportedSettings& out) {
    Network network;
    while (!text.empty() && !stopRequested(out)) {
        const std::string_view line = trimBlanks(takeTextLine(text));
        if (line.empty()) continue;
        if (line.size() < 2 || line[1] != '=') {
            skipLine(out);
            continue;
        }
        const std::string_view value = trimBlanks(line.substr(2));
        switch (line[0]) {
            case 'N':
                finishNetwork(network, out);
                network.named = true;
                network.server.name = std::string(value);
                break;
            case 'S':
                // Further servers of the network: the first is the one kept.
                if (network.server.host.empty()) readHostAndPort(value, network.server);
                break;
            case 'J':
                for (std::string& channel : channelsWithKeys(value))
                    network.server.channels.push_back(std::move(channel));
                break;
            case 'I':
            case 'i':
                addUnique(out.nicks, value);
                break;
            case 'U':
                network.user = std::string(value);
                fillIdentity(out.ident, value);
                break;
            case 'R':
                fillIdentity(out.realName, value);
                break;
            case 'P':
                network.password = std::string(value);
                break;
            case 'L':
                network.login = number(value);
                break;
            case 'F':
                network.tls =
                    (static_cast<unsigned>(std::max(number(value), 0)) & kUseTlsFlag) != 0;
                break;
            default:
                break;  // encodings, commands, the selected server: nothing kept per server
        }
    }
    finishNetwork(network, out);
}

void readHexchatConf(std::string_view text, ImportedSettings& out) {
    while (!text.empty()) {
        const std::string_view line = trimBlanks(takeTextLine(text));
        if (line.empty() || line.front() == '#') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            skipLine(out);
            continue;
        }
        const std::string_view name = trimBlanks(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        if (name == "irc_nick1" || name == "irc_nick2" || name == "irc_nick3")
            addUnique(out.nicks, value);
        else if (name == "irc_user_name" && !value.empty())
            out.ident = value;
        else if (name == "irc_real_name" && !value.empty())
            out.realName = value;
    }
}

}  // namespace nalvo
