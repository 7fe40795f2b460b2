#pragma once

#include <filesystem>

#include "core/common/result.h"
#include "core/settings/ini_file.h"
#include "core/settings/settings.h"

namespace nalvo {

/// Reads every setting from ini; a missing key gives its default, and a number that is not a
/// number (or lies outside what its control allows) gives its default or nearest allowed value.
/// Defaults that name folders lie below programFolder.
Settings LoadSettings(const IniFile& ini, const std::filesystem::path& programFolder);

/// Writes every setting into ini. The list sections (IGNORE, FILTERS, ALIASES, DISPLAY and
/// CHANNELS) are erased and rewritten; every other key of ini is left as it was. Timed ignore
/// entries are not written.
void SaveSettings(IniFile& ini, const Settings& settings);

/// Loads the settings file at path into settings; a missing file gives every default and
/// success. A file that exists but cannot be read fails, and settings gets every default.
Result loadSettingsFile(const std::filesystem::path& path,
                        const std::filesystem::path& programFolder, Settings& settings);

/// Saves settings into the file at path, keeping the keys of the existing file that are not
/// settings, and replaces the file atomically. An existing file that cannot be read is left
/// alone rather than overwritten, and the save fails.
Result saveSettingsFile(const std::filesystem::path& path, const Settings& settings);

}  // namespace nalvo
