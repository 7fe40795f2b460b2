#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/import_report.h"
#include "core/settings/server_record.h"

namespace nalvo {

class PasswordKeeper;
class ServerTree;
struct Settings;

/// A server found in another client's settings.
struct ImportedServer {
    std::string name;  ///< the node text: a description or the network's name
    std::string host;
    std::string ports;                  ///< "+" before a TLS port, as the server list keeps it
    std::vector<std::string> channels;  ///< joined after connecting ("#channel" or "#channel key")
    std::string password;               ///< the server password (PASS)
    SaslAccount sasl;
    bool operator==(const ImportedServer&) const = default;
};

/// How far a reading on another thread is, and whether its reader should stop. The reader
/// counts the servers it finds; the one waiting reads the count and may ask it to stop.
struct ImportProgress {
    std::atomic<std::size_t> serversRead{0};
    std::atomic<bool> stop{false};
};

/// What a reader found in a folder.
struct ImportedSettings {
    std::vector<ImportedServer> servers;
    std::vector<std::string> nicks;
    std::vector<std::string> notify;
    std::string ident;
    std::string realName;
    std::string email;
    ImportSkips skipped;  ///< what the reader did not understand or could not bring
    /// Where the reader counts servers and looks whether to stop; may be null.
    ImportProgress* progress = nullptr;
};

/// The client names the import dialog offers, each choosing one reader.
const std::vector<std::string>& importClientNames();

/// Reads the settings of the named client from folder; nothing when the reader finds no
/// settings file there. Safe to run on a thread of its own: it touches nothing but the files
/// and `progress`. A reading asked to stop returns what it had found so far.
std::optional<ImportedSettings> readImport(std::string_view clientName,
                                           const std::filesystem::path& folder,
                                           ImportProgress* progress = nullptr);

/// Adds what was read to the running lists as one change: the servers under a new folder
/// "Imported " + client name, nicknames and notify entries not yet known, and the identity
/// found. Every value is checked as the editors check what the user types; what they would
/// refuse, and what is there already, is left out. Passwords go where the server editor puts
/// them (`passwords`; null keeps them in the list file). Returns a report for the user: what
/// was imported, and what was left out and why.
std::string applyImport(const ImportedSettings& imported, std::string_view clientName,
                        ServerTree& servers, Settings& settings,
                        PasswordKeeper* passwords = nullptr);

}  // namespace nalvo
