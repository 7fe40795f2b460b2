// WeeChat keeps its IRC servers in "irc.conf": "[section]" headers and "name = value" lines.
// In the "server" section every option is "<server>.<option>"; "server_default" holds the
// values used by servers that set none.
#include <map>

#include "core/common/text.h"
#include "core/settings/import_readers.h"

namespace nalvo {

namespace {

// A value as written: a quoted string with backslash escapes, or a bare word.
std::string unquoted(std::string_view value) {
    value = trimBlanks(value);
    if (value.empty() || value.front() != '"') return std::string(value);
    std::string out;
    for (std::size_t at = 1; at < value.size(); ++at) {
        if (value[at] == '"') break;
        if (value[at] == '\\' && at + 1 < value.size()) ++at;
        out += value[at];
    }
    return out;
}

struct WeechatServer {
    std::string addresses;
    bool tls = false;
    std::string autojoin;
};

}  // namespace

void readWeechatIrc(std::string_view text, ImportedSettings& out) {
    std::string section;
    std::vector<std::string> order;
    std::map<std::string, WeechatServer> servers;
    while (!text.empty()) {
        const std::string_view line = trimBlanks(takeTextLine(text));
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            section = close == std::string_view::npos ? "" : std::string(line.substr(1, close - 1));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            ++out.skipped;
            continue;
        }
        const std::string name = trimmed(line.substr(0, equals));
        const std::string value = unquoted(line.substr(equals + 1));
        if (section == "server_default") {
            if (name == "nicks") {
                std::string_view rest = value;
                while (!rest.empty()) {
                    const std::size_t comma = std::min(rest.find(','), rest.size());
                    addUnique(out.nicks, rest.substr(0, comma));
                    rest.remove_prefix(std::min(comma + 1, rest.size()));
                }
            } else if (name == "username" && !value.empty()) {
                out.ident = value;
            } else if (name == "realname" && !value.empty()) {
                out.realName = value;
            }
            continue;
        }
        if (section != "server") continue;
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || dot == 0) {
            ++out.skipped;
            continue;
        }
        const std::string server = name.substr(0, dot);
        const std::string option = name.substr(dot + 1);
        if (!servers.contains(server)) order.push_back(server);
        WeechatServer& entry = servers[server];
        if (option == "addresses")
            entry.addresses = value;
        else if (option == "tls" || option == "ssl")
            entry.tls = value == "on";
        else if (option == "autojoin")
            entry.autojoin = value;
    }
    for (const std::string& name : order) {
        const WeechatServer& entry = servers[name];
        // "host/port,host2/port2": the first address is the server's.
        const std::string_view first =
            trimBlanks(std::string_view(entry.addresses).substr(0, entry.addresses.find(',')));
        const std::size_t slash = first.rfind('/');
        ImportedServer server;
        server.name = name;
        server.host = trimmed(first.substr(0, slash));
        if (server.host.empty()) {
            ++out.skipped;
            continue;
        }
        std::string port = slash == std::string_view::npos ? "" : trimmed(first.substr(slash + 1));
        if (port.empty()) port = entry.tls ? "6697" : "6667";
        server.ports = (entry.tls && port.front() != '+' ? "+" : "") + port;
        server.channels = channelsWithKeys(entry.autojoin);
        out.servers.push_back(server);
    }
}

}  // namespace nalvo
