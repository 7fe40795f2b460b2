// Readers for mIRC's and earlier NalvoIRC releases' INI files.
#include <optional>
#include <string>

#include "core/common/server_address.h"
#include "core/common/text.h"
#include "core/settings/import_readers.h"
#include "core/settings/ini_file.h"

namespace nalvo {

namespace {

// Keys that are missing read as this, so that a missing key and an empty one differ.
constexpr std::string_view kEnd = "endofini";
// Numbered lists are read this far at most, whatever a damaged count says.
constexpr int kMaxNumbered = 10000;

// sentinel is also the default passed to readString, so a missing key and a value equal to the
// sentinel (a placeholder such as "YourNick1") both read as "".
std::string readKey(const IniFile& file, std::string_view section, std::string_view key,
                    std::string_view sentinel) {
    const std::string value = file.readString(section, key, sentinel);
    return value == sentinel ? std::string() : trimmed(value);
}

// A missing key reads as "0", and any non-digit, a sign included, gives 0. The count is capped as
// it grows: "12345" stops at 12345 > 10000 and gives 10000.
int readCount(const IniFile& file, std::string_view section, std::string_view key) {
    const std::string text = trimmed(file.readString(section, key, "0"));
    int count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        count = count * 10 + (c - '0');
        if (count > kMaxNumbered) return kMaxNumbered;
    }
    return count;
}

// The text before marker, and text moved past marker; without the marker the field is empty
// and text stays as it is.
std::string takeUntil(std::string_view& text, std::string_view marker) {
    const std::size_t at = text.find(marker);
    if (at == std::string_view::npos) return {};
    std::string field(text.substr(0, at));
    text.remove_prefix(at + marker.size());
    return field;
}

// "6660-6669": as many of the range's ports as the server list's port field holds.
std::string portRangeAsList(std::string_view ports) {
    // "6660-6669" gives "6660,6661,...,6669", one port after another until the next one would pass
    // kPorts. Text with no dash is returned unchanged, so a single port or a list passes through
    // as it is.
    const std::size_t dash = ports.find('-');
    if (dash == std::string_view::npos) return std::string(ports);
    const std::optional<PortEntry> first = readPortEntry(ports.substr(0, dash));
    const std::optional<PortEntry> last = readPortEntry(ports.substr(dash + 1));
    if (!first || !last || first->tls || last->tls || last->port < first->port)
        return std::string(ports);  // left for the port check to refuse
    std::string list = std::to_string(first->port);
    for (int port = first->port + 1; port <= last->port; ++port) {
        const std::string entry = "," + std::to_string(port);
        if (list.size() + entry.size() > static_cast<std::size_t>(ServerFieldLimits::kPorts)) break;
        list += entry;
    }
    return list;
}

}  // namespace

// The first word is dropped. Then "x Name SERVER:host:6660-6669:secretGROUP:g" gives name "Name",
// host "host", ports 6660 to 6669 as a list and password "secret". If a marker is missing, its
// field stays empty and the text is left for the next field.
ImportedServer parseMircServer(std::string_view value) {
    ImportedServer server;
    std::string_view text = value;
    const std::size_t blank = text.find(' ');
    if (blank != std::string_view::npos) text.remove_prefix(blank + 1);
    server.name = trimmed(takeUntil(text, "SERVER:"));
    server.host = trimmed(takeUntil(text, ":"));
    // "host:ports:password" when the server asks for one.
    const std::string portsAndPassword = takeUntil(text, "GROUP:");
    const std::size_t colon = portsAndPassword.find(':');
    server.ports = portRangeAsList(trimmed(std::string_view(portsAndPassword).substr(0, colon)));
    // The password is everything after the first colon, untrimmed, so it may hold colons of its
    // own.
    if (colon != std::string::npos) server.password = portsAndPassword.substr(colon + 1);
    return server;
}

// Notify keys n0, n1 and so on are read until the first missing one, so a gap in the numbering
// ends the list.
void readMircSettings(const IniFile& mirc, ImportedSettings& out) {
    for (int i = 0; i < kMaxNumbered; ++i) {
        const std::string value = mirc.readString("NOTIFY", "n" + std::to_string(i), kEnd);
        if (value == kEnd) break;
        // A notify entry may carry a note after its nick.
        addUnique(out.notify, trimmed(value).substr(0, trimmed(value).find(' ')));
    }
    out.ident = readKey(mirc, "Ident", "userid", "YourIdent");
    out.realName = readKey(mirc, "mirc", "user", "YourName");
    out.email = readKey(mirc, "mirc", "email", "YourEmail");
    addUnique(out.nicks, readKey(mirc, "mirc", "nick", "YourNick1"));
    addUnique(out.nicks, readKey(mirc, "mirc", "anick", "YourNick2"));
}

// The keys are keyPrefix plus 0, 1 and so on in [Servers]. Reading stops at the first missing key
// or when a stop is requested.
void readMircServers(const IniFile& servers, std::string_view keyPrefix, ImportedSettings& out) {
    for (int i = 0; i < kMaxNumbered; ++i) {
        const std::string value =
            servers.readString("Servers", std::string(keyPrefix) + std::to_string(i), kEnd);
        if (value == kEnd || stopRequested(out)) break;
        keepServer(out, parseMircServer(value));
    }
}

// The count is inclusive, so server0 to server<count> are all tried. A missing key is passed over
// rather than ending the loop.
void readServerMaster(const IniFile& file, ImportedSettings& out) {
    const int count = readCount(file, "Servers", "topserver");
    for (int i = 0; i <= count; ++i) {
        const std::string value = file.readString("SERVERS", "server" + std::to_string(i), kEnd);
        if (stopRequested(out)) break;
        if (value == kEnd) continue;
        std::string_view text = value;
        ImportedServer server;
        std::string* fields[] = {&server.name, &server.host, &server.ports};
        // name|host|ports: fields beyond the third are ignored, and missing ones come out empty
        // because a missing "|" uses up the rest of the text.
        for (std::string* field : fields) {
            const std::size_t bar = text.find('|');
            *field = trimmed(text.substr(0, bar));
            text.remove_prefix(bar == std::string_view::npos ? text.size() : bar + 1);
        }
        keepServer(out, std::move(server));
    }
}

// Servers, notify entries and nicks each run from 0 to their inclusive count. A server without a
// hostname is not kept.
void readEarlierRelease(const IniFile& file, ImportedSettings& out) {
    const int servers = readCount(file, "Servers", "topserver");
    for (int i = 0; i <= servers; ++i) {
        if (stopRequested(out)) break;
        const std::string n = std::to_string(i);
        ImportedServer server;
        server.name = readKey(file, "SERVERS", "serverdescription" + n, kEnd);
        server.host = readKey(file, "SERVERS", "serverhostname" + n, kEnd);
        server.ports = readKey(file, "SERVERS", "serverport" + n, kEnd);
        if (!server.host.empty()) keepServer(out, std::move(server));
    }
    const int notifies = readCount(file, "NOTIFY", "topnotify");
    for (int i = 0; i <= notifies; ++i)
        addUnique(out.notify, readKey(file, "NOTIFY", "notify" + std::to_string(i), kEnd));
    out.realName = readKey(file, "user", "name", "YourName");
    out.email = readKey(file, "user", "email", "YourEmail");
    out.ident = readKey(file, "user", "useridentdid", "YourIdentd");
    const int nicks = readCount(file, "user", "topnick");
    for (int i = 0; i <= nicks; ++i)
        addUnique(out.nicks, readKey(file, "user", "nick" + std::to_string(i), "YourNick"));
}

}  // namespace nalvo
