// HexChat keeps its networks in "servlist.conf": a block per network starting with "N=name",
// one letter and "=" per line ("S=host/port", "J=channels", "I=nick"...), and its other
// settings in "hexchat.conf" as "name = value" lines.
#include "core/common/text.h"
#include "core/settings/import_readers.h"

namespace nalvo {

namespace {

bool isChannelStart(char c) {
    return c == '#' || c == '&' || c == '+' || c == '!';
}

// "host/port", "host/+port" (TLS) or "host" alone.
void readHostAndPort(std::string_view value, ImportedServer& server) {
    const std::size_t slash = value.rfind('/');
    server.host = trimmed(value.substr(0, slash));
    server.ports = slash == std::string_view::npos ? "6667" : trimmed(value.substr(slash + 1));
    if (server.ports.empty()) server.ports = "6667";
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

void readHexchatServlist(std::string_view text, ImportedSettings& out) {
    ImportedServer* network = nullptr;
    ImportedServer pending;  // a network is kept once it names a server
    while (!text.empty()) {
        const std::string_view line = trimBlanks(takeTextLine(text));
        if (line.empty()) continue;
        if (line.size() < 2 || line[1] != '=') {
            ++out.skipped;
            continue;
        }
        const std::string_view value = trimBlanks(line.substr(2));
        switch (line[0]) {
            case 'N':
                network = nullptr;
                pending = ImportedServer{};
                pending.name = std::string(value);
                break;
            case 'S':
                if (network != nullptr) break;  // further servers of the network: the first is used
                readHostAndPort(value, pending);
                if (pending.host.empty()) break;
                out.servers.push_back(pending);
                network = &out.servers.back();
                break;
            case 'J':
                for (const std::string& channel : channelsWithKeys(value))
                    (network ? network->channels : pending.channels).push_back(channel);
                break;
            case 'I':
            case 'i':
                addUnique(out.nicks, value);
                break;
            default:
                break;  // flags, encodings, logins: nothing this client keeps per network
        }
    }
}

void readHexchatConf(std::string_view text, ImportedSettings& out) {
    while (!text.empty()) {
        const std::string_view line = trimBlanks(takeTextLine(text));
        if (line.empty() || line.front() == '#') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            ++out.skipped;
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
