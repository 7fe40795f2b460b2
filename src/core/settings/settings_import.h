#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

class ServerTree;
struct Settings;

/// A server found in another client's settings.
struct ImportedServer {
    std::string name;  ///< the node text: a description or the network's name
    std::string host;
    std::string ports;
    std::vector<std::string> channels;  ///< joined after connecting ("#channel" or "#channel key")
    bool operator==(const ImportedServer&) const = default;
};

/// What a reader found in a folder.
struct ImportedSettings {
    std::vector<ImportedServer> servers;
    std::vector<std::string> nicks;
    std::vector<std::string> notify;
    std::string ident;
    std::string realName;
    std::string email;
    int skipped = 0;  ///< lines or entries the reader did not understand
};

/// The client names the import dialog offers, each choosing one reader.
const std::vector<std::string>& importClientNames();

/// Reads the settings of the named client from folder; nothing when the reader finds no
/// settings file there.
std::optional<ImportedSettings> readImport(std::string_view clientName,
                                           const std::filesystem::path& folder);

/// Adds what was read to the running lists: the servers under a new folder "Imported " +
/// client name, nicknames and notify entries not yet known, and the identity found. Returns a
/// report of what was imported, for the user.
std::string applyImport(const ImportedSettings& imported, std::string_view clientName,
                        ServerTree& servers, Settings& settings);

}  // namespace nalvo
