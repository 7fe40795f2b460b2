#include "core/settings/settings_import.h"

#include <fstream>
#include <system_error>

#include "core/common/text.h"
#include "core/settings/import_readers.h"
#include "core/settings/ini_file.h"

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

// Reads the reader's files into out; false when the folder holds none of them.
bool readFiles(Reader reader, const std::filesystem::path& folder, ImportedSettings& out) {
    switch (reader) {
        case Reader::MircN:
        case Reader::MircSv: {
            const auto mirc = readFileNoCase(folder, "mirc.ini");
            if (!mirc) return false;
            readMircSettings(IniFile::parse(*mirc), out);
            if (const auto servers = readFileNoCase(folder, "servers.ini"))
                readMircServers(IniFile::parse(*servers), reader == Reader::MircN ? "n" : "sv",
                                out);
            return true;
        }
        case Reader::ServerMaster: {
            const auto text = readFileNoCase(folder, "servmstr.ini");
            if (!text) return false;
            readServerMaster(IniFile::parse(*text), out);
            return true;
        }
        case Reader::EarlierRelease: {
            const auto text = readFileNoCase(folder, "nalvoirc.ini");
            if (!text) return false;
            readEarlierRelease(IniFile::parse(*text), out);
            return true;
        }
        case Reader::HexChat: {
            const auto servlist = readFileNoCase(folder, "servlist.conf");
            const auto conf = readFileNoCase(folder, "hexchat.conf");
            if (!servlist && !conf) return false;
            if (conf) readHexchatConf(*conf, out);
            if (servlist) readHexchatServlist(*servlist, out);
            return true;
        }
        case Reader::Irssi: {
            const auto text = readFileNoCase(folder, "config");
            if (!text) return false;
            readIrssiConfig(*text, out);
            return true;
        }
        case Reader::WeeChat: {
            const auto text = readFileNoCase(folder, "irc.conf");
            if (!text) return false;
            readWeechatIrc(*text, out);
            return true;
        }
        case Reader::None:
            break;
    }
    return false;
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
                                           const std::filesystem::path& folder,
                                           ImportProgress* progress) {
    ImportedSettings out;
    out.progress = progress;
    if (!readFiles(readerFor(clientName), folder, out)) return std::nullopt;
    dropRepeats(out.nicks);
    dropRepeats(out.notify);
    out.progress = nullptr;
    return out;
}

}  // namespace nalvo
