#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/common/result.h"

namespace nalvo {

/// Where the program folder may come from, in order of precedence.
struct ProgramFolderSources {
    std::optional<std::filesystem::path> homeArgument;   ///< --home DIR
    std::optional<std::filesystem::path> homeVariable;   ///< NALVO_HOME
    std::filesystem::path executableFolder;              ///< folder of the running program
    std::optional<std::filesystem::path> xdgConfigHome;  ///< XDG_CONFIG_HOME
    std::filesystem::path userHome;                      ///< HOME
};

/// The folder below which the client keeps all its state: --home, else NALVO_HOME, else the
/// executable's folder when it already holds nalvo.ini (a portable install), else
/// $XDG_CONFIG_HOME/nalvoirc, else ~/.config/nalvoirc.
std::filesystem::path chooseProgramFolder(const ProgramFolderSources& sources);

/// The sub-folders the client writes into, relative to the program folder.
inline constexpr const char* kProgramSubfolders[] = {
    "logs",           "themes",     "scripts", "scripts/objects",
    "Received Files", "fileserver", "posters", "Menu Mods"};

/// Creates the program folder and its sub-folders, and copies the bundled default files
/// (server list, themes) from dataFolder where the program folder has none yet. Existing
/// files are never touched.
Result prepareProgramFolder(const std::filesystem::path& folder,
                            const std::filesystem::path& dataFolder);

/// Whether the client can make files in the folder (a probe file is made and removed): a
/// read-only folder still runs the client, which then says that nothing will be saved.
bool programFolderWritable(const std::filesystem::path& folder);

}  // namespace nalvo
