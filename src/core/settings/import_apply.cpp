// Adding what an import read to the running lists, each value checked as the editors check it.
#include <algorithm>
#include <optional>
#include <set>
#include <unordered_set>

#include "core/common/command_text.h"
#include "core/common/delimiters.h"
#include "core/common/text.h"
#include "core/common/utf8_cut.h"
#include "core/settings/field_rules.h"
#include "core/settings/server_passwords.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "core/settings/settings_import.h"

namespace nalvo {

namespace {

// Text that goes into the server list file, whose lines and indentation must not break: control
// characters become blanks, and a text of blanks alone is no text.
std::string oneLine(std::string_view text) {
    std::string out;
    for (const char c : text)
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    return trimmed(out);
}

bool isChannelStart(char c) {
    return c == '#' || c == '&' || c == '+' || c == '!';
}

// An auto-join channel is kept only when "/join " + channel is that one command: a channel
// name and at most one key, neither adding commands, channels (a comma, "0") or parameters.
bool isPlainAutoJoin(std::string_view channel) {
    if (channel.empty() || !isChannelStart(channel.front()) || !isInertInCommand(channel))
        return false;
    if (channel.find(',') != std::string_view::npos) return false;
    const std::size_t blank = channel.find(' ');
    return blank == std::string_view::npos ||
           channel.substr(blank + 1).find(' ') == std::string_view::npos;
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::size_t limit(int field) {
    return static_cast<std::size_t>(field);
}

// Two entries are one server when they reach the same account the same way: a bouncer's
// entries share host and port and differ in password or SASL account.
std::string sameServerKey(const ServerRecord& record) {
    const char sep = kFieldSeparator;
    return toLowerAscii(record.address) + sep + record.ports + sep + record.password + sep +
           record.sasl.account;
}

void collectServerKeys(const ServerTree& tree, const ServerNode& node,
                       std::unordered_set<std::string>& keys) {
    if (tree.kind(node) == ServerNodeKind::Server) keys.insert(sameServerKey(tree.record(node)));
    for (const auto& child : node.children)
        collectServerKeys(tree, *child, keys);
}

bool isOfferedMechanism(std::string_view mechanism) {
    for (const char* offered : kSaslMechanisms)
        if (mechanism == offered) return true;
    return false;
}

// The SASL login as the server editor would take it; a login it would refuse is left out.
SaslAccount checkedSasl(const SaslAccount& sasl, const std::string& server, ImportSkips& skips) {
    if (sasl.mechanism.empty()) return {};
    std::string problem;
    if (!isOfferedMechanism(sasl.mechanism))
        problem = "mechanism " + sasl.mechanism + " not offered";
    else if (sasl.mechanism != "EXTERNAL" && sasl.account.empty())
        problem = "no account";
    else if (std::string account =
                 lengthProblem(sasl.account, limit(ServerFieldLimits::kSaslAccount));
             !account.empty())
        problem = "account " + account;
    else if (std::string password =
                 lengthProblem(sasl.password, limit(ServerFieldLimits::kSaslPassword));
             !password.empty())
        problem = "password " + password;
    if (problem.empty()) return sasl;
    skips.add("SASL login", problem, server);
    return {};
}

struct CheckedServer {
    ServerRecord record;
    std::size_t channels = 0;
};

// The server as the server editor would take it, or nothing when the editor would refuse its
// address or ports. Fields it would refuse on their own (a password, a channel) are left out.
std::optional<CheckedServer> checkedServer(const ImportedServer& server, ImportSkips& skips) {
    CheckedServer checked;
    ServerRecord& record = checked.record;
    record.address = oneLine(server.host);
    const std::string shownName = record.address.empty() ? oneLine(server.name) : record.address;
    if (std::string problem = serverAddressProblem(record.address); !problem.empty()) {
        skips.add("server", problem, shownName);
        return std::nullopt;
    }
    record.ports = oneLine(server.ports.empty() ? "6667" : server.ports);
    if (std::string problem = portListProblem(record.ports); !problem.empty()) {
        skips.add("server", problem, record.address + " " + record.ports);
        return std::nullopt;
    }
    // The editor's name field holds this much of a longer name.
    record.name =
        std::string(utf8Prefix(cleanNodeText(server.name), limit(ServerFieldLimits::kName)));
    if (record.name.empty()) record.name = record.address;
    if (std::string problem = lengthProblem(server.password, limit(ServerFieldLimits::kPassword));
        !problem.empty())
        skips.add("server password", problem, record.address);  // the password is never shown
    else
        record.password = server.password;
    record.sasl = checkedSasl(server.sasl, record.address, skips);

    std::set<std::string> joined;
    for (const std::string& autoJoin : server.channels) {
        const std::string channel = oneLine(autoJoin);
        if (!isPlainAutoJoin(channel)) {
            skips.add("auto-join channel", "would run commands", channel);
            continue;
        }
        if (!joined.insert(toLowerAscii(channel.substr(0, channel.find(' ')))).second) {
            skips.add("auto-join channel", "listed more than once", channel);
            continue;
        }
        const std::string command =
            (record.commands.empty() ? "" : std::string(kCommandSeparator)) + "/join " + channel;
        if (!lengthProblem(record.commands + command, limit(ServerFieldLimits::kCommands))
                 .empty()) {
            skips.add("auto-join channel",
                      "the connect commands hold " + std::to_string(ServerFieldLimits::kCommands) +
                          " characters",
                      channel);
            continue;
        }
        record.commands += command;
        ++checked.channels;
    }
    return checked;
}

// Sets an identity field unless the identity panel would refuse the value.
void setIdentity(std::string& field, const std::string& imported, std::size_t most,
                 const char* what, ImportSkips& skips) {
    const std::string value = oneLine(imported);
    if (value.empty()) return;
    if (std::string problem = lengthProblem(value, most); !problem.empty())
        skips.add(what, problem, value);
    else
        field = value;
}

}  // namespace

std::string applyImport(const ImportedSettings& imported, std::string_view clientName,
                        ServerTree& servers, Settings& settings, PasswordKeeper* passwords) {
    ImportSkips skips = imported.skipped;
    std::size_t serverCount = 0;
    std::size_t channelCount = 0;
    std::unordered_set<std::string> known;
    collectServerKeys(servers, servers.root(), known);
    std::set<std::string> takenKeys;
    const bool stow = passwords && passwords->storeAvailable();
    if (stow) takenKeys = serverPasswordKeys(servers);
    servers.changeAtOnce([&] {
        ServerNode* folder = nullptr;
        for (const ImportedServer& server : imported.servers) {
            std::optional<CheckedServer> checked = checkedServer(server, skips);
            if (!checked) continue;
            if (!known.insert(sameServerKey(checked->record)).second) {
                skips.add("server", "listed already", checked->record.address);
                continue;
            }
            if (folder == nullptr) {
                folder = &servers.addFolder(servers.root());
                servers.rename(*folder, cleanNodeText("Imported " + std::string(clientName)));
            }
            ServerRecord record = std::move(checked->record);
            // Where the server editor keeps passwords, these go too: never plain beside a store.
            if (stow) record = stowServerPasswords(std::move(record), takenKeys, *passwords);
            ServerNode& node = servers.addServer(*folder);
            servers.setRecord(node, record);
            ++serverCount;
            channelCount += checked->channels;
        }
    });

    std::unordered_set<std::string> knownNicks;
    for (const std::string& nick : settings.user.nicks)
        knownNicks.insert(toLowerAscii(nick));
    const std::size_t nicksBefore = settings.user.nicks.size();
    for (const std::string& candidate : imported.nicks) {
        const std::string nick = oneLine(candidate);
        if (std::string problem = nicknameProblem(nick); !problem.empty())
            skips.add("nickname", problem, nick);
        else if (knownNicks.insert(toLowerAscii(nick)).second)
            settings.user.nicks.push_back(nick);
    }

    std::vector<std::string> notify;
    std::unordered_set<std::string> knownNotify;
    std::string_view stored = settings.notify.notifies;
    while (!stored.empty()) {
        const std::size_t comma = std::min(stored.find(','), stored.size());
        const std::string entry = trimmed(stored.substr(0, comma));
        if (!entry.empty() && knownNotify.insert(toLowerAscii(entry)).second)
            notify.push_back(entry);
        stored.remove_prefix(std::min(comma + 1, stored.size()));
    }
    const std::size_t notifyBefore = notify.size();
    for (const std::string& nick : imported.notify) {
        // A comma would split one entry into two.
        std::string entry = oneLine(nick);
        std::replace(entry.begin(), entry.end(), ',', ' ');
        if (entry.empty()) continue;
        if (std::string problem = lengthProblem(entry, IdentityFieldLimits::kNick);
            !problem.empty())
            skips.add("notify entry", problem, entry);
        else if (knownNotify.insert(toLowerAscii(entry)).second)
            notify.push_back(entry);
    }
    if (notify.size() > notifyBefore) {
        settings.notify.notifies.clear();
        for (const std::string& nick : notify)
            settings.notify.notifies += (settings.notify.notifies.empty() ? "" : ",") + nick;
    }
    setIdentity(settings.user.name, imported.realName, IdentityFieldLimits::kRealName, "real name",
                skips);
    setIdentity(settings.user.email, imported.email, IdentityFieldLimits::kEmail, "e-mail", skips);
    setIdentity(settings.user.identd, imported.ident, IdentityFieldLimits::kIdentd, "identd",
                skips);

    std::string report =
        "Imported " + counted(serverCount, "server", "servers") + ", " +
        counted(settings.user.nicks.size() - nicksBefore, "nickname", "nicknames") + ", " +
        counted(channelCount, "auto-join channel", "auto-join channels") + " and " +
        counted(notify.size() - notifyBefore, "notify entry", "notify entries") + ".";
    if (skips.count() > 0)
        report += " Skipped " + std::to_string(skips.count()) + ": " + skips.text() + ".";
    return report;
}

}  // namespace nalvo
