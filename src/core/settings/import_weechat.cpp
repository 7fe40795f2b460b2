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
    std::string password;
    std::string saslMechanism;
    std::string saslUser;
    std::string saslPassword;
};

// Nicknames, user name and real name: from "server_default" or one server. The defaults are
// read first; a server's own fill only what they leave empty.
bool readIdentityOption(std::string_view option, const std::string& value, ImportedSettings& out) {
    if (option == "nicks") {
        std::string_view rest = value;
        while (!rest.empty()) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            addUnique(out.nicks, rest.substr(0, comma));
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    } else if (option == "username") {
        fillIdentity(out.ident, value);
    } else if (option == "realname") {
        fillIdentity(out.realName, value);
    } else {
        return false;
    }
    return true;
}

// A password given as "${sec.data.name}" lives in WeeChat's encrypted store, out of reach.
bool isSecuredData(std::string_view value) {
    return value.starts_with("${");
}

std::string password(const std::string& value, const std::string& server, ImportedSettings& out) {
    if (!isSecuredData(value)) return value;
    out.skipped.add("password", "kept in WeeChat's secured data", server);
    return {};
}

}  // namespace

void readWeechatIrc(std::string_view text, ImportedSettings& out) {
    std::string section;
    std::vector<std::string> order;
    std::map<std::string, WeechatServer> servers;
    // Server options other than the address, read after the defaults whatever their order.
    std::vector<std::pair<std::string, std::string>> identities;
    while (!text.empty() && !stopRequested(out)) {
        const std::string_view line = trimBlanks(takeTextLine(text));
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            section = close == std::string_view::npos ? "" : std::string(line.substr(1, close - 1));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            skipLine(out);
            continue;
        }
        const std::string name = trimmed(line.substr(0, equals));
        const std::string value = unquoted(line.substr(equals + 1));
        if (section == "server_default") {
            if (!value.empty()) readIdentityOption(name, value, out);
            continue;
        }
        if (section != "server") continue;
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || dot == 0) {
            skipLine(out);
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
        else if (option == "password")
            entry.password = value;
        else if (option == "sasl_mechanism")
            entry.saslMechanism = value;
        else if (option == "sasl_username")
            entry.saslUser = value;
        else if (option == "sasl_password")
            entry.saslPassword = value;
        else if (!value.empty())
            identities.emplace_back(option, value);
    }
    for (const auto& [option, value] : identities)
        readIdentityOption(option, value, out);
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
            out.skipped.add("server", "no address", name);
            continue;
        }
        std::string port = slash == std::string_view::npos ? "" : trimmed(first.substr(slash + 1));
        if (port.empty()) port = entry.tls ? "6697" : "6667";
        server.ports = (entry.tls && port.front() != '+' ? "+" : "") + port;
        server.channels = channelsWithKeys(entry.autojoin);
        server.password = password(entry.password, name, out);
        // "plain" is WeeChat's default mechanism: a user name alone asks for it.
        if (!entry.saslUser.empty() || !entry.saslMechanism.empty()) {
            server.sasl.mechanism = offeredSaslMechanism(
                entry.saslMechanism.empty() ? "plain" : entry.saslMechanism, name, out);
            if (!server.sasl.mechanism.empty()) {
                server.sasl.account = entry.saslUser;
                server.sasl.password = password(entry.saslPassword, name, out);
            }
        }
        keepServer(out, std::move(server));
    }
}

}  // namespace nalvo
