#include "core/settings/settings_import.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "core/common/command_text.h"
#include "core/common/delimiters.h"
#include "core/common/text.h"
#include "core/settings/import_readers.h"
#include "core/settings/ini_file.h"
#include "core/settings/server_record.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

// Settings files are small; anything far larger is not one and is read only this far.
constexpr std::streamsize kMaxFileBytes = 16 * 1024 * 1024;

enum class Reader { None, MircN, MircSv, ServerMaster, EarlierRelease, HexChat, Irssi, WeeChat };

Reader readerFor(std::string_view client) {
    if (client.starts_with("Mirc"))
        return client == "Mirc 4.52" || client == "Mirc 4.10" ? Reader::MircSv : Reader::MircN;
    if (client == "NalvoIRC 1.24") return Reader::ServerMaster;
    if (client.starts_with("NalvoIRC 1.2")) return Reader::EarlierRelease;
    if (client == "HexChat") return Reader::HexChat;
    if (client == "irssi") return Reader::Irssi;
    if (client == "WeeChat") return Reader::WeeChat;
    return Reader::None;
}

// Other clients' files were often written on systems that ignore case: "MIRC.INI" is
// "mirc.ini".
std::optional<std::string> readFileNoCase(const std::filesystem::path& folder,
                                          std::string_view name) {
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (!equalsNoCase(item.path().filename().string(), name)) continue;
        if (!item.is_regular_file(error)) continue;
        std::ifstream file(item.path(), std::ios::binary);
        if (!file) return std::nullopt;
        std::string text(static_cast<std::size_t>(kMaxFileBytes), '\0');
        file.read(text.data(), kMaxFileBytes);
        text.resize(static_cast<std::size_t>(file.gcount()));
        return text;
    }
    return std::nullopt;
}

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

}  // namespace

const std::vector<std::string>& importClientNames() {
    static const std::vector<std::string> names = {
        "Mirc 5.02",     "Mirc 5.00",     "Mirc 4.72",     "Mirc 4.70",     "Mirc 4.52",
        "Mirc 4.50",     "Mirc 4.10",     "NalvoIRC 1.24", "NalvoIRC 1.23", "NalvoIRC 1.22",
        "NalvoIRC 1.21", "NalvoIRC 1.20", "HexChat",       "irssi",         "WeeChat"};
    return names;
}

std::optional<ImportedSettings> readImport(std::string_view clientName,
                                           const std::filesystem::path& folder) {
    ImportedSettings out;
    switch (const Reader reader = readerFor(clientName)) {
        case Reader::MircN:
        case Reader::MircSv: {
            const auto mirc = readFileNoCase(folder, "mirc.ini");
            if (!mirc) return std::nullopt;
            readMircSettings(IniFile::parse(*mirc), out);
            if (const auto servers = readFileNoCase(folder, "servers.ini"))
                readMircServers(IniFile::parse(*servers), reader == Reader::MircN ? "n" : "sv",
                                out);
            return out;
        }
        case Reader::ServerMaster: {
            const auto text = readFileNoCase(folder, "servmstr.ini");
            if (!text) return std::nullopt;
            readServerMaster(IniFile::parse(*text), out);
            return out;
        }
        case Reader::EarlierRelease: {
            const auto text = readFileNoCase(folder, "nalvoirc.ini");
            if (!text) return std::nullopt;
            readEarlierRelease(IniFile::parse(*text), out);
            return out;
        }
        case Reader::HexChat: {
            const auto servlist = readFileNoCase(folder, "servlist.conf");
            const auto conf = readFileNoCase(folder, "hexchat.conf");
            if (!servlist && !conf) return std::nullopt;
            if (conf) readHexchatConf(*conf, out);
            if (servlist) readHexchatServlist(*servlist, out);
            return out;
        }
        case Reader::Irssi: {
            const auto text = readFileNoCase(folder, "config");
            if (!text) return std::nullopt;
            readIrssiConfig(*text, out);
            return out;
        }
        case Reader::WeeChat: {
            const auto text = readFileNoCase(folder, "irc.conf");
            if (!text) return std::nullopt;
            readWeechatIrc(*text, out);
            return out;
        }
        case Reader::None:
            break;
    }
    return std::nullopt;
}

std::string applyImport(const ImportedSettings& imported, std::string_view clientName,
                        ServerTree& servers, Settings& settings) {
    std::size_t serverCount = 0;
    std::size_t channelCount = 0;
    std::size_t skipped = static_cast<std::size_t>(imported.skipped);
    std::vector<std::string> refused;
    ServerNode* folder = nullptr;
    for (const ImportedServer& server : imported.servers) {
        const std::string host = oneLine(server.host);
        if (host.empty()) {
            ++skipped;
            continue;
        }
        if (folder == nullptr) {
            folder = &servers.addFolder(servers.root());
            servers.rename(*folder, oneLine("Imported " + std::string(clientName)));
        }
        ServerRecord record;
        record.name = oneLine(server.name);
        if (record.name.empty()) record.name = host;
        record.address = host;
        record.ports = oneLine(server.ports.empty() ? "6667" : server.ports);
        for (const std::string& autoJoin : server.channels) {
            std::string channel = oneLine(autoJoin);
            if (!isPlainAutoJoin(channel)) {
                refused.push_back(std::move(channel));
                continue;
            }
            if (!record.commands.empty()) record.commands += kCommandSeparator;
            record.commands += "/join " + channel;
            ++channelCount;
        }
        ServerNode& node = servers.addServer(*folder);
        servers.rename(node, record.name);
        servers.setRecord(node, record);
        ++serverCount;
    }

    const std::size_t nicksBefore = settings.user.nicks.size();
    for (const std::string& nick : imported.nicks)
        addUnique(settings.user.nicks, oneLine(nick));
    std::vector<std::string> notify;
    std::string_view stored = settings.notify.notifies;
    while (!stored.empty()) {
        const std::size_t comma = std::min(stored.find(','), stored.size());
        addUnique(notify, stored.substr(0, comma));
        stored.remove_prefix(std::min(comma + 1, stored.size()));
    }
    const std::size_t notifyBefore = notify.size();
    for (const std::string& nick : imported.notify) {
        // A comma would split one entry into two.
        std::string entry = oneLine(nick);
        std::replace(entry.begin(), entry.end(), ',', ' ');
        addUnique(notify, entry);
    }
    if (notify.size() > notifyBefore) {
        settings.notify.notifies.clear();
        for (const std::string& nick : notify)
            settings.notify.notifies += (settings.notify.notifies.empty() ? "" : ",") + nick;
    }
    if (!imported.realName.empty()) settings.user.name = oneLine(imported.realName);
    if (!imported.email.empty()) settings.user.email = oneLine(imported.email);
    if (!imported.ident.empty()) settings.user.identd = oneLine(imported.ident);

    std::string report =
        "Imported " + counted(serverCount, "server", "servers") + ", " +
        counted(settings.user.nicks.size() - nicksBefore, "nickname", "nicknames") + ", " +
        counted(channelCount, "auto-join channel", "auto-join channels") + " and " +
        counted(notify.size() - notifyBefore, "notify entry", "notify entries") + ".";
    if (skipped > 0)
        report += " " + counted(skipped, "entry", "entries") + " not understood were skipped.";
    if (!refused.empty()) {
        report += " Skipped " + counted(refused.size(), "auto-join channel", "auto-join channels") +
                  " that would have run commands: ";
        for (std::size_t i = 0; i < refused.size(); ++i)
            report += (i > 0 ? ", " : "") + refused[i];
        report += ".";
    }
    return report;
}

}  // namespace nalvo
